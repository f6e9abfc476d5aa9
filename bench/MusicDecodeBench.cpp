// What a frame costs while the menu's music track decodes (a few milliseconds of it a frame),
// against an idle frame and against decoding the whole track at once, in the same run. The track
// comes from the menu's asset pack beside the desktop program of this build
// ($VORN_PACKED, default build/release/app/desktop: content/ and packs/, written by vorn-pack).
#include "engine/assets/Assets.h"
#include "engine/assets/FolderAssetDelivery.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "game/audio/ClipLoad.h"
#include "game/audio/MusicSystem.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Trovask::Engine;
using Trovask::Audio::ClipLoad;

namespace MusicDecodeBench {

constexpr float Delta = 1.0f / 60.0f;
constexpr const char* Track = "Music_Menu";

FolderAssetDelivery delivery;

bool Setup(benchmark::State& state)
{
    Loop::ResetEngine();
    Log::SetFilter(LogLevel::Warning); // one information line per load otherwise
    const char* env = std::getenv("VORN_PACKED");
    const std::string folder = env != nullptr && env[0] != '\0' ? env : "build/release/app/desktop";
    std::string error;
    if (!delivery.Open(Files::Combine(folder, "packs"), error)) {
        state.SkipWithError(("no packs: " + error).c_str());
        return false;
    }
    Assets::SetContentRoot(Files::Combine(folder, "content"));
    Assets::SetDeliveryService(&delivery);
    return true;
}

void Teardown()
{
    Assets::SetDeliveryService(nullptr);
    Assets::SetContentRoot("");
    Loop::ResetEngine();
}

ClipLoad Loaded()
{
    ClipLoad load = ClipLoad::ByKey(Track);
    while (!load.IsDone()) {
        Loop::Frame(Delta);
    }
    return load;
}

void BM_IdleFrame(benchmark::State& state)
{
    if (!Setup(state)) {
        return;
    }
    for (auto _ : state) {
        Loop::Frame(Delta);
    }
    Teardown();
}

// One frame of the music system's decoding budget; a new load when a track is done.
void BM_FrameWhileMusicDecodes(benchmark::State& state)
{
    if (!Setup(state)) {
        return;
    }
    ClipLoad load = Loaded();
    int64_t frames = 0;
    int64_t tracks = 0;
    for (auto _ : state) {
        Loop::Frame(Delta);
        ++frames;
        if (load.DecodeFor(Trovask::Audio::MusicSystem::MusicDecodeSecondsPerFrame)) {
            state.PauseTiming();
            ++tracks;
            load.Release();
            load = Loaded();
            state.ResumeTiming();
        }
    }
    state.counters["frames_per_track"] = tracks > 0 ? double(frames) / double(tracks) : 0.0;
    Teardown();
}

// The whole track in one frame, as a frame would pay without the budget.
void BM_WholeTrackInOneFrame(benchmark::State& state)
{
    if (!Setup(state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ClipLoad load = Loaded();
        state.ResumeTiming();
        Loop::Frame(Delta);
        benchmark::DoNotOptimize(load.FirstClip());
        state.PauseTiming();
        load.Release();
        state.ResumeTiming();
    }
    Teardown();
}

BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWhileMusicDecodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeTrackInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace MusicDecodeBench
