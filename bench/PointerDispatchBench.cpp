// One pointer's raycast and event dispatch through a canvas of 500 elements over 200 2-D
// colliders, against a plain loop testing 700 rectangles for containment, in the same run.
// BM_PointerFrame minus BM_IdleFrame is the dispatch's share of a frame.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/loop/Loop.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Trovask::Engine;

namespace PointerDispatchBench {

constexpr int Elements = 500;
constexpr int Colliders = 200;
constexpr float Delta = 1.0f / 64.0f;

// Counts drags, so the dispatch has a real handler to reach.
class DragCounter : public Component, public IPointerDownHandler, public IDragHandler {
public:
    int events = 0;
    void OnPointerDown(PointerEventData&) override { ++events; }
    void OnDrag(PointerEventData&) override { ++events; }
};

// Panels of ten images in a grid over the screen, the colliders behind in a grid of their own.
void BuildScene()
{
    Loop::ResetEngine();
    Scene& scene = World::Get().CreateScene("Bench");
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetTag(Camera::MainCameraTag);
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    cameraObject.AddComponent<Camera>().orthographic = true;

    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    SceneObject* panel = nullptr;
    for (int i = 0; i < Elements; ++i) {
        if (i % 10 == 0) {
            panel = &scene.CreateObject("Panel", &canvasObject);
            auto& r = panel->AddComponent<RectTransform>();
            r.Stretch();
        }
        SceneObject& o = scene.CreateObject("Image", panel);
        auto& r = o.AddComponent<RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {static_cast<float>(i % 25) * 50, static_cast<float>(i / 25) * 36};
        r.sizeDelta = {40, 30};
        o.AddComponent<Image>();
        if (i == Elements / 2) {
            o.AddComponent<DragCounter>();
        }
    }
    for (int i = 0; i < Colliders; ++i) {
        SceneObject& o = scene.CreateObject("Collider");
        o.GetTransform().localPosition = {static_cast<float>(i % 20) * 0.8f - 8, static_cast<float>(i / 20) * 0.9f - 4.5f, 0};
        o.AddComponent<BoxCollider2D>().size = {0.6f, 0.6f};
    }
    Loop::Frame(Delta);
}

void BM_PlainRectContainment(benchmark::State& state)
{
    std::vector<Rect> rects;
    for (int i = 0; i < Elements + Colliders; ++i) {
        rects.emplace_back(static_cast<float>(i % 25) * 50, static_cast<float>(i / 25) * 36, 40, 30);
    }
    Vector2 point(20, 375);
    for (auto _ : state) {
        int inside = 0;
        for (const Rect& r : rects) {
            inside += r.Contains(point) ? 1 : 0;
        }
        benchmark::DoNotOptimize(inside);
        point.x += 0.001f;
    }
}

void BM_RaycastAll(benchmark::State& state)
{
    BuildScene();
    std::vector<RaycastResult> results;
    results.reserve(64);
    Vector2 point(20, 375);
    for (auto _ : state) {
        benchmark::DoNotOptimize(EventSystem::RaycastAll(point, results));
    }
    Loop::ResetEngine();
}

void BM_IdleFrame(benchmark::State& state)
{
    BuildScene();
    for (auto _ : state) {
        Loop::Frame(Delta);
    }
    Loop::ResetEngine();
}

// A held touch moving every frame: one raycast, enter / exit and a drag event per frame.
void BM_PointerFrame(benchmark::State& state)
{
    BuildScene();
    InputFeed::TouchDown(0, {20, 375});
    Loop::Frame(Delta);
    float x = 20;
    for (auto _ : state) {
        x = x > 25 ? 15 : x + 1;
        InputFeed::TouchMove(0, {x, 375});
        Loop::Frame(Delta);
    }
    InputFeed::TouchUp(0, {x, 375});
    Loop::Frame(Delta);
    Loop::ResetEngine();
}

BENCHMARK(BM_PlainRectContainment);
BENCHMARK(BM_RaycastAll);
BENCHMARK(BM_IdleFrame);
BENCHMARK(BM_PointerFrame);

} // namespace PointerDispatchBench
