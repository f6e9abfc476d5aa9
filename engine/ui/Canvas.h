#pragma once
// Canvases and rect layout.
//
// Units: a canvas measures its children in canvas units; one canvas unit is ScaleFactor() screen
// pixels. World rects (WorldRect, GetWorldCorners) are in screen pixels, (0, 0) bottom-left.
//
// Rect layout: a RectTransform's anchors pick a region of its parent's rect (0..1 on each axis);
// its size is that region's size plus sizeDelta; its pivot (0..1 inside its own rect) sits at the
// anchor reference point lerp(anchorMin, anchorMax, pivot) plus anchoredPosition. The object's
// Transform.localScale (x, y) scales the rect about its pivot and scales its children; Transform
// position and rotation are not used by UI.
//
// A root canvas (no canvas above it) covers the screen (overlay) or its camera's pixel rect
// (camera mode); its own anchors and size are ignored. A canvas below another is an ordinary
// rect of the outer one and sorts with it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Trovask::Engine {

class Camera;
class Canvas;

// What a UI component is to the raycast walk, found with one cast per component.
enum class UIRole : uint8_t { Other, RectTransform, Graphic, CanvasGroup, Mask, Canvas };

// The base of UI components. Enabled ones are indexed per object, so the raycast walk finds an
// object's rect, graphic, group and masks without searching its components; subclasses hook
// OnUIEnabled / OnUIDisabled, since OnEnabled / OnDisabled keep that index.
class UIBehaviour : public Component {
public:
    explicit UIBehaviour(UIRole role = UIRole::Other) : role(role) {}
    UIRole Role() const { return role; }

protected:
    virtual void OnUIEnabled() {}
    virtual void OnUIDisabled() {}
    void OnEnabled() final;
    void OnDisabled() final;

private:
    UIRole role = UIRole::Other;
};

// A rect's placement in screen pixels: the pivot's screen position, the scale from the rect's
// units to pixels, and the rect around the pivot in its own units.
struct RectFrame {
    Vector2 pivot;
    Vector2 scale{1, 1};
    Rect local;

    Rect WorldRect() const;
    // The frame of a child placed by its RectTransform inside this one.
    RectFrame Child(const class RectTransform& child) const;
};

class RectTransform : public UIBehaviour {
public:
    RectTransform() : UIBehaviour(UIRole::RectTransform) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Stretches to the parent's full rect, with zero offsets.
    void Stretch();

    // The rect around the pivot, in canvas units.
    Rect LocalRect() const;
    Vector2 Size() const { return LocalRect().Size(); }
    RectFrame Frame() const;
    Rect WorldRect() const { return Frame().WorldRect(); }
    // Screen-pixel corners: bottom-left, top-left, top-right, bottom-right (z = 0).
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Edges count as inside; a point exactly on the right or top edge is inside too.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // A screen point in this rect's own units, relative to its pivot.
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;

    // The root canvas this rect belongs to, or nullptr.
    Canvas* RootCanvas() const;
};

enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public UIBehaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws on top and receives the pointer first.
    int sortingOrder = 0;
    // Canvas units to pixels, when no CanvasScaler is on the object.
    float scaleFactor = 1.0f;
    // Camera mode: the camera whose pixel rect the canvas covers (the whole screen when gone),
    // and how far in front of it the renderer places the canvas.
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;

    // The scaler's factor when a CanvasScaler is enabled on the object, else scaleFactor.
    float ScaleFactor() const;
    // The screen pixels the canvas covers.
    Rect PixelRect() const;
    bool IsRootCanvas() const;
    // The root canvas's frame (a nested canvas answers with its rect's frame).
    RectFrame Frame() const;

    // Enabled canvases in enable order, nested ones included.
    static const std::vector<Canvas*>& AllCanvases();
    // The active objects whose Canvas component is switched off: nothing on or below them is
    // drawn or hit. Fills `objects` (cleared first) without allocating once it has capacity.
    static void CollectSwitchedOff(std::vector<const SceneObject*>& objects);

protected:
    void OnUIEnabled() override;
    void OnUIDisabled() override;
};

enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public UIBehaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize.
    float scaleFactor = 1.0f;
    // ScaleWithScreenSize: the layout is authored for referenceResolution; 0 matches the width,
    // 1 the height, between them a blend in log space.
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    float ComputeScaleFactor(Vector2 screenSize) const;
};

// Fades and gates a subtree: alpha multiplies down the tree; interactable and blocksRaycasts
// combine (and) down the tree, unless a group ignores its parents' groups.
class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(UIRole::CanvasGroup) {}

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

// Clips its children: to pointer raycasts, points outside the mask's rect miss every child.
// showMaskGraphic tells the renderer whether the mask's own graphic is drawn.
class Mask : public UIBehaviour {
public:
    Mask() : UIBehaviour(UIRole::Mask) {}
    bool showMaskGraphic = true;
};

// A rectangular clip needing no graphic; to raycasts it acts as Mask does. The renderer clips
// its children to its rect inset by `padding` (left, bottom, right, top, in the rect's own units,
// so scaled with it); raycasts use the whole rect.
class RectMask2D : public UIBehaviour {
public:
    RectMask2D() : UIBehaviour(UIRole::Mask) {}
    Vector4 padding;

    // The clip in world (screen) units for the mask's frame; never negative in size.
    Rect ClipRect(const RectFrame& frame) const;
};

} // namespace Trovask::Engine
