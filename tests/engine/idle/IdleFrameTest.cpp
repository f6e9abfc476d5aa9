// An idle frame of a populated scene allocates nothing on the heap.
#define VORN_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include "engine/event/Event.h"
#include "engine/input/Input.h"
#include "engine/loop/Invoke.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

using namespace Trovask::Engine;
using Trovask::Engine::Testing::AllocationScope;
using Trovask::Engine::Testing::TestWorld;

namespace {

class Drifter : public Component {
public:
    float speed = 1;

protected:
    void Update() override { Object().GetTransform().localPosition.x += speed * Time::DeltaTime(); }
};

class Watcher : public Component {
protected:
    void LateUpdate() override { seen = Object().ActiveInHierarchy(); }
    void FixedUpdate() override { ++ticks; }
    bool seen = false;
    int ticks = 0;
};

class Idle : public Component {};

Event<> neverRaised;

// Waits on things that do not happen during the measured frames.
Routine Waiting()
{
    co_await WaitForEvent(neverRaised);
}

Routine Ticking()
{
    for (;;) {
        co_await NextFrame();
    }
}

} // namespace

class IdleFrame : public TestWorld {};

TEST_F(IdleFrame, ThousandObjectsThreeThousandComponentsAllocateNothing)
{
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = CreateObject("Object");
        o.AddComponent<Drifter>();
        o.AddComponent<Watcher>();
        o.AddComponent<Idle>();
    }
    // Every frame service has something to hold without anything happening: a delayed
    // invocation far ahead, a routine waiting on an event, a routine ticking each frame, a
    // long tween, and a finger resting on the screen.
    Idle& owner = *TestScene().Roots().front()->GetComponent<Idle>();
    Invoke::After(owner, 1000.0f, [] {});
    Routines::Start(owner, Waiting());
    Routines::Start(owner, Ticking());
    float value = 0;
    Tweens::To(owner, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1000.0f);
    InputFeed::TouchDown(0, {100, 100});
    Step(4); // starts, first-use buffers

    AllocationScope scope;
    Step(60);
    EXPECT_EQ(scope.Count(), 0);
}
