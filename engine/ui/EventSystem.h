#pragma once
// Pointer events on objects.
//
// Pointers: a touch is pointer `fingerId` (0, 1, ...); the mouse's left button is pointer -1
// (MousePointerId). While touches drive the simulated mouse (Input::SimulateMouseWithTouches),
// the mouse is not a pointer of its own, so a tap gives one set of events, from the touch. The
// mouse pointer appears once the mouse moves or presses without a touch, and then stays: it
// hovers (enter / exit) and is valid through its press, hold and release.
//
// Each frame (see engine/loop/Loop.h):
// - Early: new pointers are recorded and every pointer's position and delta are read.
// - Pointer: one RaycastAll per pointer; its front hit drives, in this order: exit / enter,
//   down (on press), initialize-potential-drag, begin-drag / drag (on movement), end-drag, up and
//   click (on release), and for a touch the final exit.
// - Late, the very last work: pointers released this frame are removed, so a released pointer is
//   still valid (GetPointer, IsPointerOverUI) for the rest of its release frame.
//
// Events go to the nearest object up the parent chain of the hit object that has an enabled
// component implementing the handler, and to every such component on that object. A press goes
// to the nearest down handler, or else the nearest click handler; a click is sent when the
// pointer is released over the same click handler it pressed, unless a drag began (a drag
// begins when the pointer has moved DragThreshold() pixels from where it pressed; a handler can
// clear useDragThreshold in OnInitializePotentialDrag to begin at the first movement).
// Objects destroyed or disabled mid-gesture receive nothing more; their references read null.
//
// Raycast order, front to back: UI first — overlay canvases, then camera canvases, each group
// by sortingOrder (higher first) and then hierarchy order (later first), and inside a canvas
// later in the hierarchy first; raycastTarget graphics whose rect holds the point, skipping
// subtrees a CanvasGroup keeps from raycasts and points outside an enclosing Mask / RectMask2D —
// then 2-D colliders met by the main camera's ScreenPointToRay on their own plane (z = their
// object's world z), by distance and creation id.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Trovask::Engine {

enum class RaycastSource : uint8_t { None, UI, Physics2D };

struct RaycastResult {
    Ref<SceneObject> object;
    // The Graphic or Collider2D hit.
    Ref<Component> component;
    RaycastSource source = RaycastSource::None;
    Vector2 screenPosition;
    Vector3 worldPosition;
    // Along the camera ray for colliders; 0 for UI.
    float distance = 0;
    int sortingOrder = 0;
    // Position in the result list, 0 in front.
    int index = 0;

    bool IsValid() const { return source != RaycastSource::None && object.IsAlive(); }
};

enum class PointerButton : uint8_t { Left, Right, Middle };

class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    Ref<SceneObject> pointerEnter;
    // The object that received the press (down or click handler) and the one actually hit.
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    // 1 for a single press; 2 for a double tap or click, and so on.
    int clickCount = 0;
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.SqrLength() > 0; }
    bool IsTouch() const { return pointerId >= 0; }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class EventSystem {
public:
    static constexpr int MousePointerId = -1;
    static constexpr float DefaultDragThreshold = 10.0f;
    // Two mouse presses on the same object this close together count as a double click.
    static constexpr double DoubleClickInterval = 0.3;

    // Registers the frame hooks; idempotent. Enabling a Canvas installs it; a scene with only
    // 2-D colliders calls it once at boot.
    static void Install();

    // Every UI element and 2-D collider under the screen point, front to back (cleared first).
    static int RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Whether the pointer's raycast this frame hit UI; false for an unknown pointer.
    static bool IsPointerOverUI(int pointerId = MousePointerId);
    // The pointer's data while it is tracked (a touch from its press until its release frame
    // ends); nullptr otherwise. Valid until the pointer list changes: do not keep it.
    static PointerEventData* GetPointer(int pointerId);
    static int PointerCount();

    // In screen pixels; authored per game. Negative values throw std::invalid_argument.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);
};

// The handler lookup the dispatch uses, for widgets that pass events on.
namespace ExecuteEvents {
// The nearest object from `object` up its parent chain with an enabled component of type H.
template <typename H>
SceneObject* GetEventHandler(SceneObject* object)
{
    for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (o->IsDestroying()) {
            continue;
        }
        for (const auto& c : o->Components()) {
            if (dynamic_cast<H*>(c.get()) != nullptr && c->IsActiveAndEnabled() && !c->IsDestroying()) {
                return o;
            }
        }
    }
    return nullptr;
}
} // namespace ExecuteEvents

} // namespace Trovask::Engine
