#pragma once
// Registers the UI's components with their authored fields under "Trovask.Engine.<Type>": Canvas,
// CanvasScaler, RectTransform, CanvasGroup, Image, Text, TextRenderer (world text), Button, Toggle,
// ToggleGroup, Slider, ScrollRect, Mask, RectMask2D, HorizontalLayoutGroup, VerticalLayoutGroup,
// LayoutElement, and their enums.
//
// Authored forms beyond the plain field kinds:
//   Selectable.colors       {"normalColor":..,"highlightedColor":..,"pressedColor":..,
//                            "disabledColor":..,"colorMultiplier":..} (missing members keep defaults)
//   LayoutGroup.padding     {"left":..,"right":..,"top":..,"bottom":..}
//   LayoutGroup.childAlignment, Text.alignment, TextRenderer.alignment
//                           a TextAnchor name ("MiddleCenter") or number
//   Toggle.isOn, Toggle.group, Slider.value      set through the widget, as code would
// Calling it again is harmless.
namespace Trovask::Engine {

void RegisterUiTypes();

} // namespace Trovask::Engine
