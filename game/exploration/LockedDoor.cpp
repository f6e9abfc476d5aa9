/*
 * Runs lockable doors, their other sides and easter eggs, with the save file as the one shared
 * record. A LockedDoor writes the unlock to the save; a LockedDoorProxy only asks it, on
 * activation for its visuals and again at each tap. An EasterEggProxy polls the save each update
 * and brings its visuals in line, through a black fade if it has one.
 */
#include "game/exploration/LockedDoor.h"

#include "engine/core/Ref.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

using namespace Engine;

namespace {
void SetActive(const Ref<SceneObject>& object, bool active)
{
    // An empty reference is skipped, so a door may leave out either of its visuals.
    if (SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}
} // namespace

// --- DoorID / EasterEgg ------------------------------------------------------------------------

void DoorID::Unlock() const
{
    if (const auto& saveFile = SaveFile::Current()) {
        saveFile->UnlockDoor(saveKey);
    }
}

bool DoorID::IsLocked() const
{
    const auto& saveFile = SaveFile::Current();
    return saveFile == nullptr || saveFile->IsDoorLocked(saveKey);
}

void EasterEgg::Unlock() const
{
    if (const auto& saveFile = SaveFile::Current()) {
        saveFile->UnlockEasterEgg(saveID);
    }
}

bool EasterEgg::IsUnlocked() const
{
    const auto& saveFile = SaveFile::Current();
    return saveFile != nullptr && saveFile->IsEasterEggUnlocked(saveID);
}

// The value is the key text itself, not an object with a saveKey field, and Write produces the
// same form.
bool Read(DataValue value, DoorID& out, FieldContext& context) { return DataDetail::Read(value, out.saveKey, context); }
void Write(DataOut out, const DoorID& value) { DataDetail::Write(out, value.saveKey); }
bool Read(DataValue value, EasterEgg& out, FieldContext& context) { return DataDetail::Read(value, out.saveID, context); }
void Write(DataOut out, const EasterEgg& value) { DataDetail::Write(out, value.saveID); }

// --- LockedDoor --------------------------------------------------------------------------------

void LockedDoor::OnCreated()
{
    unlockSound.Load(unlockSoundKey);
    doorSound.Load(doorSoundKey);
}

void LockedDoor::OnDestroyed()
{
    Invoke::Cancel(wait);
    unlockSound.Release();
    doorSound.Release();
}

void LockedDoor::OnDisabled()
{
    // Leaving during the unlock delay drops the pending load, but the unlock is already saved: the
    // next tap takes the open door's path.
    Invoke::Cancel(wait);
    wait = {};
}

void LockedDoor::RefreshVisuals()
{
    const bool locked = doorID.IsLocked();
    SetActive(lockedVisuals, locked);
    SetActive(openVisuals, !locked);
}

void LockedDoor::TriggerLoad()
{
    if (IsUnlocking() || IsLoading()) {
        return;
    }
    // The unlock is stored before the visuals are refreshed, because RefreshVisuals reads the lock
    // back from the save. Without a save file the door still counts as locked afterwards, so each
    // accepted tap goes through the delay again.
    if (doorID.IsLocked()) {
        doorID.Unlock();
        RefreshVisuals();
        unlockSound.Play(&Object());
        wait = Invoke::After(*this, unlockDelay, [this] {
            // Cleared first, so IsUnlocking is already false when the load begins.
            wait = {};
            LoadTarget();
        });
        return;
    }
    doorSound.Play(&Object());
    LoadTarget();
}

// --- LockedDoorProxy ---------------------------------------------------------------------------

void LockedDoorProxy::OnCreated()
{
    AudioRoomTransitionTrigger::OnCreated();
    lockedSoundEffect.Load(lockedSoundEffectKey);
}

void LockedDoorProxy::OnDestroyed()
{
    AudioRoomTransitionTrigger::OnDestroyed();
    lockedSoundEffect.Release();
}

void LockedDoorProxy::RefreshVisuals()
{
    const bool locked = doorID.IsLocked();
    SetActive(lockedState, locked);
    SetActive(openState, !locked);
}

void LockedDoorProxy::OnPointerClick(PointerEventData& data)
{
    if (!Enabled()) {
        return;
    }
    // Asks the save at tap time, so a door unlocked since the last activation lets the tap
    // through.
    if (doorID.IsLocked()) {
        lockedSoundEffect.Play(&Object());
        return;
    }
    AudioRoomTransitionTrigger::OnPointerClick(data);
}

// --- EasterEggProxy ----------------------------------------------------------------------------

void EasterEggProxy::ShowVisuals(bool unlocked) { SetActive(activeVisuals, unlocked); }

void EasterEggProxy::OnEnabled()
{
    if (SaveFile::Current() == nullptr) {
        return;
    }
    lastUnlockedState = easterEgg.IsUnlocked();
    ShowVisuals(lastUnlockedState);
}

void EasterEggProxy::OnDisabled()
{
    // Makes callbacks of a running fade stale: one that captured serial 3 finds 4 and leaves the
    // visuals and the fading flag alone.
    ++fadeSerial;
    fading = false;
}

void EasterEggProxy::Update()
{
    // A change during a fade is not lost: lastUnlockedState keeps the older value, so the
    // comparison catches it once fading is false.
    if (SaveFile::Current() == nullptr || fading) {
        return;
    }
    const bool unlocked = easterEgg.IsUnlocked();
    if (unlocked != lastUnlockedState) {
        lastUnlockedState = unlocked;
        ShowWithFade(unlocked);
    }
}

void EasterEggProxy::ShowWithFade(bool unlocked)
{
    Transition* fade = blackFade.Get();
    if (fade == nullptr) {
        ShowVisuals(unlocked);
        return;
    }
    fading = true;
    const int serial = fadeSerial;
    Ref<EasterEggProxy> self(this);
    Ref<Transition> fadeRef(fade);
    // A proxy that goes inactive mid-fade no longer switches, but the fade still clears: the
    // screen is never left black.
    fade->AnimateIn().OnComplete([self, fadeRef, serial, unlocked] {
        EasterEggProxy* proxy = self.Get();
        const bool current = proxy != nullptr && proxy->fadeSerial == serial;
        if (current) {
            proxy->ShowVisuals(unlocked);
        }
        // Clearing the cover does not depend on the proxy, only on the transition still existing.
        // If that is gone, a current proxy ends its fade here.
        if (Transition* cover = fadeRef.Get()) {
            cover->AnimateOut().OnComplete([self, serial] {
                if (EasterEggProxy* p = self.Get(); p != nullptr && p->fadeSerial == serial) {
                    p->fading = false;
                }
            });
        } else if (current) {
            proxy->fading = false;
        }
    });
}

} // namespace Trovask::Vorn
