// The per-frame cost of resuming 10,000 routines waiting for the next frame, beside a plain loop
// calling 10,000 std::function callbacks doing the same work, and an empty frame, in the same run.
#include "engine/core/World.h"
#include "engine/loop/Loop.h"
#include "engine/routine/Routine.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

using namespace Trovask::Engine;

namespace RoutineBench {

constexpr int Count = 10000;
constexpr float Delta = 1.0f / 64.0f;

class Host : public Component {};

Routine EveryFrame(int* counter)
{
    for (;;) {
        co_await NextFrame();
        ++*counter;
    }
}

Host& BuildScene()
{
    Loop::ResetEngine();
    Host& host = World::Get().CreateScene("Bench").CreateObject("Host").AddComponent<Host>();
    Loop::Frame(Delta);
    return host;
}

void BM_StdFunctionCallbacks(benchmark::State& state)
{
    std::vector<int> counters(Count);
    std::vector<std::function<void()>> callbacks;
    for (int& c : counters) {
        callbacks.emplace_back([&c] { ++c; });
    }
    for (auto _ : state) {
        for (const auto& callback : callbacks) {
            callback();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

void BM_EmptyFrame(benchmark::State& state)
{
    BuildScene();
    for (auto _ : state) {
        Loop::Frame(Delta);
        benchmark::ClobberMemory();
    }
    Loop::ResetEngine();
}

void BM_FrameResumingRoutines(benchmark::State& state)
{
    Host& host = BuildScene();
    std::vector<int> counters(Count);
    for (int& c : counters) {
        Routines::Start(host, EveryFrame(&c));
    }
    Loop::Frame(Delta); // the scheduler's lists reach their working size
    for (auto _ : state) {
        Loop::Frame(Delta);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
    Loop::ResetEngine();
}

} // namespace RoutineBench

BENCHMARK(RoutineBench::BM_StdFunctionCallbacks);
BENCHMARK(RoutineBench::BM_EmptyFrame);
BENCHMARK(RoutineBench::BM_FrameResumingRoutines);
