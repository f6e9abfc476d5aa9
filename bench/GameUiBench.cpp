// The game's pointer layer on top of the engine's dispatch: one dragging touch through a canvas
// of 500 elements over 200 2-D colliders, with and without the game's handlers on the element
// under the finger (a tool's PointerInputHandler, a TapDetector and a SwipeGesture), and a
// panel opening and closing instantly. The engine-only frame is the baseline of the same run.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/ui/Panel.h"
#include "game/ui/PlayerInputController.h"
#include "game/ui/PointerInputHandler.h"
#include "game/ui/TapDetector.h"

#include <benchmark/benchmark.h>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace GameUiBench {

constexpr int Elements = 500;
constexpr int Colliders = 200;
constexpr float Delta = 1.0f / 64.0f;

SceneObject* BuildScene(bool gameHandlers)
{
    Loop::ResetEngine();
    Scene& scene = World::Get().CreateScene("Bench");
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.SetTag(Camera::MainCameraTag);
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    cameraObject.AddComponent<Camera>().orthographic = true;
    scene.CreateObject("Input").AddComponent<PlayerInputController>();

    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    SceneObject* target = nullptr;
    SceneObject* panel = nullptr;
    for (int i = 0; i < Elements; ++i) {
        if (i % 10 == 0) {
            panel = &scene.CreateObject("Panel", &canvasObject);
            panel->AddComponent<RectTransform>().Stretch();
        }
        SceneObject& o = scene.CreateObject("Image", panel);
        auto& r = o.AddComponent<RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {static_cast<float>(i % 25) * 50, static_cast<float>(i / 25) * 36};
        r.sizeDelta = {40, 30};
        o.AddComponent<Image>();
        if (i == 0) {
            target = &o;
        }
    }
    if (gameHandlers) {
        target->AddComponent<PointerInputHandler>();
        target->AddComponent<TapDetector>();
        target->AddComponent<UI::SwipeGesture>();
    }
    for (int i = 0; i < Colliders; ++i) {
        SceneObject& o = scene.CreateObject("Collider");
        o.GetTransform().localPosition = {static_cast<float>(i % 20) * 0.8f - 8, static_cast<float>(i / 20) * 0.9f - 4.5f, 0};
        o.AddComponent<BoxCollider2D>().size = {0.6f, 0.6f};
    }
    Loop::Frame(Delta);
    return target;
}

void DragFrames(benchmark::State& state)
{
    InputFeed::TouchDown(0, {20, 15});
    Loop::Frame(Delta);
    float x = 20;
    for (auto _ : state) {
        x = x > 35 ? 5 : x + 1;
        InputFeed::TouchMove(0, {x, 15});
        Loop::Frame(Delta);
    }
    InputFeed::TouchUp(0, {x, 15});
    Loop::Frame(Delta);
}

void BM_EngineDragFrame(benchmark::State& state)
{
    BuildScene(false);
    DragFrames(state);
    Loop::ResetEngine();
}

void BM_GameHandlersDragFrame(benchmark::State& state)
{
    BuildScene(true);
    DragFrames(state);
    Loop::ResetEngine();
}

void BM_PanelOpenCloseInstant(benchmark::State& state)
{
    BuildScene(false);
    Scene& scene = *World::Get().FindScene("Bench");
    SceneObject& o = scene.CreateObject("Panel_Bench");
    o.SetActive(false);
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>();
    o.AddComponent<CanvasGroup>();
    UI::Panel& panel = o.AddComponent<UI::Panel>();
    o.SetActive(true);
    // The panel's information lines are not the figure: keep them off the console, as the game's
    // own start does with its log filter.
    Log::SetConsoleEnabled(false);
    for (auto _ : state) {
        panel.OpenInstant();
        panel.CloseInstant();
    }
    Log::SetConsoleEnabled(true);
    Loop::ResetEngine();
}

BENCHMARK(BM_EngineDragFrame);
BENCHMARK(BM_GameHandlersDragFrame);
BENCHMARK(BM_PanelOpenCloseInstant);

} // namespace GameUiBench
