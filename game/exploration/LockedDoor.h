#pragma once
// Doors that stay locked until first used, and then open for good; and easter eggs, hidden
// extras whose visuals appear once they are unlocked. Both keep their state in the save file.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/loop/Invoke.h"
#include "engine/tween/Tween.h"
#include "game/exploration/AudioRoomTransitionTrigger.h"
#include "game/audio/DeviceSound.h"
#include "game/exploration/RoomTransitionTrigger.h"
#include "game/loading/Transition.h"

#include <string>

namespace Trovask::Vorn {

// Names one lockable door; authored as its save key text.
struct DoorID {
    std::string saveKey;

    // Without a save file a door counts as locked and unlocking does nothing.
    void Unlock() const;
    bool IsLocked() const;
};

// Names one easter egg; authored as its save key text.
struct EasterEgg {
    std::string saveID;

    void Unlock() const;
    bool IsUnlocked() const;
};

bool Read(Engine::DataValue value, DoorID& out, Engine::FieldContext& context);
void Write(Engine::DataOut out, const DoorID& value);
bool Read(Engine::DataValue value, EasterEgg& out, Engine::FieldContext& context);
void Write(Engine::DataOut out, const EasterEgg& value);

// Locked: the first tap unlocks it, plays the unlock sound and loads the room unlockDelay
// seconds later. Unlocked: a tap plays the door sound and loads at once.
class LockedDoor : public RoomTransitionTrigger {
public:
    DoorID doorID;
    float unlockDelay = 1.0f;
    Engine::AssetKey unlockSoundKey;
    Engine::AssetKey doorSoundKey;
    Engine::Ref<Engine::SceneObject> openVisuals;
    Engine::Ref<Engine::SceneObject> lockedVisuals;

    DeviceSound& UnlockSound() { return unlockSound; }
    DeviceSound& DoorSound() { return doorSound; }
    bool IsUnlocking() const { return Engine::Invoke::IsPending(wait); }

    // Taps while the unlock delay runs are ignored: the delayed load is already on its way.
    void TriggerLoad() override;
    void RefreshVisuals();

protected:
    void OnCreated() override;
    void OnEnabled() override { RefreshVisuals(); }
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    DeviceSound unlockSound;
    DeviceSound doorSound;
    Engine::InvokeId wait{};
};

// Another side of a locked door: while the door is locked a tap only plays the locked sound;
// once the matching LockedDoor has been used it behaves like a plain door. It never unlocks.
class LockedDoorProxy : public AudioRoomTransitionTrigger {
public:
    Engine::AssetKey lockedSoundEffectKey;
    DoorID doorID;
    Engine::Ref<Engine::SceneObject> openState;
    Engine::Ref<Engine::SceneObject> lockedState;

    DeviceSound& LockedSoundEffect() { return lockedSoundEffect; }

    void OnPointerClick(Engine::PointerEventData& data) override;
    void RefreshVisuals();

protected:
    void OnCreated() override;
    void OnEnabled() override { RefreshVisuals(); }
    void OnDestroyed() override;

private:
    DeviceSound lockedSoundEffect;
};

// Shows an egg's visuals once it is unlocked: at once on activation, behind the black fade when
// it changes while shown.
class EasterEggProxy : public Engine::Component {
public:
    EasterEgg easterEgg;
    Engine::Ref<Engine::SceneObject> activeVisuals;
    Engine::Ref<Transition> blackFade;

    bool LastUnlockedState() const { return lastUnlockedState; }
    bool IsFading() const { return fading; }

protected:
    void OnEnabled() override;
    void Update() override;
    void OnDisabled() override;

private:
    void ShowVisuals(bool unlocked);
    void ShowWithFade(bool unlocked);

    bool lastUnlockedState = false;
    bool fading = false;
    // Bumped when the proxy goes inactive, so a running fade no longer switches the visuals.
    int fadeSerial = 0;
};

} // namespace Trovask::Vorn
