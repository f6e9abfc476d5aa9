// Item data: loaded per room, held in the shared lookup while the room is loaded, waited for by
// the scene loader; collected items stay hidden.
#include "game/loading/SceneLoader.h"
#include "game/items/ItemLoader.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

// Checks how item data gets from the asset catalog into the shared lookup and out again. A loader
// collects ids from the save and from the tagged objects of the room, requests their data and
// keeps a wait flag up that the scene loader also reports, until each request has succeeded or
// failed. Destroying the loader takes its entries out and unloads the assets. The state manager
// and the lookup's handling of repeated ids are tested without a loader.
class ItemDataTest : public ItemFixture {
protected:
    ItemDataTest()
    {
        // Item_Bad has an item type that cannot be read. Item_Gone and Item_Unlisted, used below,
        // are left out of the catalog on purpose.
        Catalog("[" + ItemEntry("Item_Key", R"({"titleKey":"Item_Key_Title","inventoryIcon":"Icon_Key","itemType":"Regular"})") +
                "," + ItemEntry("Item_Box") + "," + ItemEntry("Item_BoxOpen") + "," + ItemEntry("Item_Vase") + "," +
                ItemEntry("Item_Bad", R"({"itemType":"Sideways"})") + "," +
                Entry("ItemUIDataLookup", "items/Lookup.json", "data") + "]");
        // Pairs Item_Box with Item_BoxOpen, which is how the loader comes to request the open box
        // although no test places it in a room.
        Write("items/Lookup.json", R"({"type":"Trovask.Vorn.ItemUIDataLookup",
              "fields":{"defaultItemIDs":["Item_Box"],"changedItemIDs":["Item_BoxOpen"]}})");
        // The delay keeps data from arriving at once, so the tests can see the wait flag up before
        // it drops.
        Engine::Assets::SetLatencyFrames(2);
    }

    // A room with the given item objects, and a loader created last.
    ItemLoader& Room(const std::vector<std::string>& items)
    {
        Engine::SceneObject& holder = CreateObject("Items");
        for (const std::string& id : items) {
            CreateObject(id, &holder).SetTag("Item");
        }
        // The loader gathers its ids as it is created, and tests read LoadedItems right after this
        // returns, so the room's objects must exist by then.
        return CreateObject("Loader").AddComponent<ItemLoader>();
    }
};

TEST_F(ItemDataTest, LoadsCarriedAndRoomItemsAndTheirCounterpartsThenReleasesThem)
{
    save->ActiveItems().AddItem("Item_Vase");
    save->ArchiveItems({"Item_Gone"});
    ItemLoader& loader = Room({"Item_Key", "Item_Box", "Item_Gone", "Item_Vase"});
    // Carried first, then what still lies in the room, then counterparts; a collected one is not
    // requested for the room.
    EXPECT_EQ(loader.LoadedItems(), (std::vector<std::string>{"Item_Vase", "Item_Key", "Item_Box", "Item_BoxOpen"}));
    EXPECT_TRUE(ItemLoader::WaitingForLoad());
    EXPECT_TRUE(SceneLoader::ItemsWaitingForLoad());
    EXPECT_TRUE(StepUntil([] { return !ItemLoader::WaitingForLoad(); }, 10));
    EXPECT_FALSE(SceneLoader::ItemsWaitingForLoad());

    ItemUIDataLookup& lookup = ItemUIDataLookup::Shared();
    ItemUIDataPtr key;
    ASSERT_TRUE(lookup.TryGet("Item_Key", key));
    EXPECT_EQ(key->ItemID(), "Item_Key");
    EXPECT_EQ(key->titleKey, "Item_Key_Title");
    // The vase, the key, the box and its open counterpart. The pairing table is loaded too but is
    // not counted as an item.
    EXPECT_EQ(lookup.ItemCount(), 4);
    std::string other;
    EXPECT_TRUE(lookup.TryGetChangeableItem("Item_BoxOpen", other));
    EXPECT_EQ(other, "Item_Box");

    loader.Object().Destroy();
    // Destroy takes effect with the next frame, so the release can only be checked after a step.
    Step();
    EXPECT_EQ(lookup.ItemCount(), 0);
    EXPECT_FALSE(Engine::Assets::IsLoaded("Item_Key"));
    // Find also logs the warning checked on the next line, so this call has to come first.
    EXPECT_EQ(lookup.Find("Item_Key"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Item 'Item_Key' was not found in the lookup table."));
}

TEST_F(ItemDataTest, AnEmptyRoomClearsTheWaitOnTheNextFrameAndBadDataIsReportedNotFatal)
{
    Room({});
    // The flag goes up even with nothing to load, so code that waits for a room's items sees the
    // same sequence in an empty room.
    EXPECT_TRUE(ItemLoader::WaitingForLoad());
    Step();
    EXPECT_FALSE(ItemLoader::WaitingForLoad());

    save->ActiveItems().AddItem("Item_Bad");
    save->ActiveItems().AddItem("Item_Unlisted");
    // The room is empty again, but both carried ids are still requested. One has unreadable data
    // and the other no catalog entry. Each failure has to count as finished, or the wait would
    // never end.
    Room({});
    EXPECT_TRUE(StepUntil([] { return !ItemLoader::WaitingForLoad(); }, 10));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to load item data 'Item_Bad'"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to load item data 'Item_Unlisted'"));
}

TEST_F(ItemDataTest, TheStateManagerHidesCollectedItemsAndTheirChildren)
{
    save->ActiveItems().AddItem("Item_Key");
    save->ArchiveItems({"Item_Vase"});
    Engine::SceneObject& holder = CreateObject("Holder");
    // The holder stays inactive until all children and the manager are in place, so the manager
    // finds the complete tree when it starts.
    holder.SetActive(false);
    Engine::SceneObject& key = CreateObject("Item_Key", &holder);
    Engine::SceneObject& vase = CreateObject("Item_Vase", &holder);
    Engine::SceneObject& box = CreateObject("Item_Box", &holder);
    Engine::SceneObject& shelf = CreateObject("Shelf", &holder);
    Engine::SceneObject& nested = CreateObject("Item_Key", &shelf);
    holder.AddComponent<ItemStateManager>();
    holder.SetActive(true);
    EXPECT_FALSE(key.ActiveSelf());
    EXPECT_FALSE(vase.ActiveSelf());
    EXPECT_TRUE(box.ActiveSelf());
    // This second Item_Key sits one level deeper, below the shelf, so the manager has to search
    // all descendants and hide every match, not just the first.
    EXPECT_FALSE(nested.ActiveSelf());
}

TEST(ItemUIDataTest, PopupKeysFallBackAndLaterLookupEntriesWin)
{
    ItemUIData data;
    EXPECT_TRUE(data.GenerateLocalizationKeys("Item_Lamp"));
    // The first call filled the empty keys from the id. Now nothing is left to fill, which the
    // return value reports.
    EXPECT_FALSE(data.GenerateLocalizationKeys("Item_Lamp"));
    // No popup title is set, so the ordinary title key is used. A popup key of its own takes
    // precedence, as the description shows next.
    EXPECT_EQ(data.TitleKeyItemPopup(), "Item_Lamp_Title");
    data.descriptionKeyItemPopup = "Popup_Lamp";
    EXPECT_EQ(data.DescriptionKeyItemPopup(), "Popup_Lamp");
    data.inventoryIcon = "Lamp";
    EXPECT_EQ(data.ItemPopupIcon(), "Lamp");

    ItemUIDataLookup lookup;
    auto first = std::make_shared<ItemUIData>();
    first->itemID = "Item_Lamp";
    // A copy with the same id but a different object, so the pointer comparisons below tell which
    // of the two entries was found.
    auto second = std::make_shared<ItemUIData>(*first);
    lookup.AddItems({first, second});
    ItemUIDataPtr found;
    ASSERT_TRUE(lookup.TryGet("Item_Lamp", found));
    EXPECT_EQ(found, second);
    // Each removal takes one occurrence.
    lookup.RemoveItems({second});
    // The earlier entry is still there and shows again, so two owners can add the same id and one
    // can release it without taking it from the other.
    ASSERT_TRUE(lookup.TryGet("Item_Lamp", found));
    EXPECT_EQ(found, first);
}

} // namespace
} // namespace Trovask::Vorn::Testing
