/*
 * Lets one pointer at a time pick up an object, move it and drop it. OnPointerDown records the
 * pointer and where it took the piece, Update follows that pointer each frame, and every way of
 * letting go ends in Drop.
 */
#include "game/devices/Dragable.h"

#include "game/ui/ScreenUtility.h"

namespace Trovask::Vorn {

using namespace Engine;

void Dragable::OnCreated()
{
    // An authored input wins; the search through the parents is just the fallback.
    if (input.IsNull()) {
        input = Object().GetComponentInParent<PointerInputHandler>();
    }
}

Vector3 Dragable::ProjectOnTargetPlane(Vector2 screen)
{
    return UI::ScreenToWorldUtility::ScreenToWorld(ToVector3(screen), Target()->GetTransform().Position(), Camera::Main(), true);
}

void Dragable::OnPointerDown(PointerEventData& data)
{
    const int id = PointerInputHandler::ConvertEventDataPointerID(data.pointerId);
    PointerInputHandler* handler = input.Get();
    // A piece already held ignores further pointers, so a second finger cannot take it over.
    if (!IsActiveAndEnabled() || draged || handler == nullptr || !handler->PointerValid(id)) {
        return;
    }
    pointerOffset = Target()->GetTransform().InverseTransformPoint(ProjectOnTargetPlane(data.position));
    pointerID = id;
    draged = true;
    Picked.Raise();
}

void Dragable::Update()
{
    if (!draged) {
        return;
    }
    PointerInputHandler* handler = input.Get();
    // Covers a pointer that disappears without an up event, which would otherwise leave the piece
    // held.
    if (handler == nullptr || !handler->PointerValid(pointerID)) {
        Drop();
        return;
    }
    const Vector3 screen = handler->GetPointerPosition(pointerID);
    // The offset is in the piece's local units and is taken off the world point as it is.
    Target()->GetTransform().SetPosition(ProjectOnTargetPlane({screen.x, screen.y}) - pointerOffset);
}

void Dragable::OnPointerUp(PointerEventData& data)
{
    if (IsActiveAndEnabled() && draged && PointerInputHandler::ConvertEventDataPointerID(data.pointerId) == pointerID) {
        Drop();
    }
}

void Dragable::DropPointer()
{
    if (draged) {
        Drop();
    }
}

void Dragable::Drop()
{
    // The state is cleared before the event, so listeners already see the piece as free.
    pointerID = -1;
    draged = false;
    Droped.Raise();
}

Sequence DragableAnimation::BuildDropAnimation(const Vector3& target)
{
    Sequence sequence = Tweens::NewSequence();
    // Appended in this order, the move comes first and the scaling follows it.
    sequence.Append(GetMoveAnim(target));
    sequence.Append(GetDefaultScaleAnim());
    return sequence;
}

} // namespace Trovask::Vorn
