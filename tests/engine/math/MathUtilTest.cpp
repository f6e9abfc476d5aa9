/*
 * Pins the conventions of the vector and scalar helpers, mostly at the inputs where
 * implementations tend to differ: zero-length vectors, negative values, half turns and equal range
 * ends. Small tables give inputs beside expected results. The SmoothDamp tests instead simulate
 * many frames, feeding value and velocity back in, and check on each frame that the target is not
 * passed.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Trovask::Engine {
namespace {

TEST(Vector, NormalizedOfZeroOrTinyIsZeroNotNaN) {
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // Lengths this small are treated as zero, since dividing by them would magnify rounding noise
    // into a direction.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector4::Zero().Normalized(), Vector4::Zero());
    EXPECT_TRUE(ApproxEqual(Vector3(0, 3, 4).Normalized(), Vector3(0, 0.6f, 0.8f)));
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
}

TEST(Vector, AnglesAreSignedByTurnDirection) {
    // Left-handed world: turning from Forward to Right is positive about Up.
    EXPECT_NEAR(SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 180.0f, 1e-4f);
    // (0,1,0) x (0,0,1) = (1,0,0), the product that ties Up, Forward and Right together.
    EXPECT_EQ(Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

TEST(Vector, MoveTowardsStopsOnTarget) {
    Vector3 target(3, 4, 0);
    // The target is 5 units away, so a step of 1 covers a fifth of (3,4,0). A step longer than the
    // distance returns the target exactly.
    EXPECT_TRUE(ApproxEqual(MoveTowards(Vector3::Zero(), target, 1.0f), Vector3(0.6f, 0.8f, 0)));
    EXPECT_EQ(MoveTowards(Vector3::Zero(), target, 10.0f), target);
    EXPECT_EQ(Math::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    // The step is a positive size, and its direction comes from the target.
    EXPECT_EQ(Math::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
}

// Repeat wraps into [0, length), also for negative t, so -1 with length 5 gives 4. PingPong has a
// period of twice the length: 7 with length 5 is 2 past the turn and gives 5 - 2 = 3. At t =
// length the two differ, 0 against 5.
TEST(MathUtil, WrappingTables) {
    struct Case {
        float a, b, repeat, pingPong;
    };
    // (t, length) -> Repeat(t, length), PingPong(t, length)
    const Case cases[] = {
        {-1, 5, 4, 1},  {7, 5, 2, 3},     {5, 5, 0, 5},     {-5, 5, 0, 5},
        {-0.5f, 1, 0.5f, 0.5f}, {0, 2, 0, 0}, {-3, 2, 1, 1}, {11, 4, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.a << " length=" << c.b);
        EXPECT_NEAR(Math::Repeat(c.a, c.b), c.repeat, 1e-5f);
        EXPECT_NEAR(Math::PingPong(c.a, c.b), c.pingPong, 1e-5f);
    }
}

// Differences fall in (-180, 180], so a half turn is +180 whichever way it is written. For -725 to
// 5 the raw difference is 730, and two full turns less leaves 10.
TEST(MathUtil, AnglesTakeTheShortWayRound) {
    struct Case {
        float current, target, delta;
    };
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {-170, 170, -20}, {170, -170, 20},
        {0, 180, 180},  {0, -180, 180}, {720, 0, 0},     {-725, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Math::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
    // The result is not wrapped: 350 plus half of the 20 degree delta gives 360, not 0.
    EXPECT_NEAR(Math::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Math::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step of 25 exceeds the remaining 20, so the target comes back as passed in, 10 and not
    // 370.
    EXPECT_EQ(Math::MoveTowardsAngle(350, 10, 25), 10.0f);
}

TEST(MathUtil, ScalarConventions) {
    // Zero counts as positive, so Sign never yields 0 for it.
    EXPECT_EQ(Math::Sign(0.0f), 1.0f);
    EXPECT_EQ(Math::Sign(-0.001f), -1.0f);
    // Equal range ends give 0 where the plain formula would divide by zero.
    EXPECT_EQ(Math::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Math::InverseLerp(10, 20, 25), 1.0f);
    // A reversed range works too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_NEAR(Math::InverseLerp(20, 10, 12.5f), 0.75f, 1e-6f);
    EXPECT_EQ(Math::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Math::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_EQ(Math::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_TRUE(Math::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Math::Approximately(1.0f, 1.001f));
    // Halves round to the even neighbour, so 2.5 becomes 2.
    EXPECT_EQ(Math::RoundToInt(2.5f), 2);
    // Floors towards negative infinity, where a plain cast would give 0.
    EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
}

TEST(MathUtil, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, velocity, smoothTime, maxSpeed, deltaTime;
    };
    const Case cases[] = {
        {0, 10, 0, 0.3f, Math::Infinity, 1.0f / 60},
        {5, -5, 0, 0.1f, Math::Infinity, 1.0f / 30},
        // A velocity already rushing at the target must not carry past it.
        {0, 1, 50, 0.5f, Math::Infinity, 1.0f / 60},
        {0, 100, 0, 0.2f, 20, 1.0f / 60},
        // A frame far longer than smoothTime.
        {0, 1, 0, 0.05f, Math::Infinity, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target << " v=" << c.velocity);
        float value = c.start, velocity = c.velocity;
        // Multiplying by this sign lets the same comparisons serve rising and falling cases, such
        // as 5 to -5.
        float direction = Math::Sign(c.target - c.start);
        for (int frame = 0; frame < 2000; ++frame) {
            // velocity is updated by the call and must be carried from frame to frame, as value
            // is.
            float next = Math::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            ASSERT_TRUE(std::isfinite(next) && std::isfinite(velocity));
            ASSERT_LE((next - c.target) * direction, 0.0f) << "overshot at frame " << frame;
            ASSERT_GE((next - value) * direction, -1e-6f) << "moved away at frame " << frame;
            // The speed limit is checked just for the case that starts at rest with a finite
            // limit. There a frame may move at most 20 / 60, about 0.33 units.
            if (c.maxSpeed != Math::Infinity && c.velocity == 0) {
                ASSERT_LE(std::fabs(next - value) / c.deltaTime, c.maxSpeed * 1.001f);
            }
            value = next;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
    }
    // Shared by the next two calls. The first has a zero time step and must leave the 3 alone. The
    // second then starts on the target with that leftover speed and must reset it to 0.
    float velocity = 3;
    EXPECT_EQ(Math::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Math::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
    // Sitting on the target with leftover velocity must not drift past it.
    EXPECT_EQ(Math::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Math::Infinity, 1.0f / 60), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathUtil, SmoothDampVectorNeverPassesTarget) {
    // Velocity already rushing along the line to the target.
    const Vector3 start(0, 0, 0), target(4, -2, 1);
    // Starts at ten times the distance per second, aimed straight at the target.
    Vector3 value = start, velocity = target * 10.0f;
    for (int frame = 0; frame < 600; ++frame) {
        value = Math::SmoothDamp(value, target, velocity, 0.25f, Math::Infinity, 1.0f / 60);
        // A positive dot product would mean that value lies beyond the target along the line of
        // travel.
        ASSERT_LE(Dot(target - start, value - target), 1e-5f) << "overshot at frame " << frame;
    }
    EXPECT_TRUE(ApproxEqual(value, target, 1e-3f));
    Vector2 flat(0, 0), flatVelocity;
    for (int frame = 0; frame < 600; ++frame) {
        // At 0.5 units per second the distance of sqrt(2) takes at least 2.83 s, about 170 frames,
        // so 600 leave ample time to settle.
        flat = Math::SmoothDamp(flat, Vector2(1, 1), flatVelocity, 0.25f, 0.5f, 1.0f / 60);
        ASSERT_LE(flat.x, 1.0f);
    }
    EXPECT_TRUE(ApproxEqual(flat, Vector2(1, 1), 1e-3f));
}

}  // namespace
}  // namespace Trovask::Engine
