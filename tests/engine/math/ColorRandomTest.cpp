/*
 * Covers colour conversion, the seeded random generator and Perlin noise. Colours are checked
 * against hand-computed channel values and by converting to HSV and back. The generator is checked
 * by running equal seeds in step, by two pinned outputs and by sampling its ranges many times. The
 * noise is sampled along a slanted line through positive and negative coordinates for range,
 * repeatability and continuity.
 */
#include "engine/math/Color.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace Trovask::Engine {
namespace {

TEST(Color, FromHexAcceptsOnlyWellFormedText) {
    auto orange = Color::FromHex("#FF8000");
    ASSERT_TRUE(orange.has_value());
    // Two hex digits map to value / 255, so 80 is 128 / 255, and a missing alpha pair means
    // opaque.
    EXPECT_TRUE(ApproxEqual(*orange, Color(1, 128 / 255.0f, 0, 1)));
    auto translucent = Color::FromHex("#0a0B0c80");
    ASSERT_TRUE(translucent.has_value());
    EXPECT_TRUE(ApproxEqual(*translucent, Color(10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 128 / 255.0f)));
    EXPECT_EQ(translucent->ToHex(true), "#0A0B0C80");
    EXPECT_EQ(Color::FromHex("#FFFFFF"), Color::White());

    // The valid lengths are 7 and 9 with the '#'. Entries such as "#-1-1-1", "#+12345" and
    // "#0x1234" have the right length but contain signs or a prefix that a lenient number parser
    // would accept.
    for (const char* text : {"", "#", "FFFFFF", "#FFF", "#FFFFF", "#FFFFFFF", "#FFFFFFFFF", "#GGGGGG", "#12345z",
                             " #FFFFFF", "#FFFFFF ", "#-1-1-1", "#+12345", "##FFFFF", "#0x1234"}) {
        EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
    }
    // Seven characters including the zero byte, so the length fits and the zero itself must be
    // refused.
    std::string withNul("#FF\0FFF", 7);
    EXPECT_FALSE(Color::FromHex(withNul).has_value());
}

TEST(Color, HsvRoundTripsAndClampsOnHex) {
    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue(), Color(0.2f, 0.4f, 0.6f),
                            Color(1, 0, 0.5f), Color::Gray(), Color::Black()};
    for (Color c : colors) {
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(c, h, s, v);
        // Hue lies in [0, 1) even for gray and black, which have no hue of their own.
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_TRUE(ApproxEqual(Color::HSVToRGB(h, s, v), c, 1e-5f)) << c.ToHex();
    }
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(Color(1, 0, 0.5f), h, s, v);
    // Red is the largest channel, so the hue is (0 - 0.5) / 6 = -1/12, which wraps to 11/12.
    EXPECT_NEAR(h, 11.0f / 12.0f, 1e-5f);
    // Channels are clamped first: 2 becomes FF and -1 becomes 00. Then 0.5 * 255 = 127.5 rounds up
    // to 80.
    EXPECT_EQ(Color(2, -1, 0.5f).ToHex(), "#FF0080");
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
}

TEST(Random, SameSeedSameSequence) {
    Random a(12345), b(12345), other(12346);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
        ASSERT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
        ASSERT_EQ(a.InsideUnitCircle(), b.InsideUnitCircle());
        // Drawn once and kept, because a second call on a would put it one step ahead of b.
        uint32_t bits = a.NextUInt();
        differs = differs || bits != other.NextUInt();
        ASSERT_EQ(bits, b.NextUInt());
    }
    EXPECT_TRUE(differs);
    // Seeding restarts the sequence, and the sequence is fixed across builds and platforms.
    a.Seed(12345);
    // Pinned outputs: changing the seeding or the generator breaks them, along with anything that
    // relies on a seed giving the same sequence.
    EXPECT_EQ(a.NextUInt(), 0x1eea3cc1u);
    EXPECT_EQ(a.NextUInt(), 0x1a40a62eu);
}

TEST(Random, RangesStayInBounds) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        // The integer upper bound is exclusive, so this yields -3 to 3, the seven values counted
        // after the loop. The float range may include its upper end and accepts reversed bounds.
        int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
        float f = random.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        float reversed = random.Range(3.0f, 2.0f);
        ASSERT_GE(reversed, 2.0f);
        ASSERT_LE(reversed, 3.0f);
        float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        ASSERT_LE(random.InsideUnitCircle().Length(), 1.0f + 1e-6f);
        ASSERT_LE(random.InsideUnitSphere().Length(), 1.0f + 1e-6f);
        ASSERT_NEAR(random.OnUnitSphere().Length(), 1.0f, 1e-5f);
    }
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(7, 3), 7);
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which overflows a signed int, so the width has to be computed in
        // a wider or unsigned type.
        int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        ASSERT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
}

TEST(PerlinNoise, SmoothBoundedAndRepeatable) {
    // Each starts at the opposite end of the noise range, so the first samples replace them.
    float lowest = 1, highest = 0;
    for (int i = -300; i < 300; ++i) {
        float x = i * 0.173f, y = i * -0.311f + 5.5f;
        float value = Math::PerlinNoise(x, y);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        ASSERT_EQ(value, Math::PerlinNoise(x, y));
        // Small steps give small changes: no seams at cell edges.
        ASSERT_NEAR(Math::PerlinNoise(x + 0.001f, y), value, 0.01f) << x << ", " << y;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GT(highest - lowest, 0.3f) << "noise is nearly flat";
    // Gradient noise is exactly mid-grey on lattice points.
    EXPECT_EQ(Math::PerlinNoise(3, -7), 0.5f);
    // The noise repeats every 256 units on each axis. The tolerance is needed because adding 256
    // or 512 drops low bits of the float.
    EXPECT_NEAR(Math::PerlinNoise(1.3f, 2.7f), Math::PerlinNoise(1.3f + 256, 2.7f - 512), 1e-4f);
    // Coordinates this large do not fit an integer cell index, yet the result must stay finite.
    EXPECT_TRUE(std::isfinite(Math::PerlinNoise(1e30f, -1e30f)));
}

}  // namespace
}  // namespace Trovask::Engine
