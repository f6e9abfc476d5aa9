#pragma once
// Widgets driven by pointer events: Button, Toggle (with ToggleGroup) and Slider, over a
// Selectable that tints its target graphic by state.
#include "engine/event/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Trovask::Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1.0f;
};

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Disabled };
enum class Transition : uint8_t { None, ColorTint };

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by state; the object's own Graphic when empty.
    Ref<Graphic> targetGraphic;

    // interactable, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    SelectionState CurrentState() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnUIEnabled() override;
    void OnUIDisabled() override;
    // Catches interactable changes made by code between events.
    void LateUpdate() override { ApplyTint(); }
    void ApplyTint();

    int hoverCount = 0;
    int pressCount = 0;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& data) override;
};

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff off, a toggle that is on stays on
// when clicked, and the group keeps one on once any is on.
class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // Toggles of the group that are on, in registration order (cleared first).
    void ActiveToggles(std::vector<Toggle*>& out) const;
    void SetAllTogglesOff(bool notify = true);

    ~ToggleGroup() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnOthersOff(Toggle& on);
    std::vector<Toggle*> toggles;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // The checkmark, enabled while on.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    ~Toggle() override;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* Group() const { return group; }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn = false;
    ToggleGroup* group = nullptr;
};

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// Pressing or dragging inside the slider's rect (or the handle area's, when the handle has a
// parent rect) sets the value at the pointer. fillRect and handleRect follow the value through
// their anchors.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    void DragTo(Vector2 screenPoint);
    void UpdateVisuals();

    float value = 0.0f;
};

} // namespace Trovask::Engine
