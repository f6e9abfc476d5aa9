#pragma once
// An inventory slot inside the scrolling list: its drags are passed on to the list's snapping
// scroll view, so that dragging on an icon scrolls the list. The scroll view is looked up once
// for all slots and forgotten when a slot goes away.
#include "engine/core/Ref.h"
#include "game/items/InventoryDisplay.h"
#include "game/ui/Widgets.h"

namespace Trovask::Vorn {

class DraggableItemSlot : public ItemSlot {
public:
    bool forwardDragToParentScrollRect = true;

    bool ValidSetup() const { return validSetup; }
    static UI::SnappingScrollRect* SharedScrollRect() { return sharedScrollRect.Get(); }

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    UI::SnappingScrollRect* ForwardTarget() const;

    static inline Engine::Ref<UI::SnappingScrollRect> sharedScrollRect;
    bool validSetup = false;
};

} // namespace Trovask::Vorn
