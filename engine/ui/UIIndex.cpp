/*
 * Keeps one slot per scene object, indexed by the object's handle, with its current rect, graphic
 * and group and a count of its masks. UIBehaviour::OnEnabled fills an empty place; OnDisabled
 * hands it to another enabled component of the same role, or clears it. Readers go through
 * FindUISlot, which never creates a slot. Components with the role Other or Canvas leave the table
 * untouched and only get their OnUIEnabled or OnUIDisabled call.
 */
#include "engine/ui/UIIndex.h"

#include "engine/core/Statics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Trovask::Engine {
namespace {

std::vector<UISlot>& Slots()
{
    // Allocated once and never freed; a statics reset empties the vector, so no pointer to a slot
    // may be kept across one.
    static auto* slots = [] {
        auto* made = new std::vector<UISlot>();
        Statics::RegisterReset([made] { made->clear(); });
        return made;
    }();
    return *slots;
}

// Slots are indexed by the object's handle; a stale generation means a new object took the index.
UISlot& SlotFor(const SceneObject& object)
{
    auto& slots = Slots();
    const HandleId id = object.Handle();
    // Growing may move every slot, so a UISlot reference must not be held while another object's
    // slot is requested. With 5 slots, index 7 resizes the table to 8.
    if (id.index >= slots.size()) {
        slots.resize(static_cast<size_t>(id.index) + 1);
    }
    UISlot& slot = slots[id.index];
    if (slot.generation != id.generation) {
        slot = UISlot();
        slot.generation = id.generation;
    }
    return slot;
}

// Another enabled component of the role on the object, after `leaving` went.
UIBehaviour* Another(const SceneObject& object, UIRole role, const UIBehaviour* leaving)
{
    for (const auto& c : object.Components()) {
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (ui != nullptr && ui != leaving && ui->Role() == role && ui->IsActiveAndEnabled() && !ui->IsDestroying()) {
            return ui;
        }
    }
    return nullptr;
}

} // namespace

const UISlot* FindUISlot(const SceneObject& object)
{
    const auto& slots = Slots();
    const HandleId id = object.Handle();
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) {
        return nullptr;
    }
    return &slots[id.index];
}

void UIBehaviour::OnEnabled()
{
    if (role != UIRole::Other && role != UIRole::Canvas) {
        UISlot& slot = SlotFor(Object());
        switch (role) {
        case UIRole::RectTransform:
            if (slot.rect == nullptr) {
                slot.rect = static_cast<RectTransform*>(this);
            }
            break;
        case UIRole::Graphic:
            if (slot.graphic == nullptr) {
                slot.graphic = static_cast<Graphic*>(this);
            }
            break;
        case UIRole::CanvasGroup:
            if (slot.group == nullptr) {
                slot.group = static_cast<CanvasGroup*>(this);
            }
            break;
        case UIRole::Mask: ++slot.masks; break;
        default: break;
        }
    }
    OnUIEnabled();
}

void UIBehaviour::OnDisabled()
{
    // Runs before the slot is changed, so the hook still finds this component in the index.
    OnUIDisabled();
    if (role == UIRole::Other || role == UIRole::Canvas) {
        return;
    }
    UISlot& slot = SlotFor(Object());
    switch (role) {
    case UIRole::RectTransform:
        if (slot.rect == this) {
            slot.rect = static_cast<RectTransform*>(Another(Object(), role, this));
        }
        break;
    case UIRole::Graphic:
        if (slot.graphic == this) {
            slot.graphic = static_cast<Graphic*>(Another(Object(), role, this));
        }
        break;
    case UIRole::CanvasGroup:
        if (slot.group == this) {
            slot.group = static_cast<CanvasGroup*>(Another(Object(), role, this));
        }
        break;
    // The floor matters after a statics reset: the slot is rebuilt with zero masks, and disabling
    // a mask that was enabled earlier must not make it -1.
    case UIRole::Mask: slot.masks = slot.masks > 0 ? slot.masks - 1 : 0; break;
    default: break;
    }
}

} // namespace Trovask::Engine
