/*
 * Feeds mouse and touch events frame by frame and checks what PointerInputHandler, TapDetector and
 * SwipeGesture make of them. The handler tests cover the life of a pointer: a press inside the
 * input area makes it valid, it stays so through the release frame, and lost focus drops it. The
 * gesture tests replay small tables of finger movements on one target that carries both detectors,
 * so a single stroke can count as a tap, a swipe, both or neither. Feeding an event has no effect
 * until the next Step, which makes the order of feed and step part of each case.
 */
#include "engine/device/Device.h"
#include "game/ui/PointerInputHandler.h"
#include "game/ui/TapDetector.h"
#include "tests/game/ui/UiGameFixture.h"

#include <array>
#include <stdexcept>

namespace Trovask::Vorn {
namespace {

using namespace Engine;
using PointerInputTest = Testing::GameUiTest;

// Writes down, in its Update, what its handler reports for pointer 0 during the frame.
class PointerProbe : public Component {
public:
    Ref<PointerInputHandler> handler;
    std::vector<std::string> frames;

protected:
    // Press and release last a single frame. Reading them inside the frame records that sequence,
    // which a check after several steps would miss.
    void Update() override
    {
        PointerInputHandler* h = handler.Get();
        std::string state = h->PointerValid(0) ? "valid" : "-";
        Vector3 at;
        // The queries run just for a valid pointer, since an invalid id would log a warning each
        // frame.
        if (h->PointerValid(0)) {
            state += h->GetPointerDown(0, at) ? ",down" : "";
            state += h->GetPointerHold(0, at) ? ",hold" : "";
            state += h->GetPointerUp(0, at) ? ",up" : "";
        }
        frames.push_back(state);
    }
};

class PointerInputFixture : public PointerInputTest {
protected:
    // A handler whose input area is the rect (100, 100)..(300, 300) on the default screen.
    PointerInputHandler& MakeHandler()
    {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& area = MakeRect(canvas.Object(), "Area", {100, 100, 200, 200});
        return area.Object().AddComponent<PointerInputHandler>();
    }
    PointerProbe& Probe(PointerInputHandler& handler)
    {
        PointerProbe& probe = Create("Probe").AddComponent<PointerProbe>();
        probe.handler = handler;
        return probe;
    }
};

TEST_F(PointerInputFixture, DesktopMouseStaysValidThroughPressHoldAndRelease)
{
    Device::SetMobile(false);
    PointerInputHandler& handler = MakeHandler();
    PointerProbe& probe = Probe(handler);
    InputFeed::MouseMove({150, 150});
    InputFeed::MouseButton(0, true);
    Step(3);
    InputFeed::MouseButton(0, false);
    Step(2);
    // The release frame still counts as valid, so a tool can read where the pointer was lifted; it
    // is dropped one frame later.
    EXPECT_EQ(probe.frames, (std::vector<std::string>{"valid,down", "valid,hold", "valid,hold", "valid,up", "-"}));
}

TEST_F(PointerInputFixture, OnlyPressesInsideTheAreaBecomeValidInTouchOrder)
{
    PointerInputHandler& handler = MakeHandler();
    InputFeed::TouchDown(0, {50, 50});
    Step();
    // The finger slides into the area after pressing outside it at (50, 50). Validity is decided
    // at the press, so it stays invalid.
    InputFeed::TouchMove(0, {150, 150});
    Step();
    EXPECT_FALSE(handler.PointerValid(0));

    InputFeed::TouchDown(4, {120, 120});
    InputFeed::TouchDown(2, {130, 130});
    Step();
    std::array<int, 2> ids{};
    handler.GetValidPointerIDs(ids);
    // The ids come in the order of the presses, 4 before 2, and not by number. Finger 0 is still
    // down but is not listed.
    EXPECT_EQ(ids, (std::array<int, 2>{4, 2}));
    EXPECT_EQ(handler.GetValidPointerID(), 4);
    // Room for three ids is refused with an exception, not filled up in part.
    std::array<int, 3> tooLong{};
    EXPECT_THROW(handler.GetValidPointerIDs(tooLong), std::invalid_argument);
}

TEST_F(PointerInputFixture, DeltaIsTheMeanMovementPerFrameNormalisedByTheArea)
{
    PointerInputHandler& handler = MakeHandler();
    InputFeed::TouchDown(1, {150, 150});
    Step();
    Vector3 delta;
    // The press frame already gives a valid answer, with zero movement because there is no earlier
    // position.
    ASSERT_TRUE(handler.GetPointerDelta(1, delta));
    EXPECT_EQ(delta, Vector3::Zero());
    for (int i = 1; i <= 4; ++i) {
        InputFeed::TouchMove(1, {150.0f + 10.0f * static_cast<float>(i), 150.0f - 20.0f * static_cast<float>(i)});
        Step();
    }
    ASSERT_TRUE(handler.GetPointerDelta(1, delta));
    // Each frame moved by (10, -20), so that is also the mean. The press frame must stay out of
    // it: averaged over five frames the result would be (8, -16).
    EXPECT_EQ(delta, Vector3(10, -20, 0));
    ASSERT_TRUE(handler.GetNormalizedPointerDelta(1, delta));
    // Divided by the area of 200 by 200: 10 / 200 = 0.05 and -20 / 200 = -0.1.
    EXPECT_EQ(delta, Vector3(0.05f, -0.1f, 0));
}

TEST_F(PointerInputFixture, InvalidQueriesWarnAndGiveGuardedValues)
{
    PointerInputHandler& handler = MakeHandler();
    // Starts out non-zero to show that a failed query overwrites its output with zero and does not
    // leave the old value.
    Vector3 at{1, 1, 1};
    EXPECT_EQ(handler.GetValidPointerID(), PointerInputHandler::InvalidID);
    EXPECT_FALSE(handler.GetPointerDown(7, at));
    EXPECT_EQ(at, Vector3::Zero());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Tool Input] Given pointer id '7' is invalid."));
    EXPECT_FALSE(handler.GetPointerDelta(7, at));
    // An empty request is allowed and does nothing, even with no valid pointer.
    handler.GetValidPointerIDs({});

    // A width of zero would divide by zero, so x comes out as 0. Height still works, 10 / 50 =
    // 0.2, and z passes through unchanged.
    handler.inputArea->sizeDelta = {0, 50};
    EXPECT_EQ(handler.NormalizeToInputArea({10, 10, 3}), Vector3(0, 0.2f, 3));
    EXPECT_EQ(PointerInputHandler::ConvertEventDataPointerID(-1), 0);
}

TEST_F(PointerInputFixture, LosingFocusForgetsHeldPointersUntilANewPress)
{
    PointerInputHandler& handler = MakeHandler();
    InputFeed::TouchDown(0, {150, 150});
    Step();
    ASSERT_TRUE(handler.PointerValid(0));
    // The finger is not lifted, yet its release could have been missed while the focus was away.
    // The pointer is therefore forgotten and stays invalid after the focus returns.
    InputFeed::Focus(false);
    Step();
    InputFeed::Focus(true);
    Step();
    EXPECT_FALSE(handler.PointerValid(0));
    InputFeed::TouchDown(0, {150, 150});
    Step();
    EXPECT_TRUE(handler.PointerValid(0));
}

// --- Gestures ---------------------------------------------------------------------------------

struct Stroke {
    const char* name;
    std::vector<Vector2> moves; // offsets from the press, one per frame
    int holdFrames;             // extra stationary frames before the release
    // Taps and swipes are expected separately because the two detectors do not exclude each other:
    // a short swipe may also be a tap.
    int expectedTaps;
    int expectedRight;
    int expectedLeft;
};

class GestureFixture : public PointerInputTest {
protected:
    void Run(const Stroke& s)
    {
        // Each stroke gets a new scene, so no half-finished gesture or old listener carries over
        // to the next one.
        Fresh();
        Canvas& canvas = MakeCanvas("Canvas");
        SceneObject& target = MakeImage(canvas.Object(), "Target", {0, 0, 1280, 720}).Object();
        TapDetector& tap = target.AddComponent<TapDetector>();
        UI::SwipeGesture& swipe = target.AddComponent<UI::SwipeGesture>();
        int taps = 0, right = 0, left = 0;
        tap.Tapped.Add([&] { ++taps; });
        swipe.onRightSwipe.Add([&] { ++right; });
        swipe.onLeftSwipe.Add([&] { ++left; });
        const Vector2 start{600, 300};
        InputFeed::TouchDown(0, start);
        // Gives the press a frame of its own, so the first move is seen as movement and not as the
        // place of the press.
        Step();
        Vector2 last = start;
        for (Vector2 m : s.moves) {
            last = start + m;
            InputFeed::TouchMove(0, last);
            Step();
        }
        Step(s.holdFrames);
        // Lifts at the last position, so the release adds no movement to the stroke.
        InputFeed::TouchUp(0, last);
        Step(2);
        EXPECT_EQ(taps, s.expectedTaps) << s.name;
        EXPECT_EQ(right, s.expectedRight) << s.name;
        EXPECT_EQ(left, s.expectedLeft) << s.name;
    }
};

// A tap allows 40 px inclusive, while a swipe needs more than 30 px sideways and more sideways
// than vertical movement. So 31 px to the left is both. At (40, -50) the vertical part still leads
// and nothing fires; at (80, -50) the horizontal part wins and the swipe comes late. A stroke that
// goes on to 90 px still swipes once.
TEST_F(GestureFixture, TapsAndSwipesAtTheirThresholds)
{
    // 64 frames a second: 44 frames is 0.69 s, 52 frames 0.81 s.
    const Stroke strokes[] = {
        {"out 30 and back is a tap", {{15, 0}, {30, 0}, {15, 0}, {0, 0}}, 0, 1, 0, 0},
        {"40 px away is still a tap", {{0, 20}, {0, 40}}, 0, 1, 0, 0},
        {"41 px away is no tap", {{0, 20}, {0, 41}}, 0, 0, 0, 0},
        {"held within 0.7 s is a tap", {}, 42, 1, 0, 0},
        {"held 0.8 s is no tap", {}, 52, 0, 0, 0},
        {"31 right 10 down swipes right once", {{31, -10}, {60, -10}, {90, -12}}, 0, 0, 1, 0},
        {"31 left swipes left and is short enough for a tap", {{-31, 0}}, 0, 1, 0, 1},
        {"exactly 30 is no swipe", {{30, 0}}, 0, 1, 0, 0},
        {"40 right 50 down waits for horizontal to dominate", {{40, -50}, {80, -50}}, 0, 0, 1, 0},
        {"vertical never swipes", {{10, -50}, {20, -100}}, 0, 0, 0, 0},
    };
    for (const Stroke& s : strokes) {
        Run(s);
    }
}

TEST_F(PointerInputTest, NegativeSwipeThresholdIsRaisedToZero)
{
    UI::SwipeGesture& swipe = Create("Swipe").AddComponent<UI::SwipeGesture>();
    // A negative threshold is raised without an error, so the field holds 0 and not -5.
    swipe.SetDragThreshold(-5);
    EXPECT_EQ(swipe.dragThreshold, 0.0f);
}

} // namespace
} // namespace Trovask::Vorn
