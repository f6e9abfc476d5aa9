/*
 * Plays sequences of tweens and callbacks over simulated frames and compares the recorded events
 * and values with a timeline worked out by hand. The fixture's helpers append names to a shared
 * list, with or without the frame number, so a test can check both order and timing. Ordinary
 * steps last 1/64 s, which makes 64 frames one second, while BigFrame covers a long stretch in a
 * single update. The last test covers which tweens a sequence accepts and when it can still be
 * changed.
 */
#include "engine/tween/Tween.h"

#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

using ::testing::ElementsAre;

class SequenceTest : public Testing::TestWorld {
protected:
    // With a linear default, a value is proportional to elapsed time, which is what the expected
    // numbers assume.
    SequenceTest() { Tweens::SetDefaultEase(Ease::Linear); }

    static void BigFrame(float seconds)
    {
        // The limit is raised first; otherwise the long frame could be cut down to the maximum
        // delta.
        Time::SetMaximumDeltaTime(seconds);
        Loop::Frame(seconds);
    }

    // Records "name@frame", the frame counted from 1.
    std::function<void()> Mark(std::string name)
    {
        // The count rises only once a frame is over, so the frame in progress is the count plus
        // one.
        return [this, name] { events.push_back(name + "@" + std::to_string(Time::FrameCount() + 1)); };
    }
    std::function<void()> Note(std::string name)
    {
        return [this, name] { events.push_back(name); };
    }
    // Changes nothing and only takes up time, for tests that look at callbacks and durations.
    static Tween Idle(float duration) { return Tweens::Float(0, 1, duration, [](float) {}); }

    std::vector<std::string> events;
};

TEST_F(SequenceTest, ItemsRunAtExactTimes)
{
    float a = 0;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::Float(0, 1, 1, [&](float v) { a = v; }).OnStart(Mark("a-start")).OnComplete(Mark("a-done")))
        .Join(Idle(0.5f).OnComplete(Mark("b-done")))
        .InsertCallback(0.5f, Mark("half"))
        .Insert(0.75f, Idle(0).OnComplete(Mark("instant")))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("end"));
    seq.OnComplete(Mark("seq-done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Step(32);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Step(96);
    EXPECT_THAT(events, ElementsAre("a-start@1", "b-done@32", "half@32", "instant@48", "a-done@64", "end@96",
                                    "seq-done@96"));

    // Prepending moves everything later.
    events.clear();
    // The frame counter runs on from the first half of the test, so the mark is taken relative to
    // this. The tween now starts at 0.5 s, which is frame 32 from here.
    const int64_t base = Time::FrameCount();
    Sequence later = Tweens::NewSequence();
    later.Append(Idle(0.25f).OnStart([&] { events.push_back(std::to_string(Time::FrameCount() + 1 - base)); }))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(later.Duration(), 0.75f);
    Step(40);
    EXPECT_THAT(events, ElementsAre("32"));
}

TEST_F(SequenceTest, OneBigStepThroughLoopsFiresEachCallbackOnceInTimeOrder)
{
    Sequence seq = Tweens::NewSequence();
    seq.InsertCallback(0.1f, Note("a")).Append(Idle(0.5f).OnComplete(Note("t"))).AppendCallback(Note("c"));
    seq.SetLoops(2).OnStepComplete(Note("step")).OnComplete(Note("done")).OnKill(Note("kill"));
    // Two loops of 0.5 s fit into this one step of 2 s. Each loop must still play its callbacks in
    // time order, with completion and kill only after the second.
    BigFrame(2.0f);
    EXPECT_THAT(events, ElementsAre("a", "t", "c", "step", "a", "t", "c", "step", "done", "kill"));
}

TEST_F(SequenceTest, InfiniteSequenceSkipsWholeLoopsArithmetically)
{
    Sequence seq = Tweens::NewSequence();
    // The idle tween gives the loop its length of 0.01 s; the callbacks alone would end it at
    // 0.004 s.
    seq.InsertCallback(0, Note("zero")).InsertCallback(0.004f, Note("mid")).Insert(0, Idle(0.01f));
    seq.SetLoops(-1).OnStepComplete(Note("step"));
    BigFrame(0.3333f);
    // The current loop plays out, then the step lands 0.0033 s into loop 33.
    EXPECT_THAT(events, ElementsAre("zero", "mid", "step", "zero"));
    // 0.3333 / 0.01 gives 33 whole loops. The remaining 0.0033 s lies short of "mid" at 0.004 s,
    // so only "zero" plays again, and the skipped loops fire no step callbacks.
    EXPECT_EQ(seq.CompletedLoops(), 33);
}

TEST_F(SequenceTest, LoopTypesOfSequences)
{
    struct Case {
        LoopType type;
        float atSevenEighths;
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 0.75f, 1.0f},
        {LoopType::Yoyo, 0.25f, 1.0f},
        {LoopType::Incremental, 1.75f, 3.0f},
    };
    for (const Case& c : cases) {
        float x = 0;
        Sequence seq = Tweens::NewSequence();
        // Relative, so the end is the start value plus 1. That gives Incremental something to
        // build on: its three loops end at 1, 2 and 3.
        seq.Append(Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetRelative());
        seq.SetLoops(3, c.type);
        // 56 frames are 0.875 s: one loop of 0.5 s and 0.75 of the second. Restart is at 0.75,
        // Yoyo on its way back at 0.25, Incremental at 1 + 0.75.
        Step(56);
        EXPECT_FLOAT_EQ(x, c.atSevenEighths) << static_cast<int>(c.type);
        Step(40);
        EXPECT_FLOAT_EQ(x, c.atEnd) << static_cast<int>(c.type);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, NestedSequencesPlayBackwardsInYoyo)
{
    float x = 0;
    float y = 0;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Tweens::Float(0, 1, 0.5f, [&](float v) { x = v; }));
    Sequence outer = Tweens::NewSequence();
    // The outer sequence is 1 s long, with x moving in the first half and y in the second. The
    // Yoyo loop runs that backwards, so y has to return to 0 before x starts to fall.
    outer.Append(inner).Append(Tweens::Float(0, 1, 0.5f, [&](float v) { y = v; })).SetLoops(2, LoopType::Yoyo);
    EXPECT_TRUE(inner.IsNested());
    struct Check {
        int frames;
        float x;
        float y;
    };
    // The frames are steps since the previous check. After 80 in all, 1.25 s have passed and the
    // playback is back at 0.75 s, where y is 0.5 and x still 1.
    const Check checks[] = {{16, 0.5f, 0}, {32, 1, 0.5f}, {16, 1, 1}, {16, 1, 0.5f}, {32, 0.5f, 0}, {16, 0, 0}};
    int at = 0;
    for (const Check& c : checks) {
        Step(c.frames);
        at += c.frames;
        EXPECT_FLOAT_EQ(x, c.x) << "frame " << at;
        EXPECT_FLOAT_EQ(y, c.y) << "frame " << at;
    }
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, CompletePlaysTheRestAndKillDoesNot)
{
    Sequence seq = Tweens::NewSequence();
    seq.InsertCallback(0.25f, Note("quarter")).InsertCallback(0.5f, Note("half")).OnComplete(Note("done"));
    // 20 frames are 0.3125 s, past "quarter" but short of "half", so Complete has one callback
    // left to play before "done".
    Step(20);
    seq.Complete();
    EXPECT_THAT(events, ElementsAre("quarter", "half", "done"));

    events.clear();
    Tween child = Idle(1).OnKill(Note("child-kill")).OnComplete(Note("child-done"));
    Sequence other = Tweens::NewSequence();
    other.Append(child).OnKill(Note("kill")).OnComplete(Note("done"));
    Step(8);
    // Kills the child first and then reports the sequence's own kill. Neither completion callback
    // runs.
    other.Kill();
    EXPECT_THAT(events, ElementsAre("child-kill", "kill"));
    EXPECT_FALSE(child.IsActive());

    // A sequence of callbacks only is zero-length: it completes on its first advance.
    events.clear();
    Sequence instant = Tweens::NewSequence();
    instant.AppendCallback(Note("only")).OnComplete(Note("done"));
    Step();
    EXPECT_THAT(events, ElementsAre("only", "done"));
}

TEST_F(SequenceTest, BuildingRules)
{
    Sequence seq = Tweens::NewSequence();
    Tween child = Idle(1);
    seq.Append(child);
    // Once appended, the tween is driven by its sequence and can no longer be paused or killed on
    // its own, nor put into a second sequence.
    EXPECT_THROW(child.Pause(), std::logic_error);
    EXPECT_THROW(child.Kill(), std::logic_error);
    EXPECT_THROW(Tweens::NewSequence().Append(child), std::logic_error);
    EXPECT_THROW(seq.Append(seq), std::invalid_argument);
    // An endless child has no end time, so nothing could be placed after it.
    EXPECT_THROW(seq.Append(Idle(1).SetLoops(-1)), std::invalid_argument);
    EXPECT_THROW(seq.Insert(-1, Idle(1)), std::invalid_argument);
    Tween dead = Idle(1);
    dead.Kill();
    seq.Append(dead);
    // Still the length of the first child, so the rejected calls above added nothing either.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f) << "a dead tween adds nothing";
    // Starts the sequence, after which its contents are fixed: tweens and callbacks alike are
    // refused.
    Step();
    EXPECT_THROW(seq.Append(Idle(1)), std::logic_error);
    EXPECT_THROW(seq.AppendCallback([] {}), std::logic_error);
    Tween started = Idle(1);
    Step();
    // A tween that has already played on its own cannot be taken into a sequence.
    EXPECT_THROW(Tweens::NewSequence().Append(started), std::logic_error);
}

} // namespace
} // namespace Trovask::Engine
