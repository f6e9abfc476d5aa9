#pragma once
// The frame loop. One call to Loop::Frame runs one frame in this fixed order:
//
//  1. Input          advance the clocks; input hooks read the devices into the input state.
//  2. Early          pointer handlers record new pointers, so a press is valid when its events come.
//  3. Pointer        pointer events are dispatched to objects.
//  4. Fixed          as many fixed steps as the accumulated scaled time holds (components' starts
//                    first, then FixedUpdate, then fixed hooks such as 2D physics).
//  5. Update         pending starts, then every enabled component's Update in enable order.
//  6. Routines       routines waiting for the next frame or for time resume (order 0); due delayed
//                    invocations run (order 100); finished asynchronous loads complete, with their
//                    callbacks and waiting routines (order 200).
//  7. Tweens         tweens advance; their callbacks run here, in order.
//  8. Late           every enabled component's LateUpdate, then late hooks (camera effects, merged
//                    sound requests); the very last late work removes pointers released this frame,
//                    so a released pointer is still valid during its release frame.
//  9. Render         the backend draws the render state; then end-of-frame routines resume.
// 10. Destroy        what was marked for destruction is destroyed; the frame counter advances.
//
// Consequences the game relies on: a routine that waits "a frame" started in Update resumes in
// step 6 of the next frame; an end-of-frame wait started before step 9 resumes in this frame's
// step 9; a tween's completion callback runs in step 7 of the frame whose time reaches its end.
#include <cstdint>

namespace Trovask::Engine {

enum class FramePhase : uint8_t {
    Input,
    Early,
    Pointer,
    Fixed,
    Update,
    Routines,
    Tweens,
    Late,
    Render,
    EndOfFrame,
    Destroy,
    Count
};

class IFrameHook {
public:
    virtual ~IFrameHook() = default;
    virtual void RunPhase(FramePhase phase) = 0;
};

class Loop {
public:
    // Runs one frame whose unscaled length is deltaSeconds (clamped to the maximum delta).
    static void Frame(float deltaSeconds);
    // Hooks of one phase run in ascending order; equal orders in registration order.
    static void AddHook(FramePhase phase, int order, IFrameHook* hook);
    static void RemoveHook(FramePhase phase, IFrameHook* hook);
    // The phase being run, or Count between frames.
    static FramePhase CurrentPhase();
    static int FixedStepsLastFrame();
    // A clean world: every scene destroyed, every registered static reset, the clocks at zero.
    // Tests start and end with it; so does the debug menu's restart.
    static void ResetEngine();
};

} // namespace Trovask::Engine
