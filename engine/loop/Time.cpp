/*
 * Keeps the scaled and unscaled clocks in one static record that the frame loop advances.
 * BeginFrame sets both deltas and adds them to the running totals, EndFrame counts the frame, and
 * the getters read what was last stored.
 */
#include "engine/loop/Time.h"

#include "engine/core/Statics.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Trovask::Engine {
namespace {

struct Clocks {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    float fixedDelta = 1.0f / 50.0f;
    float scale = 1;
    float maxDelta = 1.0f / 3.0f;
    int64_t frames = 0;
    std::function<int64_t()> utc;
};

Clocks& C()
{
    static Clocks clocks;
    // A static initialiser runs once, so repeated calls to C register a single reset.
    static const int token = Statics::RegisterReset([] { Time::Reset(); });
    (void)token;
    return clocks;
}

} // namespace

float Time::DeltaTime() { return C().delta; }
double Time::TimeSinceStart() { return C().time; }
float Time::UnscaledDeltaTime() { return C().unscaledDelta; }
double Time::UnscaledTimeSinceStart() { return C().unscaledTime; }
float Time::FixedDeltaTime() { return C().fixedDelta; }
// The floor keeps the step above zero; with a zero step the loop's fixed-step drain would never
// finish.
void Time::SetFixedDeltaTime(float seconds) { C().fixedDelta = std::max(seconds, 0.0001f); }
float Time::TimeScale() { return C().scale; }
void Time::SetTimeScale(float scale) { C().scale = std::max(scale, 0.0f); }
int64_t Time::FrameCount() { return C().frames; }
float Time::MaximumDeltaTime() { return C().maxDelta; }
// Staying positive also keeps the bounds of the clamp in BeginFrame in order.
void Time::SetMaximumDeltaTime(float seconds) { C().maxDelta = std::max(seconds, 0.0001f); }

int64_t Time::UtcNowMilliseconds()
{
    Clocks& c = C();
    if (c.utc) {
        return c.utc();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Time::SetUtcSource(std::function<int64_t()> source) { C().utc = std::move(source); }

void Time::BeginFrame(float unscaledDelta)
{
    Clocks& c = C();
    // Clamped before scaling: with a maximum of 1/3, a 2 s stall at scale 2 gives an unscaled
    // delta of 1/3 and a scaled one of 2/3.
    c.unscaledDelta = std::clamp(unscaledDelta, 0.0f, c.maxDelta);
    c.delta = c.unscaledDelta * c.scale;
    c.unscaledTime += c.unscaledDelta;
    c.time += c.delta;
}

void Time::EndFrame() { ++C().frames; }

void Time::Reset()
{
    Clocks& c = C();
    // Drops an injected UTC source as well as custom scale, step and maximum.
    c = Clocks{};
}

} // namespace Trovask::Engine
