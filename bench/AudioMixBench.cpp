// The software mix against its floor: 32 looping voices mixed for one second of 48 kHz stereo in
// 512-frame blocks, next to a plain loop that adds the same samples with the same gains. Argument
// 0 plays every clip at the mix rate and pitch 1 (the copy path); 1 detunes each voice a little,
// so every sample is interpolated.
#include "engine/audio/AudioEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Trovask::Engine;

namespace {

constexpr int Voices = 32;
constexpr int Block = 512;
constexpr int Second = 48000;

std::vector<AudioClipHandle> MakeClips()
{
    std::vector<AudioClipHandle> clips;
    for (int v = 0; v < Voices; ++v) {
        std::vector<float> s(Second);
        for (int i = 0; i < Second; ++i) {
            s[static_cast<size_t>(i)] = std::sin(static_cast<float>(i) * 0.01f * static_cast<float>(v + 1)) * 0.1f;
        }
        clips.push_back(std::make_shared<const AudioClip>("Bench", 1, Second, std::move(s)));
    }
    return clips;
}

void BM_EngineMix32(benchmark::State& state)
{
    AudioEngine& engine = AudioEngine::Get();
    engine.StopAll();
    const auto clips = MakeClips();
    for (int v = 0; v < Voices; ++v) {
        VoiceSettings s;
        s.loop = true;
        s.volume = 0.5f;
        s.pan = static_cast<float>(v % 5 - 2) * 0.4f;
        s.pitch = state.range(0) == 0 ? 1.0f : 1.0f + 0.001f * static_cast<float>(v + 1);
        engine.StartVoice(clips[static_cast<size_t>(v)], s);
    }
    std::vector<float> out(Block * 2);
    for (auto _ : state) {
        for (int done = 0; done < Second; done += Block) {
            engine.Mix(out.data(), Block);
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
    engine.StopAll();
}
BENCHMARK(BM_EngineMix32)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: the same samples and gains summed with no resampling, state or lock.
void BM_PlainSum32(benchmark::State& state)
{
    const auto clips = MakeClips();
    std::vector<float> out(Block * 2);
    for (auto _ : state) {
        for (int done = 0; done < Second; done += Block) {
            std::fill(out.begin(), out.end(), 0.0f);
            for (int v = 0; v < Voices; ++v) {
                const float* data = clips[static_cast<size_t>(v)]->Data().data() + done;
                const float pan = static_cast<float>(v % 5 - 2) * 0.4f;
                const float left = 0.5f * std::min(1.0f, 1.0f - pan);
                const float right = 0.5f * std::min(1.0f, 1.0f + pan);
                const int count = std::min(Block, Second - done);
                for (int f = 0; f < count; ++f) {
                    out[static_cast<size_t>(2 * f)] += data[f] * left;
                    out[static_cast<size_t>(2 * f + 1)] += data[f] * right;
                }
            }
            benchmark::DoNotOptimize(out.data());
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainSum32)->Unit(benchmark::kMicrosecond);

} // namespace
