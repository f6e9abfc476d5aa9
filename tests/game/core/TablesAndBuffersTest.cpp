/*
 * Pins down the behaviour of the key-value tables and of the fixed-size buffers. A table keeps its
 * entries in indexed order, and that order is part of what is tested: adding appends, setting
 * replaces in place and removing reorders. The plain table and the asset variant share most calls
 * but differ on a missing key. The buffers drop their oldest value when full and average only what
 * they hold.
 */
#include "game/core/LookupTable.h"
#include "game/core/RollingBuffer.h"
#include "tests/support/TestWorld.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Engine::Testing::TestWorld;

namespace {

class TextTable : public LookupTable<std::string, int> {};

// Years compare by their text, like the time machine's connections.
struct Year {
    std::string value;
    int id = 0;
    bool operator==(const Year& other) const { return value == other.value && id == other.id; }
};
class YearTable : public LookupTable<Year, std::string> {
public:
    // Looser than operator==, which also compares the id: {"1920", 1} and {"1920", 2} are the same
    // key here but not the same Year.
    bool AreKeysEqual(const Year& a, const Year& b) const override { return a.value == b.value; }
};

class IntAsset : public LookupTableAsset<std::string, int> {};

class TablesAndBuffersTest : public TestWorld {};

} // namespace

TEST_F(TablesAndBuffersTest, RemovalMovesTheLastEntryIntoTheHole)
{
    TextTable table;
    table.AddNew("a", 1);
    table.AddNew("b", 2);
    table.AddNew("c", 3);
    // The last entry fills the gap, so a, b, c becomes c, b. Indexes held from before a removal
    // may therefore point to another entry.
    EXPECT_TRUE(table.Remove("a"));
    ASSERT_EQ(table.EntryCount(), 2);
    EXPECT_EQ(table.KeyAt(0), "c");
    EXPECT_EQ(table.KeyAt(1), "b");
    EXPECT_EQ(table.ValueAt(0), 3);
    EXPECT_FALSE(table.Remove("a"));
    EXPECT_THROW(table.KeyAt(2), std::out_of_range);
}

TEST_F(TablesAndBuffersTest, AddNewKeepsAndSetReplacesInPlace)
{
    TextTable table;
    EXPECT_TRUE(table.AddNew("a", 1));
    // The refused call must leave the old value, which the next line reads back.
    EXPECT_FALSE(table.AddNew("a", 9));
    EXPECT_EQ(table.Find("a"), 1);
    table.Set("b", 2);
    table.Set("a", 5);
    EXPECT_EQ(table.KeyAt(0), "a");
    EXPECT_EQ(table.ValueAt(0), 5);
    std::string key;
    // A lookup the other way, from value to key. On a miss the output is cleared, so the "b" found
    // here must not remain after the failed call.
    EXPECT_TRUE(table.TryGetKey(2, key));
    EXPECT_EQ(key, "b");
    EXPECT_FALSE(table.TryGetKey(7, key));
    EXPECT_EQ(key, "");
}

TEST_F(TablesAndBuffersTest, MissingKeyIsAnErrorForTablesAndADefaultForAssets)
{
    TextTable table;
    // Caught by hand because the message matters too: it has to name the key.
    try {
        table.Find("Puzzle_X");
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Key 'Puzzle_X' was not found.");
    }
    // Starts at 7 to show that a failed TryGet writes the default and doesn't leave the variable
    // alone.
    int value = 7;
    EXPECT_FALSE(table.TryGet("Puzzle_X", value));
    EXPECT_EQ(value, 0);

    IntAsset asset;
    EXPECT_EQ(asset.Find("missing"), 0);
    asset.AddNew("a", 1);
    asset.AddNew("b", 2);
    asset.AddNew("c", 3);
    // Shrinking below the number of entries cuts from the end: c is lost, while a and b keep their
    // places.
    asset.SetCapacity(2);
    EXPECT_EQ(asset.EntryCount(), 2);
    EXPECT_EQ(asset.KeyAt(1), "b");
    EXPECT_EQ(asset.KeyLabel(), "Key");
}

TEST_F(TablesAndBuffersTest, OverriddenKeyEqualityFindsButRemoveUsesDefaultEquality)
{
    YearTable table;
    table.AddNew(Year{"1920", 1}, "Room_Past");
    // Find goes through the overridden comparison and ignores the id; Remove compares with
    // operator==, so it needs the exact key that was added.
    EXPECT_EQ(table.Find(Year{"1920", 2}), "Room_Past");
    EXPECT_FALSE(table.Remove(Year{"1920", 2}));
    EXPECT_TRUE(table.Remove(Year{"1920", 1}));
}

TEST_F(TablesAndBuffersTest, WritingATableWithoutArraysOnlyLogs)
{
    TextTable table;
    table.MarkNotDeserialized();
    // In this state a write is logged and dropped without an exception, while Find on the same key
    // still throws.
    table.Set("a", 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LookupTable is not deserialized yet."));
    EXPECT_FALSE(table.ContainsKey("a"));
    EXPECT_THROW(table.Find("a"), std::out_of_range);
}

TEST_F(TablesAndBuffersTest, RollingBufferComparesOldestFirstAndAveragesStoredValues)
{
    FloatRollingBuffer buffer(3);
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f}) {
        buffer.Add(v);
    }
    // The fourth value pushes out the 1, leaving 2, 3, 4 with the average 9 / 3 = 3. A list of
    // another length, such as {3, 4}, is never equal.
    EXPECT_TRUE(buffer.BufferEquals({2, 3, 4}));
    EXPECT_FALSE(buffer.BufferEquals({1, 2, 3}));
    EXPECT_FALSE(buffer.BufferEquals({3, 4}));
    EXPECT_FLOAT_EQ(buffer.GetAverage(), 3.0f);

    buffer.Clear();
    EXPECT_FLOAT_EQ(buffer.GetAverage(), 0.0f);
    EXPECT_TRUE(buffer.BufferEquals({}));
    // One value in a buffer of three: the sum is divided by 1, not by the capacity, which would
    // give 3.33. An empty buffer averages to 0.
    buffer.Add(10.0f);
    EXPECT_FLOAT_EQ(buffer.GetAverage(), 10.0f); // fewer values than the capacity

    Vector3RollingBuffer vectors(2);
    vectors.Add({1, 2, 3});
    vectors.Add({3, 4, 5});
    vectors.Add({5, 6, 7});
    // Only the last two remain, averaged per component: (3 + 5) / 2, (4 + 6) / 2 and (5 + 7) / 2.
    EXPECT_EQ(vectors.GetAverage(), Vector3(4, 5, 6));
}
