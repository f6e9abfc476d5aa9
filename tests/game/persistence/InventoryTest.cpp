/*
 * Checks how an item list reports its changes through return values, log lines and three events.
 * The fixture hooks the events before a test body runs, so its counters and recorded pairs also
 * take in the set-up calls. A test that measures a later call therefore zeroes the counters it
 * needs after set-up.
 */
#include "game/persistence/Inventory.h"
#include "tests/support/TestWorld.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Engine::Testing::TestWorld;

namespace {

class InventoryTest : public TestWorld {
protected:
    InventoryTest()
    {
        inventory.Changed.Add([this] { ++changed; });
        inventory.HighlightsChanged.Add([this] { ++highlights; });
        inventory.ItemReplaced.Add([this](const std::string& a, const std::string& b) { replaced.push_back(a + ">" + b); });
    }
    Inventory inventory;
    int changed = 0;
    int highlights = 0;
    std::vector<std::string> replaced;
};

} // namespace

TEST_F(InventoryTest, AddingTwiceKeepsOneEntryAndRaisesOnce)
{
    EXPECT_TRUE(inventory.AddItem("Item_A"));
    EXPECT_FALSE(inventory.AddItem("Item_A"));
    EXPECT_EQ(inventory.ItemCount(), 1);
    EXPECT_TRUE(inventory.IsHighlighted("Item_A"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(highlights, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Inventory] Added item: 'Item_A'\n"));
    EXPECT_THROW(inventory.ItemAt(1), std::out_of_range);
}

TEST_F(InventoryTest, RemovingOneHeldAndOneAbsentItem)
{
    inventory.AddItem("Item_A");
    inventory.AddItem("Item_B");
    // The two adds above already raised events; without this reset the counts below would mix
    // set-up with removal.
    changed = highlights = 0;
    log.Clear();
    EXPECT_TRUE(inventory.RemoveItems({"Item_A", "Item_Missing"}));
    // Two HighlightsChanged but a single Changed for the whole call. A call that removes nothing
    // raises no Changed, so that count stays at 1 below.
    EXPECT_EQ(highlights, 2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("[Inventory] Removed item: Item_A"));
    EXPECT_EQ(inventory.Items(), std::vector<std::string>{"Item_B"});
    EXPECT_FALSE(inventory.RemoveItems({"Item_Missing"}));
    EXPECT_EQ(changed, 1);
}

TEST_F(InventoryTest, ReplacingKeepsThePositionAndDropsTheHighlight)
{
    inventory.AddItem("Item_A");
    inventory.AddItem("Item_B");
    changed = 0;
    EXPECT_TRUE(inventory.ReplaceItem("Item_A", "Item_A2"));
    EXPECT_EQ(inventory.ItemAt(0), "Item_A2");
    EXPECT_FALSE(inventory.IsHighlighted("Item_A2"));
    EXPECT_FALSE(inventory.IsHighlighted("Item_A"));
    // A swap in place is reported through ItemReplaced, as old>new; a listener to Changed alone
    // hears nothing of it.
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(replaced, std::vector<std::string>{"Item_A>Item_A2"});
    EXPECT_FALSE(inventory.ReplaceItem("Item_Missing", "Item_C"));

    EXPECT_TRUE(inventory.RemoveHighlight("Item_B"));
    EXPECT_FALSE(inventory.RemoveHighlight("Item_B"));
    EXPECT_FALSE(inventory.IsAnyHighlighted());
}
