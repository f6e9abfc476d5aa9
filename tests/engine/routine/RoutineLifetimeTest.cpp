// Stopping: by the owner's destruction, by Stop from another routine or from itself; deep chains
// and crowds completing at once; exceptions.
#include "tests/engine/routine/RoutineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace RoutineTesting;

namespace {

// The Probe lives in the coroutine frame, so *live falls only when that frame is destroyed. The
// 1000-second wait far outlasts the few frames stepped here; *resumed turning true would mean a
// dead routine ran on.
Routine Sleeper(int* live, bool* resumed)
{
    Probe probe(live);
    co_await Seconds(1000);
    *resumed = true;
}

// Holds its own Probe while the nested Sleeper holds another, so a single started routine accounts
// for two in *live, and destroying the chain has to release both.
Routine SleeperParent(int* live, bool* resumed)
{
    Probe probe(live);
    co_await Sleeper(live, resumed);
    *resumed = true;
}

// Never returns, so a caller has to stop it before the two counters leave scope. Started between
// frames, it suspends at once and then counts one per stepped frame: after Step(3), *frames is 3.
Routine CountFrames(int* live, int* frames)
{
    Probe probe(live);
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

} // namespace

class RoutineLifetime : public RoutineTest {};

TEST_F(RoutineLifetime, DestroyingTheOwnerDestroysEveryFrameWithItsLocals)
{
    Host& host = NewHost();
    int live = 0;
    bool resumed = false;
    const RoutineHandle handle = Routines::Start(host, SleeperParent(&live, &resumed));
    Step(2);
    EXPECT_EQ(live, 2);
    EXPECT_TRUE(Routines::IsRunning(handle));

    // The checks wait for a Step after this call, so the destruction may take effect within that
    // frame. DestroyImmediate, used in the next test, acts in the middle of a pass instead.
    World::Get().Destroy(host.Object());
    Step();
    EXPECT_EQ(live, 0); // swept the frame its owner went, not left until a resume that never comes
    EXPECT_FALSE(Routines::IsRunning(handle));
    EXPECT_EQ(Routines::RunningCount(), 0u);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineLifetime, AnOwnerDestroyedDuringThePassIsNeverResumedAgain)
{
    Host& killer = NewHost("Killer");
    Host& victim = NewHost("Victim");
    int live = 0;
    int victimFrames = 0;
    struct Local {
        // Parameters of a static function are copied into the coroutine frame; a capturing
        // lambda's captures would stay in the closure object and could dangle after a suspension.
        static Routine KillAtFrameThree(SceneObject* target)
        {
            // Started before frame 1, this suspends until frame 3's pass. The killer was started
            // first and resumes first, so the victim has counted frames 1 and 2 and loses its turn
            // in frame 3.
            while (FrameNumber() < 3) {
                co_await NextFrame();
            }
            World::Get().DestroyImmediate(*target);
        }
    };
    Routines::Start(killer, Local::KillAtFrameThree(&victim.Object()));
    Routines::Start(victim, CountFrames(&live, &victimFrames)); // waits after the killer's
    Step(5);
    EXPECT_EQ(victimFrames, 2);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineLifetime, DisablingTheOwnerDoesNotStopItsRoutines)
{
    Host& host = NewHost();
    int live = 0;
    int frames = 0;
    Routines::Start(host, CountFrames(&live, &frames));
    Step();
    // Disabling the component leaves its routines scheduled: one frame before this and three after
    // make the 4 expected below.
    host.SetEnabled(false);
    Step(3);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(live, 1);
    Routines::StopAll(host);
}

TEST_F(RoutineLifetime, StopFromAnotherRoutineAndFromItself)
{
    Host& host = NewHost();
    Host& other = NewHost("Other");
    int live = 0;
    int frames = 0;
    int otherFrames = 0;
    bool ranOn = false;
    // Both handles are filled in only after Start returns, so the routines take their addresses
    // and read them later, on resuming.
    RoutineHandle victim;
    RoutineHandle self;
    struct Local {
        static Routine StopAtFrameTwo(RoutineHandle* target, int* live)
        {
            co_await NextFrame();
            co_await NextFrame();
            Routines::Stop(*target);
            // StopSelf ended in frame 1 and the victim has just been stopped. This routine has no
            // Probe of its own, so only the other host's counter is left.
            EXPECT_EQ(*live, 1); // gone at once: only the other owner's routine remains
        }
        static Routine StopSelf(RoutineHandle* me, int* live, bool* ranOn)
        {
            Probe probe(live);
            // This suspension is needed before *me is read: Start runs the body up to here before
            // it returns the handle that the test stores in self.
            co_await NextFrame();
            Routines::Stop(*me);
            // The handle stops counting as running at once, although the body is still executing.
            // The frame itself goes at the next suspension, which is why ranOn is still set.
            EXPECT_FALSE(Routines::IsRunning(*me));
            *ranOn = true; // runs on to its next suspension
            co_await NextFrame();
            ADD_FAILURE() << "resumed after stopping itself";
        }
    };
    Routines::Start(host, Local::StopAtFrameTwo(&victim, &live));
    victim = Routines::Start(host, CountFrames(&live, &frames));
    self = Routines::Start(host, Local::StopSelf(&self, &live, &ranOn));
    Routines::Start(other, CountFrames(&live, &otherFrames));
    EXPECT_EQ(live, 3);
    Step(3);
    EXPECT_EQ(frames, 1); // stopped in frame 2 before its turn
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(live, 1);

    // Stops by owner: nothing of host's is left to stop, and the routine of the other host keeps
    // running.
    Routines::StopAll(host);
    EXPECT_EQ(live, 1);
    EXPECT_EQ(Routines::RunningCount(), 1u);
    Routines::StopAll(other);
    EXPECT_EQ(live, 0);
    Routines::Stop(victim); // already stopped: ignored
    Routines::Stop(RoutineHandle{});
}

namespace {

// Makes depth + 1 nested frames, with only the innermost waiting for a frame. Each level adds one
// when it ends, so Chain(2) leaves *finished at 3.
Routine Chain(int depth, int* finished)
{
    if (depth > 0) {
        co_await Chain(depth - 1, finished);
    } else {
        co_await NextFrame();
    }
    ++*finished;
}

// Paired with its parent below, it gives two increments per started routine: one here after the
// signal, one in the parent when the child's end resumes it.
Routine WaitThenFinish(Signal* signal, int* finished)
{
    co_await *signal;
    ++*finished;
}

Routine ParentOfWaiter(Signal* signal, int* finished)
{
    co_await WaitThenFinish(signal, finished);
    ++*finished;
}

} // namespace

// With 100,000 levels, a native stack frame per nested start, return or destruction could overflow
// the stack. The test therefore drives all three paths over the same chain.
TEST_F(RoutineLifetime, ADeepChainOfNestedAwaitsStartsFinishesAndStopsWithoutRecursion)
{
    constexpr int Depth = 100000;
    Host& host = NewHost();
    int finished = 0;
    Routines::Start(host, Chain(Depth, &finished));
    Step();
    // One Step is enough: the innermost routine resumes in frame 1, and each parent finishes in
    // that same frame without waiting for another.
    EXPECT_EQ(finished, Depth + 1);
    EXPECT_EQ(Routines::RunningCount(), 0u);

    finished = 0;
    Routines::Start(host, Chain(Depth, &finished));
    // Destroys the owner while the whole chain is suspended. The Step that follows would expose
    // any level resumed afterwards, since each one would raise finished.
    World::Get().DestroyImmediate(host.Object());
    Step();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineLifetime, TenThousandRoutinesFinishingTogether)
{
    constexpr int Count = 10000;
    Host& host = NewHost();
    Signal signal;
    int finished = 0;
    for (int i = 0; i < Count; ++i) {
        Routines::Start(host, ParentOfWaiter(&signal, &finished));
    }
    // Gives the routines a frame in which they could wrongly finish; they are waiting for the
    // signal, not for time.
    Step();
    EXPECT_EQ(finished, 0);
    // Fired outside a routine, the signal resumes its waiters before Fire returns, so 10,000
    // children and 10,000 parents have finished without another Step.
    signal.Fire();
    EXPECT_EQ(finished, 2 * Count);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

namespace {

Routine ThrowsOnFrameTwo()
{
    co_await NextFrame();
    co_await NextFrame();
    throw std::runtime_error("lever jammed");
}

// The co_return is never reached, but it makes this function a coroutine. Without it the throw
// would happen in the call itself, before Start had a routine to run.
Routine ThrowsAtOnce()
{
    throw std::logic_error("no key");
    co_return;
}

// The child's exception comes out of the co_await in the parent, so catching it there keeps it
// from escaping the routine and being logged.
Routine CatchesChild(std::string* caught)
{
    try {
        co_await ThrowsOnFrameTwo();
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

Routine FailingCondition()
{
    // The counter lives in the suspended coroutine frame, so the lambda's reference to it stays
    // valid between checks.
    int checks = 0;
    co_await Until([&checks] {
        if (++checks == 3) {
            throw std::runtime_error("sensor failed");
        }
        return false;
    });
    ADD_FAILURE() << "resumed after its condition threw";
}

} // namespace

TEST_F(RoutineLifetime, AnEscapingExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    Host& host = NewHost("Door");
    int live = 0;
    int frames = 0;
    std::string caught;
    const RoutineHandle throwing = Routines::Start(host, ThrowsOnFrameTwo());
    const RoutineHandle atOnce = Routines::Start(host, ThrowsAtOnce());
    const RoutineHandle condition = Routines::Start(host, FailingCondition());
    const RoutineHandle catching = Routines::Start(host, CatchesChild(&caught));
    Routines::Start(host, CountFrames(&live, &frames));
    // Start runs the body at once, so this routine has failed and been logged with its owner's
    // name before the first Step, and Start still returned a handle instead of throwing.
    EXPECT_FALSE(Routines::IsRunning(atOnce));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine of 'Door': no key"));

    Step(4);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "lever jammed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "sensor failed"));
    // The three are "no key", "lever jammed" and "sensor failed". Two routines raise "lever
    // jammed", so only the count shows that the caught one stayed out of the log.
    EXPECT_EQ(log.Count(LogLevel::Exception), 3); // the caught one is not logged
    EXPECT_EQ(caught, "lever jammed");
    EXPECT_FALSE(Routines::IsRunning(throwing));
    EXPECT_FALSE(Routines::IsRunning(condition));
    EXPECT_FALSE(Routines::IsRunning(catching));
    // The counter ran in all four frames, so the failures beside it on the same host cost it no
    // turn.
    EXPECT_EQ(frames, 4);
    Routines::StopAll(host);
}

TEST_F(RoutineLifetime, StartRejectsAnEmptyRoutineAndADeadOwner)
{
    Host& host = NewHost();
    int live = 0;
    int frames = 0;
    Routine routine = CountFrames(&live, &frames);
    // Moving the routine in leaves the local variable empty, which the next call uses as its
    // invalid argument.
    Routines::Start(host, std::move(routine));
    EXPECT_THROW(Routines::Start(host, std::move(routine)), std::invalid_argument); // NOLINT: moved-from on purpose

    Host detached; // never attached to an object: no live handle
    EXPECT_THROW(Routines::Start(detached, CountFrames(&live, &frames)), std::invalid_argument);
    EXPECT_EQ(live, 1); // the rejected routine's frame was destroyed, never run
    Routines::StopAll(host);
}
