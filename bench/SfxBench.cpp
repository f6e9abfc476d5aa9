// The mixer's cost for the sound of a busy scene: 32 playing voices mixed in 1024-frame blocks at
// 48 kHz, reported as a fraction of real time (the "realtime_fraction" counter: 0.01 means one
// block takes 1 % of the 21.3 ms it lasts), next to a plain summing loop of the same voices as a
// baseline measured in the same run.
#include "engine/audio/AudioEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Trovask::Engine;

namespace {

constexpr int Voices = 32;
constexpr int Block = 1024;
constexpr int Rate = 48000;
constexpr double BlockSeconds = static_cast<double>(Block) / Rate;

std::vector<AudioClipHandle> MakeClips()
{
    std::vector<AudioClipHandle> clips;
    for (int v = 0; v < Voices; ++v) {
        std::vector<float> s(Rate);
        for (int i = 0; i < Rate; ++i) {
            s[static_cast<size_t>(i)] = std::sin(static_cast<float>(i) * 0.01f * static_cast<float>(v + 1)) * 0.1f;
        }
        clips.push_back(std::make_shared<const AudioClip>("Bench", 1, Rate, std::move(s)));
    }
    return clips;
}

void ReportRealTime(benchmark::State& state)
{
    state.counters["realtime_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * BlockSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Argument 0: every voice at pitch 1 (the copy path); 1: slightly detuned, so every sample is
// interpolated, as for pitched sound effects.
void BM_Mix32VoicesBlock1024(benchmark::State& state)
{
    AudioEngine& engine = AudioEngine::Get();
    engine.StopAll();
    const auto clips = MakeClips();
    for (int v = 0; v < Voices; ++v) {
        VoiceSettings s;
        s.loop = true;
        s.volume = 0.5f;
        s.pan = static_cast<float>(v % 5 - 2) * 0.4f;
        s.pitch = state.range(0) == 0 ? 1.0f : 0.95f + 0.003f * static_cast<float>(v);
        engine.StartVoice(clips[static_cast<size_t>(v)], s);
    }
    std::vector<float> out(Block * 2);
    for (auto _ : state) {
        engine.Mix(out.data(), Block);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    ReportRealTime(state);
    engine.StopAll();
}
BENCHMARK(BM_Mix32VoicesBlock1024)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Baseline: the same samples and gains summed with no resampling, state or lock.
void BM_PlainSum32Block1024(benchmark::State& state)
{
    const auto clips = MakeClips();
    std::vector<float> out(Block * 2);
    int done = 0;
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int v = 0; v < Voices; ++v) {
            const float* data = clips[static_cast<size_t>(v)]->Data().data() + done;
            const float pan = static_cast<float>(v % 5 - 2) * 0.4f;
            const float left = 0.5f * std::min(1.0f, 1.0f - pan);
            const float right = 0.5f * std::min(1.0f, 1.0f + pan);
            for (int f = 0; f < Block; ++f) {
                out[static_cast<size_t>(2 * f)] += data[f] * left;
                out[static_cast<size_t>(2 * f + 1)] += data[f] * right;
            }
        }
        done = done + 2 * Block < Rate ? done + Block : 0;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    ReportRealTime(state);
}
BENCHMARK(BM_PlainSum32Block1024)->Unit(benchmark::kMicrosecond);

} // namespace
