/*
 * Checks how Quaternion builds, applies, interpolates and takes apart rotations, mainly through
 * tables of cases with known answers. Many checks compare rotated vectors, or the angle between
 * two rotations, instead of components, because q and -q describe the same rotation. Exact
 * equality is kept for calls that must return one particular value, such as a clamped
 * interpolation.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"

namespace Trovask::Engine {
namespace {

// Returns an AssertionResult instead of a bool so that a failing EXPECT_TRUE prints both vectors.
// The tolerance suits unit-length results; pass a larger eps for longer vectors.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    if (ApproxEqual(actual, expected, eps)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(Quaternion, RotatesBasisVectorsByKnownTurns) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 input, expected;
    };
    // Angles are in degrees, and the first rows fix the sign of each axis: positive x turns
    // Forward down, positive y turns Forward right and positive z turns Right up. The zero-axis
    // row expects no rotation at all, since there is no direction to turn about.
    const Case cases[] = {
        {"yaw right", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {"pitch down", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"roll", Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {"half turn", Quaternion::Euler(0, 180, 0), Vector3::Right(), Vector3::Left()},
        {"angle axis", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
        {"negative angle", Quaternion::AngleAxis(-90, Vector3::Right()), Vector3::Forward(), Vector3::Up()},
        // X applies before Y: Forward pitches to Down, which the yaw leaves alone.
        {"x then y", Quaternion::Euler(90, 90, 0), Vector3::Forward(), Vector3::Down()},
        // Z applies before Y: Up rolls to Left, then yaws to Forward.
        {"z then y", Quaternion::Euler(0, 90, 90), Vector3::Up(), Vector3::Forward()},
        // a * b applies b first.
        {"compose", Quaternion::AngleAxis(90, Vector3::Up()) * Quaternion::AngleAxis(90, Vector3::Right()),
         Vector3::Forward(), Vector3::Down()},
        {"zero axis", Quaternion::AngleAxis(45, Vector3::Zero()), Vector3::Forward(), Vector3::Forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected));
    }
}

TEST(Quaternion, EulerRoundTrips) {
    struct Case {
        Vector3 input, expected;
    };
    // The expected angles are the form EulerAngles() reports, each from 0 up to but not including
    // 360: -30 becomes 330 and 370 becomes 10.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 370, -10}, {10, 10, 350}},
        // Pitch past vertical comes back as the equivalent pitch under 90.
        {{120, 0, 0}, {60, 180, 180}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        // Straight up or down: yaw and roll share an axis, yaw takes the whole turn.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 20, 30}, {270, 50, 0}},
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
        Quaternion q = Quaternion::Euler(c.input);
        // At pitch 90 only yaw minus roll matters, so (90, 30, 20) comes back with yaw 30 - 20 =
        // 10 and roll 0. At pitch -90 it is the sum, so (-90, 20, 30) comes back with yaw 50.
        Vector3 angles = q.EulerAngles();
        // DeltaAngle measures across the wrap, so 359.99 counts as 0.01 away from 0. It would also
        // accept 360 for 0, which is why the range is checked separately below.
        EXPECT_NEAR(Math::DeltaAngle(angles.x, c.expected.x), 0.0f, 0.02f) << angles.x;
        EXPECT_NEAR(Math::DeltaAngle(angles.y, c.expected.y), 0.0f, 0.02f) << angles.y;
        EXPECT_NEAR(Math::DeltaAngle(angles.z, c.expected.z), 0.0f, 0.02f) << angles.z;
        for (float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // Whatever form the angles take, they must rebuild the same rotation.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(angles), q), 0.02f);
    }
}

TEST(Quaternion, LookRotationFacesForwardWithUpInPlane) {
    struct Case {
        Vector3 forward, up;
    };
    // Includes forwards that are not unit length, ups that are not perpendicular to forward, and a
    // forward almost straight down, where little of the up direction is left to work with.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -3}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}},  {{0, -1, 0.01f}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}},
        {{-2, 1, -1}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(std::sqrt(Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
        Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Dot(up, c.forward.Normalized()), 0.0f, 1e-4f);
        // Rules out a result rolled by 180 degrees, which the perpendicular check above and the
        // plane check below would both accept.
        EXPECT_GT(Dot(up, c.up), 0.0f);
        // The cross product is the normal of the plane through forward and the requested up, so a
        // zero dot product means the resulting up lies in that plane.
        EXPECT_NEAR(Dot(up, Cross(c.forward, c.up).Normalized()), 0.0f, 1e-4f)
            << "up left the plane of forward and the requested up";
    }
    EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)), 0.01f);
    // A zero forward has no direction to face, so the identity comes back.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Up parallel to forward still faces forward.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
}

TEST(Quaternion, FromToRotationIncludingOpposites) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite vectors the cross product is zero and many axes would serve, so the loop checks
    // where from lands, not which axis was chosen. Lengths differ in some rows because only
    // direction counts.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-5, 0, 0}},
        {{0, 2, 0}, {0, -1, 0}}, {{1, 2, 3}, {1, 2, 3}}, {{1, 1, 0}, {0, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << ", " << c.from.y << ", " << c.from.z);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
        // The turn must be no larger than the angle between the vectors, which excludes any added
        // twist about the target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 0.01f);
    }
}

TEST(Quaternion, InterpolationAndInverse) {
    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 0.01f);
    // Slerp clamps its factor to 1, while SlerpUnclamped below carries on past b: twice 90 degrees
    // is 180.
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), Quaternion::Slerp(a, b, 1.0f));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::SlerpUnclamped(a, b, 2.0f), a), 180.0f, 0.05f);
    // Slerp takes the short arc even when b is given as its negative.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // The long arc would be 270 degrees, putting the midpoint 135 from a instead of 45.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.0f, 0.01f);

    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 0.01f);
    // A step larger than the 90 degrees remaining must stop exactly at b.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);

    Quaternion q = Quaternion::Euler(20, -70, 135);
    Vector3 v(1, -2, 0.5f);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_LT(Quaternion::Angle(q * Quaternion::Inverse(q), Quaternion::Identity()), 0.01f);

    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(75, Vector3(0, 1, 1)).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 75.0f, 0.01f);
    // The axis went in with length sqrt(2) and must come back normalised.
    EXPECT_TRUE(Near(axis, Vector3(0, 1, 1).Normalized()));
}

}  // namespace
}  // namespace Trovask::Engine
