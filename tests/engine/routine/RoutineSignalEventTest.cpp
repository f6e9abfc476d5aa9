// Waiting for signals and events: when the waiting routine resumes, and never inside the raise.
#include "tests/engine/routine/RoutineFixture.h"

#include <string>
#include <tuple>
#include <vector>

using namespace RoutineTesting;

namespace {

using Marks = std::vector<std::string>;

Routine WaitSignal(Signal* signal, Marks* m, const char* name)
{
    co_await *signal;
    m->push_back(std::string(name) + " " + Now());
}

// Marks "fired" after Fire returns but before the routine ends, so a waiter resumed inside Fire
// would show up ahead of that mark.
Routine FireOnFrameTwo(Signal* signal, Marks* m)
{
    co_await NextFrame();
    co_await NextFrame();
    signal->Fire();
    m->push_back("fired " + Now());
}

} // namespace

class RoutineSignal : public RoutineTest {};

// The firing routine is started between the two waiters. Both still resume after it, in the order
// they were started, and in frame 2's pass, not in frame 3.
TEST_F(RoutineSignal, FiredByARoutineTheWaitersResumeAfterItSuspendsInTheSamePass)
{
    Host& host = NewHost();
    Signal signal;
    Marks marks;
    Routines::Start(host, WaitSignal(&signal, &marks, "first"));
    Routines::Start(host, FireOnFrameTwo(&signal, &marks));
    Routines::Start(host, WaitSignal(&signal, &marks, "second"));
    Step(3);
    EXPECT_EQ(marks, (Marks{"fired 2 Routines", "first 2 Routines", "second 2 Routines"}));
    EXPECT_TRUE(signal.IsFired());
}

TEST_F(RoutineSignal, FiredOutsideARoutineTheWaitersResumeBeforeFireReturns)
{
    Host& host = NewHost();
    Signal signal;
    Marks marks;
    Routines::Start(host, WaitSignal(&signal, &marks, "waiter"));
    host.onLate = [&] {
        if (FrameNumber() == 2) {
            // No routine is running here, so the waiter resumes inside this call. Its mark reads
            // "2 Late" and comes before "fire returned"; the second Fire adds no mark.
            signal.Fire();
            marks.push_back("fire returned");
            signal.Fire(); // once only
        }
    };
    Step(3);
    EXPECT_EQ(marks, (Marks{"waiter 2 Late", "fire returned"}));

    // Already fired: the wait does not suspend.
    Routines::Start(host, WaitSignal(&signal, &marks, "late waiter"));
    // Three frames are done, so the coming one is number 4 and the phase is "between". The mark is
    // there without a Step because the wait on a fired signal went straight through.
    EXPECT_EQ(marks.back(), "late waiter 4 between");
}

namespace {

// Shared by the cases and the routines below, so it has to be empty again before another case or
// test uses it.
Event<int, const std::string&> doorOpened;
// True only while Raise is on the stack; WaitDoor reads it to label a resume that happens inside
// the raise.
bool raising = false;

void RaiseDoorOpened(int number)
{
    raising = true;
    doorOpened.Raise(number, "north");
    raising = false;
}

// An event with several arguments gives them back together, here as a number and a side. One wait
// covers one raise, so a second mark would need a second WaitDoor.
Routine WaitDoor(Marks* m)
{
    auto [number, side] = co_await WaitForEvent(doorOpened);
    m->push_back(std::to_string(number) + " " + side + " " + Now() + (raising ? " inside the raise" : ""));
}

Routine RaiseOnFrameThree()
{
    // Started between frames, it passes through frames 1 and 2 and raises during frame 3's routine
    // pass.
    while (FrameNumber() < 3) {
        co_await NextFrame();
    }
    RaiseDoorOpened(3);
    RaiseDoorOpened(4); // the waiter already left: it resumes once, with the first arguments
}

struct EventCase {
    const char* name;
    // Has to be "update", "routine" or "late". With any other text nothing raises the event and
    // the marks stay empty.
    const char* raisedIn;
    const char* expected;
};

} // namespace

class RoutineEvent : public RoutineTest {
protected:
    // Drops handlers left by a failed test, since the event outlives the fixture.
    ~RoutineEvent() override { doorOpened.Clear(); }
};

// Routines run after Update and before Late. A raise in Update or in the pass is therefore served
// in frame 3, while one in Late has missed that pass and waits for frame 4.
TEST_F(RoutineEvent, AWaitResumesInTheRoutinePassAfterTheRaiseNeverInsideIt)
{
    const EventCase cases[] = {
        {"raised in Update, before the pass", "update", "3 north 3 Routines"},
        {"raised by a routine in the pass", "routine", "3 north 3 Routines"},
        {"raised in Late, after the pass", "late", "3 north 4 Routines"},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the frame numbers for each case, so "frame 3" means the same in all of them.
        // The scene and host are then made anew.
        Loop::ResetEngine();
        Host& host = World::Get().CreateScene("Case").CreateObject("Host").AddComponent<Host>();
        const std::string in = c.raisedIn;
        Marks marks;
        Routines::Start(host, WaitDoor(&marks));
        if (in == "routine") {
            Routines::Start(host, RaiseOnFrameThree());
        }
        // Sets the hook only when the case names it. Of the two calls below at most one takes
        // effect, and for "routine" neither does.
        auto raiseOnFrameThree = [](std::function<void()>& hook, const std::string& when, const std::string& here) {
            if (when == here) {
                hook = [] {
                    if (FrameNumber() == 3) {
                        RaiseDoorOpened(3);
                        RaiseDoorOpened(4);
                    }
                };
            }
        };
        raiseOnFrameThree(host.onUpdate, in, "update");
        raiseOnFrameThree(host.onLate, in, "late");
        Step(5);
        // A single mark is expected although the event is raised twice: the waiter has gone by the
        // second raise, so the number 4 never shows.
        EXPECT_EQ(marks, Marks{c.expected});
        EXPECT_TRUE(doorOpened.Empty()); // the one-shot handler removed itself
    }
}

TEST_F(RoutineEvent, StoppedWhileWaitingItsHandlerGoesAndASingleArgumentComesBackPlain)
{
    Host& host = NewHost();
    Event<int> moved;
    struct Local {
        static Routine WaitMoved(Event<int>* e, int* got)
        {
            *got = co_await WaitForEvent(*e);
        }
    };
    int got = 0;
    const RoutineHandle stopped = Routines::Start(host, Local::WaitMoved(&moved, &got));
    Routines::Start(host, Local::WaitMoved(&moved, &got));
    EXPECT_EQ(moved.Count(), 2u);
    Routines::Stop(stopped);
    // The handler goes with the stopped routine at once, before any Step, so the raise below
    // reaches only the second waiter.
    EXPECT_EQ(moved.Count(), 1u);
    moved.Raise(7);
    // The raise alone does not resume the waiter; got is written in the routine pass of this Step.
    Step();
    EXPECT_EQ(got, 7);
    EXPECT_TRUE(moved.Empty());

    // An event destroyed under a waiting routine: it waits on, and stops cleanly.
    int never = 0;
    {
        // Destroyed at the closing brace while its waiter is suspended. The waiter still holds the
        // address of never, which is why that variable is declared outside the block.
        Event<int> shortLived;
        Routines::Start(host, Local::WaitMoved(&shortLived, &never));
    }
    Step();
    // The earlier waiters are stopped or finished, so the one left is waiting on the destroyed
    // event. Stopping it must not reach back into that event.
    EXPECT_EQ(Routines::RunningCount(), 1u);
    Routines::StopAll(host);
    EXPECT_EQ(never, 0);
}
