#pragma once
// The marker and the eraser. Both paint through the engine's ScreenPainter: while one of them is
// the tool in hand and follows a finger on the workbench, that one finger is fed to the painter
// each frame (with the item camera as its camera), so strokes go onto the enabled paintable under
// the finger: a notebook page or any other drawable model.
//
// The marker paints in one of three colours, red, green and blue in index order; the colour
// chooser (MarkerTool's panel) slides in beside the tool slots while the marker is in hand. Each
// colour toggle carries its own mark (a circle, a triangle, a square) so a colour is never told by
// colour alone. The chosen colour is the save file's MarkerToolColorIndex. The chooser's last
// toggle is the eraser: choosing it switches the eraser on (it takes the slot, the marker's slot
// stays lit); choosing a colour switches it off again and gives the marker the slot back.
// Putting the marker down (a tap on its slot, or closing the bag) puts the eraser down too and
// turns every toggle off.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/event/Event.h"
#include "engine/paint/ScreenPainter.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/tools/ToolBehaviour.h"

#include <array>
#include <vector>

namespace Trovask::Vorn {

// Feeds the finger of a tool to a screen painter, one finger at most.
class ToolPainter {
public:
    Engine::ScreenPainter painter;
    // Paints this frame's point of the tool's finger with the brush; returns the pixels touched.
    size_t Feed(ToolBehaviour& tool, const Engine::Brush& brush);
    void Clear() { painter.ClearInput(); }
};

class EraserTool : public ToolBehaviour {
public:
    // Raised on every touch-down of the eraser (the marker tutorial listens).
    static inline Engine::Event<> Activated{Engine::StaticEvent};
    // The eraser's effect stands this far beyond the item camera's near plane.
    static constexpr float EffectDepthBeyondNearClip = 0.5f;

    float brushRadius = 9.0f;
    float hardness = 0.6f;
    // Optional: shown under the finger while the eraser touches.
    Engine::Ref<Engine::SceneObject> eraserVFX;
    // The tool this eraser belongs to (the marker): its slot stays lit while the eraser is in hand.
    Engine::Ref<ToolBehaviour> partOf;

    Engine::Brush CurrentBrush() const;
    void OnPointerDown() override;
    void OnPointerUp() override;
    ToolBehaviour* HeldFor() override { return partOf.Get() != nullptr ? partOf.Get() : this; }

protected:
    void OnDisabled() override;
    void Update() override;

private:
    void PlaceEffect();
    ToolPainter painting;
};

class MarkerTool : public ToolBehaviour {
public:
    static constexpr int ColorCount = 3;
    // Red, green, blue: the channels the slate's paint monitor reads.
    static const std::array<Engine::Color, ColorCount> Colors;

    // One toggle per colour, in colour-index order; eraserToggle is the chooser's last toggle.
    std::vector<Engine::Ref<Engine::Toggle>> colorToggles;
    Engine::Ref<Engine::Toggle> eraserToggle;
    Engine::Ref<EraserTool> eraser;
    // The chooser (which also carries the toggle group) and its fade group.
    Engine::Ref<Engine::RectTransform> markerColorsPanel;
    Engine::Ref<Engine::CanvasGroup> markerColorsGroup;
    float xPositionOn = 196.0f;
    float xPositionOff = 40.0f;
    float animationDuration = 0.3f;
    float brushRadius = 2.5f;
    float hardness = 0.8f;

    // A colour toggle switched: on stores its index and turns the others (and the eraser) off.
    void OnToggleChanged(int index, bool isOn);
    void OnEraserToggleChanged(bool isOn);
    void SaveEnabledToggle(int index);
    void SetAllTogglesOff();
    void SetPanelPositionX(float x);
    // The saved colour (0 without a save file).
    int ColorIndex() const;
    Engine::Brush CurrentBrush() const;
    bool ChooserShown() const { return shown; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;

private:
    Engine::ToggleGroup* Group() const;
    void ShowChooser(bool show);
    void SelectSavedColor();
    std::vector<Engine::Subscription> toggleChanged;
    Engine::Subscription eraserChanged{};
    Engine::Tween mainTween;
    ToolPainter painting;
    bool shown = false;
    // Guards the toggles' handlers while the tool itself switches toggles.
    bool switching = false;
};

} // namespace Trovask::Vorn
