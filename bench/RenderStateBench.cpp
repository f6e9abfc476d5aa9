// The frame's draw-list build per mesh, with each mesh at the bottom of a chain of 1, 4 or 8
// objects (the cost should not grow with the depth), and against a plain loop over the same
// renderers doing the least a draw list needs: one matrix read, one box test, one push per mesh.
#include "engine/core/World.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Trovask::Engine;

namespace RenderStateBench {

constexpr int Meshes = 200;

// `Meshes` boxes in a grid in front of the camera, each the last of `depth` nested objects; the
// ancestors turn a little, so every level's pose matters.
void BuildScene(int depth)
{
    Loop::ResetEngine();
    Scene& scene = World::Get().CreateScene("Bench");
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().localPosition = {0, 0, -30};
    cameraObject.AddComponent<Camera>();
    const auto box = Mesh::Box();
    for (int i = 0; i < Meshes; ++i) {
        SceneObject* parent = nullptr;
        for (int level = 1; level < depth; ++level) {
            parent = &scene.CreateObject("Level", parent);
            parent->GetTransform().localRotation = Quaternion::Euler(0, 0, 1);
        }
        SceneObject& o = scene.CreateObject("Mesh", parent);
        o.GetTransform().localPosition = {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 0};
        o.AddComponent<MeshRenderer>().mesh = box;
    }
    Loop::Frame(1.0f / 60.0f);
}

void BM_BuildPerMesh(benchmark::State& state)
{
    BuildScene(static_cast<int>(state.range(0)));
    RenderState& render = RenderState::Get();
    for (auto _ : state) {
        render.Build();
        benchmark::DoNotOptimize(render.Items().data());
    }
    state.counters["depth"] = static_cast<double>(state.range(0));
    state.counters["items"] = static_cast<double>(render.Items().size());
    state.counters["per_mesh_us"] = benchmark::Counter(static_cast<double>(Meshes) * 1e-6,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
    Loop::ResetEngine();
}
BENCHMARK(BM_BuildPerMesh)->Arg(1)->Arg(4)->Arg(8);

// The floor: matrices and boxes already in flat arrays, one camera plane test, one push each.
void BM_PlainLoopPerMesh(benchmark::State& state)
{
    BuildScene(1);
    const auto& renderers = Renderer::AllRenderers();
    std::vector<Matrix4x4> models;
    std::vector<Bounds> bounds;
    for (const Renderer* r : renderers) {
        models.push_back(r->ModelMatrix());
        bounds.push_back(r->WorldBounds());
    }
    std::vector<DrawItem> items;
    items.reserve(renderers.size());
    for (auto _ : state) {
        items.clear();
        for (size_t i = 0; i < renderers.size(); ++i) {
            if (bounds[i].center.z + bounds[i].extents.z < -30) {
                continue;
            }
            DrawItem item;
            item.renderer = renderers[i];
            item.mesh = renderers[i]->DrawnMesh();
            item.model = models[i];
            items.push_back(item);
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["per_mesh_us"] = benchmark::Counter(static_cast<double>(Meshes) * 1e-6,
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
    Loop::ResetEngine();
}
BENCHMARK(BM_PlainLoopPerMesh);

} // namespace RenderStateBench
