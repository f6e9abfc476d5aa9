// Resuming waiting routines allocates nothing: a frame of ten thousand routines waiting for the
// next frame, with end-of-frame, timed, conditional and event waits pending beside them.
#define VORN_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"

#include "tests/engine/routine/RoutineFixture.h"

using namespace RoutineTesting;
using Trovask::Engine::Testing::AllocationScope;

namespace {

Routine EveryFrame(int* resumes)
{
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

Routine EveryEndOfFrame(int* resumes)
{
    for (;;) {
        co_await EndOfFrame();
        ++*resumes;
    }
}

// Waits that stay pending; the conditional one is checked every frame.
Routine Pending(int kind, Event<>* never, Signal* unfired)
{
    switch (kind) {
    case 0: co_await Seconds(1000); break;
    case 1: co_await Until([] { return false; }); break;
    case 2: co_await WaitForEvent(*never); break;
    default: co_await *unfired; break;
    }
}

Routine NestedEveryFrame(int* resumes)
{
    co_await EveryFrame(resumes);
}

} // namespace

class RoutineAllocation : public RoutineTest {};

TEST_F(RoutineAllocation, ResumingTenThousandRoutinesAllocatesNothing)
{
    constexpr int Count = 10000;
    Host& host = NewHost();
    Event<> never;
    Signal unfired;
    int resumes = 0;
    for (int i = 0; i < Count; ++i) {
        Routines::Start(host, i % 10 == 0 ? NestedEveryFrame(&resumes) : EveryFrame(&resumes));
    }
    for (int i = 0; i < 100; ++i) {
        Routines::Start(host, EveryEndOfFrame(&resumes));
        Routines::Start(host, Pending(i % 4, &never, &unfired));
    }
    Step(3); // the scheduler's lists reach their working size

    resumes = 0;
    {
        AllocationScope scope;
        Step(10);
        EXPECT_EQ(scope.Count(), 0);
    }
    EXPECT_EQ(resumes, 10 * (Count + 100));
    Routines::StopAll(host);
}
