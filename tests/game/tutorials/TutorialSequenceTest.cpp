// The tutorial engine: steps strictly in order, the completion record, the shared "playing" flag
// and skipping (during a start delay, and never again after the end).
#include "game/tutorials/Tutorial.h"
#include "tests/game/tutorials/TutorialFixture.h"

namespace Trovask::Vorn::Tutorials {
namespace {

using namespace Engine;

// Ends when the test says so.
class WaitStep : public Tutorial {
public:
    // Polled by the Until in ExecuteStep, so setting it ends nothing by itself: the tests run
    // frames afterwards before they look at the sequence again.
    bool done = false;
    int startedCount = 0;

protected:
    // Subscribing on creation makes startedCount follow the Started event itself. It stays 0 while
    // a start delay runs, even though the step is already the current one.
    void OnCreated() override
    {
        Started.Add([this] { ++startedCount; });
    }
    Routine ExecuteStep() override
    {
        // HideVisuals comes after the wait, so the visuals stay up until the test sets done.
        co_await Until([this] { return done; });
        HideVisuals();
    }
};

// Counts the skip notice apart from the start, so a test can show that a step was told of a skip
// although it had not started.
class TidyStep : public WaitStep, public ISkipHandler {
public:
    int skipped = 0;
    void OnSequenceSkip() override { ++skipped; }
};

// Counts the end callback, because a second end would leave no trace in Current or in the save
// record.
class CountingSequence : public TutorialSequence {
public:
    int ends = 0;

protected:
    void OnSequenceEnd() override { ++ends; }
};

class TutorialSequenceTest : public Vorn::Testing::TutorialFixture {};

TEST_F(TutorialSequenceTest, StepsPlayInOrderAndTheSequenceRecordsItsKeyOnce)
{
    auto& sequence = MakeSequence<CountingSequence>("Tut_Basic");
    auto& first = AddStep<WaitStep>(sequence, "First", [](WaitStep& s) { s.startDelay = 0.5f; });
    auto& second = AddStep<WaitStep>(sequence, "Second");
    Activate(sequence);
    // One frame is enough to make First current and raise the playing flag, while the 0.5 s delay
    // still holds back its Started event.
    Step();
    EXPECT_EQ(sequence.Current(), &first);
    EXPECT_TRUE(TutorialSequence::AnyTutorialPlaying());
    EXPECT_EQ(first.startedCount, 0) << "the start delay comes first";
    // The 0.55 s outlast the 0.5 s delay. The start then opens the panel with the text of that
    // step.
    StepSeconds(0.55);
    EXPECT_EQ(first.startedCount, 1);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->ViewModel(), "Text_First");
    EXPECT_EQ(second.startedCount, 0);

    first.done = true;
    // Leaves frames for the wait to see done, for First to finish and for Second to take over the
    // panel.
    Step(3);
    EXPECT_EQ(sequence.Current(), &second);
    EXPECT_EQ(panel->ViewModel(), "Text_Second");
    // The key must wait for the last step. Recorded now, it would keep a half-played sequence from
    // starting again, as the next test shows for a recorded key.
    EXPECT_FALSE(save->ContainsSaveKey("Tut_Basic"));
    second.done = true;
    Step(3);
    EXPECT_EQ(sequence.Current(), nullptr);
    EXPECT_FALSE(TutorialSequence::AnyTutorialPlaying());
    EXPECT_TRUE(save->ContainsSaveKey("Tut_Basic"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Tutorial] Started: First"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Tutorial] Finished: Second"));

    // A skip after the end ends nothing a second time.
    sequence.SkipTutorials();
    // The count stays at 1 and the skip message is absent, so a late skip returns before it
    // announces or ends anything.
    EXPECT_EQ(sequence.ends, 1);
    EXPECT_FALSE(log.Contains(LogLevel::Information, "[Tutorial] Skipping all tutorials."));
}

TEST_F(TutorialSequenceTest, ARecordedKeyNeverStartsAndAnEmptySequenceEndsAtOnce)
{
    // Recorded before Activate, so the sequence finds its key at the start and leaves its step
    // alone.
    save->RecordSaveKey("Tut_Done");
    auto& done = MakeSequence("Tut_Done");
    auto& step = AddStep<WaitStep>(done, "Never");
    auto& empty = MakeSequence<CountingSequence>("Tut_Empty");
    Activate(done);
    Activate(empty);
    Step();
    EXPECT_EQ(done.Current(), nullptr);
    EXPECT_FALSE(done.IsPlaying());
    EXPECT_FALSE(log.Contains(LogLevel::Information, "[Tutorial] Started: Never"));
    EXPECT_EQ(step.startedCount, 0);
    // With no step to wait for, the sequence still takes the normal way out: one end callback, its
    // key recorded and the flag down within the first frame.
    EXPECT_EQ(empty.ends, 1);
    EXPECT_TRUE(save->ContainsSaveKey("Tut_Empty"));
    EXPECT_FALSE(TutorialSequence::AnyTutorialPlaying());
}

TEST_F(TutorialSequenceTest, ASkipDuringTheStartDelayEndsTheSequenceWithoutStartingTheStep)
{
    auto& sequence = MakeSequence<CountingSequence>("Tut_Skip");
    auto& step = AddStep<TidyStep>(sequence, "Delayed", [](TidyStep& s) { s.startDelay = 1.0f; });
    auto& later = AddStep<TidyStep>(sequence, "Later");
    // Gives the skip an open panel to close. The delayed step has not opened one itself at that
    // point.
    panel->OpenInstant("Text_Previous");
    Activate(sequence);
    // 0.3 s lies inside the 1 s delay, so the step is current but not started.
    StepSeconds(0.3);
    sequence.SkipTutorials();
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Tutorial] Skipping all tutorials."));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(step.skipped, 1);
    EXPECT_EQ(later.skipped, 1) << "every skip handler below the sequence is told";
    EXPECT_EQ(sequence.ends, 1);
    EXPECT_TRUE(save->ContainsSaveKey("Tut_Skip"));
    EXPECT_FALSE(TutorialSequence::AnyTutorialPlaying());
    // Together with the 0.3 s before the skip this makes 1.8 s, past the 1 s delay. A delay left
    // running would start the step here.
    StepSeconds(1.5);
    EXPECT_EQ(step.startedCount, 0);
    EXPECT_EQ(later.startedCount, 0);
    sequence.SkipTutorials();
    EXPECT_EQ(sequence.ends, 1);
}

TEST_F(TutorialSequenceTest, ThePlayingFlagHoldsUntilTheLastPlayingSequenceEnds)
{
    auto& a = MakeSequence("Tut_A");
    auto& stepA = AddStep<WaitStep>(a, "A");
    auto& b = MakeSequence("Tut_B");
    AddStep<WaitStep>(b, "B");
    auto& c = MakeSequence("Tut_C");
    AddStep<WaitStep>(c, "C");
    Activate(a);
    Activate(b);
    Activate(c);
    Step();
    // The flag rests on a count: 3 now, 2 when A finishes, 1 when B is skipped and 0 when C is
    // destroyed.
    EXPECT_EQ(TutorialSequence::PlayingSequenceCount(), 3);
    stepA.done = true;
    Step(3);
    EXPECT_TRUE(TutorialSequence::AnyTutorialPlaying()) << "B and C still play";
    // The second skip must not lower the count again, or it would reach 0 while C still plays.
    b.SkipTutorials();
    b.SkipTutorials();
    EXPECT_TRUE(TutorialSequence::AnyTutorialPlaying());
    // A sequence whose scene goes away mid-play stops counting and records nothing.
    c.Object().Destroy();
    Step();
    EXPECT_FALSE(TutorialSequence::AnyTutorialPlaying());
    EXPECT_FALSE(save->ContainsSaveKey("Tut_C"));
}

TEST_F(TutorialSequenceTest, TheSkipTriggerCountsClicksWithinThreeSeconds)
{
    SkipTutorialTrigger trigger;
    // 10.0 and 13.0 are exactly three seconds apart and still belong together, so the limit is
    // inclusive.
    trigger.Click(10.0);
    trigger.Click(13.0);
    EXPECT_EQ(trigger.clickCount, 2);
    // 3.1 s after the previous click the count restarts at 1, not 0, because the late click is
    // itself the first of a new series.
    trigger.Click(16.1);
    EXPECT_EQ(trigger.clickCount, 1);
}

} // namespace
} // namespace Trovask::Vorn::Tutorials
