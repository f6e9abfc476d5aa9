// The walkthrough player on a small scene of its own: it taps what can be tapped (and waits while
// it cannot), a budget that runs out fails the run naming the step, a Todo or StopUnless ends it
// as stopped (a failure when it comes before the expected last checkpoint), and a checkpoint is handed out once, for the frame its condition held in.
// The run mixes its sound as a device would, so sounds end and free their voices.
#include "app/autoplay/Steps.h"
#include "app/autoplay/Walkthrough.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::App::Autoplay;

namespace {

// TestWorld's Step(frames) hides the step type inside the fixture.
using WalkStep = Trovask::App::Autoplay::Step;

class PlayerTest : public Testing::TestWorld {
protected:
    // A full-screen canvas with a 200 x 100 button in the middle.
    PlayerTest()
    {
        SceneObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        SceneObject& object = CreateObject("Button", &canvas);
        object.AddComponent<RectTransform>().sizeDelta = {200, 100};
        object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        clicked = button->onClick.Add([this] { ++clicks; });
    }

    // A full-screen image over the button, in front of it.
    SceneObject& Cover()
    {
        SceneObject& cover = CreateObject("Cover", TestScene().Find("Canvas"));
        RectTransform& rect = cover.AddComponent<RectTransform>();
        rect.Stretch();
        cover.AddComponent<Image>();
        return cover;
    }

    // Plays to the end; `each` runs after every frame with the frame's number.
    Outcome Play(Walkthrough walkthrough, std::function<void(int)> each = {})
    {
        player = std::make_unique<Player>(std::move(walkthrough), FrameDelta);
        player->onStep = [this](const StepReport& report) { lines.push_back(FormatStep(report)); };
        int frame = 0;
        return PlayToEnd(*player, [&] {
            if (each) {
                each(++frame);
            }
        });
    }

    Button* button = nullptr;
    Subscription clicked{};
    int clicks = 0;
    std::unique_ptr<Player> player;
    std::vector<std::string> lines;
};

TEST_F(PlayerTest, TapsAButtonOnlyOnceItCanBeTappedAndPrintsEachStep)
{
    SceneObject& cover = Cover();
    int clicksWhileCovered = -1;
    Walkthrough w;
    w.Add(TapObject("Test", "Canvas/Button").Named("tap the button"));
    w.Add(WaitFor({"a click", [this] { return clicks > 0; }, {}}));
    const Outcome outcome = Play(w, [&](int frame) {
        if (frame == 20) {
            clicksWhileCovered = clicks;
            cover.SetActive(false);
        }
    });
    ASSERT_EQ(outcome, Outcome::Finished) << player->Message();
    EXPECT_EQ(clicksWhileCovered, 0);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[Autoplay] step 1/2: tap the button ... ok (", 0), 0u) << lines[0];
}

TEST_F(PlayerTest, ABudgetThatRunsOutFailsTheRunNamingTheStepAndWhyItWaited)
{
    Cover();
    bool laterStepActed = false;
    Walkthrough w;
    w.Add(TapObject("Test", "Canvas/Button").Named("tap the button").Within(0.5));
    WalkStep later = WaitFor({"nothing", [] { return true; }, {}});
    later.act = [&](ActionFrame&) {
        laterStepActed = true;
        return Progress::Done;
    };
    w.Add(later);
    ASSERT_EQ(Play(w), Outcome::Failed);
    EXPECT_FALSE(laterStepActed);
    EXPECT_EQ(player->StepsDone(), 0u);
    EXPECT_EQ(clicks, 0);
    const std::string& message = player->Message();
    EXPECT_NE(message.find("step 1/2 \"tap the button\": waited 0.50 s for Test:Canvas/Button to be tappable"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("by Test:Canvas/Cover"), std::string::npos) << message;
    // The budget is counted in game time at the player's frame delta: 32 frames.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 2 * FrameDelta);
}

TEST_F(PlayerTest, TodoAndStopUnlessEndTheRunAsStoppedWithTheirReason)
{
    struct Case {
        const char* name;
        WalkStep step;
        const char* reason;
    };
    const Case cases[] = {
        {"todo", Todo(TapObject("Test", "Canvas/Button"), "the button is not built"), "not played yet: the button is not built"},
        {"stop", StopUnless(SceneActive("Room_Nowhere"), "the room comes later"), "the room comes later"},
    };
    for (const Case& c : cases) {
        Walkthrough w;
        w.Add(c.step);
        w.Add(TapObject("Test", "Canvas/Button"));
        EXPECT_EQ(Play(w), Outcome::Stopped) << c.name;
        EXPECT_NE(player->Message().find(c.reason), std::string::npos) << c.name << ": " << player->Message();
        EXPECT_EQ(clicks, 0) << c.name;
    }
}

TEST_F(PlayerTest, AStopBeforeTheExpectedLastCheckpointFailsTheRunAndOneAfterItIsPlanned)
{
    const Condition always{"always", [] { return true; }, {}};
    struct Case {
        const char* name;
        bool stopFirst;
        const char* expected;
        Outcome outcome;
        const char* said;
    };
    const Case cases[] = {
        {"a stop in front of it", true, "end", Outcome::Failed, "stopped before the expected last checkpoint \"end\": the room comes later"},
        {"a stop after it", false, "end", Outcome::Stopped, "as planned after the expected last checkpoint \"end\" at step 2/2"},
        {"no such checkpoint", false, "nowhere", Outcome::Failed, "the walkthrough has no checkpoint \"nowhere\""},
    };
    for (const Case& c : cases) {
        const WalkStep stop = StopUnless(SceneActive("Room_Nowhere"), "the room comes later");
        Walkthrough w;
        w.Add(c.stopFirst ? stop : Checkpoint("end", always, 0));
        w.Add(c.stopFirst ? Checkpoint("end", always, 0) : stop);
        w.ExpectEnd(c.expected);
        EXPECT_EQ(Play(w), c.outcome) << c.name;
        const std::string said = player->Message() + " | " + player->Summary();
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    }
}

TEST_F(PlayerTest, ACheckpointIsHandedOutOnceAfterItsConditionHeldForTheSettleTime)
{
    bool shown = false;
    Walkthrough w;
    w.Add(Checkpoint("shown", {"shown", [&] { return shown; }, {}}, 0.25));
    w.Add(WaitFor({"never", [] { return false; }, {}}).Within(1.0));
    Player p(w, FrameDelta);
    std::vector<std::string> taken;
    int takenAtFrame = -1;
    for (int frame = 0; frame < 60; ++frame) {
        // What the tick before frame `frame` sees.
        shown = frame >= 10;
        if (p.Tick() != Outcome::Playing) {
            break;
        }
        if (std::string name = p.TakeCheckpoint(); !name.empty()) {
            taken.push_back(name);
            takenAtFrame = frame;
        }
        Step();
    }
    EXPECT_EQ(taken, std::vector<std::string>{"shown"});
    EXPECT_EQ(p.CheckpointsReached(), std::vector<std::string>{"shown"});
    // Seen from the tick before frame 10 on; a quarter second is 16 ticks of holding.
    EXPECT_EQ(takenAtFrame, 10 + 16 - 1);
}

TEST_F(PlayerTest, SoundsEndAndGiveTheirVoicesBackWhileTheRunPlays)
{
    // A tenth of a second of sound, started afresh each frame for twice as many frames as there
    // are voices: about seven play at once.
    auto blip = std::make_shared<const AudioClip>("Blip", 1, 48000, std::vector<float>(4800, 0.5f));
    AudioSource& speaker = CreateObject("Speaker").AddComponent<AudioSource>();
    int frames = 0;
    int most = 0;
    Walkthrough w;
    w.Add(WaitFor({"many sounds played", [&] { return frames >= 2 * AudioEngine::MaxVoices; }, {}}));
    ASSERT_EQ(Play(w, [&](int frame) {
                  frames = frame;
                  speaker.PlayOneShot(blip);
                  most = std::max(most, AudioEngine::Get().ActiveVoiceCount());
              }),
              Outcome::Finished)
        << player->Message();
    EXPECT_LE(most, 8);
}

} // namespace
