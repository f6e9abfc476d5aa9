/*
 * Lets a drag on a slot reach both the slot and its scroll view: each drag handler runs the
 * ItemSlot part first, then forwards the event if ForwardTarget gives a view.
 */
#include "game/items/DraggableItemSlot.h"

namespace Trovask::Vorn {

void DraggableItemSlot::Start()
{
    if (!sharedScrollRect) {
        sharedScrollRect = Object().GetComponentInParent<UI::SnappingScrollRect>();
    }
    validSetup = sharedScrollRect.IsAlive();
}

void DraggableItemSlot::OnDestroyed()
{
    sharedScrollRect.Reset();
    validSetup = false;
}

UI::SnappingScrollRect* DraggableItemSlot::ForwardTarget() const
{
    // The flag belongs to this slot but the reference is static, so another slot's OnDestroyed can
    // have reset it; nothing is forwarded then.
    return validSetup && forwardDragToParentScrollRect ? sharedScrollRect.Get() : nullptr;
}

void DraggableItemSlot::OnBeginDrag(Engine::PointerEventData& data)
{
    ItemSlot::OnBeginDrag(data);
    if (UI::SnappingScrollRect* scroll = ForwardTarget()) {
        scroll->OnBeginDrag(data);
    }
}

void DraggableItemSlot::OnDrag(Engine::PointerEventData& data)
{
    ItemSlot::OnDrag(data);
    if (UI::SnappingScrollRect* scroll = ForwardTarget()) {
        scroll->OnDrag(data);
    }
}

void DraggableItemSlot::OnEndDrag(Engine::PointerEventData& data)
{
    ItemSlot::OnEndDrag(data);
    if (UI::SnappingScrollRect* scroll = ForwardTarget()) {
        scroll->OnEndDrag(data);
    }
}

} // namespace Trovask::Vorn
