/*
 * Plays tweens through simulated frames and checks the values their setters receive, the order of
 * their callbacks and the state their handles report. Step(n) runs n frames of 1/64 s, so 16
 * frames take a one-second tween to a quarter; BigFrame runs one frame of a chosen length instead.
 * Setters and callbacks write into locals of the test or into the fixture's event list, and the
 * checks read these between frames. Values move only when a frame runs, apart from calls that act
 * at once, such as Goto, Restart and Complete.
 */
#include "engine/tween/Tween.h"

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

using ::testing::ElementsAre;

class TweenTest : public Testing::TestWorld {
protected:
    // The expected values are mostly plain fractions of elapsed time, which holds only for a
    // linear ease. A new fixture is built for each test, so this is set before its body runs.
    TweenTest() { Tweens::SetDefaultEase(Ease::Linear); }

    // A frame of any length, as a long stall would give.
    static void BigFrame(float seconds)
    {
        // The cap has to be raised before the frame runs, so that the whole stall reaches the
        // tweens as one delta.
        Time::SetMaximumDeltaTime(seconds);
        Loop::Frame(seconds);
    }

    // A float tween that logs every callback into `events`.
    Tween Logged(float duration, float& value)
    {
        // The setter keeps a reference to `value`, so the caller's variable must outlive the
        // tween.
        return Tweens::Float(0, 1, duration, [&value](float v) { value = v; })
            .OnStart([this] { events.push_back("start"); })
            .OnUpdate([this] { events.push_back("update"); })
            .OnStepComplete([this] { events.push_back("step"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }

    // Shared by every Logged tween of a test; clear it before checking the exact sequence of a
    // second one.
    std::vector<std::string> events;
};

// Has no data or behaviour: it only gives a tween an owner whose lifetime can end.
struct Probe : Component {};

TEST_F(TweenTest, CompletesInTheFrameWhoseTimeReachesItsEnd)
{
    float value = -1;
    int64_t completedInFrame = -1;
    // Inside a callback the frame count still holds the finished frames, so one is added to name
    // the running frame: 63 + 1 = 64.
    Tween tween = Tweens::Float(0, 1, 1, [&](float v) { value = v; })
                      .OnComplete([&] { completedInFrame = Time::FrameCount() + 1; });
    EXPECT_EQ(value, -1) << "nothing runs at creation";
    Step(32);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(31);
    EXPECT_FLOAT_EQ(value, 63.0f / 64.0f);
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_EQ(completedInFrame, 64);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive()) << "auto-killed after completing";
    EXPECT_TRUE(tween.IsComplete());

    // A delay shifts the whole tween.
    completedInFrame = -1;
    // 64 frames have gone by here; subtracting them counts the second tween's frames from its
    // creation.
    const int64_t base = Time::FrameCount();
    Tweens::Float(0, 1, 1, [&](float v) { value = v; })
        .SetDelay(0.5f)
        .OnComplete([&] { completedInFrame = Time::FrameCount() + 1 - base; });
    // The 0.5 s delay is 32 frames. After 31 the value is still the 1 left by the first tween, the
    // 32nd writes the start value, and the 33rd is the first to move it. Completion falls in frame
    // 32 + 64 = 96.
    Step(31);
    EXPECT_EQ(value, 1.0f) << "not started during its delay";
    Step(1);
    EXPECT_EQ(value, 0.0f) << "starts in the frame its delay runs out";
    Step(1);
    EXPECT_FLOAT_EQ(value, 1.0f / 64.0f);
    Step(62);
    EXPECT_EQ(completedInFrame, -1);
    Step(1);
    EXPECT_EQ(completedInFrame, 96);
}

TEST_F(TweenTest, OneBigStepFiresEveryCrossedCallbackOnceInOrder)
{
    float value = 0;
    // The returned handle is dropped here, yet the tween plays on: a handle does not keep its
    // tween alive. Three loops of 0.25 s end at 0.75 s, well inside the 2 s frame. The two inner
    // loop ends are reported before the single update, the last one after it.
    Logged(0.25f, value).SetLoops(3, LoopType::Restart);
    BigFrame(2.0f);
    EXPECT_THAT(events, ElementsAre("start", "step", "step", "update", "step", "complete", "kill"));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillNeverCompletes)
{
    float value = 0;
    Tween tween = Logged(1, value);
    Step(16);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    Step(64);
    // 16 of 64 frames gave 0.25, and the 64 frames since the kill would have been enough to
    // finish.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 0);
    EXPECT_EQ(events.back(), "kill");

    // Every operation on the dead handle does nothing.
    tween.Complete();
    tween.Restart();
    tween.Goto(0.5f);
    // Setters on a dead handle must still return a handle, or this chain could not be written;
    // "late" must never reach the list.
    tween.SetLoops(3).SetEase(Ease::InQuad).OnComplete([this] { events.push_back("late"); });
    tween.Kill();
    Step(64);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(events.back(), "kill");
    EXPECT_EQ(Tween().Duration(), 0.0f);

    // Kill(true) completes first.
    events.clear();
    Tween other = Logged(1, value);
    Step(1);
    other.Kill(true);
    EXPECT_EQ(value, 1.0f);
    // The first start and update come from the one frame played. Kill(true) adds the second update
    // with the end value, then the step and completion, and the kill last.
    EXPECT_THAT(events, ElementsAre("start", "update", "update", "step", "complete", "kill"));
}

TEST_F(TweenTest, ZeroLengthCompletesOnFirstAdvanceOrAtOnceWhenAskedTo)
{
    float value = 0;
    Tween tween = Logged(0, value);
    // Even a tween without length waits for a frame; its whole life then fits into that one.
    EXPECT_TRUE(events.empty());
    Step();
    EXPECT_EQ(value, 1.0f);
    EXPECT_THAT(events, ElementsAre("start", "update", "step", "complete", "kill"));
    EXPECT_FALSE(tween.IsActive());

    // The instant path of UI code: synchronous, whatever the duration.
    for (float duration : {0.0f, 0.3f}) {
        events.clear();
        value = 0;
        // No Step follows, so the one-second delay is skipped as well. OnStart still fires,
        // because the tween had not begun.
        Logged(duration, value).SetDelay(1).CompleteNow();
        EXPECT_EQ(value, 1.0f);
        EXPECT_THAT(events, ElementsAre("start", "update", "step", "complete", "kill")) << duration;
    }
}

// A finite tween reports each loop it crosses, as an earlier test shows. An endless one must not,
// or a long frame over a tiny duration would call back hundreds of times: 0.3305 s / 0.001 s
// crosses 330 loop ends here.
TEST_F(TweenTest, InfiniteLoopsDoBoundedWorkPerStep)
{
    float value = 0;
    int steps = 0;
    int updates = 0;
    Tween tween = Tweens::Float(0, 1, 0.001f, [&](float v) { value = v; })
                      .SetLoops(-1, LoopType::Incremental)
                      .OnStepComplete([&] { ++steps; })
                      .OnUpdate([&] { ++updates; });
    BigFrame(0.3305f);
    EXPECT_EQ(steps, 1) << "at most one OnStepComplete per step";
    EXPECT_EQ(updates, 1);
    // 330.5 loops of +1 each, computed arithmetically.
    EXPECT_NEAR(value, 330.5f, 0.01f);
    EXPECT_EQ(tween.CompletedLoops(), 330);
    EXPECT_TRUE(std::isinf(tween.Duration()));

    // Complete() ends an infinite tween at the end of its current loop.
    tween.Complete();
    // 330 loops are done and the 331st is half way, so its end lies at 331.
    EXPECT_NEAR(value, 331.0f, 0.01f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TweensMadeInCallbacksStartNextFrame)
{
    float later = -1;
    Tween inner;
    // The outer tween starts during the first Step, so `inner` is created while that frame is
    // advancing tweens. It must not receive that frame's delta: `later` keeps its -1 until the
    // second Step.
    Tweens::Float(0, 1, 1, [](float) {}).OnStart([&] {
        inner = Tweens::Float(0, 1, 1, [&](float v) { later = v; });
    });
    Step();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(later, -1);
    Step();
    EXPECT_FLOAT_EQ(later, 1.0f / 64.0f);
}

TEST_F(TweenTest, OwnerDestructionKillsWithoutCompleting)
{
    SceneObject& object = CreateObject("Door");
    Probe& probe = object.AddComponent<Probe>();
    float value = 0;
    // The first argument makes the probe the owner. The start value is read through the getter, so
    // the tween runs from 0 to 2 and stands at 0.5 after 16 frames.
    Tween owned = Tweens::To(probe, [&] { return value; }, [&](float v) { value = v; }, 2.0f, 1.0f)
                      .OnKill([this] { events.push_back("kill"); })
                      .OnComplete([this] { events.push_back("complete"); });
    Tween free = Tweens::Float(0, 1, 1, [](float) {});
    Step(16);
    EXPECT_FLOAT_EQ(value, 0.5f);
    World::Get().Destroy(object);
    // A tween that outlived its owner would move on to 2 * 17/64 = 0.53125 in this frame.
    Step();
    EXPECT_FALSE(owned.IsActive());
    EXPECT_TRUE(free.IsActive());
    EXPECT_FLOAT_EQ(value, 0.5f) << "killed before it would advance again";
    EXPECT_THAT(events, ElementsAre("kill"));

    SceneObject& other = CreateObject("Lamp");
    Probe& lamp = other.AddComponent<Probe>();
    Tweens::Float(0, 1, 1, [](float) {}).SetOwner(lamp);
    Tweens::Float(0, 1, 1, [](float) {}).SetOwner(lamp);
    // Returns how many tweens it killed. The one still active afterwards is `free`, which has no
    // owner.
    EXPECT_EQ(Tweens::Kill(lamp), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, ScaledAndUnscaledTime)
{
    float scaled = 0;
    float unscaled = 0;
    Tweens::Float(0, 1, 1, [&](float v) { scaled = v; });
    // SetUpdate(true) puts the tween on unscaled time: 32 frames are 0.5 s for it, but 0.25 s for
    // the other at half speed.
    Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetUpdate(true);
    Time::SetTimeScale(0.5f);
    Step(32);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, EaseCanChangeAfterCreationAndTakesCurves)
{
    float value = 0;
    Tween tween = Tweens::Float(0, 10, 1, [&](float v) { value = v; });
    Step(16);
    // The value is worked out from the elapsed time with the current ease, not carried on from the
    // last value: at half time InQuad gives 0.5 * 0.5 = 0.25, times 10 is 2.5.
    tween.SetEase(Ease::InQuad);
    Step(16);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // A curve over 0..2 is normalised to the tween: value 0.8 at its middle key.
    tween.SetEase(AnimationCurve({{0, 0, 0, 0}, {1, 0.8f, 0, 0}, {2, 1, 0, 0}}));
    Step();
    // The Step before has moved the tween to 33/64, so it is put back to land exactly on the
    // middle key.
    tween.Goto(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    // A curve without keys has no range to normalise, and is refused when set, not when first
    // played.
    EXPECT_THROW(tween.SetEase(AnimationCurve()), std::invalid_argument);
}

TEST_F(TweenTest, LoopTypesAndRelativeEnds)
{
    struct Case {
        LoopType type;
        float atOneAndAQuarter;
        float atEnd;
    };
    // From 10 to a relative end of 2 is 10 to 12. A quarter into the second loop, Restart is at 10
    // + 0.5, Yoyo is coming back at 12 - 0.5, and Incremental goes on from 12 to 12.5. Three
    // increments of 2 end at 16.
    const Case cases[] = {
        {LoopType::Restart, 10.5f, 12.0f},
        {LoopType::Yoyo, 11.5f, 12.0f},     // three loops: out, back, out
        {LoopType::Incremental, 12.5f, 16.0f},
    };
    for (const Case& c : cases) {
        float value = 10;
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 1.0f).SetRelative().SetLoops(3, c.type);
        Step(80);
        EXPECT_FLOAT_EQ(value, c.atOneAndAQuarter) << static_cast<int>(c.type);
        // 80 + 112 frames are the full three seconds. The tween must end here, as its lambdas
        // refer to this iteration's `value`.
        Step(112);
        EXPECT_FLOAT_EQ(value, c.atEnd) << static_cast<int>(c.type);
    }
}

TEST_F(TweenTest, PauseGotoAndRestart)
{
    float value = 0;
    // Without this the tween would be killed on completing, and the Restart further down would do
    // nothing.
    Tween tween = Logged(1, value).SetAutoKill(false);
    Step(16);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(16);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Play();
    tween.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.75f);
    tween.Goto(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The 16 paused frames do not count: from 0.25, 48 frames reach 1.
    Step(48);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive()) << "auto-kill off";
    events.clear();
    tween.Restart();
    // Restart writes the start value at once, before a frame runs.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Step(64);
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 0) << "OnStart runs once";

    // Restart from its own OnComplete keeps an auto-killed tween going.
    int completions = 0;
    Tween again = Tweens::Float(0, 1, 0.5f, [](float) {});
    // The callback holds its own copy of the handle; `mutable` lets it call Restart on that copy.
    again.OnComplete([&completions, again]() mutable {
        if (++completions < 3) {
            again.Restart();
        }
    });
    // Three runs of 32 frames take 96. The fourth 32 would show a completion too many.
    Step(32 * 4);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndKillTheTween)
{
    bool killed = false;
    Tween tween = Tweens::Float(0, 1, 1, [](float) {})
                      .OnUpdate([] { throw std::runtime_error("broken gauge"); })
                      .OnKill([&] { killed = true; });
    // The exception must not leave the frame, or it would end the test here.
    Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(killed);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "broken gauge"));
}

TEST_F(TweenTest, ValueKinds)
{
    Vector3 position(1, 2, 3);
    Color tint = Color::Black();
    Quaternion rotation = Quaternion::Identity();
    Vector2 size(0, 0);
    Tweens::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(3, 2, 1), 1.0f);
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color::White(), 1.0f);
    // Each tween is read at half time. Alpha stays 1, since black and white share it, and the turn
    // of 90 degrees stands at 45.
    Tweens::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Quaternion::Euler(0, 90, 0), 1.0f);
    Tweens::FromTo(Vector2(0, 0), Vector2(4, 8), 1.0f, [&](Vector2 v) { size = v; });
    Step(32);
    EXPECT_TRUE(ApproxEqual(position, Vector3(2, 2, 2)));
    EXPECT_TRUE(ApproxEqual(tint, Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(ApproxEqual(rotation, Quaternion::Euler(0, 45, 0), 0.01f));
    EXPECT_TRUE(ApproxEqual(size, Vector2(2, 4)));

    EXPECT_THROW(Tweens::Float(0, 1, -1, [](float) {}), std::invalid_argument);
    EXPECT_THROW(Tweens::Float(0, 1, 1, nullptr), std::invalid_argument);
    // Endless looping is written as -1; zero loops has no meaning and is refused.
    EXPECT_THROW(Tweens::Float(0, 1, 1, [](float) {}).SetLoops(0), std::invalid_argument);
}

TEST_F(TweenTest, TurntableRotatesForeverWithoutDrift)
{
    Quaternion rotation = Quaternion::Identity();
    // A full turn starts and ends in the same orientation, so blending between the two would stand
    // still; Beyond360 keeps the angle itself. 80 frames are 1.25 turns, which shows as 90
    // degrees.
    Tween turn = Tweens::Rotate([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Vector3(0, 360, 0), 1,
                                RotateMode::Beyond360)
                     .SetRelative()
                     .SetLoops(-1, LoopType::Incremental);
    Step(80);
    EXPECT_TRUE(ApproxEqual(rotation, Quaternion::Euler(0, 90, 0), 0.01f));
    // Ten thousand turns later it is still exact.
    for (int i = 0; i < 40000; ++i) {
        // A quarter turn per frame makes 40000 frames 10000 whole turns, so the expected rotation
        // is unchanged. Error added up per frame or per loop would show here.
        BigFrame(0.25f);
    }
    EXPECT_TRUE(ApproxEqual(rotation, Quaternion::Euler(0, 90, 0), 0.05f));
    EXPECT_TRUE(turn.IsPlaying());
}

TEST_F(TweenTest, ShakeIsDeterministicBoundedAndComesBack)
{
    auto record = [this](uint32_t seed) {
        Quaternion rotation = Quaternion::Euler(0, 30, 0);
        std::vector<Quaternion> path;
        Tweens::ShakeRotation([&] { return rotation; },
                              [&](Quaternion q) {
                                  rotation = q;
                                  path.push_back(q);
                              },
                              0.5f, Vector3(10, 20, 0), 10, 90, true, seed);
        // The shake lasts 32 frames. It has to be over before `rotation` and `path` go out of
        // scope, since its lambdas refer to them.
        Step(40);
        return path;
    };
    const std::vector<Quaternion> a = record(7);
    const std::vector<Quaternion> b = record(7);
    const std::vector<Quaternion> c = record(8);
    // One sample per frame of the shake, none from the 8 frames after it. Asserted, because back()
    // on an empty vector is undefined.
    ASSERT_EQ(a.size(), 32u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(ApproxEqual(a.back(), Quaternion::Euler(0, 30, 0)));
    float largest = 0;
    for (const Quaternion& q : a) {
        largest = std::max(largest, Angle(q, Quaternion::Euler(0, 30, 0)));
    }
    EXPECT_GT(largest, 1.0f);
    // Strengths of 10 and 20 degrees on two axes combine to about 22.4, so the limit leaves a
    // little room.
    EXPECT_LE(largest, 23.0f);
}

TEST_F(TweenTest, CompleteAllIsSynchronous)
{
    float a = 0;
    float b = 0;
    Tweens::Float(0, 1, 1, [&](float v) { a = v; });
    Tweens::Float(0, 5, 2, [&](float v) { b = v; }).SetDelay(3);
    // No frame has run: the second tween is still in its delay, and is completed and counted all
    // the same.
    EXPECT_EQ(Tweens::CompleteAll(), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 5.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
} // namespace Trovask::Engine
