/*
 * Checks how cameras are placed, fitted and shaken, mostly against numbers worked out by hand.
 * CameraTest feeds in a screen size and safe area and steps a frame so that the components meet
 * them; ShakeTest adds a shaking camera with a known rest position and records the strengths it
 * reports. The tests then change an input, step frames of 1/64 s and read transforms back. Results
 * such as the room distance arrive through static events, so a test that listens with a local
 * vector removes its subscription before the vector goes.
 */
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/AnimationCurve.h"
#include "game/exploration/CameraAspectFitter.h"
#include "game/exploration/CameraPositionAnimation.h"
#include "game/core/ComfortSettings.h"
#include "game/exploration/CameraShake.h"
#include "engine/physics2d/Physics2D.h"
#include "game/exploration/RoomFitter.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Trovask::Vorn {
namespace {

using Engine::InputFeed;
using Engine::Rect;
using Engine::Vector3;

class CameraTest : public Engine::Testing::TestWorld {
protected:
    // The step at the end runs whatever components exist already, so a fitter that is alive sees
    // the new screen before this returns.
    void SetScreen(int width, int height, Rect safeArea)
    {
        InputFeed::ScreenSize(width, height);
        InputFeed::SafeArea(safeArea);
        Step();
    }

    Engine::Camera& MakeCamera(Vector3 position = {})
    {
        Engine::SceneObject& o = CreateObject("Main Camera");
        o.SetTag(Engine::Camera::MainCameraTag);
        o.GetTransform().localPosition = position;
        // The camera comes last, when the tag and the position are already in place.
        return o.AddComponent<Engine::Camera>();
    }
};

TEST_F(CameraTest, RoomFitterFitsTheRoomFrameOnBothAxesOfTheSafeArea)
{
    struct Case {
        const char* name;
        int width, height;
        bool useSafeArea;
        Rect safeArea;
        float distance; // (W / aspect) * 0.5 / tan(30 degrees), W the width that fills the screen
        float targetX;  // the safe area's centre at that depth
    };
    // In the first row W is 10: the height is 10 / (1280 / 720) = 5.625, half of that is 2.8125,
    // and 2.8125 / 0.5773503 gives 4.871393.
    const Case cases[] = {
        {"16:9 full screen", 1280, 720, true, Rect{0, 0, 1280, 720}, 4.871393f, 0.0f},
        // A square safe area: still 10 units across it, so W = 20 and twice as far; its centre
        // is a quarter of the 20 visible units left.
        {"left half", 1280, 720, true, Rect{0, 0, 640, 720}, 9.742786f, -5.0f},
        {"safe area ignored", 1280, 720, false, Rect{0, 0, 640, 720}, 4.871393f, 0.0f},
        // A wide phone (844 x 390): the 5.625 units of height decide, as on 16:9.
        {"wide phone", 844, 390, true, Rect{0, 0, 844, 390}, 4.871393f, 0.0f},
        // The same with a notch of 44 px on the left: 5.625 units over 390 px, the centre moved.
        {"wide phone with a notch", 844, 390, true, Rect{44, 0, 800, 390}, 4.871393f, 22.0f * 5.625f / 390.0f},
        // Portrait: 10 units across 390 px.
        {"portrait phone", 390, 844, true, Rect{0, 0, 390, 844}, 10.0f / (390.0f / 844.0f) * 0.5f / 0.5773503f, 0.0f},
    };
    // The distance formula takes half of this angle, and tan(30 degrees) is 0.5773503. Another
    // field of view would change each distance in the table.
    MakeCamera().fieldOfView = 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.width, c.height, c.safeArea);
        Engine::SceneObject& roomRoot = CreateObject("Room");
        Engine::SceneObject& holder = CreateObject("Fitter");
        // Held back until the target is listed and the listener is in place. The screen is
        // reported once, so a report raised before that would be lost.
        holder.SetActive(false);
        RoomFitter& fitter = holder.AddComponent<RoomFitter>();
        fitter.useSafeArea = c.useSafeArea;
        fitter.targets.emplace_back(&roomRoot);
        std::vector<float> reported;
        auto subscription = RoomFitter::DistanceCalculated.Add([&reported](float d) { reported.push_back(d); });
        holder.SetActive(true);
        Step();
        // The second frame has the same screen as the first and must not add a report.
        Step();
        // The listener refers to a vector of this pass of the loop, so it has to go before the
        // vector does.
        RoomFitter::DistanceCalculated.Remove(subscription);

        // Stops the test on a wrong count, because reading the first report from an empty vector
        // would be undefined.
        ASSERT_EQ(reported.size(), 1u) << "a screen that stays the same is fitted once";
        EXPECT_NEAR(reported[0], c.distance, 1e-3f);
        // The camera stands at the origin without a turn, so the depth of the room is the reported
        // distance itself.
        EXPECT_NEAR(roomRoot.GetTransform().Position().z, c.distance, 1e-3f);
        EXPECT_NEAR(roomRoot.GetTransform().Position().x, c.targetX, 1e-3f);
        // A fitter or room left over would take part in the next row, whose screen change begins
        // with a step.
        holder.Destroy();
        roomRoot.Destroy();
    }
}

TEST_F(CameraTest, RoomFitterFitsAgainAfterARotation)
{
    MakeCamera().fieldOfView = 60.0f;
    SetScreen(390, 844, Rect{0, 0, 390, 844});
    Engine::SceneObject& roomRoot = CreateObject("Room");
    RoomFitter& fitter = CreateObject("Fitter").AddComponent<RoomFitter>();
    fitter.targets.emplace_back(&roomRoot);
    Step();
    // By the formula of the test above this is about 18.74: 10 / (390 / 844) is 21.64 units of
    // height, half of it 10.82, divided by 0.5773503.
    const float portrait = roomRoot.GetTransform().Position().z;
    std::vector<float> reported;
    // Added after the first fit, so the vector holds reports of the rotation alone.
    auto subscription = RoomFitter::DistanceCalculated.Add([&reported](float d) { reported.push_back(d); });
    // This steps once by itself. Together with the next step two frames pass on the new screen,
    // and they must give one report between them.
    SetScreen(844, 390, Rect{0, 0, 844, 390});
    Step();
    RoomFitter::DistanceCalculated.Remove(subscription);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 4.871393f, 1e-3f);
    EXPECT_NEAR(roomRoot.GetTransform().Position().z, 4.871393f, 1e-3f);
    // Roughly 18.74 against 2 x 4.87 = 9.74, which shows that the first fit really used the
    // portrait screen.
    EXPECT_GT(portrait, 2 * reported[0]);
}

TEST_F(CameraTest, ARemarkSitsWhereItCoversLessOfWhatTheViewShows)
{
    using Placement = KeepClearOfFocus::Placement;
    // A 1280 x 720 parent; a window 820 x 120 px, 20 px from the edge: the top band is y 580..700,
    // the bottom one 20..140.
    const Rect parent{0, 0, 1280, 720};
    // The window is centred, (1280 - 820) / 2 = 230, and covers x 230..1050. Points outside that
    // span do not count, whatever their height.
    const Rect window{230, 580, 820, 120};
    struct Case {
        const char* name;
        std::vector<Engine::Vector2> points, items;
        Placement expected;
        // At the top this is 720 - 700 = 20, at the bottom 720 - 140 = 580.
        float fromTop; // screen pixels from the top edge down to the window's
    };
    // Between the two bands the window is tried every 30 px (a quarter of its height) from the top.
    const Case cases[] = {
        {"nothing to look at", {}, {}, Placement::Top, 20},
        {"a sign under the top", {{640, 650}}, {}, Placement::Bottom, 580},
        {"an opened box's contents at the top", {{300, 690}}, {{800, 620}}, Placement::Bottom, 580},
        {"beside the window counts for nothing", {{100, 650}, {1200, 650}}, {}, Placement::Top, 20},
        {"a sign at each end: the first clear place between", {{640, 650}, {640, 60}}, {}, Placement::Between, 80},
        // The foyer: the hotel sign and the clock under the top, the key on the mat at the bottom.
        {"signs above, an item below", {{420, 690}, {860, 690}, {640, 620}}, {{640, 100}}, Placement::Between, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For a sign at y 650 the window fails at 20 px (y 580..700) and at 50 px (550..670), then
        // is clear at 80 px (520..640). In the last row the point at y 620 still lies inside at 80
        // px, so the answer moves on to 110 px (490..610).
        const KeepClearOfFocus::Choice choice = KeepClearOfFocus::Choose(parent, window, 20.0f, c.points, c.items);
        EXPECT_EQ(choice.placement, c.expected);
        // These offsets are whole pixels, which a float holds exactly, so plain equality works.
        EXPECT_EQ(choice.fromTop, c.fromTop);
    }
}

TEST_F(CameraTest, ARemarkLeavesTheCornerButtonsFreeOnASquarerScreenAndMovesClearOfAnOpenedBox)
{
    MakeCamera().fieldOfView = 40.0f;
    SetScreen(1280, 720, Rect{0, 0, 1280, 720});
    // An item (tag "Item") high on the screen, the way an opened box shows its contents.
    Engine::SceneObject& item = CreateObject("Item");
    item.SetTag("Item");
    item.AddComponent<Engine::BoxCollider2D>();
    item.GetTransform().localPosition = {0, 0, 10};
    Engine::SceneObject& canvasObject = CreateObject("Canvas");
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>();
    Engine::SceneObject& windowObject = CreateObject("Window", &canvasObject);
    Engine::RectTransform& window = windowObject.AddComponent<Engine::RectTransform>();
    // Anchor and pivot are both the middle of the top edge, so an anchored y of -20 leaves 20 px
    // between the window and the top of the canvas.
    window.anchorMin = window.anchorMax = window.pivot = {0.5f, 1.0f};
    window.anchoredPosition = {0, -20};
    window.sizeDelta = {820, 120};
    // Added after the layout is set, so 820 wide and 20 px from the top is the state it starts
    // from and has to come back to.
    KeepClearOfFocus& keep = windowObject.AddComponent<KeepClearOfFocus>();

    struct Case {
        const char* name;
        int width, height;
        // On the 720 px screen 3.3 lands at about 360 + 3.3 / 3.64 x 360 = 686 px, inside the top
        // band of 580..700; 0 lands at 360, clear of it.
        float itemY; // world y of the item at depth 10
        float windowWidth;
        KeepClearOfFocus::Placement placement;
    };
    // The rows share one window and run in this order. The last one depends on the ones before it,
    // since it checks that both the width and the place are restored.
    const Case cases[] = {
        {"16:9, nothing under the remark", 1280, 720, 0.0f, 820.0f, KeepClearOfFocus::Placement::Top},
        // tan(20 degrees) x 10 = 3.64 is the top edge at that depth.
        {"16:9, the item under the remark", 1280, 720, 3.3f, 820.0f, KeepClearOfFocus::Placement::Bottom},
        {"4:3 narrows the window between the corners", 1024, 768, 3.3f, 1024.0f - 300.0f,
         KeepClearOfFocus::Placement::Bottom},
        {"back to 16:9, the item gone from under it", 1280, 720, 0.0f, 820.0f, KeepClearOfFocus::Placement::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.width, c.height, Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
        item.GetTransform().localPosition = {0, c.itemY, 10};
        // The step inside the screen change still had the item of the previous row, so one more
        // frame is needed for screen and item to match.
        Step();
        EXPECT_EQ(keep.Current(), c.placement);
        // On 4:3 the width is 1024 - 300 = 724. The later return to 820 shows that the original
        // width is kept and not replaced by the narrowed one.
        EXPECT_FLOAT_EQ(window.sizeDelta.x, c.windowWidth);
        // The 20 px are counted from the edge the window hangs on, downward from the top and
        // upward from the bottom, which turns the sign.
        EXPECT_FLOAT_EQ(window.anchoredPosition.y, c.placement == KeepClearOfFocus::Placement::Top ? -20.0f : 20.0f);
    }
}

TEST_F(CameraTest, DistanceListenersFollowTheReport)
{
    MakeCamera();
    Engine::SceneObject& applierObject = CreateObject("Applier");
    applierObject.GetTransform().localPosition = {1, 2, 3};
    applierObject.AddComponent<RoomFittingGlobalShaderPorpertyApplier>();
    Engine::SceneObject& canvasObject = CreateObject("Canvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    // Switched off so that the fitter has its canvas before it is activated.
    canvasObject.SetActive(false);
    PlaneDistanceFitter& plane = canvasObject.AddComponent<PlaneDistanceFitter>();
    plane.canvas = &canvas;
    canvasObject.SetActive(true);
    Step();
    // The applier publishes its own position after an ordinary frame, with no distance reported
    // yet.
    EXPECT_EQ(Engine::Shader::GetGlobalVector(RoomFittingGlobalShaderPorpertyApplier::PropertyName).y, 2.0f);

    applierObject.GetTransform().localPosition = {4, 5, 6};
    // Raised by hand in place of a fitter. No step follows, so both listeners must do their work
    // within this call; a distance of 20 puts the canvas at 5.
    RoomFitter::DistanceCalculated.Raise(20.0f);
    EXPECT_FLOAT_EQ(canvas.planeDistance, 5.0f);
    EXPECT_EQ(Engine::Shader::GetGlobalVector(RoomFittingGlobalShaderPorpertyApplier::PropertyName).x, 4.0f);
}

TEST_F(CameraTest, OrthographicFittingMatchesHandComputedValues)
{
    struct Case {
        const char* name;
        bool useSafeArea;
        Rect safeArea;
        float size;
        float x;
    };
    const Case cases[] = {
        // 1920 * 10 / 1080 / 2
        {"portrait, no safe area", false, Rect{0, 0, 1080, 1920}, 8.888889f, 0.0f},
        // Safe area 880 wide, centre 100 px right of the screen's: size 1920 * 10 / 880 / 2,
        // x = -(2 * size / 1920) * 100.
        {"safe area right of centre", true, Rect{200, 0, 880, 1920}, 10.909091f, -1.136364f},
        {"safe area off", false, Rect{200, 0, 880, 1920}, 8.888889f, 0.0f},
    };
    // Starts off centre on purpose: the fit has to replace x and y while it keeps the depth of
    // -10.
    Engine::Camera& camera = MakeCamera({7, 7, -10});
    camera.orthographic = true;
    CameraAspectFitter& fitter = camera.Object().AddComponent<CameraAspectFitter>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(1080, 1920, c.safeArea);
        fitter.useSafeArea = c.useSafeArea;
        // Called by hand because the flag changes after the step inside the screen change has
        // already run.
        fitter.Fit();
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f);
        EXPECT_NEAR(camera.Object().GetTransform().Position().x, c.x, 1e-4f);
        EXPECT_NEAR(camera.Object().GetTransform().Position().y, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(camera.Object().GetTransform().Position().z, -10.0f);
    }
}

// A camera resting at (3, 4, -10) with a shake component that has run one frame and not been
// started. The offsets in the tests below are measured from that position.
class ShakeTest : public CameraTest {
protected:
    void SetUp() override
    {
        Engine::SceneObject& o = CreateObject("Shake camera");
        o.GetTransform().localPosition = {3, 4, -10};
        shake = &o.AddComponent<CameraShake>();
        Step();
        strengths = CameraShake::StrengthUpdated.Add([this](float s) { seen.push_back(s); });
    }
    Vector3 Position() const { return shake->Object().GetTransform().localPosition; }

    CameraShake* shake = nullptr;
    Engine::Subscription strengths{};
    // Reported strengths in order of arrival, so the last entry belongs to the latest report.
    std::vector<float> seen;
};

// With speed 64 and frames of 1/64 s the x noise is sampled on whole lattice points, where the
// gradient noise is exactly 0.5: x = rest + strength * 0.5 * magnitude.
TEST_F(ShakeTest, OffsetsFollowTheCurveAndTheNoise)
{
    EXPECT_FALSE(shake->Enabled());
    shake->PlaySingleShake(1.0f, 0.1f, 64.0f, Engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_TRUE(shake->Enabled());
    Step(33); // simulated at t = 0 .. 32/64
    // The curve rises from 0 to 1 in one second, so at t = 0.5 the strength is 0.5 and x is 3 +
    // 0.5 x 0.5 x 0.1 = 3.025.
    EXPECT_NEAR(Position().x, 3.0f + 0.5f * 0.5f * 0.1f, 1e-5f);
    EXPECT_NEAR(seen.back(), 0.5f, 1e-5f);
    // For y no exact noise value is used, just its range of 0 to 1, which at this strength and
    // magnitude allows 4.0 to 4.05.
    EXPECT_GE(Position().y, 4.0f);
    EXPECT_LE(Position().y, 4.0f + 0.1f * 0.5f + 1e-5f);
    EXPECT_FLOAT_EQ(Position().z, -10.0f);

    // Together with the 33 frames this runs past the one second of the shake, which then puts the
    // camera back and disables itself.
    StepSeconds(1.0);
    EXPECT_FALSE(shake->Enabled());
    EXPECT_FLOAT_EQ(Position().x, 3.0f);
    EXPECT_FLOAT_EQ(Position().y, 4.0f);
}

TEST_F(ShakeTest, TheDefaultCurveNeverPullsBelowTheRestPosition)
{
    shake->PlaySingleShake(0.5f, 0.2f, 30.0f, Engine::AnimationCurve::Linear(0, 1, 1, 1));
    // Half a second is 32 frames, so the 30 frames checked here fall within the shake.
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_GE(Position().x, 3.0f);
        EXPECT_GE(Position().y, 4.0f);
    }
}

TEST_F(ShakeTest, AShakeStartedDuringAnotherKeepsTheRestPose)
{
    shake->PlaySingleShake(1.0f, 0.1f, 64.0f, Engine::AnimationCurve::Linear(0, 1, 1, 1));
    Step(5);
    // Full strength gives 3 + 1 x 0.5 x 0.1 = 3.05, which proves that the camera is away from rest
    // when the second shake begins.
    ASSERT_NEAR(Position().x, 3.05f, 1e-5f);
    shake->PlaySingleShake(0.25f, 0.1f, 64.0f, Engine::AnimationCurve::Linear(0, 1, 1, 1));
    // Taking the current 3.05 as the new rest position would leave the camera shifted after each
    // overlapping shake.
    EXPECT_FLOAT_EQ(shake->StartPositionX(), 3.0f);
    // Longer than the second shake but well short of the first one's full second, so the first
    // must have been replaced and not resumed.
    StepSeconds(0.5);
    EXPECT_FALSE(shake->Enabled());
    EXPECT_FLOAT_EQ(Position().x, 3.0f);
    EXPECT_FLOAT_EQ(Position().y, 4.0f);

    // Stopping restores at once.
    shake->PlaySingleShake(1.0f, 0.1f, 64.0f, Engine::AnimationCurve::Linear(0, 1, 1, 1));
    Step(3);
    shake->StopSingleShake();
    // No step lies between the stop and this check; the position is restored inside the call.
    EXPECT_FLOAT_EQ(Position().x, 3.0f);
}

TEST_F(ShakeTest, WithReducedMotionAShakeRunsItsTimeButTheCameraStaysAtRest)
{
    ComfortSettings::Set(ComfortSetting::ReduceMotion, true);
    shake->PlaySingleShake(0.5f, 0.2f, 64.0f, Engine::AnimationCurve::Linear(0, 1, 1, 1));
    // These 20 frames lie within the 32 frames of the shake, so a camera at rest here is not due
    // to the shake having ended.
    for (int i = 0; i < 20; ++i) {
        Step();
        EXPECT_FLOAT_EQ(Position().x, 3.0f);
        EXPECT_FLOAT_EQ(Position().y, 4.0f);
    }
    // Sounds that follow its strength still hear it.
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    StepSeconds(0.5);
    EXPECT_FALSE(shake->IsShaking());

    // The setting is read when a shake starts: switched back, the next shake moves the camera.
    ComfortSettings::Set(ComfortSetting::ReduceMotion, false);
    shake->PlaySingleShake(1.0f, 0.1f, 64.0f, Engine::AnimationCurve::Linear(0, 1, 1, 1));
    Step(5);
    EXPECT_NEAR(Position().x, 3.05f, 1e-5f);
}

TEST_F(CameraTest, APositionAnimationResetsToWhereTheCameraRested)
{
    Engine::Camera& camera = MakeCamera({0, 0, -10});
    CameraPositionAnimation& animation = camera.Object().AddComponent<CameraPositionAnimation>();
    Step();
    const Engine::AnimationCurve linear = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    animation.AnimateToPosition({0, 0, -5}, 1.0f, linear);
    StepSeconds(0.5);
    EXPECT_NEAR(camera.Object().GetTransform().Position().z, -7.5f, 0.05f);
    // Starts in mid-flight at a depth of about -7.5. That must not become the position which a
    // reset goes back to.
    animation.AnimateToPosition({2, 0, -5}, 1.0f, linear);
    StepSeconds(0.25);
    animation.ResetToStartPosition();
    EXPECT_FLOAT_EQ(camera.Object().GetTransform().Position().z, -10.0f);
    EXPECT_FLOAT_EQ(camera.Object().GetTransform().Position().x, 0.0f);
    // A tween still running would move the camera away from the start position again on the next
    // frame.
    EXPECT_FALSE(animation.RunningTween().IsActive());
}

} // namespace
} // namespace Trovask::Vorn
