/*
 * Fills the inventory's slots from the workbench's items and turns taps into a new active item or
 * a ToolTapped event. While enabled, a display refills its slots when the inventory changes or a
 * room is entered; a change of active item only re-tints them. FillSlot passes an item to Show,
 * which cross-fades the icon, and the slot's Clicked event comes back to OnSlotClicked. The slot
 * of the active item is made non-interactable. The panel sits above the displays: it locks and
 * unlocks their slots and controls the ways the player can close it.
 */
#include "game/items/InventoryDisplay.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"
#include "game/audio/SfxManager.h"
#include "game/items/NotificationHighlight.h"
#include "game/loading/SceneLoader.h"
#include "game/items/Workbench.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/InputHelper.h"
#include "game/ui/MenuBar.h"
#include "game/ui/TapDetector.h"

#include <cmath>

namespace Trovask::Vorn {

// --- Slot ----------------------------------------------------------------------------------------

void ItemSlot::OnCreated()
{
    if (!Image) {
        Image = Object().GetComponentInChildren<Engine::Image>(true);
    }
}

Engine::Color ItemSlot::TargetColor(bool value) const { return value ? Engine::Color::White() : DisabledColor; }

// The item data change at once and only the picture lags behind, so a tap during the fade already
// acts on the new item. DisplayChanged is raised on each path, even without an image, because
// listeners follow the item and not the icon.
void ItemSlot::Show(const ItemUIDataPtr& data, int index, bool isInteractable)
{
    uiData = data;
    itemIndex = index;
    interactable = isInteractable;
    Engine::Image* image = Image.Get();
    if (image == nullptr) {
        DisplayChanged.Raise(data);
        return;
    }
    image->preserveAspect = true;
    image->SetEnabled(true);
    const std::string icon = data != nullptr ? data->inventoryIcon : std::string();
    if (image->sprite == icon) {
        // The same picture (two items without icons, say) is still another item: its highlight
        // must follow.
        DisplayChanged.Raise(data);
        return;
    }
    interactableTween.Kill();
    const float half = CrossFadeDuration * 0.5f;
    const Engine::Color target = TargetColor(isInteractable);
    // The tweens outlive this call, so they hold a Ref and test it: the image may be gone before
    // they end.
    Engine::Ref<Engine::Image> ref(image);
    auto setColor = [ref](Engine::Color c) {
        if (ref) {
            ref->color = c;
        }
    };
    if (!image->sprite.empty()) {
        Engine::Sequence sequence = Engine::Tweens::NewSequence();
        sequence.Append(Engine::Tweens::Float(image->color.a, 0.0f, half, [ref](float a) {
            if (ref) {
                ref->color.a = a;
            }
        }));
        // The picture is swapped while fully transparent: with the default 0.2 s, the old icon
        // fades out for 0.1 s and the new one fades in for 0.1 s.
        sequence.AppendCallback([ref, icon] {
            if (ref) {
                ref->sprite = icon;
            }
        });
        Engine::Color transparent = target;
        transparent.a = 0.0f;
        sequence.Append(Engine::Tweens::FromTo(transparent, target, half, setColor));
        sequence.SetOwner(*this);
        interactableTween = sequence;
    } else {
        // With nothing to fade out, the icon is set at once but transparent. The delay makes it
        // appear in step with slots that had to fade an old icon out first.
        image->sprite = icon;
        Engine::Color transparent = target;
        transparent.a = 0.0f;
        image->color = transparent;
        interactableTween = Engine::Tweens::FromTo(transparent, target, half, setColor).SetDelay(half).SetOwner(*this);
    }
    DisplayChanged.Raise(data);
}

void ItemSlot::Clear()
{
    // Killed first: a cross-fade still under way would later write its icon into the emptied slot.
    interactableTween.Kill();
    if (Engine::Image* image = Image.Get()) {
        image->sprite.clear();
        image->SetEnabled(false);
    }
    uiData = nullptr;
    itemIndex = -1;
    DisplayChanged.Raise(nullptr);
}

void ItemSlot::SetInteractable(bool value)
{
    interactable = value;
    interactableTween.Kill();
    if (Engine::Image* image = Image.Get()) {
        image->color = TargetColor(value);
    }
}

// The flag changes at once and only the tint takes time, so taps follow the new state from the
// start. The fade begins at the current colour, which avoids a jump when an earlier one is cut
// short.
void ItemSlot::FadeToInteractable(bool value)
{
    interactable = value;
    interactableTween.Kill();
    Engine::Image* image = Image.Get();
    if (image == nullptr) {
        return;
    }
    Engine::Ref<Engine::Image> ref(image);
    interactableTween = Engine::Tweens::FromTo(image->color, TargetColor(value), CrossFadeDuration, [ref](Engine::Color c) {
                            if (ref) {
                                ref->color = c;
                            }
                        }).SetOwner(*this);
}

void ItemSlot::OnPointerClick(Engine::PointerEventData&) { Select(); }

// Only the vertical distance is limited here; the horizontal one is not tested. A non-interactable
// slot reports the tap whatever the distance.
void ItemSlot::Select()
{
    if (!interactable) {
        ClickedNonInteractable.Raise(*this);
        return;
    }
    if (dragDistance.y < MaxVerticalDragForClick) {
        Clicked.Raise(*this);
        dragDistance = {};
    }
}

void ItemSlot::OnBeginDrag(Engine::PointerEventData&) { dragDistance = {}; }

void ItemSlot::OnDrag(Engine::PointerEventData& data)
{
    // Adds up the path, not the net offset: a finger that goes up 30 and back down 30 has a y of
    // 60, over the limit of 50, and no longer selects.
    dragDistance += Engine::Vector2(std::fabs(data.delta.x), std::fabs(data.delta.y));
}

void ItemSlot::OnEndDrag(Engine::PointerEventData& data)
{
    // The event system drops the click of a press that moved past its drag threshold; a slot
    // keeps it up to its own vertical limit, when the finger is lifted over the slot.
    if (DragEndsOnThisSlot(data)) {
        Select();
    }
    dragDistance = {};
}

bool ItemSlot::DragEndsOnThisSlot(const Engine::PointerEventData& data) const
{
    Engine::SceneObject* over = data.pointerCurrentRaycast.object.Get();
    if (over == nullptr || Engine::ExecuteEvents::GetEventHandler<Engine::IPointerClickHandler>(over) != &Object()) {
        return false;
    }
    // A touch the system took away is no release.
    Engine::Touch touch;
    return !(InputHelper::GetTouch(data.pointerId, touch) && touch.phase == Engine::TouchPhase::Canceled);
}

// --- Displays --------------------------------------------------------------------------------------

Workbench* InventoryDisplay::GetWorkbench() const
{
    if (Workbench* own = workbench.Get()) {
        return own;
    }
    return Workbench::Instance();
}

void InventoryDisplay::OnEnabled()
{
    roomEntered = SceneLoader::RoomEnteredBeforeFade.Add([this] { OnRoomEntered(); });
    // A missing slot still gets an empty entry in slotClicks, since OnDisabled pairs the two lists
    // by index.
    for (const auto& ref : itemSlots) {
        if (ItemSlot* slot = ref.Get()) {
            slotClicks.push_back(slot->Clicked.Add([this](ItemSlot& clicked) { OnSlotClicked(clicked); }));
        } else {
            slotClicks.push_back({});
        }
    }
    if (Workbench* bench = GetWorkbench()) {
        activeChanged = bench->ActiveItemChanged.Add([this](const ItemUIDataPtr& data) { OnActiveItemChanged(data); });
    }
    if (Inventory* items = Workbench::inventory()) {
        subscribedInventory = items;
        itemsChanged = items->Changed.Add([this] { RefreshSlots(); });
        // Both displays refresh on a replacement, so a changed special item shows at once.
        itemReplaced = items->ItemReplaced.Add([this](const std::string&, const std::string&) { RefreshSlots(); });
    }
}

void InventoryDisplay::OnDisabled()
{
    SceneLoader::RoomEnteredBeforeFade.Remove(roomEntered);
    for (size_t i = 0; i < itemSlots.size() && i < slotClicks.size(); ++i) {
        if (ItemSlot* slot = itemSlots[i].Get()) {
            slot->Clicked.Remove(slotClicks[i]);
        }
    }
    slotClicks.clear();
    if (Workbench* bench = GetWorkbench()) {
        bench->ActiveItemChanged.Remove(activeChanged);
    }
    // The inventory belongs to a save file that may be gone; only a live one is touched.
    const auto& save = SaveFile::Current();
    // Only addresses are compared here; subscribedInventory is not dereferenced until it proves to
    // be the current save's inventory.
    if (subscribedInventory != nullptr && save != nullptr && &save->ActiveItems() == subscribedInventory) {
        subscribedInventory->Changed.Remove(itemsChanged);
        subscribedInventory->ItemReplaced.Remove(itemReplaced);
    }
    subscribedInventory = nullptr;
}

void InventoryDisplay::OnRoomEntered()
{
    // The slots are filled first, because the tinting that follows reads their items.
    RefreshSlots();
    if (Workbench* bench = GetWorkbench()) {
        OnActiveItemChanged(bench->ActiveItemData());
    }
}

// The data must not be null; the RefreshSlots callers skip such items beforehand. With no active
// item on the workbench the slot is interactable.
void InventoryDisplay::FillSlot(ItemSlot& slot, int inventoryIndex, const ItemUIDataPtr& data)
{
    const Workbench* bench = GetWorkbench();
    const ItemUIDataPtr active = bench != nullptr ? bench->ActiveItemData() : nullptr;
    const bool isInteractable = active == nullptr || active->ItemID() != data->ItemID();
    slot.Show(data, inventoryIndex, isInteractable);
}

void InventoryDisplay::OnSlotClicked(ItemSlot& slot)
{
    const ItemUIDataPtr data = slot.UIData();
    if (data != nullptr && data->itemType == ItemType::Tool) {
        // A tool is used on the item on the workbench, never put there itself: the tap marks it
        // seen and hands it to the tool code.
        if (auto* highlight = slot.Object().GetComponentInParent<ItemSlotNotificationHighlight>()) {
            highlight->ClearHighlight(data->ItemID());
        }
        ToolTapped.Raise(data);
    } else if (Workbench* bench = GetWorkbench()) {
        bench->SetActiveItem(data, true);
    }
    if (slotClickedSound) {
        Audio::Sound::SfxManager::RequestPlay(slotClickedSound);
    }
}

// Null leaves the tints as they are. Otherwise each slot is updated, not just the new item's, so
// the item that was active before becomes selectable again. Empty slots fade to non-interactable.
void InventoryDisplay::OnActiveItemChanged(const ItemUIDataPtr& data)
{
    if (data == nullptr) {
        return;
    }
    for (const auto& ref : itemSlots) {
        if (ItemSlot* slot = ref.Get()) {
            slot->FadeToInteractable(!slot->IsEmpty() && slot->UIData() != nullptr &&
                                     slot->UIData()->ItemID() != data->ItemID());
        }
    }
}

void InventoryDisplay::OnPanelOpenStarted(UI::Panel&, bool) { RestoreDefaultInteractableState(); }

// Works the states out afresh, without a fade, when the panel starts to open and when a lock is
// lifted. A match with either the saved workbench item or the active one is enough to keep a slot
// non-interactable.
void InventoryDisplay::RestoreDefaultInteractableState()
{
    const auto& save = SaveFile::Current();
    const std::string saved = save != nullptr ? save->ActiveWorkbenchItem() : std::string();
    const Workbench* bench = GetWorkbench();
    const ItemUIDataPtr active = bench != nullptr ? bench->ActiveItemData() : nullptr;
    for (const auto& ref : itemSlots) {
        ItemSlot* slot = ref.Get();
        if (slot == nullptr) {
            continue;
        }
        const ItemUIDataPtr& shown = slot->UIData();
        const bool value = !slot->IsEmpty() && shown != nullptr && shown->ItemID() != saved &&
                           (active == nullptr || shown->ItemID() != active->ItemID());
        slot->SetInteractable(value);
        if (auto* highlight = slot->Object().GetComponentInParent<ItemSlotNotificationHighlight>()) {
            highlight->RefreshFromSlot();
        }
    }
}

// Keeps no record of the earlier states; RestoreDefaultInteractableState is the way back and
// refreshes the highlights too.
void InventoryDisplay::LockAllSlots()
{
    for (const auto& ref : itemSlots) {
        if (ItemSlot* slot = ref.Get()) {
            slot->SetInteractable(false);
            if (auto* highlight = slot->Object().GetComponentInParent<ItemSlotNotificationHighlight>()) {
                highlight->display.DisableHighlight();
            }
        }
    }
}

// Packs the items of this display's type into the slots in inventory order, so other types leave
// no gaps. A slot keeps the index in the whole inventory: with a tool at 0 and regular items at 1
// and 2, the regular list's first slot holds index 1.
void InventoryListDisplay::RefreshSlots()
{
    const Workbench* bench = GetWorkbench();
    size_t next = 0;
    const int count = bench != nullptr ? bench->ItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        const ItemUIDataPtr data = bench->ItemDataAt(i);
        if (data == nullptr) {
            Engine::Log::Error("Skipping invalid UIData at item index: " + std::to_string(i));
            continue;
        }
        if (data->itemType != itemType) {
            continue;
        }
        // Missing slots are stepped over. With slots present, missing, present, two items leave
        // next at 3 and a filled count of 2; a third item ends the loop with the error.
        while (next < itemSlots.size() && !itemSlots[next]) {
            ++next;
        }
        if (next >= itemSlots.size()) {
            Engine::Log::Error("Workbench contains more items than can fit in the available slots.");
            break;
        }
        FillSlot(*itemSlots[next].Get(), i, data);
        ++next;
    }
    filledSlotCount = 0;
    for (size_t s = 0; s < itemSlots.size(); ++s) {
        if (ItemSlot* slot = itemSlots[s].Get()) {
            if (s < next) {
                ++filledSlotCount;
            } else {
                slot->Clear();
            }
        }
    }
    Refreshed.Raise();
}

// Gives the position among the slots, not the inventory index, or -1 without a save or a match.
// ActiveItemPageIndex divides it by three: slot 4 is on page 1, and -1 / 3 truncates to 0, the
// first page.
int InventoryListDisplay::ActiveSlotIndex() const
{
    const auto& save = SaveFile::Current();
    if (save == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < itemSlots.size(); ++i) {
        const ItemSlot* slot = itemSlots[i].Get();
        if (slot != nullptr && slot->UIData() != nullptr && slot->UIData()->ItemID() == save->ActiveWorkbenchItem()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool InventoryListDisplay::HasHighlightedItems(int pageIndex) const
{
    const Inventory* items = Workbench::inventory();
    if (items == nullptr || pageIndex < 0) {
        return false;
    }
    // Page 1 covers slots 3 to 5; the second bound cuts short a last page that is not full.
    for (int i = pageIndex * SlotsPerPage; i < (pageIndex + 1) * SlotsPerPage && i < static_cast<int>(itemSlots.size()); ++i) {
        const ItemSlot* slot = itemSlots[static_cast<size_t>(i)].Get();
        if (slot != nullptr && slot->UIData() != nullptr && items->IsHighlighted(slot->UIData()->ItemID())) {
            return true;
        }
    }
    return false;
}

void FixedInventoryDisplay::RefreshSlots()
{
    // All are cleared up front, because items go to fixed positions and nothing tracks which slots
    // stay unused.
    for (const auto& ref : itemSlots) {
        if (ItemSlot* slot = ref.Get()) {
            slot->Clear();
        }
    }
    const Workbench* bench = GetWorkbench();
    const int count = bench != nullptr ? bench->ItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        const ItemUIDataPtr data = bench->ItemDataAt(i);
        if (data == nullptr) {
            Engine::Log::Warning("Can't find UI data of inventory item " + std::to_string(i));
            continue;
        }
        if (data->itemType != itemType) {
            continue;
        }
        // The position comes from the item's data, so it is checked before it indexes the list; a
        // bad one costs only that item. If two items name the same slot, the later one in the
        // inventory is shown.
        const int slotIndex = data->slotPositionIndex;
        if (slotIndex < 0 || slotIndex >= static_cast<int>(itemSlots.size()) || !itemSlots[static_cast<size_t>(slotIndex)]) {
            Engine::Log::Warning("[Inventory] Item '" + data->ItemID() + "' names slot " + std::to_string(slotIndex) +
                                 ", which this display does not have; it is not shown.");
            continue;
        }
        FillSlot(*itemSlots[static_cast<size_t>(slotIndex)].Get(), i, data);
    }
}

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

void InventoryPanel::SetCullGroup(bool enabled)
{
    for (const auto& ref : cullGroup) {
        if (Engine::Component* component = ref.Get()) {
            component->SetEnabled(enabled);
        }
    }
}

void InventoryPanel::OnEnabled()
{
    Panel::OnEnabled();
    midpoint = SceneLoader::TransitionMidpointReached.Add([this] {
        if (IsOpen()) {
            CloseInstant();
        }
    });
    openStarted = OpenTransitionStarted.Add([this](Panel&, bool playAnimation) {
        // Enabled as opening starts and disabled only in OnCloseTransitionFinished, so the group
        // stays on while the panel is closing.
        SetCullGroup(true);
        MenuBarPanel* bar = nullptr;
        if (Panel::TryGet("MenuBar", bar)) {
            bar->OnInventoryOpenStarted(playAnimation);
        }
    });
    closeFinished = CloseTransitionFinished.Add([](Panel&) {
        MenuBarPanel* bar = nullptr;
        if (Panel::TryGet("MenuBar", bar)) {
            bar->OnInventoryCloseFinished();
        }
    });
}

void InventoryPanel::OnDisabled()
{
    SceneLoader::TransitionMidpointReached.Remove(midpoint);
    OpenTransitionStarted.Remove(openStarted);
    CloseTransitionFinished.Remove(closeFinished);
    Panel::OnDisabled();
}

void InventoryPanel::OnCloseTransitionFinished() { SetCullGroup(false); }

// Defining the template here is enough, because the methods that use it are in this file too.
template <typename Fn>
void InventoryPanel::ForEachDisplay(Fn&& fn)
{
    std::vector<InventoryDisplay*> displays;
    Object().GetComponentsInChildren(displays, true);
    for (InventoryDisplay* display : displays) {
        fn(*display);
    }
}

// Turns off the blocker's input, the arrow and the back button together. AllowPlayerCloseWithArrow
// gives back the arrow alone, AllowPlayerClose all three.
void InventoryPanel::PreventPlayerClose()
{
    if (ClickBlocker* blocker = clickBlocker.Get()) {
        blocker->DisableInput();
    }
    if (Engine::CanvasGroup* group = openCloseArrowGroup.Get()) {
        group->blocksRaycasts = false;
    }
    allowBackButton = false;
}

void InventoryPanel::AllowPlayerClose()
{
    if (ClickBlocker* blocker = clickBlocker.Get()) {
        blocker->EnableInput();
    }
    AllowPlayerCloseWithArrow();
    allowBackButton = true;
}

void InventoryPanel::AllowPlayerCloseWithArrow()
{
    if (Engine::CanvasGroup* group = openCloseArrowGroup.Get()) {
        group->blocksRaycasts = true;
    }
}

void InventoryPanel::LockAllButActiveItem()
{
    // The tools stay at hand: they are used on the item, which is what a tutorial locks the bag to.
    ForEachDisplay([](InventoryDisplay& display) {
        // The cast gives null for a fixed display, which is therefore locked whatever its item
        // type. The active item's own slot is locked as well.
        const auto* list = dynamic_cast<const InventoryListDisplay*>(&display);
        if (list == nullptr || list->itemType != ItemType::Tool) {
            display.LockAllSlots();
        }
    });
}

void InventoryPanel::UnlockItems()
{
    ForEachDisplay([](InventoryDisplay& display) { display.RestoreDefaultInteractableState(); });
}

} // namespace Trovask::Vorn::UI
