/*
 * Paints on the workbench with the finger that the base tool follows, as the marker or as the
 * eraser. Each frame a tool lets ToolBehaviour::Update refresh the camera and the finger, then
 * hands itself and a fresh brush to ToolPainter::Feed, which paints only for the tool holding the
 * active slot. The marker stays enabled while its eraser is in hand, so the slot alone decides
 * which of the two paints. The chooser's toggles drive that handover, and a shared flag keeps
 * their handlers quiet while the code itself switches toggles.
 */
#include "game/tools/MarkerTool.h"

#include "engine/render/Camera.h"
#include "game/persistence/SaveFile.h"

#include <algorithm>

namespace Trovask::Vorn {

// --- painting ------------------------------------------------------------------------------------

size_t ToolPainter::Feed(ToolBehaviour& tool, const Engine::Brush& brush)
{
    PointerInputHandler* input = tool.ToolInput();
    Engine::Camera* camera = tool.TargetCamera();
    // The slot check keeps an enabled marker from painting under its own eraser. Input is cleared
    // on refusal, so a stroke cannot carry on from its old point when the tool gets the slot back.
    if (input == nullptr || camera == nullptr || tool.pointerID == -1 || ToolBehaviour::ActiveTool() != &tool) {
        painter.ClearInput();
        return 0;
    }
    // On the frame of the lift the point comes from GetPointerUp, and the finger is fed as lifted
    // there, so the stroke ends where the finger left.
    Engine::Vector3 released;
    const bool up = input->GetPointerUp(tool.pointerID, released);
    const Engine::Vector3 screen = up ? released : input->GetPointerPosition(tool.pointerID);
    painter.camera = camera;
    painter.brush = brush;
    painter.AddFinger(tool.pointerID, {screen.x, screen.y}, 1.0f, up);
    const size_t touched = painter.Paint();
    // A finger not fed this frame (lifted, or taken by another tool) ends its stroke.
    painter.DiscardOldFingers();
    return touched;
}

// --- the eraser ----------------------------------------------------------------------------------

Engine::Brush EraserTool::CurrentBrush() const
{
    // No colour is set, since the brush erases.
    Engine::Brush brush;
    brush.radius = brushRadius;
    brush.hardness = hardness;
    brush.mode = Engine::BrushMode::Erase;
    return brush;
}

// ToolBehaviour::Update sets pointerID before it calls this, so the effect can be placed first and
// then shown; the other way round it would appear at the previous touch.
void EraserTool::OnPointerDown()
{
    PlaceEffect();
    if (Engine::SceneObject* effect = eraserVFX.Get()) {
        effect->SetActive(true);
    }
    Activated.Raise();
}

void EraserTool::OnPointerUp()
{
    if (Engine::SceneObject* effect = eraserVFX.Get()) {
        effect->SetActive(false);
    }
}

// The base gives up the slot and forgets the finger without a pointer-up, so OnPointerUp is called
// here to hide the effect.
void EraserTool::OnDisabled()
{
    ToolBehaviour::OnDisabled();
    OnPointerUp();
    painting.Clear();
}

// The base runs first because the effect and the painter both use the camera and pointerID it
// refreshes.
void EraserTool::Update()
{
    ToolBehaviour::Update();
    if (pointerID != -1) {
        PlaceEffect();
    }
    painting.Feed(*this, CurrentBrush());
}

void EraserTool::PlaceEffect()
{
    Engine::SceneObject* effect = eraserVFX.Get();
    Engine::Camera* camera = TargetCamera();
    PointerInputHandler* input = ToolInput();
    if (effect == nullptr || camera == nullptr || input == nullptr || pointerID == -1) {
        return;
    }
    // The z passed on is a distance from the camera: with a near plane at 0.3 the effect stands at
    // 0.3 + 0.5 = 0.8.
    const Engine::Vector3 screen = input->GetPointerPosition(pointerID);
    effect->GetTransform().SetPosition(
        camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClip + EffectDepthBeyondNearClip}));
}

// --- the marker ----------------------------------------------------------------------------------

const std::array<Engine::Color, MarkerTool::ColorCount> MarkerTool::Colors = {
    Engine::Color(0.82f, 0.12f, 0.1f, 1.0f),
    Engine::Color(0.1f, 0.58f, 0.2f, 1.0f),
    Engine::Color(0.13f, 0.24f, 0.85f, 1.0f),
};

// The saved value is returned as it is; callers that index with it clamp it first.
int MarkerTool::ColorIndex() const
{
    const auto& save = SaveFile::Current();
    return save != nullptr ? save->MarkerToolColorIndex() : 0;
}

Engine::Brush MarkerTool::CurrentBrush() const
{
    Engine::Brush brush;
    // An index out of range falls on the nearest colour: a saved 7 becomes 2, a saved -1 becomes
    // 0.
    brush.color = Colors[static_cast<size_t>(std::clamp(ColorIndex(), 0, ColorCount - 1))];
    brush.radius = brushRadius;
    brush.hardness = hardness;
    return brush;
}

// The first toggle that has a group speaks for all of them. On nullptr the callers leave the
// switch-off rule alone.
Engine::ToggleGroup* MarkerTool::Group() const
{
    for (const auto& ref : colorToggles) {
        if (const Engine::Toggle* toggle = ref.Get(); toggle != nullptr && toggle->Group() != nullptr) {
            return toggle->Group();
        }
    }
    return nullptr;
}

void MarkerTool::OnCreated()
{
    SetPanelPositionX(xPositionOff);
    if (Engine::CanvasGroup* group = markerColorsGroup.Get()) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // The handlers hold the marker weakly, so a toggle that outlives it calls nothing.
    Engine::Ref<MarkerTool> self(this);
    for (size_t i = 0; i < colorToggles.size(); ++i) {
        Engine::Toggle* toggle = colorToggles[i].Get();
        if (toggle == nullptr) {
            // An empty subscription fills the gap of a missing toggle, because OnDestroyed pairs
            // toggleChanged[i] with colorToggles[i].
            toggleChanged.emplace_back();
            continue;
        }
        const int index = static_cast<int>(i);
        toggleChanged.push_back(toggle->onValueChanged.Add([self, index](bool isOn) {
            if (MarkerTool* marker = self.Get()) {
                marker->OnToggleChanged(index, isOn);
            }
        }));
    }
    if (Engine::Toggle* toggle = eraserToggle.Get()) {
        eraserChanged = toggle->onValueChanged.Add([self](bool isOn) {
            if (MarkerTool* marker = self.Get()) {
                marker->OnEraserToggleChanged(isOn);
            }
        });
    }
}

void MarkerTool::OnDestroyed()
{
    ToolBehaviour::OnDestroyed();
    mainTween.Kill();
    for (size_t i = 0; i < toggleChanged.size() && i < colorToggles.size(); ++i) {
        if (Engine::Toggle* toggle = colorToggles[i].Get(); toggle != nullptr && toggleChanged[i]) {
            toggle->onValueChanged.Remove(toggleChanged[i]);
        }
    }
    if (Engine::Toggle* toggle = eraserToggle.Get(); toggle != nullptr && eraserChanged) {
        toggle->onValueChanged.Remove(eraserChanged);
    }
}

// Stores the index only if that toggle is really on; without a save file the choice is not kept.
void MarkerTool::SaveEnabledToggle(int index)
{
    const auto& save = SaveFile::Current();
    if (save == nullptr || index < 0 || static_cast<size_t>(index) >= colorToggles.size()) {
        return;
    }
    if (const Engine::Toggle* toggle = colorToggles[static_cast<size_t>(index)].Get(); toggle != nullptr && toggle->IsOn()) {
        save->SetMarkerToolColorIndex(index);
    }
}

// Only a switch to on made from outside gets through. Switching the others off raises their own
// events, which the flag and the isOn test both stop.
void MarkerTool::OnToggleChanged(int index, bool isOn)
{
    if (!isOn || switching) {
        return;
    }
    SaveEnabledToggle(index);
    switching = true;
    for (size_t i = 0; i < colorToggles.size(); ++i) {
        if (Engine::Toggle* other = colorToggles[i].Get(); other != nullptr && static_cast<int>(i) != index) {
            other->SetIsOn(false);
        }
    }
    if (Engine::Toggle* toggle = eraserToggle.Get()) {
        toggle->SetIsOn(false);
    }
    switching = false;
    // Back from the eraser: the marker takes the slot again.
    if (EraserTool* e = eraser.Get(); e != nullptr && e->Enabled()) {
        e->SetEnabled(false);
    }
    // The marker stayed enabled while the eraser was in hand, so its OnEnabled does not run again
    // and the slot has to be taken here.
    if (IsActiveAndEnabled()) {
        SetActiveTool(this);
    }
}

void MarkerTool::OnEraserToggleChanged(bool isOn)
{
    if (!isOn || switching) {
        return;
    }
    switching = true;
    for (const auto& ref : colorToggles) {
        if (Engine::Toggle* toggle = ref.Get()) {
            toggle->SetIsOn(false);
        }
    }
    switching = false;
    if (EraserTool* e = eraser.Get(); e != nullptr && IsActiveAndEnabled()) {
        // Switching off and on makes OnEnabled run, and with it the claim on the slot, even if the
        // eraser was already enabled.
        e->SetEnabled(false);
        e->SetEnabled(true);
    }
}

// A group that insists on one choice would keep the last toggle on, so the rule is lifted for the
// loop and then put back as it was.
void MarkerTool::SetAllTogglesOff()
{
    Engine::ToggleGroup* group = Group();
    const bool allowed = group != nullptr && group->allowSwitchOff;
    if (group != nullptr) {
        group->allowSwitchOff = true;
    }
    switching = true;
    for (const auto& ref : colorToggles) {
        if (Engine::Toggle* toggle = ref.Get()) {
            toggle->SetIsOn(false);
        }
    }
    if (Engine::Toggle* toggle = eraserToggle.Get()) {
        toggle->SetIsOn(false);
    }
    switching = false;
    if (group != nullptr) {
        group->allowSwitchOff = allowed;
    }
}

// The toggle is switched under the flag, so picking up the marker neither writes the colour to the
// save again nor touches the eraser. With fewer toggles than the clamped index needs, none is
// chosen.
void MarkerTool::SelectSavedColor()
{
    SetAllTogglesOff();
    const int index = std::clamp(ColorIndex(), 0, ColorCount - 1);
    if (static_cast<size_t>(index) < colorToggles.size()) {
        if (Engine::Toggle* toggle = colorToggles[static_cast<size_t>(index)].Get()) {
            switching = true;
            toggle->SetIsOn(true);
            switching = false;
        }
    }
    // From now on one choice always stays on: tapping the chosen colour keeps it.
    if (Engine::ToggleGroup* group = Group()) {
        group->allowSwitchOff = false;
    }
}

void MarkerTool::SetPanelPositionX(float x)
{
    if (Engine::RectTransform* panel = markerColorsPanel.Get()) {
        panel->anchoredPosition.x = x;
    }
}

// Starts from where the panel is now, so a reversal halfway does not jump: with the default
// positions, halfway in is 40 + 156 * 0.5 = 118, and hiding then runs from 118 back to 40. Taps
// are allowed or refused at once, without waiting for the fade.
void MarkerTool::ShowChooser(bool show)
{
    shown = show;
    mainTween.Kill();
    Engine::RectTransform* panel = markerColorsPanel.Get();
    Engine::CanvasGroup* group = markerColorsGroup.Get();
    if (group != nullptr) {
        group->interactable = show;
        group->blocksRaycasts = show;
    }
    const float fromX = panel != nullptr ? panel->anchoredPosition.x : xPositionOff;
    const float fromAlpha = group != nullptr ? group->alpha : 0.0f;
    const float toX = show ? xPositionOn : xPositionOff;
    const float toAlpha = show ? 1.0f : 0.0f;
    Engine::Ref<Engine::RectTransform> panelRef(panel);
    Engine::Ref<Engine::CanvasGroup> groupRef(group);
    mainTween = Engine::Tweens::Float(0.0f, 1.0f, std::max(animationDuration, 0.0f), [=](float t) {
                    if (Engine::RectTransform* p = panelRef.Get()) {
                        p->anchoredPosition.x = fromX + (toX - fromX) * t;
                    }
                    if (Engine::CanvasGroup* g = groupRef.Get()) {
                        g->alpha = fromAlpha + (toAlpha - fromAlpha) * t;
                    }
                }).SetUpdate(true);
}

void MarkerTool::OnEnabled()
{
    ToolBehaviour::OnEnabled();
    SelectSavedColor();
    ShowChooser(true);
}

// If the eraser holds the slot, the base call leaves it there, since it frees only the caller's
// own hold; switching the eraser off then frees it.
void MarkerTool::OnDisabled()
{
    ToolBehaviour::OnDisabled();
    painting.Clear();
    if (EraserTool* e = eraser.Get(); e != nullptr && e->Enabled()) {
        e->SetEnabled(false);
    }
    SetAllTogglesOff();
    ShowChooser(false);
}

void MarkerTool::Update()
{
    ToolBehaviour::Update();
    painting.Feed(*this, CurrentBrush());
}

} // namespace Trovask::Vorn
