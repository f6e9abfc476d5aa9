// The numbers behind turning, fitting, zooming and reading an item on the workbench.
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"
#include "game/exploration/ConeVolume.h"
#include "game/items/PinchZoom.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/ItemRotation.h"
#include "game/items/ReadMode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace Trovask::Vorn {
namespace {

using Engine::CameraProjection;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

// At 0.1 degree per pixel, a drag of 800 px asks for 80 degrees and is held at 60, and -800 px is
// held at -30. The 200 px cases stay inside both limits and show that the scale itself is
// untouched.
TEST(ItemRotationMotionTest, TiltIsClampedBetweenThirtyDownAndSixtyUp)
{
    struct Case {
        float dragY;
        float expectedTilt;
    };
    for (const Case c : {Case{800, 60}, Case{-800, -30}, Case{200, 20}, Case{-200, -20}}) {
        // A fresh motion for each case, because the target angles add up from one drag to the
        // next.
        ItemRotationMotion motion;
        motion.Reset({});
        // The drag over ten frames, as a finger would deliver it.
        for (int i = 0; i < 10; ++i) {
            // Each call takes the finger's previous and current position, so 800 px arrives as ten
            // steps of 8 degrees. The last argument marks the final frame of a drag and stays
            // false here.
            motion.Drag({0, c.dragY * i / 10.0f}, {0, c.dragY * (i + 1) / 10.0f}, false);
        }
        EXPECT_NEAR(motion.targetEulerAngles.x, c.expectedTilt, 1e-3f) << c.dragY;
    }
}

TEST(ItemRotationMotionTest, DragRightTurnsLeftAndTheModelRotatesAboutRightThenUp)
{
    ItemRotationMotion motion;
    motion.Reset({});
    const Engine::Quaternion rotation = motion.Drag({0, 0}, {100, 100}, false);
    EXPECT_NEAR(motion.targetEulerAngles.x, 10.0f, 1e-4f);
    EXPECT_NEAR(motion.targetEulerAngles.y, -10.0f, 1e-4f);
    // Quaternion products depend on their order. The right factor acts first, so the model turns
    // about its up axis and the result is then tilted about the fixed right axis; swapping the
    // factors gives another rotation.
    const Engine::Quaternion expected =
        Engine::Quaternion::AngleAxis(10, Vector3::Right()) * Engine::Quaternion::AngleAxis(-10, Vector3::Up());
    EXPECT_TRUE(Engine::ApproxEqual(rotation, expected));
}

TEST(ItemRotationMotionTest, FlickAveragesTheLastThreeClampedFrameVelocities)
{
    ItemRotationMotion motion;
    motion.Reset({});
    // Horizontal steps of 100, 1000, 200 and 300 pixels: 10, 100 (limited to 60), 20, 30 degrees.
    const float steps[] = {100, 1000, 200, 300};
    // The finger's absolute position. It has to be carried along, since each drag step starts
    // where the one before ended.
    float x = 0;
    for (int i = 0; i < 4; ++i) {
        motion.Drag({x, 0}, {x + steps[i], 0}, i == 3);
        x += steps[i];
    }
    // The window holds three frames, so the first step's 10 degrees has dropped out. The other
    // three average 110 / 3, about 36.67, and are negative because a drag to the right turns left.
    EXPECT_NEAR(motion.angularVelocity.y, -(60.0f + 20.0f + 30.0f) / 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(motion.angularVelocity.x, 0.0f);

    // Coasting turns on and the physics steps shrink the velocity.
    const float before = motion.targetEulerAngles.y;
    motion.Coast();
    // The velocity is in degrees per coasting step, so one step turns by exactly that much.
    // DeltaAngle takes the shortest signed difference, which keeps the check valid if the stored
    // angle wraps at 360.
    EXPECT_NEAR(Engine::Math::DeltaAngle(before, motion.targetEulerAngles.y), motion.angularVelocity.y, 1e-3f);
    const float speed = motion.angularVelocity.Length();
    motion.Decay(0.3f, 0.02f);
    // The factor is 1 - 0.3 * 0.02 = 0.994, so a speed of about 36.67 falls to about 36.45.
    EXPECT_NEAR(motion.angularVelocity.Length(), speed * (1.0f - 0.006f), 1e-3f);
}

TEST(ItemRotationMotionTest, InertiaAcrossTheWrapKeepsItsDirection)
{
    ItemRotationMotion motion;
    motion.Reset({0, 350, 0});
    // -200 px to the right is +20 degrees about up: 350 -> 10 across the wrap.
    motion.Drag({0, 0}, {-200, 0}, true);
    EXPECT_NEAR(motion.targetEulerAngles.y, 10.0f, 1e-3f);
    // Subtracting the stored angles would give 10 - 350 = -340 and send the item coasting
    // backwards. The velocity has to be the signed 20 degrees of the step.
    EXPECT_NEAR(motion.angularVelocity.y, 20.0f, 1e-3f);
    motion.Coast();
    EXPECT_NEAR(motion.targetEulerAngles.y, 30.0f, 1e-3f);
}

TEST(ItemRotationMotionTest, ATiltHeldAtItsClampDoesNotCoastOn)
{
    ItemRotationMotion motion;
    motion.Reset({});
    // 590 px puts the tilt at 59 degrees, just under its limit. The next 110 px ask for 11 more,
    // of which only one fits, and they end the drag with an upward velocity.
    motion.Drag({0, 0}, {0, 590}, false);
    motion.Drag({0, 590}, {0, 700}, true);
    EXPECT_NEAR(motion.targetEulerAngles.x, 60.0f, 1e-3f);
    motion.Coast();
    EXPECT_NEAR(motion.targetEulerAngles.x, 60.0f, 1e-3f);
    // After the coast the vertical velocity must be gone as well, or the item would keep pushing
    // against its limit.
    EXPECT_NEAR(motion.angularVelocity.x, 0.0f, 1e-4f);
}

// --- Fitting -------------------------------------------------------------------------------------

CameraProjection CameraAt(Vector3 position, int width = 1280, int height = 720)
{
    // The vertical field of view is 60 degrees, so half of it is the 30 degrees whose tangent the
    // expected distances use. A changed angle here must be changed there too.
    CameraProjection camera;
    camera.position = position;
    camera.fieldOfView = 60;
    camera.screenWidth = width;
    camera.screenHeight = height;
    return camera;
}

TEST(CameraItemFitterTest, FittingTable)
{
    using Type = CameraItemFitter::FittingType;
    using Dim = CameraItemFitter::FittingDimension;
    // About 0.577. An item of half-height h just fills the full screen height at distance h / t;
    // for a half-width w the screen's aspect of 1.778 also divides the distance.
    const float t = std::tan(30.0f * 3.14159265f / 180.0f);
    struct Case {
        const char* what;
        Type type;
        Vector2 extents;
        Rect area;
        Dim dimension;
        float distance;
    };
    const Rect full(0, 0, 1280, 720);
    // The extents are half sizes. In default mode the dimension that needs the greater distance
    // wins: the 2 x 0.5 item needs 0.87 for its height but 1.95 for its width, so it is fitted
    // horizontally. Halving the area's height doubles the first case's distance from 1.73 to 3.46.
    const Case cases[] = {
        {"narrow, tall item on a wide screen", Type::DefaultMode, {0.25f, 1.0f}, full, Dim::Vertical, 1.0f / t},
        {"wide item on 16:9", Type::DefaultMode, {2.0f, 0.5f}, full, Dim::Horizontal, 2.0f / t / (1280.0f / 720.0f)},
        {"read mode is always horizontal", Type::ReadMode, {0.25f, 1.0f}, full, Dim::Horizontal,
         0.25f / t / (1280.0f / 720.0f)},
        {"half-height area doubles the size", Type::DefaultMode, {0.25f, 1.0f}, Rect(0, 0, 1280, 360), Dim::Vertical,
         2.0f / t},
        {"flat item (no height) fits its width", Type::DefaultMode, {1.0f, 0.0f}, full, Dim::Horizontal,
         1.0f / t / (1280.0f / 720.0f)},
    };
    for (const Case& c : cases) {
        CameraItemFitter::FitInput input;
        input.extents = c.extents;
        input.area = c.area;
        input.screenSize = {1280, 720};
        input.camera = CameraAt({0, 0, -5});
        input.type = c.type;
        const auto result = CameraItemFitter::Compute(input);
        EXPECT_EQ(result.dimension, c.dimension) << c.what;
        EXPECT_NEAR(result.distance, c.distance, 1e-3f) << c.what;
    }
    // A type outside the enumeration's known modes must throw instead of quietly falling back to
    // one of the dimensions.
    EXPECT_THROW(CameraItemFitter::ChooseDimension(static_cast<Type>(7), {1, 1}, {1, 1}), std::invalid_argument);
}

TEST(CameraItemFitterTest, TheModelCentreLandsInTheCentreOfThePaddedArea)
{
    // The padding is ordered top, bottom, left, right and is multiplied by the scale of 2. That
    // gives 600 from the left, 200 from the bottom, 1280 - 40 = 1240 and 720 - 100 = 620.
    const Rect area = CameraItemFitter::PaddedArea(Rect(0, 0, 1280, 720), PixelPadding{50, 100, 300, 20}, 2.0f);
    EXPECT_EQ(area, Rect::MinMaxRect(600, 200, 1240, 620));
    CameraItemFitter::FitInput input;
    input.extents = {0.5f, 0.5f};
    input.area = area;
    input.screenSize = {1280, 720};
    input.camera = CameraAt({0.3f, 0.2f, -4});
    input.targetPosition = {1, 2, 3};
    const auto result = CameraItemFitter::Compute(input);
    // Only the position is replaced, so the fit has to work by moving the camera without turning
    // it. The area's centre is (920, 410), not the screen's (640, 360), so the camera ends up
    // beside the target.
    CameraProjection fitted = input.camera;
    fitted.position = result.position;
    const Vector3 onScreen = fitted.WorldToScreenPoint(input.targetPosition);
    EXPECT_NEAR(onScreen.x, area.Center().x, 0.5f);
    EXPECT_NEAR(onScreen.y, area.Center().y, 0.5f);
    // The reported distance is the straight line from camera to target, even when the target is
    // off the view axis.
    EXPECT_NEAR(Engine::Distance(result.position, input.targetPosition), result.distance, 1e-3f);
}

// --- Cone and pinch ------------------------------------------------------------------------------

ConeShape TestCone()
{
    // The axis runs 2 units along z, from the wide end near the item to the resting point of the
    // camera. The tests below depend on these numbers.
    ConeShape cone;
    cone.pointAtItem = {0, 0, -0.2f};
    cone.pointAtCamera = {0, 0, -2.2f};
    cone.maxRadius = 1.0f;
    return cone;
}

TEST(ConeShapeTest, PanRoomGrowsTowardsTheItemAndPointsAreHeldOnTheSlice)
{
    const ConeShape cone = TestCone();
    Vector3 centre;
    float radius = 0;
    // At the resting end the radius does not shrink to zero: 0.05 is left for panning.
    cone.Slice({0, 0, -2.2f}, centre, radius);
    EXPECT_FLOAT_EQ(radius, 0.05f);
    // Only the depth along the axis picks the slice, so the sideways offset of (5, 5) has no
    // effect on the radius.
    cone.Slice({5, 5, -0.2f}, centre, radius);
    EXPECT_FLOAT_EQ(radius, 1.0f);
    // Measured from the resting end: (-1.2 + 2.2) / 2 = 0.5. Points behind that end are held at 0.
    EXPECT_NEAR(cone.NormalizedDistance({0, 0, -1.2f}), 0.5f, 1e-5f);
    EXPECT_EQ(cone.NormalizedDistance({0, 0, -9}), 0.0f);

    EXPECT_TRUE(ApproxEqual(cone.ConstrainPoint({0.3f, 0.1f, -0.2f}), Vector3(0.3f, 0.1f, -0.2f)));
    // The offset (3, 4) has length 5 and the slice radius is 1, so it is scaled by 1/5 and keeps
    // its direction.
    EXPECT_TRUE(ApproxEqual(cone.ConstrainPoint({3, 4, -0.2f}), Vector3(0.6f, 0.8f, -0.2f)));
    EXPECT_TRUE(cone.Contains({0.6f, 0.8f, -0.2f}));
    EXPECT_FALSE(cone.Contains({0, 0, 0.1f}));
    EXPECT_FALSE(cone.ContainsSlice({0.2f, 0, -2.2f}));
    // A point straight on the axis has no direction: it stays on the axis.
    EXPECT_TRUE(ApproxEqual(cone.ConstrainPoint({0, 0, -1}), Vector3(0, 0, -1)));
}

TEST(PinchZoomMathTest, OppositeFingersZoomAndParallelFingersPan)
{
    EXPECT_FLOAT_EQ(PinchZoomMath::ZoomStrength({-1, 0}, {1, 0}, 0.9f), 1.0f);
    EXPECT_FLOAT_EQ(PinchZoomMath::ZoomStrength({1, 0}, {1, 0}, 0.9f), 0.0f);
    // The three results match (0.9 - dot) / 1.9 limited to 0..1, where dot is the cosine between
    // the finger directions. At a right angle dot is 0, which leaves about 0.47.
    EXPECT_FLOAT_EQ(PinchZoomMath::ZoomStrength({1, 0}, {0, 1}, 0.9f), 0.9f / 1.9f);
    EXPECT_FLOAT_EQ(PinchZoomMath::PanFactor({-1, 0}, {1, 0}, 1), 0.0f);
    EXPECT_FLOAT_EQ(PinchZoomMath::PanFactor({1, 0}, {1, 0}, 1), 1.0f);
    // A finger that does not move has no direction.
    EXPECT_FLOAT_EQ(PinchZoomMath::PanFactor({0, 0}, {1, 0}, 1), 0.0f);
}

struct PinchFixture {
    // The camera starts at the cone's pointAtCamera, so each gesture begins from the resting
    // point.
    CameraProjection camera = CameraAt({0, 0, -2.2f});
    ConeShape cone = TestCone();
    PinchZoomCore core;
    Vector2 centre{640, 360};

    void Spread(float from, float to, int frames)
    {
        // Both fingers stay the same distance from the centre, so their midpoint never moves and
        // the gesture holds no pan.
        Vector2 p0 = centre - Vector2(from / 2, 0);
        Vector2 p1 = centre + Vector2(from / 2, 0);
        core.StartGesture(camera, {}, p0, p1);
        for (int i = 1; i <= frames; ++i) {
            const float d = from + (to - from) * i / frames;
            const Vector2 n0 = centre - Vector2(d / 2, 0);
            const Vector2 n1 = centre + Vector2(d / 2, 0);
            core.UpdateGesture(camera, cone, {}, n0, n1, p0, p1);
            p0 = n0;
            p1 = n1;
        }
    }
};

TEST(PinchZoomCoreTest, SpreadingApproachesByTheDistanceRatioWithoutPanning)
{
    PinchFixture f;
    f.core.settings.clampingType = ClampingType::Disabled;
    f.core.Initialize(f.camera.position);
    f.Spread(200, 220, 1);
    // The finger distance grows by 220 / 200 = 1.1, so the camera's distance to the origin shrinks
    // from 2.2 to 2.0.
    EXPECT_NEAR(f.camera.position.z, -2.2f / 1.1f, 1e-3f);
    EXPECT_NEAR(f.camera.position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(f.camera.position.y, 0.0f, 1e-4f);
}

TEST(PinchZoomCoreTest, HardClampingKeepsTheCameraInTheConeAndRubberOvershootsLogarithmically)
{
    PinchFixture hard;
    hard.core.settings.clampingType = ClampingType::Hard;
    hard.core.Initialize(hard.camera.position);
    // Unclamped, a spread of 20 times would bring the camera to 0.11 from the origin, past the
    // cone's near end at 0.2, so the clamp has to act.
    hard.Spread(100, 2000, 40);
    EXPECT_TRUE(hard.cone.Contains(hard.camera.position)) << hard.camera.position.z;
    // Zooming out past the resting point stops at it.
    hard.Spread(2000, 50, 40);
    hard.Spread(2000, 50, 40);
    EXPECT_NEAR(hard.camera.position.z, -2.2f, 1e-3f);

    PinchFixture rubber;
    rubber.core.settings.clampingType = ClampingType::Rubber;
    // Needed for the last part of the test, where frames without a gesture bring the camera back.
    rubber.core.settings.returnToDefaultOnGestureStop = true;
    rubber.core.Initialize(rubber.camera.position);
    // Fingers dragged together upwards pan: the camera leaves the narrow resting slice.
    Vector2 p0(600, 300), p1(680, 300);
    rubber.core.StartGesture(rubber.camera, {}, p0, p1);
    for (int i = 0; i < 10; ++i) {
        const Vector2 n0 = p0 + Vector2(0, 30), n1 = p1 + Vector2(0, 30);
        rubber.core.UpdateGesture(rubber.camera, rubber.cone, {}, n0, n1, p0, p1);
        p0 = n0;
        p1 = n1;
    }
    // The allowed point that belongs to the camera's position. The gap between the two is the
    // visible stretch of the band.
    const Vector3 constrained = rubber.core.constrainedPoint;
    const float overshoot = Engine::Distance(constrained, rubber.camera.position);
    EXPECT_GT(overshoot, 0.0f);
    EXPECT_FALSE(rubber.cone.ContainsSlice(rubber.camera.position));
    // The band is log10(wanted overshoot + 1): always shorter than the overshoot it stands for.
    EXPECT_LT(overshoot, std::log10(10.0f));
    // Released, it springs back to rest.
    for (int i = 0; i < 200; ++i) {
        rubber.core.UpdateNoGesture(rubber.camera, 1.0f / 64.0f);
    }
    EXPECT_TRUE(ApproxEqual(rubber.camera.position, Vector3(0, 0, -2.2f), 1e-3f));
}

// --- Read mode scrolling -------------------------------------------------------------------------

TEST(ReadModeScrollCoreTest, AFlickDecaysBelowOnePercentInASecondAndStopsAtTheBoxEdges)
{
    ReadModeScrollCore core;
    float y = 0;
    // An upward finger flick drags the page: the camera moves down.
    for (int i = 0; i < 5; ++i) {
        // The limits are far away, so this part measures only the drag and the decay. Five frames
        // of 0.02 move the page by 0.1, and the last one leaves a velocity of -0.02 per frame.
        y = core.Drag(y, {0, 0.02f, 0}, -10, 10, i == 4);
    }
    EXPECT_NEAR(y, -0.1f, 1e-5f);
    EXPECT_NEAR(core.currentVelocity, -0.02f, 1e-6f);
    const float start = core.currentVelocity;
    for (int i = 0; i < 64; ++i) {
        y = core.Coast(y, -10, 10, 0.008f, 1.0f / 64.0f);
    }
    EXPECT_LT(std::fabs(core.currentVelocity), std::fabs(start) * 0.01f);

    // A diagonal drag counts less; a fast flick stops hard at the bottom edge.
    ReadModeScrollCore diagonal;
    // The vertical part is weighted by its share of the drag's direction: 0.1 * 0.707, about
    // 0.071.
    EXPECT_NEAR(diagonal.Drag(0, {0.1f, 0.1f, 0}, -1, 1, false), -0.1f * std::sqrt(0.5f), 1e-5f);
    ReadModeScrollCore fast;
    // At half a unit per step the camera would pass the edge at -0.7 within a few steps. It must
    // stop there exactly, without overshoot.
    fast.currentVelocity = -0.5f;
    float edge = 0;
    for (int i = 0; i < 10; ++i) {
        edge = fast.Coast(edge, -0.7f, 0.7f, 0.008f, 1.0f / 64.0f);
    }
    EXPECT_FLOAT_EQ(edge, -0.7f);
}

} // namespace
} // namespace Trovask::Vorn
