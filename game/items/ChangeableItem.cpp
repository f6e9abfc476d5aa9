/*
 * Runs the life of an item that turns into another one. On creation the save file decides between
 * the default and the changed state; a later change goes through OnChange, which updates the
 * workbench setup, the saved item and the box size before it starts the animation and raises
 * Changed. BreakableItem drives that change from taps counted since its creation, and
 * BreakableItemSound listens to its two events to play sounds.
 */
#include "game/items/ChangeableItem.h"

#include "game/audio/SfxManager.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

void ChangeableItem::OnCreated()
{
    if (rotationDuration < 0.0f) {
        rotationDuration = 0.0f;
    }
    if (!itemSetup) {
        itemSetup = Object().GetComponentInParent<ItemSetup>();
    }
    if (!boxVolume) {
        const ItemSetup* setup = itemSetup.Get();
        boxVolume = (setup != nullptr ? setup->Object() : Object()).GetComponentInChildren<BoxVolume>(true);
    }
    const auto& save = SaveFile::Current();
    IsChanged = save != nullptr && save->IsActiveOrArchivedItem(changedItemID);
    if (IsChanged) {
        if (BoxVolume* box = boxVolume.Get()) {
            box->SetLocalSize(changedItemBounds);
        }
        if (ItemSetup* setup = itemSetup.Get()) {
            setup->Refit();
        }
        InitializeChangedState();
    } else {
        InitializeDefaultState();
    }
}

void ChangeableItem::OnChange()
{
    ItemSetup* setup = itemSetup.Get();
    if (setup != nullptr) {
        setup->Initialize(changedItemID);
    }
    if (const auto& save = SaveFile::Current()) {
        save->ReplaceItemData(defaultItemID, changedItemID);
    }
    if (BoxVolume* box = boxVolume.Get()) {
        box->SetLocalSize(changedItemBounds);
    }
    if (setup != nullptr) {
        // The callback may run after this component is gone, so it holds a Ref and checks it
        // instead of capturing this.
        Engine::Ref<ChangeableItem> self(this);
        setup->AnimateFitting(zoomAnimationDelay, zoomAnimationDuration, [self] {
            if (ChangeableItem* item = self.Get()) {
                item->OnFittingAnimationComplete();
            }
        });
    }
    Changed.Raise();
}

void BreakableItem::OnCreated()
{
    ChangeableItem::OnCreated();
    if (!tapDetector) {
        tapDetector = Object().GetComponentInChildren<TapDetector>(true);
    }
    if (TapDetector* detector = tapDetector.Get()) {
        tapped = detector->Tapped.Add([this] { OnTapped(); });
    }
}

void BreakableItem::OnDestroyed()
{
    if (TapDetector* detector = tapDetector.Get()) {
        detector->Tapped.Remove(tapped);
    }
}

void BreakableItem::OnTapped()
{
    if (IsChanged) {
        return;
    }
    // With the default count of 0 the very first tap changes the item, with no Anticipation before
    // it.
    if (anticipationPhase >= anticipationPhaseCount) {
        // Set before OnChange, which does not set it itself, so that handlers of Changed see the
        // new state and a further tap returns early.
        IsChanged = true;
        OnChange();
        return;
    }
    OnAnticipation(anticipationPhase);
    ++anticipationPhase;
}

void BreakableItemSound::OnCreated()
{
    if (!breakableItem) {
        breakableItem = Object().GetComponentInParent<BreakableItem>();
    }
    BreakableItem* item = breakableItem.Get();
    if (item == nullptr) {
        return;
    }
    anticipation = item->Anticipation.Add([this](int phase) {
        // A phase beyond the list or with an empty entry plays nothing, so the list may be shorter
        // than the phase count.
        if (phase >= 0 && static_cast<size_t>(phase) < anticipationSounds.size() && anticipationSounds[static_cast<size_t>(phase)]) {
            Audio::Sound::SfxManager::RequestPlay(anticipationSounds[static_cast<size_t>(phase)]);
        }
    });
    changed = item->Changed.Add([this] {
        if (breakSound) {
            Audio::Sound::SfxManager::RequestPlay(breakSound, &Object());
        }
    });
}

void BreakableItemSound::OnDestroyed()
{
    if (BreakableItem* item = breakableItem.Get()) {
        item->Anticipation.Remove(anticipation);
        item->Changed.Remove(changed);
    }
}

} // namespace Trovask::Vorn
