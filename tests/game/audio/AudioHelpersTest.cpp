// The decibel conversions, the shuffle bag and the heartbeat timer.
#include "game/audio/AudioUtil.h"
#include "game/audio/HearthBeat.h"
#include "game/audio/ShuffleBag.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Trovask::AudioUtil;
using Trovask::ShuffleBag;

TEST(AudioUtil, ConvertsBetweenLinearAndDecibels)
{
    struct Case {
        float linear;
        float decibels;
    };
    // Decibels are 20 * log10(linear), so 0.5 gives about -6.02 and 0.0001 gives exactly the floor
    // of -80. Zero has no logarithm and is mapped to that same floor.
    const Case cases[] = {{0.0f, -80.0f}, {1.0f, 0.0f}, {10.0f, 20.0f}, {0.5f, -6.0206f}, {0.0001f, -80.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(AudioUtil::LinearToDecibel(c.linear), c.decibels, 1e-3f) << c.linear;
    }
    // The floor converts back to true silence and not to 0.0001, so the two conversions are not
    // exact inverses at the bottom of the range.
    EXPECT_EQ(AudioUtil::DecibelToLinear(-80.0f), 0.0f);
    EXPECT_NEAR(AudioUtil::DecibelToLinear(20.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(AudioUtil::DecibelToLinear(-6.0206f), 0.5f, 1e-4f);
    // Round trip over the useful range.
    for (float v = 0.05f; v < 2.0f; v += 0.05f) {
        EXPECT_NEAR(AudioUtil::DecibelToLinear(AudioUtil::LinearToDecibel(v)), v, 1e-4f);
    }
}

TEST(AudioUtil, RefusesValuesOutOfRange)
{
    // The accepted ranges are 0 to 10 linear and -80 to 20 decibels. Both ends are valid, as the
    // table above uses them, and anything beyond throws instead of being clamped.
    for (float bad : {-0.01f, 10.01f}) {
        EXPECT_THROW(AudioUtil::LinearToDecibel(bad), std::out_of_range) << bad;
    }
    for (float bad : {-80.5f, 20.5f}) {
        EXPECT_THROW(AudioUtil::DecibelToLinear(bad), std::out_of_range) << bad;
    }
}

TEST(ShuffleBag, HandsOutEveryItemOncePerPassAndNeverRepeatsAcrossPasses)
{
    for (int count : {2, 3, 5}) {
        std::vector<int> items;
        for (int i = 0; i < count; ++i) {
            items.push_back(i);
        }
        ShuffleBag<int> bag(items);
        // The items are numbered from 0, so -1 matches none of them and the first draw cannot
        // fail. The variable outlives each pass, which is what catches a repeat across the
        // boundary.
        int previous = -1;
        for (int pass = 0; pass < 200; ++pass) {
            std::vector<int> seen(static_cast<size_t>(count), 0);
            for (int i = 0; i < count; ++i) {
                const int item = bag.Next();
                ASSERT_NE(item, previous) << "count " << count << " pass " << pass;
                previous = item;
                ++seen[static_cast<size_t>(item)];
            }
            for (int n : seen) {
                ASSERT_EQ(n, 1) << "count " << count << " pass " << pass;
            }
        }
    }
}

TEST(ShuffleBag, EdgeCases)
{
    // With a single item a repeat cannot be avoided, so the rule against repeats gives way and the
    // bag keeps returning it.
    ShuffleBag<int> one(std::vector<int>{7});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(one.Next(), 7);
    }

    ShuffleBag<int> removing(std::vector<int>{1, 2, 3});
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        // Passing true takes the drawn item out of the bag. The order is random, so the sum 1 + 2
        // + 3 = 6 checks that each came out once.
        sum += removing.Next(true);
    }
    EXPECT_EQ(sum, 6);
    EXPECT_FALSE(removing.HasItems());
    EXPECT_EQ(removing.Next(true), 0) << "an exhausted bag yields none";

    // The 4 adds no items, as the count after AddRange is 2. Next() on this unfilled bag throws,
    // unlike Next(true) on the emptied one above, which returns 0.
    ShuffleBag<int> empty(4);
    EXPECT_THROW(empty.Next(), std::logic_error);
    empty.AddRange({4, 5});
    EXPECT_EQ(empty.Count(), 2);
    empty.Clear();
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Cursor(), 0);
}

// A provider that always answers the top of the range: it shows the last slot is left out on a
// new pass even when the generator would pick it.
class Highest : public Trovask::IRandomRangeProvider {
public:
    // The upper bound is exclusive: Range(0, 3) answers 2. An empty range answers min.
    int Range(int min, int max) override { return max > min ? max - 1 : min; }
};

TEST(ShuffleBag, NewPassNeverStartsWithTheLastItemEvenForABiasedProvider)
{
    ShuffleBag<int> bag(std::vector<int>{1, 2, 3}, std::make_shared<Highest>());
    // 0 is not among the items, so the first draw passes. Thirty draws make ten passes over three
    // items and cross nine boundaries.
    int previous = 0;
    for (int i = 0; i < 30; ++i) {
        const int item = bag.Next();
        EXPECT_NE(item, previous) << i;
        previous = item;
    }
}

TEST(HearthBeat, BeatsOncePerPeriodStartingAfterAFullOne)
{
    int beats = 0;
    Trovask::HearthBeat beat(0.5f, [&] { ++beats; });
    for (int frame = 0; frame < 63; ++frame) {
        // 1/64 is exact in binary, so the sum of the steps carries no rounding error: 32 steps
        // make 0.5 s, 63 stay just short of 1 s and the 64th lands on it.
        beat.Step(1.0f / 64.0f);
    }
    EXPECT_EQ(beats, 1); // at 0.5 s, not at 0 s; the second is due at 1 s
    beat.Step(1.0f / 64.0f);
    EXPECT_EQ(beats, 2);
}

} // namespace
