/*
 * Checks what one engine frame does and in which order. Hooks and components append to one shared
 * trace, and the tests drive the loop through Step or Loop::Frame and compare the trace or the
 * engine's counters with exact expectations. The fixture clears the trace at the start and
 * unregisters its hooks at the end, because the trace and the loop's hook lists outlive a single
 * test.
 */
#include "engine/loop/Invoke.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

using namespace Trovask::Engine;
using Trovask::Engine::Testing::TestWorld;

namespace {

// Shared by hooks and components alike, so their relative order shows up in one list.
std::vector<std::string> trace;

// Writes its label and the numeric phase, such as "h:3", so renumbering FramePhase changes the
// expected traces.
class PhaseRecorder : public IFrameHook {
public:
    explicit PhaseRecorder(std::string label) : label(std::move(label)) {}
    void RunPhase(FramePhase phase) override { trace.push_back(label + ":" + std::to_string(static_cast<int>(phase))); }
    std::string label;
};

class StepRecorder : public Component {
protected:
    void FixedUpdate() override { trace.push_back("fixed"); }
    void Update() override { trace.push_back("update"); }
    void LateUpdate() override { trace.push_back("late"); }
};

class FrameOrder : public TestWorld {
protected:
    FrameOrder() { trace.clear(); }
    ~FrameOrder() override
    {
        // The loop is given the addresses of these two members, so they must be unregistered
        // before the fixture's storage goes away. The sweep covers each phase, whichever ones a
        // test registered.
        for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
            Loop::RemoveHook(static_cast<FramePhase>(p), &hook);
            Loop::RemoveHook(static_cast<FramePhase>(p), &early);
        }
    }
    PhaseRecorder hook{"h"};
    PhaseRecorder early{"first"};
};

} // namespace

TEST_F(FrameOrder, OneFrameRunsThePhasesInTheDocumentedOrder)
{
    // With the fixed step equal to the frame length, one frame yields exactly one FixedUpdate.
    Time::SetFixedDeltaTime(FrameDelta);
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        Loop::AddHook(static_cast<FramePhase>(p), 0, &hook);
    }
    // A lower order runs first, whatever the registration order.
    Loop::AddHook(FramePhase::Routines, -5, &early);
    CreateObject("O").AddComponent<StepRecorder>();
    Step();
    // Component callbacks come before the hook of the same phase: "fixed" precedes h:3, "update"
    // precedes h:4 and "late" precedes h:7.
    const std::vector<std::string> expected = {
        "h:0", "h:1", "h:2",                // input, early, pointer dispatch
        "fixed", "h:3",                     // one fixed step of 1/64 s
        "update", "h:4",                    //
        "first:5", "h:5",                   // routines, invocations, loads
        "h:6",                              // tweens
        "late", "h:7",                      //
        "h:8", "h:9",                       // render, end of frame
        "h:10",                             // destroy
    };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(Time::FrameCount(), 1);
}

TEST_F(FrameOrder, FixedStepsFollowTheAccumulatedScaledTime)
{
    Time::SetFixedDeltaTime(0.02f);
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // 64 frames of 1/64 s are one second: 50 steps of 1/50 s; at half speed, 25.
    const Case cases[] = {{1.0f, 64, 50}, {0.5f, 64, 25}, {0.0f, 64, 0}, {2.0f, 32, 50}};
    for (const Case& c : cases) {
        // Starts the clock and the accumulated time afresh for each case, after which the fixed
        // step is set again.
        Loop::ResetEngine();
        Time::SetFixedDeltaTime(0.02f);
        Time::SetTimeScale(c.timeScale);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            Loop::Frame(FrameDelta);
            // Steps are summed because a frame may run none: at normal speed it adds 0.015625 s,
            // less than one step of 0.02 s.
            steps += Loop::FixedStepsLastFrame();
        }
        EXPECT_EQ(steps, c.expectedSteps) << "time scale " << c.timeScale;
        // Unscaled time ignores the time scale, so the case with scale 0 still advances by one
        // second.
        EXPECT_NEAR(Time::UnscaledTimeSinceStart(), c.frames * FrameDelta, 1e-9);
    }
}

TEST_F(FrameOrder, DelayedInvocationsRunOnTheirFrameAndDieWithTheirOwner)
{
    SceneObject& o = CreateObject("Owner");
    StepRecorder& owner = o.AddComponent<StepRecorder>();
    SceneObject& doomed = CreateObject("Doomed");
    StepRecorder& doomedOwner = doomed.AddComponent<StepRecorder>();
    std::vector<std::string> fired;
    int64_t halfFrame = -1;
    // Scheduled before the quarter-second call, so the fired order has to come from the delays and
    // not from registration. The lambdas capture locals by reference, which works because Step
    // runs them inside this test.
    Invoke::After(owner, 0.5f, [&] {
        fired.push_back("half");
        halfFrame = Time::FrameCount();
    });
    Invoke::After(owner, 0.25f, [&] { fired.push_back("quarter"); });
    Invoke::After(doomedOwner, 0.1f, [&] { fired.push_back("never"); });
    const InvokeId cancelled = Invoke::After(owner, 0.1f, [&] { fired.push_back("cancelled"); });
    Invoke::Cancel(cancelled);
    // Destroyed before the first frame, well ahead of the 0.1 s delay, so "never" must not appear.
    doomed.Destroy();

    // 40 frames are 0.625 s, past the longest delay.
    Step(40);
    EXPECT_EQ(fired, (std::vector<std::string>{"quarter", "half"}));
    // 0.5 s is 32 frames of 1/64 s; the counter reads 31 during the 32nd frame.
    EXPECT_EQ(halfFrame, 31);
    EXPECT_FALSE(Invoke::AnyPending(owner));
}

TEST_F(FrameOrder, LongStallsAreClampedToTheMaximumDelta)
{
    Time::SetMaximumDeltaTime(0.25f);
    Loop::Frame(10.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    // With a step of 0.02 s, the clamped 0.25 s holds 12 whole steps, and 13 leaves room for a
    // remainder. Unclamped, 10 s would need 500.
    EXPECT_LE(Loop::FixedStepsLastFrame(), 13);
}
