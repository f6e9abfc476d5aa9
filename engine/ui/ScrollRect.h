#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the scroll rect's own rect when
// unset). Normalised positions: 0 shows the content's left / bottom edge, 1 its right / top.
// After a drag the content glides on (inertia) and, beyond its bounds, springs back (Elastic)
// or is held at them (Clamped), in LateUpdate on unscaled time.
#include "engine/event/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Trovask::Engine {

enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes to bring overscrolled content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Share of velocity left after one second.
    float decelerationRate = 0.135f;
    Event<Vector2> onValueChanged;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    // Canvas units per second of the content.
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Screen-pixel rects of the view and the content, and pixels per content unit.
    bool Bounds(Rect& view, Rect& body, Vector2& scale) const;
    // How far (canvas units) the content must move to sit inside its bounds after moving by delta.
    Vector2 Offset(Vector2 delta) const;
    void MoveContentTo(Vector2 anchored);

    Vector2 velocity;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 previousPosition;
    Vector2 lastReported{-1, -1};
    bool dragging = false;
};

} // namespace Trovask::Engine
