/*
 * Checks the easing functions and the keyed animation curve through exact sample values. The ease
 * tests cover end points, mid-curve shape, overshoot and the lookup of eases by name, including
 * the warning for an unknown one. The curve test evaluates Hermite segments between sorted keys,
 * the clamping outside them, stepped segments and the rejection of invalid keys. Neither part
 * needs a running world or frames.
 */
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Trovask::Engine {
namespace {

TEST(Ease, EveryEaseRunsFromZeroToOneAndKeepsItsShape)
{
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        const Ease ease = static_cast<Ease>(i);
        // The loose tolerance leaves room for exponential eases: the plain formula 2^(10(t - 1))
        // gives about 0.00098 at t = 0, not zero.
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-3f) << EaseName(ease);
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-3f) << EaseName(ease);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    struct Sample {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand from the formulas: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, InOutQuad at 0.75
    // is 1 - 2 * 0.25^2 = 0.875, and InBounce mirrors OutBounce as 1 - 0.765625.
    const Sample samples[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Back overshoots by the classic 1.70158 constant: its lowest point is about -0.1.
        {Ease::InBack, 0.5f, 0.125f * (2.70158f - 2 * 1.70158f)},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Sample& s : samples) {
        EXPECT_NEAR(EaseValue(s.ease, s.t), s.expected, 1e-5f) << EaseName(s.ease) << " at " << s.t;
    }
    // Starting from 0 and 1, these move only if a curve leaves that range. InBack bottoms out near
    // t = 0.42, which the steps of 0.01 hit closely.
    float lowest = 0;
    float highest = 1;
    for (int i = 0; i <= 100; ++i) {
        lowest = std::min(lowest, EaseValue(Ease::InBack, i / 100.0f));
        highest = std::max(highest, EaseValue(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_NEAR(lowest, -0.1002f, 1e-3f);
    EXPECT_GT(highest, 1.3f);
}

TEST(Ease, NamesFromAuthoredData)
{
    LogCapture capture;
    // Silences the console while the capture still collects entries. EXPECT macros carry on after
    // a failure, so the last line is still reached to turn it on again.
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("inoutelastic"), Ease::InOutElastic);
    // Has to come before the unknown name below: the two valid lookups, one of them in lower case,
    // must log nothing.
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(EaseFromName("Wobble"), Ease::Linear);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Wobble"));
    EXPECT_EQ(EaseFromName(std::string(10000, 'x')), Ease::Linear);
    EXPECT_LT(capture.Entries().back().message.size(), 200u) << "the quoted name is bounded";
    Log::SetConsoleEnabled(true);
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside)
{
    // The slope is (6 - 2) / (3 - 1) = 2, so t = 1.5 gives 3. Outside the keys the end values
    // hold: 2 before, 6 after.
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) {
        EXPECT_NEAR(line.Evaluate(t), 2 + (t - 1) * 2, 1e-5f) << t;
    }
    EXPECT_EQ(line.Evaluate(-5), 2.0f);
    EXPECT_EQ(line.Evaluate(50), 6.0f);

    // Flat tangents give smoothstep.
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Smoothstep is 3s^2 - 2s^3: 0.1875 - 0.03125 = 0.15625 at s = 0.25.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

    // Tangents shape the segment: h10 * out0 with out0 = 4 at s = 0.5 adds 0.5.
    const AnimationCurve steep({{0, 0, 0, 4}, {1, 1, 0, 0}});
    EXPECT_NEAR(steep.Evaluate(0.5f), 1.0f, 1e-6f);

    // Keys come in any order; an infinite tangent holds the left value.
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve stepped({{2, 5, 0, 0}, {0, 1, 0, inf}, {1, 3, 0, inf}});
    EXPECT_EQ(stepped.Keys().front().time, 0.0f);
    EXPECT_EQ(stepped.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.5f), 3.0f);
    // Returns the index after sorting: among times 0, 1, 1.5 and 2 the new key is number 2.
    // Evaluating exactly on it gives its own value, not the 3 held from the left.
    EXPECT_EQ(stepped.AddKey({1.5f, 4, 0, 0}), 2u);
    EXPECT_EQ(stepped.Evaluate(1.5f), 4.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    // Times and values have to be finite and tangents may not be NaN. An infinite tangent is
    // allowed, as the stepped curve above uses it.
    EXPECT_THROW(AnimationCurve({{std::nanf(""), 0, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(AnimationCurve({{0, inf, 0, 0}}), std::invalid_argument);
    EXPECT_THROW(stepped.AddKey({0, 0, std::nanf(""), 0}), std::invalid_argument);
}

} // namespace
} // namespace Trovask::Engine
