// Collecting items: which item a tap takes, and that each collected item enters the inventory
// exactly once whichever way its popup closes.
#include "engine/physics2d/Physics2D.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ItemCollector.h"
#include "game/items/ItemPopup.h"
#include "game/items/Workbench.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::RaycastResult;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// Test bed for collecting. It compares two records of the same action: the ids announced by
// ItemCollected, gathered in collected, and the ids held in the save's inventory. Its helpers
// build tagged items with colliders, handmade raycast hits and a popup, so a test can start at the
// tap, at the popup or directly at AddToInventory.
class CollectionTest : public ItemFixture {
protected:
    CollectionTest()
    {
        // The event belongs to the class, so it reports direct AddToInventory calls as well as
        // items taken through a collector object.
        collectedSub = ItemCollector::ItemCollected.Add([this](const std::string& id) { collected.push_back(id); });
        AddData("Item_Key");
        AddData("Item_Marker", ItemType::Tool);
    }

    // The offset moves the collider's centre away from the object's position: position 2 with
    // offset -1.5 puts the centre at 0.5.
    SceneObject& Item(const std::string& name, Vector3 position, Vector2 offset = {})
    {
        SceneObject& o = CreateObject(name);
        o.SetTag("Item");
        o.GetTransform().localPosition = position;
        o.AddComponent<Engine::BoxCollider2D>().offset = offset;
        return o;
    }

    // Builds the hit by hand, so the choice between items can be tested with exact points and a
    // chosen order, without a physics query.
    static RaycastResult Hit(SceneObject& object, Vector3 world)
    {
        RaycastResult hit;
        hit.object = &object;
        hit.source = Engine::RaycastSource::Physics2D;
        hit.worldPosition = world;
        return hit;
    }

    UI::ItemPopup& MakePopup()
    {
        SceneObject& o = CreateObject("Popup");
        // The object is inactive while the identifier is set, so the popup already has its id when
        // it becomes active.
        o.SetActive(false);
        auto& popup = o.AddComponent<UI::ItemPopup>();
        popup.identifier = "ItemPopup";
        o.SetActive(true);
        return popup;
    }

    ItemCollector& MakeCollector() { return CreateObject("Collector").AddComponent<ItemCollector>(); }

    // Counts the occurrences instead of testing for presence, so that an item added twice is
    // noticed.
    int HeldCount(const std::string& id) const
    {
        const auto& items = save->ActiveItems().Items();
        return static_cast<int>(std::count(items.begin(), items.end(), id));
    }

    std::vector<std::string> collected;
    Engine::Subscription collectedSub{};
};

TEST_F(CollectionTest, ATapTakesTheOverlappingItemWhoseColliderCentreIsNearest)
{
    SceneObject& far = Item("Item_Far", {0, 0, 0});
    // By object position this item is 1.55 from the hit point and Item_Far 0.45, so Item_Far would
    // win. By collider centre the distances are 0.05 and 0.45, so this one must win.
    SceneObject& near = Item("Item_Near", {2, 0, 0}, {-1.5f, 0});
    SceneObject& behind = Item("Item_Behind", {0.4f, 0, 0});
    SceneObject& overlay = CreateObject("Overlay");

    // Collider centres: far (0, 0), near (0.5, 0); the hit point (0.45, 0).
    EXPECT_EQ(ItemCollector::PickNearestItem({Hit(far, {0.45f, 0, 0}), Hit(near, {0.45f, 0, 0})}), 1);
    // Equal distances keep the earlier hit.
    EXPECT_EQ(ItemCollector::PickNearestItem({Hit(far, {0.25f, 0, 0}), Hit(near, {0.25f, 0, 0})}), 0);
    // Anything in front that is not an item ends the walk: behind an overlay nothing is taken,
    // and an item after it is never considered.
    EXPECT_EQ(ItemCollector::PickNearestItem({Hit(overlay, {}), Hit(far, {})}), -1);
    // Item_Behind lies exactly at 0.4 and would win with distance 0, but it comes after the
    // overlay. Item_Far, at distance 0.5, was found before the walk ended and is kept.
    EXPECT_EQ(ItemCollector::PickNearestItem({Hit(far, {0.5f, 0, 0}), Hit(overlay, {}), Hit(behind, {0.4f, 0, 0})}), 0);
    // The result is an index into the hits, with -1 for no item, so a caller must check it before
    // using it.
    EXPECT_EQ(ItemCollector::PickNearestItem({}), -1);
}

TEST_F(CollectionTest, EachWayOfClosingThePopupAddsTheItemExactlyOnce)
{
    enum class Way { Close, CloseInstant, Shortcut, NoPopup, DestroyedPopup };
    for (Way way : {Way::Close, Way::CloseInstant, Way::Shortcut, Way::NoPopup, Way::DestroyedPopup}) {
        SCOPED_TRACE(static_cast<int>(way));
        // The save is shared by the passes, so both records are emptied; otherwise the item from
        // the previous pass would already be held.
        save->ActiveItems().SetLists({}, {});
        collected.clear();
        UI::ItemPopup* popup = way == Way::NoPopup ? nullptr : &MakePopup();
        // Unlike the raw pointer, the Ref can be asked later whether the popup still exists, which
        // the cleanup needs after the pass that destroys it.
        const Engine::Ref<UI::ItemPopup> popupRef(popup);
        ItemCollector& collector = MakeCollector();
        SceneObject& key = Item("Item_Key", {});

        collector.CollectItem(key, true);
        // The object may change before the popup opens: the id taken at the tap counts.
        key.SetName("Renamed");
        key.SetTag("Untagged");
        EXPECT_FALSE(collector.canCollect);
        // The collector refuses further items from the tap until its short delay has run out, and
        // 0.35 s is enough to pass it.
        StepSeconds(0.35);
        EXPECT_TRUE(collector.canCollect);
        if (popup != nullptr) {
            ASSERT_TRUE(popup->IsOpen());
            // While the popup is open the item is not in the inventory yet: closing is what adds
            // it.
            EXPECT_EQ(HeldCount("Item_Key"), 0);
        }
        // The first three cases close the popup twice, by the same or by different calls, so that
        // the second close can show whether the item is added again. Without a popup there is
        // nothing to close and the collector has to add the item itself. A popup destroyed while
        // open must still hand its item over.
        switch (way) {
        case Way::Close: popup->Close(true); popup->Close(true); break;
        case Way::CloseInstant: popup->CloseInstant(); popup->Close(false); break;
        case Way::Shortcut: popup->OnShortcutClicked(); popup->Close(true); break;
        case Way::NoPopup: break;
        case Way::DestroyedPopup: popup->Object().Destroy(); break;
        }
        Step();
        EXPECT_EQ(HeldCount("Item_Key"), 1);
        EXPECT_EQ(collected, std::vector<std::string>{"Item_Key"});
        // Either outcome is accepted: the object is inactive, or it stays active with its collider
        // off. In both the item can't be hit again.
        EXPECT_FALSE(key.ActiveSelf() && key.GetComponent<Engine::BoxCollider2D>()->Enabled());

        collector.Object().Destroy();
        key.Destroy();
        // Get returns null once the popup has been destroyed, so the object is not destroyed a
        // second time.
        if (UI::ItemPopup* alive = popupRef.Get()) {
            alive->Object().Destroy();
        }
        Step();
    }
}

TEST_F(CollectionTest, ASecondPopupAddsTheFirstItemBeforeShowingTheNext)
{
    UI::ItemPopup& popup = MakePopup();
    AddData("Item_Lamp");
    ItemCollector& collector = MakeCollector();
    collector.CollectItem(Item("Item_Key", {}), true);
    StepSeconds(0.35);
    // The first popup is still open here. Showing the lamp replaces its content, so the key must
    // be added first or it would be lost; the lamp itself waits for the close below.
    collector.CollectItem(Item("Item_Lamp", {}), true);
    StepSeconds(0.35);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(save->ActiveItems().Items(), std::vector<std::string>{"Item_Key"});
    popup.Close(true);
    EXPECT_EQ(save->ActiveItems().Items(), (std::vector<std::string>{"Item_Key", "Item_Lamp"}));
}

TEST_F(CollectionTest, TapsDuringACollectAreIgnoredAndHeldOrArchivedItemsAreNotAddedAgain)
{
    ItemCollector& collector = MakeCollector();
    collector.CollectItem(Item("Item_Key", {}), true);
    // This call comes while the key is still being collected. It is dropped and not queued, so the
    // lamp is absent even after the delay.
    collector.CollectItem(Item("Item_Lamp", {}), true);
    StepSeconds(0.35);
    EXPECT_EQ(save->ActiveItems().Items(), std::vector<std::string>{"Item_Key"});

    save->ArchiveItems({"Item_Key"});
    collected.clear();
    // An archived item counts as already collected: it does not return to the inventory and no
    // event announces it.
    ItemCollector::AddToInventory("Item_Key");
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(save->ActiveItems().ItemCount(), 0);
}

TEST_F(CollectionTest, TheNotebookBehaviourTakesItsItemsBeforeTheDefault)
{
    // A behaviour is asked first and answers whether it took the item. False passes the id on to
    // the default, which puts it in the inventory.
    struct Notebook : ICollectBehaviour {
        std::vector<std::string> taken;
        bool TryAddItem(const std::string& id) override
        {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "Item_Notebook_01" gives 0 and is taken, "Item_Key" gives npos and is refused.
            if (id.rfind("Item_Notebook_", 0) != 0) {
                return false;
            }
            taken.push_back(id);
            return true;
        }
    };
    auto notebook = std::make_shared<Notebook>();
    ItemCollector::SetNotebookBehaviour(notebook);
    ItemCollector::AddToInventory("Item_Notebook_01");
    ItemCollector::AddToInventory("Item_Key");
    EXPECT_EQ(notebook->taken, std::vector<std::string>{"Item_Notebook_01"});
    EXPECT_EQ(save->ActiveItems().Items(), std::vector<std::string>{"Item_Key"});
    // The event is raised for both items, whoever took them, although the notebook's item is
    // absent from the inventory.
    EXPECT_EQ(collected, (std::vector<std::string>{"Item_Notebook_01", "Item_Key"}));
}

TEST_F(CollectionTest, TheShortcutSelectsTheNewItemUnlessItIsATool)
{
    SceneObject& inventoryObject = CreateObject("Inventory");
    inventoryObject.SetActive(false);
    auto& inventoryPanel = inventoryObject.AddComponent<UI::InventoryPanel>();
    inventoryPanel.identifier = "InventoryPanel";
    inventoryObject.SetActive(true);
    Workbench& workbench = CreateObject("Workbench").AddComponent<Workbench>();
    UI::ItemPopup& popup = MakePopup();

    for (const char* id : {"Item_Marker", "Item_Key"}) {
        auto data = std::make_shared<ItemPopupData>();
        data->ItemID = id;
        // The popup is opened without a collector here, so the data must bring its own action for
        // adding the item on close.
        data->ActionOnClose = [id] { ItemCollector::AddToInventory(id); };
        popup.Open(data, false);
        popup.OnShortcutClicked();
        EXPECT_TRUE(inventoryPanel.IsOpen());
        EXPECT_TRUE(save->IsActiveItem(id));
        // Closing the panel makes the IsOpen check of the next pass depend on that pass's own
        // shortcut.
        inventoryPanel.CloseInstant();
    }
    // The key has no model template: it is remembered, and the workbench logs the missing model.
    EXPECT_EQ(save->ActiveWorkbenchItem(), "Item_Key");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Inventory] Item 'Item_Key' has no model template."));
    // The saved id and the shown item can differ: the id is stored even though the workbench has
    // nothing to show.
    EXPECT_EQ(workbench.ActiveItemData(), nullptr);
}

} // namespace
} // namespace Trovask::Vorn::Testing
