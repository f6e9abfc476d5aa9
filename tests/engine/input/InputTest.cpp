/*
 * Feeds raw input events and checks what game code sees of them frame by frame. InputFeed calls
 * queue changes, Step runs a frame that applies them, and the Recorder component copies the
 * visible state during its Update; other checks query Input or Screen directly after the step. The
 * recurring rule is that a touch, key or button shows one transition per frame, so events that
 * arrive together are spread over later frames and none is lost. Input state is static, which is
 * why table-driven tests reset the engine between cases.
 */
#include "engine/input/Input.h"
#include "engine/core/Statics.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

using Testing::TestInput;
using Testing::TestWorld;

// What the game saw of finger 0, the mouse and the Back key in one Update.
struct Seen {
    int touchCount = 0;
    // Empty when finger 0 is not among the touches; the position, delta and tap count then keep
    // their defaults.
    std::optional<TouchPhase> phase;
    Vector2 position;
    Vector2 delta;
    int tapCount = 0;
    bool mouseDown = false;
    bool mouseUp = false;
    bool mouseHeld = false;
    bool backDown = false;
    bool backUp = false;
    std::string text;
};

// Adds one entry per Update, so after a clear the index in the list is the number of frames since
// then. Values are copied because the next frame changes what Input returns.
class Recorder : public Component {
public:
    std::vector<Seen> frames;

protected:
    void Update() override
    {
        Seen s;
        s.touchCount = Input::TouchCount();
        for (int i = 0; i < s.touchCount; ++i) {
            const Touch t = Input::GetTouch(i);
            // Touches are listed in the order they went down, so finger 0 has to be found by its
            // id and not by its index.
            if (t.fingerId == 0) {
                s.phase = t.phase;
                s.position = t.position;
                s.delta = t.deltaPosition;
                s.tapCount = t.tapCount;
            }
        }
        s.mouseDown = Input::GetMouseButtonDown(0);
        s.mouseUp = Input::GetMouseButtonUp(0);
        s.mouseHeld = Input::GetMouseButton(0);
        s.backDown = Input::GetKeyDown(KeyCode::Back);
        s.backUp = Input::GetKeyUp(KeyCode::Back);
        s.text = Input::InputString();
        frames.push_back(s);
    }
};

class InputTest : public TestWorld {
protected:
    // The base class is built before these members, so the world is ready for CreateObject here.
    // The reference points to a component of that world; tests that reset the engine do not use it
    // afterwards, and the phase table makes a new recorder per case.
    Recorder& recorder = CreateObject("Recorder").AddComponent<Recorder>();
    TestInput input{*this};

    // Needs at least one recorded frame, so a Step must come first, also after the list has been
    // cleared.
    const Seen& Last() const { return recorder.frames.back(); }
};

struct FeedAction {
    char kind; // d(own) m(ove) u(p) c(ancel) on finger 0
    Vector2 position;
};

// One row of a phase table: what is fed, then what finger 0 must show in the frame that follows.
// Without a phase, the position and delta are not compared.
struct FrameExpectation {
    std::vector<FeedAction> feed; // fed before the frame
    std::optional<TouchPhase> phase;
    Vector2 position;
    Vector2 delta;
};

struct PhaseCase {
    const char* name;
    std::vector<FrameExpectation> frames;
};

void Feed(const FeedAction& a)
{
    switch (a.kind) {
    case 'd': InputFeed::TouchDown(0, a.position); break;
    case 'm': InputFeed::TouchMove(0, a.position); break;
    case 'u': InputFeed::TouchUp(0, a.position); break;
    case 'c': InputFeed::TouchCancel(0); break;
    // FAIL returns from the function at once, which is allowed here because the result type is
    // void.
    default: FAIL() << "unknown action " << a.kind;
    }
}

TEST_F(InputTest, TouchPhasesFollowTheFeedAndNeverLoseAQuickTap)
{
    using P = TouchPhase;
    // A press and release fed together show as Began at {10, 10}, then Ended at {12, 10} with
    // delta {2, 0}, because the release waits for the next frame. Moves within a frame are merged:
    // from {0, 0} through {5, 0} to {6, 1} gives one Moved with delta {6, 1}. In the Began frame a
    // move changes the position but leaves the delta zero. Two taps at once need four frames, two
    // for each.
    const std::vector<PhaseCase> cases = {
        {"down and up in one frame",
         {{{{'d', {10, 10}}, {'u', {12, 10}}}, P::Began, {10, 10}, {}},
          {{}, P::Ended, {12, 10}, {2, 0}},
          {{}, std::nullopt, {}, {}}}},
        {"down, move, rest, up over frames",
         {{{{'d', {0, 0}}}, P::Began, {0, 0}, {}},
          {{{'m', {5, 0}}, {'m', {6, 1}}}, P::Moved, {6, 1}, {6, 1}},
          {{}, P::Stationary, {6, 1}, {}},
          {{{'u', {8, 1}}}, P::Ended, {8, 1}, {2, 0}},
          {{}, std::nullopt, {}, {}}}},
        {"moves in the Began frame only move the touch",
         {{{{'d', {0, 0}}, {'m', {4, 4}}}, P::Began, {4, 4}, {}}, {{}, P::Stationary, {4, 4}, {}}}},
        {"cancel",
         {{{{'d', {3, 3}}}, P::Began, {3, 3}, {}},
          {{{'c', {}}}, P::Canceled, {3, 3}, {}},
          {{}, std::nullopt, {}, {}}}},
        {"down and cancel in one frame",
         {{{{'d', {3, 3}}, {'c', {}}}, P::Began, {3, 3}, {}}, {{}, P::Canceled, {3, 3}, {}}}},
        {"two taps in one frame play out over four",
         {{{{'d', {1, 1}}, {'u', {1, 1}}, {'d', {2, 2}}, {'u', {2, 2}}}, P::Began, {1, 1}, {}},
          {{}, P::Ended, {1, 1}, {}},
          {{}, P::Began, {2, 2}, {}},
          {{}, P::Ended, {2, 2}, {}},
          {{}, std::nullopt, {}, {}}}},
        {"release and new press of a held finger in one frame",
         {{{{'d', {0, 0}}}, P::Began, {0, 0}, {}},
          {{{'u', {1, 0}}, {'d', {9, 9}}}, P::Ended, {1, 0}, {1, 0}},
          {{}, P::Began, {9, 9}, {}}}},
        {"moves and ends of an unknown finger are ignored",
         {{{{'m', {5, 5}}, {'u', {5, 5}}, {'c', {}}}, std::nullopt, {}, {}}}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears touches that the previous case left down or waiting. The fixture's scene is not
        // relied on after this, so a new scene and recorder are made.
        Loop::ResetEngine();
        Recorder& rec = World::Get().CreateScene("Case").CreateObject("R").AddComponent<Recorder>();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            const FrameExpectation& want = c.frames[f];
            for (const FeedAction& a : want.feed) {
                Feed(a);
            }
            Step();
            const Seen& seen = rec.frames.back();
            // Has to be fatal: the lines below read the phase, which must not happen on an empty
            // optional.
            ASSERT_EQ(seen.phase.has_value(), want.phase.has_value());
            if (want.phase) {
                EXPECT_EQ(*seen.phase, *want.phase);
                EXPECT_EQ(seen.position, want.position);
                EXPECT_EQ(seen.delta, want.delta);
            }
        }
    }
}

TEST_F(InputTest, TouchesKeepTheirOrderAndGetTouchChecksItsIndex)
{
    // The higher id goes down first, so a list sorted by id would fail the checks below.
    InputFeed::TouchDown(7, {1, 1});
    InputFeed::TouchDown(2, {2, 2});
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, QuickTapsAtOneSpotCountUp)
{
    // A tap takes two frames, so the presses of the three taps are recorded at indexes 0, 2 and 4.
    // Five units apart still counts as the same spot, 300 does not and starts again at 1.
    input.Tap({100, 100});
    EXPECT_EQ(recorder.frames[0].tapCount, 1);
    input.Tap({105, 100});
    EXPECT_EQ(recorder.frames[2].tapCount, 2);
    input.Tap({400, 100}); // too far away
    EXPECT_EQ(recorder.frames[4].tapCount, 1);
    StepSeconds(Input::TapInterval + 0.1); // too late
    input.Tap({400, 100});
    // The wait added further frames, so a fixed index no longer fits. Tap ends on the frame of the
    // release, where the touch can still be read.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, FirstTouchDrivesTheMouse)
{
    InputFeed::TouchDown(3, {10, 20});
    Step();
    EXPECT_TRUE(Last().mouseDown);
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));

    // A second finger neither presses again nor moves the mouse.
    InputFeed::TouchDown(4, {500, 500});
    // Both fingers report a position in this frame, but the mouse follows finger 3, which was down
    // first.
    InputFeed::TouchMove(3, {15, 25});
    Step();
    EXPECT_FALSE(Last().mouseDown);
    EXPECT_TRUE(Last().mouseHeld);
    EXPECT_EQ(Input::MousePosition(), Vector2(15, 25));

    InputFeed::TouchUp(3, {16, 26});
    Step();
    // The release carries a new position too, and the mouse takes it over before it stays there.
    EXPECT_TRUE(Last().mouseUp);
    EXPECT_EQ(Input::MousePosition(), Vector2(16, 26));

    // The finger still down does not take over; the next new one does.
    InputFeed::TouchMove(4, {510, 500});
    Step();
    EXPECT_FALSE(Last().mouseHeld);
    EXPECT_EQ(Input::MousePosition(), Vector2(16, 26));
    InputFeed::TouchDown(5, {50, 60});
    Step();
    EXPECT_TRUE(Last().mouseDown);
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
}

TEST_F(InputTest, MouseSimulationCanBeTurnedOff)
{
    Input::SetSimulateMouseWithTouches(false);
    InputFeed::TouchDown(0, {10, 20});
    Step();
    EXPECT_FALSE(Last().mouseHeld);
    // With the simulation off, the touch neither presses the button nor moves the pointer from its
    // starting point.
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
    Loop::ResetEngine();
    // The setting is static, and a reset turns it back on.
    EXPECT_TRUE(Input::SimulateMouseWithTouches());
}

// Expected state after one frame. Held describes the state the frame shows, which can lag behind
// the last event fed.
struct EdgeFrame {
    std::vector<bool> feed; // presses (true) and releases (false) fed before the frame
    bool held;
    bool down;
    bool up;
};

TEST_F(InputTest, KeyAndButtonEdgesShowEveryPressAndRelease)
{
    // A press and release together show held and down first, then up one frame later. A release
    // and press of a held key show up with held false, then down and held in the next frame, so
    // both edges stay visible. Pressing a held key again makes no new edge.
    const std::vector<std::pair<const char*, std::vector<EdgeFrame>>> cases = {
        {"press, hold, release",
         {{{true}, true, true, false}, {{}, true, false, false}, {{false}, false, false, true}, {{}, false, false, false}}},
        {"press and release in one frame", {{{true, false}, true, true, false}, {{}, false, false, true}}},
        {"release and press in one frame",
         {{{true}, true, true, false}, {{false, true}, false, false, true}, {{}, true, true, false}}},
        {"repeated presses count once", {{{true, true}, true, true, false}, {{true}, true, false, false}}},
        {"release of a key that is up does nothing", {{{false}, false, false, false}}},
    };
    for (const auto& [name, frames] : cases) {
        SCOPED_TRACE(name);
        for (KeyCode key : {KeyCode::Back, KeyCode::A, KeyCode::Return}) {
            // Some cases end with the key still held, as in the repeated presses, and that would
            // swallow the first press of the next run.
            Loop::ResetEngine();
            for (size_t f = 0; f < frames.size(); ++f) {
                SCOPED_TRACE("frame " + std::to_string(f + 1));
                for (bool press : frames[f].feed) {
                    InputFeed::Key(key, press);
                    // The button gets the same feed as the key, so one table checks both against
                    // the same rules.
                    InputFeed::MouseButton(1, press);
                }
                Step();
                EXPECT_EQ(Input::GetKey(key), frames[f].held);
                EXPECT_EQ(Input::GetKeyDown(key), frames[f].down);
                EXPECT_EQ(Input::GetKeyUp(key), frames[f].up);
                EXPECT_EQ(Input::GetMouseButton(1), frames[f].held);
                EXPECT_EQ(Input::GetMouseButtonDown(1), frames[f].down);
                EXPECT_EQ(Input::GetMouseButtonUp(1), frames[f].up);
            }
        }
    }
}

TEST_F(InputTest, KeysAndButtonsOutsideTheirRangeThrow)
{
    // None and Count are enum values but not keys. They are refused when fed, and None also when
    // queried; the button count is likewise one past the last valid index.
    EXPECT_THROW(InputFeed::Key(KeyCode::None, true), std::out_of_range);
    EXPECT_THROW(InputFeed::Key(KeyCode::Count, true), std::out_of_range);
    EXPECT_THROW(Input::GetKey(KeyCode::None), std::out_of_range);
    EXPECT_THROW(InputFeed::MouseButton(Input::MouseButtonCount, true), std::out_of_range);
    EXPECT_THROW(Input::GetMouseButtonDown(-1), std::out_of_range);
    EXPECT_THROW(InputFeed::TouchDown(0, {NAN, 0}), std::invalid_argument);
}

TEST_F(InputTest, LosingFocusReleasesEverything)
{
    InputFeed::Key(KeyCode::Space, true);
    InputFeed::TouchDown(0, {5, 5});
    Step();
    // No release is fed for the key or the finger. Losing focus alone must end both: the key
    // reports up, the touch is Canceled rather than Ended, and the mouse button driven by it goes
    // up.
    InputFeed::Focus(false);
    Step();
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::AnyKey());
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The canceled touch stays listed for one frame so that the game can react, and is gone in the
    // next.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TextShowsForOneFrameAndIsCutOnACharacterBoundary)
{
    InputFeed::Text("he");
    // Text fed in several pieces before a frame is joined. The two escaped bytes are one UTF-8
    // character.
    InputFeed::Text("ll\xC3\xB6");
    Step();
    EXPECT_EQ(Input::InputString(), "hell\xC3\xB6");
    Step();
    EXPECT_EQ(Input::InputString(), "");

    // This leaves room for one more byte. The two-byte character that follows is dropped whole,
    // since half of it would be invalid UTF-8.
    InputFeed::Text(std::string(Input::MaxTextPerFrame - 1, 'a'));
    InputFeed::Text("\xC3\xB6"); // two bytes, one too many
    Step();
    EXPECT_EQ(Input::InputString(), std::string(Input::MaxTextPerFrame - 1, 'a'));

    // TypeText runs the frame itself, so the recorder has already seen the text when it returns.
    input.TypeText("door");
    EXPECT_EQ(Last().text, "door");
}

TEST_F(InputTest, SensorsReportPresenceAndReadingsFromTheNextFrame)
{
    EXPECT_FALSE(Input::AccelerometerAvailable());
    EXPECT_FALSE(Input::GyroAvailable());
    InputFeed::Accelerometer({0, -1, 0});
    InputFeed::Gyroscope({1, 2, 3}, Quaternion::Euler(0, 90, 0), {0, -1, 0});
    EXPECT_FALSE(Input::AccelerometerAvailable()); // not before the frame
    Step();
    EXPECT_TRUE(Input::AccelerometerAvailable());
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));
    EXPECT_TRUE(Input::GyroAvailable());
    EXPECT_EQ(Input::GyroRotationRate(), Vector3(1, 2, 3));
    // The attitude is compared with a tolerance because its components are computed in floating
    // point, while the plain vectors come back exactly as fed.
    EXPECT_TRUE(ApproxEqual(Input::GyroAttitude(), Quaternion::Euler(0, 90, 0)));
    EXPECT_EQ(Input::GyroGravity(), Vector3(0, -1, 0));

    // Readings persist across frames until the sensor goes away.
    Step();
    EXPECT_EQ(Input::Acceleration(), Vector3(0, -1, 0));
    // Withdrawing a sensor also takes effect with the next frame, and its readings go back to zero
    // instead of keeping the last value.
    InputFeed::SetAccelerometerAvailable(false);
    InputFeed::SetGyroAvailable(false);
    Step();
    EXPECT_FALSE(Input::AccelerometerAvailable());
    EXPECT_EQ(Input::Acceleration(), Vector3::Zero());
    EXPECT_FALSE(Input::GyroAvailable());
    EXPECT_EQ(Input::GyroRotationRate(), Vector3::Zero());
}

TEST_F(InputTest, ScreenDefaultsSizeAndSafeArea)
{
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::Dpi(), 96.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1280, 720));

    // The size is fed before the safe area because a new size discards the area set earlier, as
    // the rotation below shows.
    InputFeed::ScreenSize(1080, 2340);
    InputFeed::SafeArea(Rect(0, 60, 1080, 2200));
    InputFeed::Dpi(420);
    Step();
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2340);
    EXPECT_EQ(Screen::Dpi(), 420.0f);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 60, 1080, 2200));

    // A new size without a safe area after it means the full screen.
    InputFeed::ScreenSize(2340, 1080);
    Step();
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 2340, 1080));

    EXPECT_THROW(InputFeed::ScreenSize(0, 100), std::invalid_argument);
    EXPECT_THROW(InputFeed::Dpi(0), std::invalid_argument);
    // NaN fails every ordinary comparison, so it has to be rejected as well as zero.
    EXPECT_THROW(InputFeed::Dpi(NAN), std::invalid_argument);
    EXPECT_THROW(InputFeed::SafeArea(Rect(0, 0, -1, 10)), std::invalid_argument);

    // Puts a finger and a key down so that the reset has live input to clear besides the screen
    // values.
    InputFeed::TouchDown(0, {1, 1});
    InputFeed::Key(KeyCode::Tab, true);
    Step();
    Loop::ResetEngine();
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Dpi(), 96.0f);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Tab));
}

TEST_F(InputTest, GestureHelpersProduceTheirDocumentedFrames)
{
    input.Tap({30, 40});
    ASSERT_EQ(recorder.frames.size(), 2u);
    EXPECT_EQ(recorder.frames[0].phase, TouchPhase::Began);
    EXPECT_TRUE(recorder.frames[0].mouseDown);
    EXPECT_EQ(recorder.frames[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(recorder.frames[1].mouseUp);

    // Clearing between gestures lets the indexes below start at 0 with the first frame of each
    // one.
    recorder.frames.clear();
    input.Drag({0, 0}, {90, 30}, 3);
    // Three steps take five frames: Began, three times Moved, Ended. Each move covers a third of
    // the way, 90 / 3 = 30 and 30 / 3 = 10, and the release stays at the end point.
    ASSERT_EQ(recorder.frames.size(), 5u);
    EXPECT_EQ(recorder.frames[0].phase, TouchPhase::Began);
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(recorder.frames[f].phase, TouchPhase::Moved);
        EXPECT_TRUE(ApproxEqual(recorder.frames[f].delta, {30, 10}, 1e-3f));
    }
    EXPECT_EQ(recorder.frames[4].phase, TouchPhase::Ended);
    EXPECT_TRUE(ApproxEqual(recorder.frames[4].position, {90, 30}));

    recorder.frames.clear();
    input.Hold({5, 5}, 0.5);
    // The press is frame 0 and the release frame 32, with the finger resting in the 31 frames
    // between.
    ASSERT_EQ(recorder.frames.size(), 33u);
    EXPECT_EQ(recorder.frames[0].phase, TouchPhase::Began);
    EXPECT_EQ(recorder.frames[31].phase, TouchPhase::Stationary);
    EXPECT_EQ(recorder.frames[32].phase, TouchPhase::Ended);

    recorder.frames.clear();
    input.Pinch({640, 360}, 100, 300, 4);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // The fingers start 100 apart and finish 300 apart on a horizontal line, the second to the
    // right of the first. The last frame is the release of both, where their touches are still
    // listed.
    EXPECT_TRUE(ApproxEqual(Input::GetTouch(1).position - Input::GetTouch(0).position, {300, 0}, 1e-3f));

    recorder.frames.clear();
    input.PressBack();
    ASSERT_EQ(recorder.frames.size(), 2u);
    EXPECT_TRUE(recorder.frames[0].backDown);
    EXPECT_TRUE(recorder.frames[1].backUp);

    // A drag without steps has no movement to divide, so it is refused.
    EXPECT_THROW(input.Drag({0, 0}, {1, 1}, 0), std::invalid_argument);
}

} // namespace
} // namespace Trovask::Engine
