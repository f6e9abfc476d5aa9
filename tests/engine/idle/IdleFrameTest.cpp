// An idle frame of a populated scene allocates nothing on the heap.
#define VORN_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include "engine/loop/Invoke.h"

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
    // A pending delayed invocation far in the future keeps that service busy but idle.
    Invoke::After(*TestScene().Roots().front()->GetComponent<Idle>(), 1000.0f, [] {});
    Step(4); // starts, first-use buffers

    AllocationScope scope;
    Step(60);
    EXPECT_EQ(scope.Count(), 0);
}
