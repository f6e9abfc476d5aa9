// The cost of the frame loop per component, against a plain loop of virtual calls over the same
// components, in the same memory, in the same run.
#include "engine/core/World.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Trovask::Engine;

namespace FrameBench {

constexpr int Objects = 1000;
constexpr int ComponentsPerObject = 3;
constexpr float Delta = 1.0f / 64.0f;

// The loop's hooks forward to public virtual functions, which the baseline calls directly. The
// class is not in an anonymous namespace, so the compiler cannot devirtualise the baseline.
class Worker : public Component {
public:
    float value = 0;
    virtual void Fixed() {}
    virtual void Work() { value += 0.5f; }
    virtual void Late() {}

protected:
    void FixedUpdate() override { Fixed(); }
    void Update() override { Work(); }
    void LateUpdate() override { Late(); }
};

void BuildScene(std::vector<Worker*>& workers)
{
    Loop::ResetEngine();
    Time::SetFixedDeltaTime(Delta); // one fixed step per frame
    Scene& scene = World::Get().CreateScene("Bench");
    for (int i = 0; i < Objects; ++i) {
        SceneObject& o = scene.CreateObject("O");
        for (int c = 0; c < ComponentsPerObject; ++c) {
            workers.push_back(&o.AddComponent<Worker>());
        }
    }
    Loop::Frame(Delta);
}

void BM_PlainVirtualLoop(benchmark::State& state)
{
    std::vector<Worker*> workers;
    BuildScene(workers);
    for (auto _ : state) {
        for (Worker* w : workers) {
            w->Fixed();
        }
        for (Worker* w : workers) {
            w->Work();
        }
        for (Worker* w : workers) {
            w->Late();
        }
        benchmark::ClobberMemory();
    }
    state.counters["components"] = Objects * ComponentsPerObject;
    Loop::ResetEngine();
}

void BM_EngineFrame(benchmark::State& state)
{
    std::vector<Worker*> workers;
    BuildScene(workers);
    for (auto _ : state) {
        Loop::Frame(Delta);
        benchmark::ClobberMemory();
    }
    state.counters["components"] = Objects * ComponentsPerObject;
    Loop::ResetEngine();
}

} // namespace FrameBench

BENCHMARK(FrameBench::BM_PlainVirtualLoop);
BENCHMARK(FrameBench::BM_EngineFrame);
