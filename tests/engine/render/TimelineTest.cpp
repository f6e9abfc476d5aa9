/*
 * Drives a TimelinePlayer through short timelines and checks which clip callbacks, events and
 * signals it raises, in what order and at what times. The fixture builds a shared half-second
 * timeline and puts it on a new object with recorders bound to two of its clips; a test then moves
 * time and compares the recorded calls with a written-out list. Step() runs whole engine frames,
 * while Advance() moves one player by a given length in a single step, which is how clips and
 * events get jumped over. Recorders and counters belong to the fixture, so a test that makes
 * several players has to keep their results apart.
 */
#include "engine/render/Timeline.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

using Testing::TestWorld;
// One frame is 1/64 s, a power of two, so a sum such as 20 * Frame = 0.3125 is exact in float and
// double and can be compared for equality.
constexpr float Frame = TestWorld::FrameDelta;

// One recorded callback. Equality compares the times exactly, with no tolerance, so an expected
// list needs the very float the player computes.
struct Call {
    std::string what;
    float localTime = 0;
    bool operator==(const Call&) const = default;
};

// GoogleTest prints failed comparisons through this. Multiplying by 64 turns seconds into frames:
// an end at 0.125 s reads as end@8.
std::ostream& operator<<(std::ostream& out, const Call& c) { return out << c.what << "@" << c.localTime * 64; }

// Logs the callbacks a clip receives, in order of arrival and with the local time passed in, so
// that a test can check the sequence and the times in one comparison.
class Recorder : public ITimelineClipBehaviour {
public:
    void OnClipStart(const TimelineClipContext& c) override { calls.push_back({"start", c.localTime}); }
    void OnClipFrame(const TimelineClipContext& c) override { calls.push_back({"frame", c.localTime}); }
    void OnClipPause(const TimelineClipContext& c) override { calls.push_back({"pause", c.localTime}); }
    void OnClipResume(const TimelineClipContext& c) override { calls.push_back({"resume", c.localTime}); }
    void OnClipEnd(const TimelineClipContext& c) override { calls.push_back({"end", c.localTime}); }
    int Count(const std::string& what) const
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
    }
    std::vector<Call> calls;
};

// Gives tests a player with known clips and counts its signals. The player's handlers capture the
// fixture, so players made in one test add to the same three counters.
class TimelineTest : public TestWorld {
protected:
    // Half a second: a shake clip from 0.25 s for 0.125 s, a blink clip of 1/64 s at 0.1 s, a
    // beat clip at 0, an event at 0.25 s and a slide of x from 0 to 1.
    static std::shared_ptr<TimelineAsset> Asset()
    {
        auto asset = std::make_shared<TimelineAsset>();
        asset->duration = 0.5f;
        // In frames, Shake runs from 16 to 24 and Beat from 0 to 8. Blink starts at 6.4, between
        // two frames, and lasts just one.
        asset->clips = {{"Shake", "CameraShake", "", 0.25f, 0.125f, {0.2f}},
                        {"Blink", "", "", 0.1f, Frame, {}},
                        {"Beat", "", "", 0, 0.125f, {}}};
        asset->events = {{0.25f, "Half"}};
        asset->tracks = {{"", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 0.5f, 1)}};
        return asset;
    }

    // Binds recorders by clip name once the timeline is set. Blink stays unbound, so a test that
    // wants its calls binds its own recorder. The timeline's track moves x on the object the
    // player sits on.
    TimelinePlayer& MakePlayer(TimelineWrapMode mode)
    {
        TimelinePlayer& player = CreateObject("Cutscene").AddComponent<TimelinePlayer>();
        player.wrapMode = mode;
        player.SetTimeline(Asset());
        player.BindClip("Shake", shake);
        player.BindClip("Beat", beat);
        player.Finished.Add([this] { ++finished; });
        player.Stopped.Add([this] { ++stopped; });
        player.EventReached.Add([this](std::string_view) { ++events; });
        return player;
    }

    std::shared_ptr<Recorder> shake = std::make_shared<Recorder>();
    std::shared_ptr<Recorder> beat = std::make_shared<Recorder>();
    int finished = 0;
    int stopped = 0;
    int events = 0;
};

// Twenty frames bring the player to 0.3125 s, four frames into Shake. The ten frames after the
// pause carry it past the clip's end at frame 24, local frame 8.
TEST_F(TimelineTest, CustomClipCallbacksInOrderWithLocalTimes)
{
    TimelinePlayer& player = MakePlayer(TimelineWrapMode::Hold);
    player.Play();
    Step(20);
    player.Pause();
    Step(5);
    // The five steps taken while paused add nothing.
    EXPECT_DOUBLE_EQ(player.CurrentTime(), 20 * Frame);
    player.Resume();
    Step(10);

    // Frames here count from the clip's start, not the timeline's. The frame that reaches the end
    // still gives a frame call at the full length, 8, before the end call.
    auto at = [](const char* what, int frames) { return Call{what, frames * Frame}; };
    const std::vector<Call> expected = {at("start", 0),  at("frame", 0),  at("frame", 1),  at("frame", 2),
                                        at("frame", 3),  at("frame", 4),  at("pause", 4),  at("resume", 4),
                                        at("frame", 5),  at("frame", 6),  at("frame", 7),  at("frame", 8),
                                        at("end", 8)};
    EXPECT_EQ(shake->calls, expected);
}

// One long step has to give a clip lying wholly inside it a start, a frame and an end, while
// Stop() ends a running clip at its current local time without another frame call.
TEST_F(TimelineTest, ClipSteppedOverAndStopEndsWithoutLastFrame)
{
    TimelinePlayer& player = MakePlayer(TimelineWrapMode::Hold);
    auto blink = std::make_shared<Recorder>();
    player.BindClip("Blink", blink);
    player.Play();
    // Play() evaluates time 0 at once: Beat has its start and first frame before any step is run.
    EXPECT_EQ(beat->calls, (std::vector<Call>{{"start", 0}, {"frame", 0}}));
    // From 0 to 0.3 s the step passes the whole of Blink, enters Shake and crosses the event at
    // 0.25 s.
    player.Advance(0.3);
    EXPECT_EQ(blink->calls, (std::vector<Call>{{"start", 0}, {"frame", Frame}, {"end", Frame}}));
    EXPECT_EQ(shake->calls.size(), 2u); // started at 0.25, a frame at 0.05
    EXPECT_FLOAT_EQ(shake->calls.back().localTime, static_cast<float>(0.3 - 0.25));
    EXPECT_EQ(events, 1);
    player.Stop();
    // Stop() reports the local time of the last frame, about 0.05 s, and not the clip's full
    // length.
    EXPECT_EQ(shake->calls.back(), (Call{"end", static_cast<float>(0.3 - 0.25)}));
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_DOUBLE_EQ(player.CurrentTime(), 0);
}

// Runs the same 100 frames under each mode. Hold stays at 0.5 s and still counts as playing; None
// stops and returns to time 0, yet leaves x at the slide's last value, 1.
TEST_F(TimelineTest, EndOfTimelineByWrapMode)
{
    const struct {
        TimelineWrapMode mode;
        int finished, stopped;
        bool playing;
        double time;
        int beatStarts, halfEvents;
        float x;
    } cases[] = {
        // 100 frames: 1.5625 s, three loops and 0.0625 s under Loop.
        {TimelineWrapMode::Hold, 1, 0, true, 0.5, 1, 1, 1},
        {TimelineWrapMode::Loop, 0, 0, true, 0.0625, 4, 3, 0.125f},
        {TimelineWrapMode::None, 1, 1, false, 0, 1, 1, 1},
    };
    for (const auto& c : cases) {
        // Fresh recorders and zeroed counters keep a round from counting the calls of the one
        // before.
        shake = std::make_shared<Recorder>();
        beat = std::make_shared<Recorder>();
        finished = stopped = events = 0;
        TimelinePlayer& player = MakePlayer(c.mode);
        player.Play();
        Step(100);
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(finished, c.finished) << mode;
        EXPECT_EQ(stopped, c.stopped) << mode;
        EXPECT_EQ(player.IsPlaying(), c.playing) << mode;
        EXPECT_DOUBLE_EQ(player.CurrentTime(), c.time) << mode;
        EXPECT_EQ(beat->Count("start"), c.beatStarts) << mode;
        // Under Loop the fourth Beat has started at 1.5 s but is only 0.0625 s into its 0.125 s,
        // so one end is still to come.
        EXPECT_EQ(beat->Count("end"), c.beatStarts - (c.mode == TimelineWrapMode::Loop ? 1 : 0)) << mode;
        // Shake starts 0.25 s into a loop, which the fourth loop has not reached, so its starts
        // and ends balance in each mode.
        EXPECT_EQ(shake->Count("start"), shake->Count("end")) << mode;
        EXPECT_EQ(events, c.halfEvents) << mode;
        EXPECT_FLOAT_EQ(player.Object().GetTransform().localPosition.x, c.x) << mode;
        // The player stays in the world for the next round; disabled, it does not play on beside
        // the new one.
        player.SetEnabled(false);
    }
}

// With the time scale at 0 the scaled player stands still, while the unscaled one covers 8 frames,
// 0.125 s. The scale is global, so each round sets it back to 1.
TEST_F(TimelineTest, ScaledAndUnscaledTimeAndContractErrors)
{
    for (const bool unscaled : {false, true}) {
        TimelinePlayer& player = MakePlayer(TimelineWrapMode::Hold);
        player.unscaledTime = unscaled;
        player.Play();
        Time::SetTimeScale(0);
        Step(8);
        EXPECT_DOUBLE_EQ(player.CurrentTime(), unscaled ? 8 * Frame : 0.0) << unscaled;
        Time::SetTimeScale(1);
        player.SetEnabled(false);
    }
    TimelinePlayer& empty = CreateObject("Empty").AddComponent<TimelinePlayer>();
    // Playing without a timeline is an error of the caller and throws, rather than doing nothing.
    EXPECT_THROW(empty.Play(), std::logic_error);
}

// Starts a player from inside a frame's Update. The pointer is cleared after the call, so later
// frames do not start it again.
class PlayInUpdate : public Component {
public:
    TimelinePlayer* player = nullptr;

protected:
    void Update() override
    {
        if (player != nullptr) {
            player->Play();
            player = nullptr;
        }
    }
};

// The frame in which Play() is called does not advance the player: time is still 0 when that frame
// ends and one frame long after the next.
TEST_F(TimelineTest, PlayedDuringAFrameAdvancesFromTheNext)
{
    TimelinePlayer& player = MakePlayer(TimelineWrapMode::Hold);
    player.Object().AddComponent<PlayInUpdate>().player = &player;
    Step();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(player.CurrentTime(), 0);
    Step();
    EXPECT_DOUBLE_EQ(player.CurrentTime(), Frame);
}

// No recorder is bound here, so Shake's behaviour has to come from the factory registered for its
// kind. The factory receives the clip itself and can read its values.
TEST_F(TimelineTest, ClipKindFactoryMakesTheBehaviour)
{
    auto made = std::make_shared<Recorder>();
    TimelinePlayer::RegisterClipKind("CameraShake", [made](const TimelineClip& clip) {
        EXPECT_FLOAT_EQ(clip.values.at(0), 0.2f);
        return made;
    });
    TimelinePlayer& player = CreateObject("Cutscene").AddComponent<TimelinePlayer>();
    player.SetTimeline(Asset());
    // Shake begins at 0.25 s, so Play() from there gives its start and first frame at local time
    // 0.
    player.SetCurrentTime(0.25);
    player.Play();
    EXPECT_EQ(made->calls, (std::vector<Call>{{"start", 0}, {"frame", 0}}));
    Step();
    EXPECT_FLOAT_EQ(made->calls.back().localTime, Frame);
    // The registration belongs to the class, not to this player, so it is replaced before the test
    // ends and cannot hand this recorder to another test.
    TimelinePlayer::RegisterClipKind("CameraShake", nullptr);
}

} // namespace
} // namespace Trovask::Engine

namespace Trovask::Engine {
namespace {

// Events passed in one step fire by time, equal times in authored order; a handler that stops
// the player ends the step there; a jump fires none.
TEST_F(TimelineTest, EventsFireInTimeOrderUntilAHandlerStopsThePlayer)
{
    auto asset = std::make_shared<TimelineAsset>();
    asset->duration = 1;
    // Authored out of time order on purpose. A and B share 0.1 s, and A comes first in the list.
    asset->events = {{0.3f, "Late"}, {0.1f, "A"}, {0.2f, "Stop"}, {0.1f, "B"}, {0.05f, "First"}};
    TimelinePlayer& player = CreateObject("Cues").AddComponent<TimelinePlayer>();
    player.SetTimeline(asset);
    std::vector<std::string> heard;
    player.EventReached.Add([&](std::string_view name) {
        heard.emplace_back(name);
        if (name == "Stop") {
            player.Stop();
        }
    });
    player.Play();
    // The jump goes past First at 0.05 s without firing it and leaves the other events ahead.
    player.SetCurrentTime(0.07);
    EXPECT_TRUE(heard.empty());
    // The step would reach 0.57 s, past Late at 0.3 s, but the handler stops the player at 0.2 s
    // and Late is not heard.
    player.Advance(0.5);
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "Stop"}));
    EXPECT_FALSE(player.IsPlaying());
}

} // namespace
} // namespace Trovask::Engine
