// Cost per frame of stepping 10,000 float tweens, beside a baseline measured in the same run: a
// plain loop doing the same work by hand (advance, linear ease, lerp, call a std::function
// setter) over 10,000 structs. Report the ratio Tweens/Baseline.
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

using namespace Trovask::Engine;

constexpr int TweenCount = 10000;
constexpr float FrameDelta = 1.0f / 64.0f;

struct HandTween {
    float from = 0;
    float to = 1;
    float duration = 1;
    double time = 0;
    std::function<void(float)> setter;
};

void Baseline(benchmark::State& state)
{
    std::vector<float> values(TweenCount, 0.0f);
    std::vector<HandTween> tweens(TweenCount);
    for (int i = 0; i < TweenCount; ++i) {
        float* target = &values[static_cast<size_t>(i)];
        tweens[static_cast<size_t>(i)].duration = 1000.0f + static_cast<float>(i % 7);
        tweens[static_cast<size_t>(i)].setter = [target](float v) { *target = v; };
    }
    for (auto _ : state) {
        for (HandTween& t : tweens) {
            t.time += FrameDelta;
            const double f = t.time >= t.duration ? 1.0 : t.time / t.duration;
            t.setter(t.from + (t.to - t.from) * static_cast<float>(f));
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}

void Tweens10000(benchmark::State& state)
{
    Loop::ResetEngine();
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* target = &values[static_cast<size_t>(i)];
        // Long enough never to finish during the run.
        Tweens::Float(0, 1, 1000.0f + static_cast<float>(i % 7), [target](float v) { *target = v; })
            .SetEase(Ease::Linear);
    }
    Loop::Frame(FrameDelta); // starts them all
    for (auto _ : state) {
        Loop::Frame(FrameDelta);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
    Loop::ResetEngine();
}

// The frame loop alone, to subtract from the tween figure if wanted.
void EmptyFrame(benchmark::State& state)
{
    Loop::ResetEngine();
    for (auto _ : state) {
        Loop::Frame(FrameDelta);
    }
}

BENCHMARK(Baseline);
BENCHMARK(Tweens10000);
BENCHMARK(EmptyFrame);

} // namespace

BENCHMARK_MAIN();
