/*
 * Scrolls by writing the content's anchoredPosition, measuring the rects afresh through Bounds in
 * screen pixels and dividing by scale to get content units. OnBeginDrag records where a drag
 * starts, and each OnDrag places the content from that start, corrected at the edges by Offset.
 * Outside a drag, LateUpdate springs, glides or holds the content; during one, it measures the
 * velocity the later glide starts from. It also raises onValueChanged whenever the normalised
 * position differs from the last one reported, whatever moved the content.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/loop/Time.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace Trovask::Engine {
namespace {

float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
const float& Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// Turns an overshoot into a smaller one of the same sign that grows ever more slowly and stays
// below viewSize. For 100 past the edge of a 200 view, 100 * 0.55 / 200 + 1 = 1.275, and (1 - 1 /
// 1.275) * 200 is about 43.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0) {
        return 0;
    }
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Math::Sign(overStretching);
}

float SafeDivide(float a, float b) { return b != 0 ? a / b : 0.0f; }

} // namespace

RectTransform* ScrollRect::View() const
{
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return Object().GetComponent<RectTransform>();
}

// Returns false when a rect is missing or either scale is 0, so callers must see true before they
// divide by scale.
bool ScrollRect::Bounds(Rect& view, Rect& body, Vector2& scale) const
{
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (c == nullptr || v == nullptr) {
        return false;
    }
    view = v->WorldRect();
    const RectFrame frame = c->Frame();
    body = frame.WorldRect();
    // anchoredPosition is in the parent's units: the content's scale without its own.
    const Vector3 own = c->Object().GetTransform().localScale;
    scale = {SafeDivide(frame.scale.x, own.x), SafeDivide(frame.scale.y, own.y)};
    // Content smaller than the view counts as the view's size, grown about its pivot.
    for (int a = 0; a < 2; ++a) {
        const float grow = (a == 0 ? view.width - body.width : view.height - body.height);
        // A body 200 wide in a view 300 wide, with pivot 0.5, moves 50 left and becomes 300 wide.
        if (grow > 0) {
            const float p = Axis(c->pivot, a);
            if (a == 0) {
                body.x -= grow * p;
                body.width += grow;
            } else {
                body.y -= grow * p;
                body.height += grow;
            }
        }
    }
    return scale.x != 0 && scale.y != 0;
}

Vector2 ScrollRect::NormalizedPosition() const
{
    Rect view;
    Rect body;
    Vector2 scale;
    if (!Bounds(view, body, scale)) {
        return {};
    }
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        const float viewMin = a == 0 ? view.XMin() : view.YMin();
        const float bodyMin = a == 0 ? body.XMin() : body.YMin();
        const float range = a == 0 ? body.width - view.width : body.height - view.height;
        // With a view 300 wide and a body 500 wide starting 50 left of it, this gives 50 / 200 =
        // 0.25. With next to no range the division is avoided, and the answer is 0 or 1 by the
        // side the body lies on.
        Axis(n, a) = range <= 0.001f ? (viewMin > bodyMin ? 1.0f : 0.0f) : (viewMin - bodyMin) / range;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    Rect view;
    Rect body;
    Vector2 scale;
    if (!Bounds(view, body, scale)) {
        return;
    }
    Vector2 anchored = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        const float viewMin = a == 0 ? view.XMin() : view.YMin();
        const float bodyMin = a == 0 ? body.XMin() : body.YMin();
        const float range = a == 0 ? body.width - view.width : body.height - view.height;
        // Inverts NormalizedPosition: 0.25 of a 200 range wants the body's low edge 50 before the
        // view's. An axis with no range stays put. The value is not clamped, so one outside 0..1
        // puts the content past an edge.
        if (range > 0) {
            const float target = viewMin - Axis(value, a) * range;
            Axis(anchored, a) += (target - bodyMin) / Axis(scale, a);
        }
    }
    MoveContentTo(anchored);
    // A glide left running would carry the content away from the position just set.
    velocity = {};
}

Vector2 ScrollRect::Offset(Vector2 delta) const
{
    Vector2 offset;
    Rect view;
    Rect body;
    Vector2 scale;
    if (movementType == MovementType::Unrestricted || !Bounds(view, body, scale)) {
        return offset;
    }
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
            continue;
        }
        const float shift = Axis(delta, a) * Axis(scale, a);
        const float bodyMin = (a == 0 ? body.XMin() : body.YMin()) + shift;
        const float bodyMax = (a == 0 ? body.XMax() : body.YMax()) + shift;
        const float viewMin = a == 0 ? view.XMin() : view.YMin();
        const float viewMax = a == 0 ? view.XMax() : view.YMax();
        float pixels = 0;
        if (bodyMin > viewMin) {
            pixels = viewMin - bodyMin;
        } else if (bodyMax < viewMax) {
            pixels = viewMax - bodyMax;
        }
        Axis(offset, a) = pixels / Axis(scale, a);
    }
    return offset;
}

void ScrollRect::MoveContentTo(Vector2 anchored)
{
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    // A disabled axis keeps the content's present coordinate, whatever the caller worked out for
    // it.
    if (!horizontal) {
        anchored.x = c->anchoredPosition.x;
    }
    if (!vertical) {
        anchored.y = c->anchoredPosition.y;
    }
    c->anchoredPosition = anchored;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data)
{
    if (data.button == PointerButton::Left) {
        velocity = {};
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    RectTransform* c = content.Get();
    if (data.button != PointerButton::Left || c == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // From the press, so the content stays under the finger through the drag threshold.
    pointerStart = data.pressPosition;
    contentStart = c->anchoredPosition;
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    RectTransform* c = content.Get();
    Rect view;
    Rect body;
    Vector2 scale;
    if (!dragging || data.button != PointerButton::Left || c == nullptr || !Bounds(view, body, scale)) {
        return;
    }
    const Vector2 moved = data.position - pointerStart;
    Vector2 position = contentStart + Vector2(moved.x / scale.x, moved.y / scale.y);
    // Bounds measures the content where it is now, so the wanted position is passed as a move from
    // there; adding the result brings the content back to its edge.
    const Vector2 offset = Offset(position - c->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize(view.width / scale.x, view.height / scale.y);
        for (int a = 0; a < 2; ++a) {
            if (Axis(offset, a) != 0) {
                // offset points back inside, so subtracting its softened form lets the content out
                // again, but less far: an offset of -100 in a 200 view leaves an overshoot of
                // about 43.
                Axis(position, a) -= RubberDelta(Axis(offset, a), Axis(viewSize, a));
            }
        }
    }
    MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    if (data.button == PointerButton::Left) {
        dragging = false;
    }
}

void ScrollRect::LateUpdate()
{
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = Offset({});
    if (!dragging && dt > 0 && (offset != Vector2() || velocity != Vector2())) {
        Vector2 position = c->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            float& v = Axis(velocity, a);
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float speed = v;
                const float p = Axis(position, a);
                // speed goes in as the glide's velocity and comes back updated, so a glide runs on
                // into the spring without a jump.
                Axis(position, a) = Math::SmoothDamp(p, p + Axis(offset, a), speed, elasticity, Math::Infinity, dt);
                v = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // Raising to the power of dt makes the decay independent of frame rate: at 0.135,
                // 1000 units per second fall to 135 after one second, however many frames that
                // took.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) {
                    v = 0;
                }
                Axis(position, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += Offset(position - c->anchoredPosition);
        }
        MoveContentTo(position);
    }
    if (dragging && inertia && dt > 0) {
        const Vector2 fresh = (c->anchoredPosition - previousPosition) / dt;
        // The weight is about a sixth at 60 frames per second, so one uneven frame before the
        // release does not decide the glide.
        velocity = Vector2::Lerp(velocity, fresh, dt * 10);
    }
    // Kept up to date outside drags too, so the first dragged frame is compared with the frame
    // before it.
    previousPosition = c->anchoredPosition;
    const Vector2 n = NormalizedPosition();
    if (n != lastReported) {
        lastReported = n;
        onValueChanged.Raise(n);
    }
}

} // namespace Trovask::Engine
