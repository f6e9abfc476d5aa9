#pragma once
// The inventory panel and its displays: a paged list of ordinary items (pages of three slots) and
// a row of fixed slots for special items. Selecting a slot makes its item the workbench's active
// item (a tool's tap raises ToolTapped instead). Both displays refresh when the inventory changes
// and when an item is replaced.
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundEffect.h"
#include "game/items/ItemUIData.h"
#include "game/items/Workbench.h"
#include "game/ui/Panel.h"

#include <vector>

namespace Trovask::Vorn {

class ItemSlot : public Engine::Component,
                 public Engine::IPointerClickHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    static constexpr float MaxVerticalDragForClick = 50.0f;

    Engine::Event<const ItemUIDataPtr&> DisplayChanged;
    Engine::Event<ItemSlot&> Clicked;
    Engine::Event<ItemSlot&> ClickedNonInteractable;

    Engine::Ref<Engine::Image> Image;
    Engine::Color DisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    float CrossFadeDuration = 0.2f;
    bool interactable = true;
    Engine::Vector2 dragDistance;

    const ItemUIDataPtr& UIData() const { return uiData; }
    int ItemIndex() const { return itemIndex; }
    bool IsEmpty() const { return itemIndex == -1; }

    void Show(const ItemUIDataPtr& data, int index, bool isInteractable);
    void Clear();
    void SetInteractable(bool value);
    void FadeToInteractable(bool value);

    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override;

private:
    // A click, or a drag that ends on the slot: selects it (or reports it non-interactable).
    void Select();
    bool DragEndsOnThisSlot(const Engine::PointerEventData& data) const;
    Engine::Color TargetColor(bool value) const;
    ItemUIDataPtr uiData;
    int itemIndex = -1;
    Engine::Tween interactableTween;
};

class InventoryDisplay : public Engine::Component, public UI::IOpenStarted {
public:
    // Authoring default: the single workbench.
    // A tapped tool slot: tools are used on the workbench's item, so they never go on it.
    Engine::Event<const ItemUIDataPtr&> ToolTapped;

    Engine::Ref<Workbench> workbench;
    std::vector<Engine::Ref<ItemSlot>> itemSlots;
    Audio::Sound::SoundEffectPtr slotClickedSound;

    void OnPanelOpenStarted(UI::Panel& panel, bool playAnimation) override;
    virtual void RefreshSlots() = 0;
    // Every slot non-interactable, highlights hidden (tutorials).
    void LockAllSlots();
    void RestoreDefaultInteractableState();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    Workbench* GetWorkbench() const;
    void FillSlot(ItemSlot& slot, int inventoryIndex, const ItemUIDataPtr& data);

private:
    void OnRoomEntered();
    void OnActiveItemChanged(const ItemUIDataPtr& data);
    void OnSlotClicked(ItemSlot& slot);

    Engine::Subscription roomEntered{}, activeChanged{}, itemsChanged{}, itemReplaced{};
    std::vector<Engine::Subscription> slotClicks;
    Inventory* subscribedInventory = nullptr;
};

class InventoryListDisplay : public InventoryDisplay {
public:
    static constexpr int SlotsPerPage = 3;

    Engine::Event<> Refreshed;
    ItemType itemType = ItemType::Regular;

    int FilledSlotCount() const { return filledSlotCount; }
    bool MultiplePagesUsed() const { return filledSlotCount > SlotsPerPage; }
    int ActiveSlotIndex() const;
    int ActiveItemPageIndex() const { return ActiveSlotIndex() / SlotsPerPage; }
    bool HasHighlightedItems(int pageIndex) const;
    void RefreshSlots() override;

private:
    int filledSlotCount = 0;
};

class FixedInventoryDisplay : public InventoryDisplay {
public:
    ItemType itemType = ItemType::Special;
    void RefreshSlots() override;
};

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

// "InventoryPanel". Opening enables its cull group; it closes at once when a scene transition
// covers the screen, and tells the menu bar to step aside while it is open.
class InventoryPanel : public Panel {
public:
    std::vector<Engine::Ref<Engine::Component>> cullGroup;
    Engine::Ref<Engine::CanvasGroup> openCloseArrowGroup;
    bool allowBackButton = true;

    bool AllowBackButton() const override { return allowBackButton; }

    void PreventPlayerClose();
    void AllowPlayerClose();
    void AllowPlayerCloseWithArrow();
    // Every item slot but the tools' non-interactable (tutorials keep the bag on one item).
    void LockAllButActiveItem();
    void UnlockItems();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnCloseTransitionFinished() override;

private:
    void SetCullGroup(bool enabled);
    template <typename Fn>
    void ForEachDisplay(Fn&& fn);
    Engine::Subscription midpoint{}, openStarted{}, closeFinished{};
};

} // namespace Trovask::Vorn::UI
