/*
 * Drives a frame by interleaving world steps with the hooks registered for each phase. Loop::Frame
 * starts the clocks, goes through the phases and uses up accumulated time in whole fixed steps,
 * while RunHooks walks one phase's sorted list. The hook functions share the same static state,
 * whose current phase decides whether a removal erases an entry or only blanks it.
 */
#include "engine/loop/Loop.h"

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/loop/Time.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Trovask::Engine {
namespace {

struct HookEntry {
    int order = 0;
    IFrameHook* hook = nullptr;
};

struct LoopState {
    std::array<std::vector<HookEntry>, static_cast<size_t>(FramePhase::Count)> hooks;
    // Count means that no phase is running, so a removal between frames erases at once.
    FramePhase current = FramePhase::Count;
    // Scaled time not yet used up by fixed steps, carried over to the next frame.
    double fixedAccumulator = 0;
    int fixedSteps = 0;
};

LoopState& S()
{
    static LoopState state;
    return state;
}

void RunHooks(FramePhase phase)
{
    LoopState& s = S();
    s.current = phase;
    auto& list = s.hooks[static_cast<size_t>(phase)];
    // Index loop over the size at entry: a hook may register another.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        // Null marks a hook that was removed while its phase was running.
        if (IFrameHook* hook = list[i].hook) {
            hook->RunPhase(phase);
        }
    }
}

} // namespace

void Loop::Frame(float deltaSeconds)
{
    LoopState& s = S();
    World& world = World::Get();

    Time::BeginFrame(deltaSeconds);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Early);
    RunHooks(FramePhase::Pointer);

    // Set here because the world steps before RunHooks does, and in a short frame no fixed step
    // may run at all.
    s.current = FramePhase::Fixed;
    // The delta is scaled, so a time scale of 0 adds nothing here.
    s.fixedAccumulator += Time::DeltaTime();
    s.fixedSteps = 0;
    const double fixed = Time::FixedDeltaTime();
    // A small tolerance keeps exact multiples (1/64 s frames, 1/64 s steps) from drifting.
    while (s.fixedAccumulator + 1e-9 >= fixed) {
        // From an empty accumulator, a 0.05 s frame with 0.02 s steps runs two steps and carries
        // 0.01 s over.
        s.fixedAccumulator -= fixed;
        ++s.fixedSteps;
        world.RunFixedStep();
        RunHooks(FramePhase::Fixed);
    }

    s.current = FramePhase::Update;
    world.RunUpdateStep();
    RunHooks(FramePhase::Update);

    RunHooks(FramePhase::Routines);
    RunHooks(FramePhase::Tweens);

    s.current = FramePhase::Late;
    world.RunLateStep();
    RunHooks(FramePhase::Late);

    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);

    s.current = FramePhase::Destroy;
    world.RunDestroyStep();
    RunHooks(FramePhase::Destroy);

    // The frame counter moves only after the destroy phase, so destruction still sees this frame's
    // number.
    Time::EndFrame();
    s.current = FramePhase::Count;
}

void Loop::AddHook(FramePhase phase, int order, IFrameHook* hook)
{
    auto& list = S().hooks[static_cast<size_t>(phase)];
    // Finds the place after entries of equal order: adding order 0 to a list of 0 and 100 inserts
    // between them.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const HookEntry& e) { return o < e.order; });
    list.insert(at, {order, hook});
}

void Loop::RemoveHook(FramePhase phase, IFrameHook* hook)
{
    LoopState& s = S();
    auto& list = s.hooks[static_cast<size_t>(phase)];
    if (s.current == phase) {
        // Running this phase: blank the entry so the walk keeps its place; it is erased later.
        for (HookEntry& e : list) {
            if (e.hook == hook) {
                e.hook = nullptr;
            }
        }
        return;
    }
    // Also sweeps out entries blanked during an earlier run of this phase.
    std::erase_if(list, [hook](const HookEntry& e) { return e.hook == hook || e.hook == nullptr; });
}

FramePhase Loop::CurrentPhase() { return S().current; }
int Loop::FixedStepsLastFrame() { return S().fixedSteps; }

void Loop::ResetEngine()
{
    World::Get().Clear();
    Statics::ResetAll();
    // The hook lists are left alone here, because static objects such as the invoke scheduler add
    // their hook only once, when constructed.
    LoopState& s = S();
    s.fixedAccumulator = 0;
    s.fixedSteps = 0;
    s.current = FramePhase::Count;
}

} // namespace Trovask::Engine
