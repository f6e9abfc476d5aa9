// The frame and phase on which each wait resumes.
#include "tests/engine/routine/RoutineFixture.h"

#include <string>
#include <vector>

using namespace RoutineTesting;

namespace {

using Marks = std::vector<std::string>;

Routine OneNextFrame(Marks* m)
{
    co_await NextFrame();
    m->push_back(Now());
}

Routine OneEndOfFrame(Marks* m)
{
    co_await EndOfFrame();
    m->push_back(Now());
}

// The second wait is made during the end-of-frame phase itself and must go to the next frame;
// resuming in the same phase would let a loop of such waits hold the frame forever.
Routine EndOfFrameTwice(Marks* m)
{
    co_await EndOfFrame();
    m->push_back(Now());
    co_await EndOfFrame();
    m->push_back(Now());
}

// Waiting for the end of the frame from the routine pass ends later in the same frame: both marks
// carry frame 4 when started in frame 3.
Routine EndOfFrameFromThePass(Marks* m)
{
    co_await NextFrame();
    m->push_back(Now());
    co_await EndOfFrame();
    m->push_back(Now());
}

Routine HalfSecond(Marks* m)
{
    co_await Seconds(0.5f);
    m->push_back(Now());
}

Routine HalfSecondUnscaled(Marks* m)
{
    co_await SecondsUnscaled(0.5f);
    m->push_back(Now());
}

// A wait of zero seconds still suspends. Made in frame 1's pass, it resumes in frame 2's, not
// again within the same pass.
Routine ZeroSecondsFromThePass(Marks* m)
{
    co_await NextFrame();
    m->push_back(Now());
    co_await Seconds(0);
    m->push_back(Now());
}

Routine UntilFrameFive(Marks* m)
{
    co_await Until([] { return FrameNumber() >= 5; });
    m->push_back(Now());
}

// A condition that already holds does not suspend the routine, so the mark shows the phase it was
// started in, Update, not the routine pass.
Routine UntilAlreadyTrue(Marks* m)
{
    co_await Until([] { return true; });
    m->push_back(Now());
}

// The mirror of Until: it waits as long as the condition holds and resumes in frame 7, the first
// where it is false.
Routine WhileBeforeFrameSeven(Marks* m)
{
    co_await While([] { return FrameNumber() < 7; });
    m->push_back(Now());
}

struct TimingCase {
    const char* name;
    float timeScale;
    int startFrame; // 0: started between frames, before the first; else in that frame's Update
    // A plain function pointer, called anew in each case, so that one table can drive every
    // coroutine above.
    Routine (*body)(Marks*);
    Marks expected;
};

} // namespace

class RoutineTiming : public RoutineTest {};

// A step lasts 1/64 s, so half a second takes 32 frames. At half speed each frame adds 1/128 s of
// scaled time and Seconds needs 64, while the unscaled wait still takes 32.
TEST_F(RoutineTiming, EachWaitResumesOnItsFrameAndPhase)
{
    const TimingCase cases[] = {
        {"NextFrame from Update", 1, 3, OneNextFrame, {"4 Routines"}},
        {"NextFrame between frames", 1, 0, OneNextFrame, {"1 Routines"}},
        {"EndOfFrame from Update", 1, 3, OneEndOfFrame, {"3 EndOfFrame"}},
        {"EndOfFrame from an end-of-frame routine", 1, 3, EndOfFrameTwice, {"3 EndOfFrame", "4 EndOfFrame"}},
        {"EndOfFrame from the routine pass", 1, 3, EndOfFrameFromThePass, {"4 Routines", "4 EndOfFrame"}},
        {"Seconds(0.5)", 1, 0, HalfSecond, {"32 Routines"}},
        {"Seconds(0.5) at half speed", 0.5f, 0, HalfSecond, {"64 Routines"}},
        {"SecondsUnscaled(0.5) at half speed", 0.5f, 0, HalfSecondUnscaled, {"32 Routines"}},
        {"Seconds(0) made in the pass", 1, 0, ZeroSecondsFromThePass, {"1 Routines", "2 Routines"}},
        {"Until", 1, 0, UntilFrameFive, {"5 Routines"}},
        {"Until already true", 1, 3, UntilAlreadyTrue, {"3 Update"}},
        {"While", 1, 0, WhileBeforeFrameSeven, {"7 Routines"}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::ResetEngine();
        // Set after the reset and for each case, so that the speed of one case does not carry over
        // into the next.
        Time::SetTimeScale(c.timeScale);
        Host& host = World::Get().CreateScene("Case").CreateObject("Host").AddComponent<Host>();
        Marks marks;
        if (c.startFrame == 0) {
            Routines::Start(host, c.body(&marks));
        }
        host.onUpdate = [&] {
            // Frames count from 1, so a startFrame of 0 never matches here and such a case is not
            // started twice.
            if (FrameNumber() == c.startFrame) {
                Routines::Start(host, c.body(&marks));
            }
        };
        // Long enough for the slowest case, which resumes in frame 64. No routine may be left
        // afterwards, because marks ends with this iteration.
        Step(80);
        EXPECT_EQ(marks, c.expected);
        EXPECT_EQ(Routines::RunningCount(), 0u);
    }
}

namespace {

// Marks before waiting, so its first entry shows when the routine began, not when it was first
// resumed.
Routine RecordEveryFrame(Marks* m)
{
    for (;;) {
        m->push_back(Now());
        co_await NextFrame();
    }
}

Routine Parent(Marks* m);

Routine Child(Marks* m)
{
    m->push_back("child " + Now());
    co_await NextFrame();
    m->push_back("child ends " + Now());
}

Routine Parent(Marks* m)
{
    m->push_back("parent " + Now());
    co_await Child(m);
    m->push_back("parent resumes " + Now());
}

} // namespace

TEST_F(RoutineTiming, StartRunsAtOnceUpToTheFirstSuspensionAndAChildFinishesIntoItsParent)
{
    Host& host = NewHost();
    Marks marks;
    Routines::Start(host, Parent(&marks));
    EXPECT_EQ(marks, (Marks{"parent 1 between", "child 1 between"}));
    Step();
    // Both new marks carry frame 1: the child's end hands control to its parent in the same pass,
    // with no extra frame for the nesting.
    EXPECT_EQ(marks, (Marks{"parent 1 between", "child 1 between", "child ends 1 Routines", "parent resumes 1 Routines"}));
}

TEST_F(RoutineTiming, StartedFromARoutineItBeginsOnceTheStarterSuspends)
{
    Host& host = NewHost();
    Marks marks;
    struct Local {
        static Routine Starter(Host* h, Marks* m)
        {
            co_await NextFrame();
            // Only queues the new routine, as the starter is still running. If it began here, its
            // "1 Routines" would come before the starter's own mark.
            Routines::Start(*h, RecordEveryFrame(m));
            m->push_back("starter suspends " + Now());
        }
    };
    Routines::Start(host, Local::Starter(&host, &marks));
    Step(2);
    // The new routine begins in the pass that started it, once the starter has ended, and gets its
    // next turn in frame 2.
    EXPECT_EQ(marks, (Marks{"starter suspends 1 Routines", "1 Routines", "2 Routines"}));
    Routines::StopAll(host);
}
