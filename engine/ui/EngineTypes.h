#pragma once
// Registers the engine's own components with their authored fields under "Trovask.Engine.<Type>",
// so content can build cameras, renderers, canvases and their widgets, 2-D colliders and audio
// sources: Camera, MeshRenderer, SpriteRenderer, LineRenderer, ProceduralMesh, RendererMaterial, StaticGeometry,
// Canvas, CanvasScaler, RectTransform, CanvasGroup, Image, Text, TextRenderer (world text), Button,
// Toggle, ToggleGroup, Slider, ScrollRect, Mask, RectMask2D, HorizontalLayoutGroup,
// VerticalLayoutGroup, LayoutElement, BoxCollider2D, CircleCollider2D, PolygonCollider2D,
// AudioSource; their enums, and the tween eases ("Trovask.Engine.Ease", by name) for the game's authored fades.
//
// Authored forms beyond the plain field kinds:
//   Camera.viewport         [x, y, width, height]
//   Selectable.colors       {"normalColor":..,"highlightedColor":..,"pressedColor":..,
//                            "disabledColor":..,"colorMultiplier":..} (missing members keep defaults)
//   LayoutGroup.padding     {"left":..,"right":..,"top":..,"bottom":..}
//   LayoutGroup.childAlignment, Text.alignment, TextRenderer.alignment
//                           a TextAnchor name ("MiddleCenter") or number
//   LineRenderer.positions  [[x,y,z], ...]
//   Toggle.isOn, Toggle.group, Slider.value      set through the widget, as code would
// Calling it again is harmless.
namespace Trovask::Engine {

void RegisterEngineTypes();

} // namespace Trovask::Engine
