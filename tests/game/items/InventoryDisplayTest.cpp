// The inventory panel's displays, "new" highlights, tool taps, the workbench selection and the
// room camera it switches off under a model.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/items/NotificationHighlight.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/Workbench.h"
#include "game/loading/SceneLoader.h"
#include "game/ui/MenuBar.h"
#include "game/items/WaitForItemChange.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;

// Drives the inventory panel, its slot displays and the workbench through the save's item list.
// Tests change the list with adds, replacements and archiving, then read back what the slots,
// glows and selection show, mostly without stepping a frame, because the displays refresh as soon
// as the list changes. A click on a slot runs the other way, from the display to the workbench and
// into the save. Components are configured on inactive objects and then activated, and item data
// has to be in the shared lookup before its id is added.
class InventoryDisplayTest : public ItemFixture {
protected:
    InventoryDisplayTest()
    {
        SceneObject& panelObject = CreateObject("Inventory");
        panelObject.SetActive(false);
        panel = &panelObject.AddComponent<UI::InventoryPanel>();
        panel->identifier = "InventoryPanel";
        panelObject.SetActive(true);
        workbench = &CreateObject("Workbench").AddComponent<Workbench>();
    }

    // Each slot is a holder with the highlight component and two children, the glow image and the
    // icon that carries the ItemSlot. Tests get from a slot to its glow with GetComponentInParent,
    // so the icon has to stay below its holder. The display object is activated only once
    // itemSlots is filled.
    template <typename D>
    D& Display(int slots)
    {
        SceneObject& o = CreateObject("Display", &panel->Object());
        o.SetActive(false);
        D& display = o.template AddComponent<D>();
        for (int i = 0; i < slots; ++i) {
            SceneObject& holder = CreateObject("Slot" + std::to_string(i), &o);
            auto& highlight = holder.AddComponent<ItemSlotNotificationHighlight>();
            SceneObject& glow = CreateObject("Glow", &holder);
            highlight.display.highlightImage = &glow.AddComponent<Engine::Image>();
            SceneObject& icon = CreateObject("Icon", &holder);
            icon.AddComponent<Engine::Image>();
            display.itemSlots.push_back(&icon.AddComponent<ItemSlot>());
        }
        o.SetActive(true);
        return display;
    }

    // Returns one entry per slot, with "-" for an empty one, so comparing the result also checks
    // the number of slots and any gaps between them.
    static std::vector<std::string> Shown(const InventoryDisplay& display, const std::vector<Engine::Ref<ItemSlot>>& slots)
    {
        (void)display;
        std::vector<std::string> ids;
        for (const auto& slot : slots) {
            ids.push_back(slot->UIData() != nullptr ? slot->UIData()->ItemID() : "-");
        }
        return ids;
    }

    UI::InventoryPanel* panel = nullptr;
    Workbench* workbench = nullptr;
};

TEST_F(InventoryDisplayTest, TheListFillsSlotsInOrderAndReportsOverflow)
{
    auto& list = Display<InventoryListDisplay>(6);
    // An id without data in the lookup. It is held first, at index 0, but takes no slot, so
    // Item_R1 still lands in the first one.
    save->ActiveItems().AddItem("Item_NoData");
    for (int i = 1; i <= 7; ++i) {
        AddData("Item_R" + std::to_string(i));
        save->ActiveItems().AddItem("Item_R" + std::to_string(i));
    }
    AddData("Item_Special", ItemType::Special, 0);
    save->ActiveItems().AddItem("Item_Special");
    // Seven regular items with data meet six slots: R1 to R6 fill them and R7 is left over, which
    // sets MultiplePagesUsed and logs the overflow error.
    EXPECT_EQ(list.FilledSlotCount(), 6);
    EXPECT_TRUE(list.MultiplePagesUsed());
    EXPECT_EQ(Shown(list, list.itemSlots),
              (std::vector<std::string>{"Item_R1", "Item_R2", "Item_R3", "Item_R4", "Item_R5", "Item_R6"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Workbench contains more items than can fit in the available slots."));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Skipping invalid UIData at item index: 0"));
    // The marks of R4 to R6 alone decide this answer. Once they are removed it turns false,
    // although R1 to R3 are still marked as new.
    EXPECT_TRUE(list.HasHighlightedItems(1));
    save->ActiveItems().RemoveHighlight("Item_R4");
    save->ActiveItems().RemoveHighlight("Item_R5");
    save->ActiveItems().RemoveHighlight("Item_R6");
    EXPECT_FALSE(list.HasHighlightedItems(1));
}

// The last argument of AddData is the slot index, and here it decides the place instead of the
// order of adding. The wheel is added first but names slot 1, so it stands behind the book in slot
// 0. Slot 5 does not exist in a row of two, so the stray item is left out with a warning.
TEST_F(InventoryDisplayTest, FixedSlotsFollowTheSlotIndexAndRefreshOnReplacement)
{
    auto& fixed = Display<FixedInventoryDisplay>(2);
    AddData("Item_Book", ItemType::Special, 0);
    AddData("Item_Book2", ItemType::Special, 0);
    AddData("Item_Wheel", ItemType::Special, 1);
    AddData("Item_Stray", ItemType::Special, 5);
    save->ActiveItems().AddItem("Item_Wheel");
    save->ActiveItems().AddItem("Item_Stray");
    save->ActiveItems().AddItem("Item_Book");
    EXPECT_EQ(Shown(fixed, fixed.itemSlots), (std::vector<std::string>{"Item_Book", "Item_Wheel"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Inventory] Item 'Item_Stray' names slot 5"));

    // A replacement raises no Changed, yet the fixed row shows the new item at once.
    save->ReplaceItemData("Item_Book", "Item_Book2");
    EXPECT_EQ(Shown(fixed, fixed.itemSlots), (std::vector<std::string>{"Item_Book2", "Item_Wheel"}));
}

// The new item takes the place of the old one, and its earlier entry is dropped. From A, B, C,
// replacing A with C puts C at index 0 and removes the one at index 2, leaving C, B. The list got
// shorter, so Changed is raised once, unlike for a plain replacement. Replacing an item with
// itself succeeds and leaves the list as it was.
TEST_F(InventoryDisplayTest, ReplacingWithAnItemAlreadyHeldLeavesNoDuplicate)
{
    Inventory& inventory = save->ActiveItems();
    inventory.AddItem("Item_A");
    inventory.AddItem("Item_B");
    inventory.AddItem("Item_C");
    int changed = 0;
    inventory.Changed.Add([&changed] { ++changed; });
    EXPECT_TRUE(inventory.ReplaceItem("Item_A", "Item_C"));
    EXPECT_EQ(inventory.Items(), (std::vector<std::string>{"Item_C", "Item_B"}));
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(inventory.ReplaceItem("Item_B", "Item_B"));
    EXPECT_EQ(inventory.Items(), (std::vector<std::string>{"Item_C", "Item_B"}));
}

TEST_F(InventoryDisplayTest, ANewItemPulsesUntilItIsFirstSelected)
{
    auto& list = Display<InventoryListDisplay>(3);
    ItemUIDataPtr key = AddData("Item_Key");
    save->ActiveItems().AddItem("Item_Key");
    ItemSlot& slot = *list.itemSlots[0].Get();
    auto* highlight = slot.Object().GetComponentInParent<ItemSlotNotificationHighlight>();
    Engine::Image& glow = *highlight->display.highlightImage.Get();
    ASSERT_TRUE(glow.Enabled());
    EXPECT_EQ(glow.sprite, "Glow_Item_Key");
    // Fade in over 0.4 s, then 1 -> 0.5 -> 1 every 0.7 s.
    StepSeconds(0.4);
    EXPECT_NEAR(glow.color.a, 1.0f, 0.05f);
    StepSeconds(0.7);
    // Counted from the moment the item is added, the glow peaks at 0.4 s, is lowest at 1.1 s and
    // peaks again at 1.8 s, so a full pulse takes 1.4 s.
    EXPECT_NEAR(glow.color.a, 0.5f, 0.05f);
    StepSeconds(0.7);
    EXPECT_NEAR(glow.color.a, 1.0f, 0.05f);

    // The wait lasts until the named item is the active one on the workbench, so the click below
    // has to end it within the same frame.
    UI::WaitForItemChange wait(*workbench, "Item_Key");
    EXPECT_TRUE(wait.KeepWaiting());
    // Raising the slot's event stands for a tap. That one call selects the item, stores the
    // selection in the save, removes the "new" mark and switches the glow off.
    slot.Clicked.Raise(slot);
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_EQ(workbench->ActiveItemData(), key);
    EXPECT_EQ(save->ActiveWorkbenchItem(), "Item_Key");
    EXPECT_FALSE(save->ActiveItems().IsHighlighted("Item_Key"));
    EXPECT_FALSE(glow.Enabled());
    // Selecting it again changes nothing and raises nothing.
    int raised = 0;
    workbench->ActiveItemChanged.Add([&raised](const ItemUIDataPtr&) { ++raised; });
    workbench->SetActiveItem(key, true);
    EXPECT_EQ(raised, 0);
}

// Closing empties the workbench but leaves the selected id in the save, and opening reads it from
// there. If closing cleared the saved id as well, there would be nothing to restore.
TEST_F(InventoryDisplayTest, ClosingClearsTheSelectionButOpeningRestoresTheSavedOne)
{
    ItemUIDataPtr key = AddData("Item_Key");
    save->ActiveItems().AddItem("Item_Key");
    panel->OpenInstant();
    workbench->SetActiveItem(key, true);
    panel->CloseInstant();
    EXPECT_EQ(workbench->ActiveItemData(), nullptr);
    EXPECT_EQ(save->ActiveWorkbenchItem(), "Item_Key");
    panel->OpenInstant();
    EXPECT_EQ(workbench->ActiveItemData(), key);
    panel->CloseInstant();
    // A saved selection no longer held is not restored.
    save->ArchiveItems({"Item_Key"});
    // Archiving takes the item out of the bag, so opening must check that the saved id is still
    // held before selecting it.
    panel->OpenInstant();
    EXPECT_EQ(workbench->ActiveItemData(), nullptr);
}

// The glow needs three things at once: an item marked as new, a closed panel and an arrow that is
// not faded out. The steps below switch one of them at a time, and the glow returns when the panel
// closes or the arrow fades in because neither touches the mark.
TEST_F(InventoryDisplayTest, TheArrowGlowsWhileAnyItemIsNewAndTheInventoryIsClosed)
{
    // Like the bag, the arrow is not below the panel: it finds "InventoryPanel" by its id.
    SceneObject& arrowObject = CreateObject("Arrow");
    arrowObject.SetActive(false);
    auto& arrow = arrowObject.AddComponent<InventoryArrowNotificationHighlight>();
    arrow.display.simpleEnableImage = &CreateObject("Glow", &arrowObject).AddComponent<Engine::Image>();
    arrowObject.SetActive(true);
    EXPECT_FALSE(arrow.display.IsEnabled());
    AddData("Item_Key");
    save->ActiveItems().AddItem("Item_Key");
    EXPECT_TRUE(arrow.display.IsEnabled());
    panel->OpenInstant();
    EXPECT_FALSE(arrow.display.IsEnabled());
    panel->CloseInstant();
    EXPECT_TRUE(arrow.display.IsEnabled());
    arrow.OnFadeOut();
    EXPECT_FALSE(arrow.display.IsEnabled());
    arrow.OnFadeIn();
    EXPECT_TRUE(arrow.display.IsEnabled());
    save->ActiveItems().RemoveHighlight("Item_Key");
    EXPECT_FALSE(arrow.display.IsEnabled());
}

TEST_F(InventoryDisplayTest, ATappedToolStaysOffTheWorkbenchAndOnlyLosesItsNewMark)
{
    auto& tools = Display<InventoryListDisplay>(2);
    // With this type set, the list passes over other items: the key is added before the lighter,
    // yet the lighter gets slot 0.
    tools.itemType = ItemType::Tool;
    std::vector<std::string> tapped;
    tools.ToolTapped.Add([&tapped](const ItemUIDataPtr& data) { tapped.push_back(data->ItemID()); });
    const ItemUIDataPtr key = AddData("Item_Key");
    save->ActiveItems().AddItem("Item_Key");
    workbench->SetActiveItem(key, true);
    // Without an icon, as while sprites are not drawn: the slot's picture does not change, yet the
    // new item's highlight shows.
    auto lighter = std::make_shared<ItemUIData>();
    lighter->itemID = "Item_Lighter";
    lighter->itemType = ItemType::Tool;
    lighter->model.value = "Model_Lighter";
    ItemUIDataLookup::Shared().AddItem(lighter);
    save->ActiveItems().AddItem("Item_Lighter");
    ItemSlot& slot = *tools.itemSlots[0].Get();
    ASSERT_EQ(slot.UIData(), lighter);
    const Engine::Image& glow = *slot.Object().GetComponentInParent<ItemSlotNotificationHighlight>()->display.highlightImage.Get();
    ASSERT_TRUE(glow.Enabled());

    slot.Clicked.Raise(slot);
    EXPECT_EQ(tapped, std::vector<std::string>{"Item_Lighter"});
    EXPECT_EQ(workbench->ActiveItemData(), key);
    EXPECT_EQ(save->ActiveWorkbenchItem(), "Item_Key");
    EXPECT_FALSE(glow.Enabled());
    EXPECT_FALSE(save->ActiveItems().IsHighlighted("Item_Lighter"));
    // Nor does code put a tool there: no model is looked for.
    workbench->SetActiveItem(lighter, true);
    EXPECT_EQ(workbench->ActiveItemData(), key);
    // The key's data has no model to load, which accounts for the one error. A second one would
    // mean that Model_Lighter had been looked for.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1) << "only the key's missing model";
}

TEST_F(InventoryDisplayTest, TheWorkbenchSwitchesOffTheRoomsMainCameraWhileAModelShows)
{
    Write("models/Box.json", R"({"name":"Box"})");
    Catalog("[" + Entry("Model_Box", "models/Box.json", "template") + "]");
    auto withModel = [](const std::string& id) {
        auto data = std::make_shared<ItemUIData>();
        data->itemID = id;
        data->model.value = "Model_Box";
        ItemUIDataLookup::Shared().AddItem(data);
        return ItemUIDataPtr(data);
    };
    // The loading scene's camera is the main one while the interface is made, and off later.
    SceneObject& loaderObject = CreateObject("LoaderCamera");
    loaderObject.SetTag(Engine::Camera::MainCameraTag);
    auto& loader = loaderObject.AddComponent<Engine::Camera>();
    // The workbench is made while the loading camera is the main one. That camera is disabled
    // right after and the room's camera appears later, in another scene, so the workbench has to
    // look for the main camera when a model is shown and not keep one found at its creation.
    Workbench& bench = CreateObject("Bench").AddComponent<Workbench>();
    loader.SetEnabled(false);
    SceneObject& roomCamera = Engine::World::Get().CreateScene("Room_Hall").CreateObject("Main Camera");
    roomCamera.SetTag(Engine::Camera::MainCameraTag);
    roomCamera.AddComponent<Engine::Camera>();

    bench.SetActiveItem(withModel("Item_A"), false);
    ASSERT_NE(bench.CurrentItemModel(), nullptr);
    EXPECT_FALSE(roomCamera.ActiveSelf());
    // The room camera is switched off by deactivating its whole object. The loading camera must be
    // left as it was, with its object active and its component disabled.
    EXPECT_TRUE(loaderObject.ActiveSelf());
    EXPECT_FALSE(loader.Enabled());
    // Another model: the camera switched off stays off, and is the one given back.
    bench.SetActiveItem(withModel("Item_B"), false);
    EXPECT_FALSE(roomCamera.ActiveSelf());
    // While the first model shows, the room camera is already inactive. Changing models must keep
    // the remembered camera, or clearing the selection could not switch it on again.
    EXPECT_EQ(bench.SwitchedOffCamera(), roomCamera.GetComponent<Engine::Camera>());
    bench.SetActiveItem(nullptr, false);
    EXPECT_TRUE(roomCamera.ActiveSelf());
    EXPECT_EQ(bench.SwitchedOffCamera(), nullptr);
    // An item without a model shows nothing, so the room stays in view.
    bench.SetActiveItem(AddData("Item_Plain"), false);
    EXPECT_TRUE(roomCamera.ActiveSelf());
}

TEST_F(InventoryDisplayTest, TheMenuBarStepsAsideAndACoveredScreenClosesTheInventoryAtOnce)
{
    SceneObject& barObject = CreateObject("MenuBar");
    barObject.SetActive(false);
    auto& bar = barObject.AddComponent<UI::MenuBarPanel>();
    bar.identifier = "MenuBar";
    barObject.SetActive(true);
    EXPECT_FALSE(bar.WasInventoryOpenBefore());
    panel->Open(true);
    EXPECT_TRUE(bar.WasInventoryOpenBefore());
    ASSERT_TRUE(panel->IsOpen());
    // No frame is stepped after the event, so the panel has to be closed with no transition
    // running by the time Raise returns.
    SceneLoader::TransitionMidpointReached.Raise();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(panel->Transitioning());
}

} // namespace
} // namespace Trovask::Vorn::Testing
