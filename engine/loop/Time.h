#pragma once
// The clocks of the frame loop. The loop advances them at the start of every frame; tests and
// front-ends inject the frame delta, and the UTC wall clock can be overridden.
#include <cstdint>
#include <functional>

namespace Trovask::Engine {

class Time {
public:
    // Scaled game time: affected by the time scale.
    static float DeltaTime();
    static double TimeSinceStart();
    // Unscaled time: real seconds of frame deltas, regardless of the time scale.
    static float UnscaledDeltaTime();
    static double UnscaledTimeSinceStart();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Frames completed so far; 0 during the first frame.
    static int64_t FrameCount();
    // Deltas above this are clamped, so a long stall does not run hundreds of fixed steps.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

    // Milliseconds since 1970-01-01 UTC, from the system clock unless a source is injected.
    static int64_t UtcNowMilliseconds();
    static void SetUtcSource(std::function<int64_t()> source);

    // Called by the loop only.
    static void BeginFrame(float unscaledDelta);
    static void EndFrame();
    static void Reset();
};

} // namespace Trovask::Engine
