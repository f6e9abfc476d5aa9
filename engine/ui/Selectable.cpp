/*
 * Turns pointer events into widget state and shows that state through tints, graphics and anchors.
 * Selectable counts presses and hovers, and ApplyTint derives the colour from those counts and
 * IsInteractable each time it runs. Toggle changes pass through Set, which asks the group whether
 * switching off is allowed and has it turn the others off. Slider input ends in Slider::Set, which
 * limits the value, updates the anchors and then raises the event. A toggle and its group hold raw
 * pointers to each other, which both destructors clear.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Object()); }

// Disabled wins over Pressed, and Pressed over Highlighted, so a control switched off while held
// shows as disabled.
SelectionState Selectable::CurrentState() const
{
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pressCount > 0) {
        return SelectionState::Pressed;
    }
    return hoverCount > 0 ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::ApplyTint()
{
    Graphic* target = targetGraphic.Get();
    if (target == nullptr) {
        target = Object().GetComponent<Graphic>();
    }
    if (target == nullptr) {
        return;
    }
    if (transition != Transition::ColorTint) {
        target->tint = Color::White();
        return;
    }
    Color c = colors.normalColor;
    switch (CurrentState()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    target->tint = c * colors.colorMultiplier;
}

void Selectable::OnUIEnabled() { ApplyTint(); }

void Selectable::OnUIDisabled()
{
    // A disabled widget may miss the matching up or exit event. If one does arrive later, the
    // lower bounds in OnPointerUp and OnPointerExit keep the counts from going below 0.
    hoverCount = 0;
    pressCount = 0;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    if (data.button == PointerButton::Left) {
        // A count, not a flag: with two pointers down, the first release leaves 1 and the state
        // stays Pressed.
        ++pressCount;
        ApplyTint();
    }
}

void Selectable::OnPointerUp(PointerEventData& data)
{
    if (data.button == PointerButton::Left && pressCount > 0) {
        --pressCount;
        ApplyTint();
    }
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    ++hoverCount;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    hoverCount = std::max(0, hoverCount - 1);
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) {
        onClick.Raise();
    }
}

// ---- Toggle and ToggleGroup ----

ToggleGroup::~ToggleGroup()
{
    // Left set, these pointers would make ~Toggle call Unregister on a destroyed group.
    for (Toggle* t : toggles) {
        t->group = nullptr;
    }
}

void ToggleGroup::Register(Toggle& toggle)
{
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) {
        toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles, &toggle); }

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const
{
    out.clear();
    for (Toggle* t : toggles) {
        if (t->IsOn()) {
            out.push_back(t);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    const bool keep = allowSwitchOff;
    // Set refuses to turn a grouped toggle off while allowSwitchOff is false, so the rule is
    // lifted for the loop and then put back.
    allowSwitchOff = true;
    // Indexed because a handler run by Set may register another toggle, and the vector's growth
    // would invalidate iterators.
    for (size_t i = 0; i < toggles.size(); ++i) {
        toggles[i]->Set(false, notify);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::TurnOthersOff(Toggle& on)
{
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i] != &on && toggles[i]->IsOn()) {
            // Written directly, as Set(false) would refuse when allowSwitchOff is false.
            toggles[i]->isOn = false;
            toggles[i]->ShowGraphic();
            toggles[i]->onValueChanged.Raise(false);
        }
    }
}

Toggle::~Toggle()
{
    if (group != nullptr) {
        group->Unregister(*this);
    }
}

// Leaves the old group before joining the new one. A toggle that is on when it joins wins over one
// already on there.
void Toggle::SetGroup(ToggleGroup* value)
{
    if (group != nullptr) {
        group->Unregister(*this);
    }
    group = value;
    if (group != nullptr) {
        group->Register(*this);
        if (isOn) {
            group->TurnOthersOff(*this);
        }
    }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

// With A on and B being turned on, B already reads as on when A raises false, and B raises true
// last. Setting the value it already has raises nothing.
void Toggle::Set(bool value, bool notify)
{
    if (value == isOn) {
        return;
    }
    if (!value && group != nullptr && !group->allowSwitchOff) {
        return; // the group keeps its one toggle on
    }
    isOn = value;
    ShowGraphic();
    if (value && group != nullptr) {
        group->TurnOthersOff(*this);
    }
    if (notify) {
        onValueChanged.Raise(isOn);
    }
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = graphic.Get()) {
        g->SetEnabled(isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn);
    }
}

// ---- Slider ----

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// The limits may come in either order, but std::clamp needs them sorted. A NaN or infinite input
// becomes the lower limit. The visuals are updated even when the value stays the same, since
// limits or direction may have changed.
void Slider::Set(float v, bool notify)
{
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float next = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
    if (wholeNumbers) {
        next = std::round(next);
    }
    const bool changed = next != value;
    value = next;
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Raise(value);
    }
}

float Slider::NormalizedValue() const
{
    // Equal limits leave no range to divide by, so the position counts as 0.
    if (minValue == maxValue) {
        return 0;
    }
    return Math::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Math::LerpUnclamped(minValue, maxValue, Math::Clamp01(normalized))); }

void Slider::OnPointerDown(PointerEventData& data)
{
    // The base call comes first to count the press and tint; the value then jumps to the pointer
    // without waiting for a drag.
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) {
        DragTo(data.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data)
{
    if (data.button == PointerButton::Left && IsInteractable()) {
        DragTo(data.position);
    }
}

void Slider::DragTo(Vector2 screenPoint)
{
    const RectTransform* area = Object().GetComponent<RectTransform>();
    // The handle's anchors are fractions of its parent's rect, so measuring the pointer in that
    // same rect lets the handle land under it.
    if (RectTransform* handle = handleRect.Get(); handle != nullptr && handle->Object().Parent() != nullptr) {
        if (auto* parentRect = handle->Object().Parent()->GetComponent<RectTransform>()) {
            area = parentRect;
        }
    }
    if (area == nullptr) {
        return;
    }
    const Rect r = area->WorldRect();
    const Vector2 t = r.PointToNormalized(screenPoint);
    float normalized = 0;
    // UpdateVisuals mirrors this: RightToLeft at t.x = 0.2 gives 0.8, and the handle's anchor
    // becomes 1 - 0.8 = 0.2. A pointer beyond the ends is clamped in SetNormalizedValue.
    switch (direction) {
    case SliderDirection::LeftToRight: normalized = t.x; break;
    case SliderDirection::RightToLeft: normalized = 1 - t.x; break;
    case SliderDirection::BottomToTop: normalized = t.y; break;
    case SliderDirection::TopToBottom: normalized = 1 - t.y; break;
    }
    SetNormalizedValue(normalized);
}

void Slider::UpdateVisuals()
{
    const float n = NormalizedValue();
    const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    auto set = [](Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed. Anchors on the other axis are
    // left alone.
    if (RectTransform* fill = fillRect.Get()) {
        set(fill->anchorMin, axis, reversed ? 1 - n : 0);
        set(fill->anchorMax, axis, reversed ? 1 : n);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1 - n : n;
        set(handle->anchorMin, axis, at);
        set(handle->anchorMax, axis, at);
    }
}

} // namespace Trovask::Engine
