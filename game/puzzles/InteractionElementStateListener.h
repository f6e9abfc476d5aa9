#pragma once
// Everything that reacts to a device being solved without holding the device: a listener names
// the device's record type and polls the record's solved flag once per frame.
//
// - Each time it becomes active with a save file present: fetch the record (created when
//   missing), remember its solved value and call OnStateInitialized(solved). Without a save file
//   it stays idle until it is activated again.
// - Every frame: when the record's solved value differs from the one remembered, remember it and
//   call OnStateChanged(solved).
// So a listener activated after its device was solved gets OnStateInitialized(true) and no
// change, and loading a record (which never raises ElementSolved) is never taken for a solve
// while inactive.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/audio/SoundEffect.h"
#include "game/puzzles/InteractionElementHooks.h"
#include "game/persistence/InteractionElementSaveData.h"

namespace Trovask::Vorn {

class InteractionElementStateListener : public Engine::Component {
public:
    // Authored: the record's class name ("SafeSaveData") or full stored name.
    std::string interactionElementType;
    // Set by code instead of the name.
    std::optional<std::type_index> recordType;

    template <typename T>
    void Watch()
    {
        recordType = typeid(T);
    }

    const std::shared_ptr<InteractionElementSaveData>& SaveData() const { return saveData; }
    bool LastOpenState() const { return lastOpenState; }

protected:
    virtual void OnStateInitialized(bool solved) {}
    virtual void OnStateChanged(bool solved) {}

    void OnEnabled() override;
    void Update() override;

    std::shared_ptr<InteractionElementSaveData> saveData;
    bool lastOpenState = false;
};

// Runs its actions when its record is found solved on activation (a solved state restored).
class InteractionElementStateExecuter : public InteractionElementStateListener {
public:
    Engine::Event<> OnInitialSolved;

protected:
    void OnStateInitialized(bool solved) override;
};

// Shows the open or the closed look of a device: at once on activation, behind the black fade
// on a change.
class InteractionElementVisuals : public InteractionElementStateListener {
public:
    // Default: the children named "Open" and "Closed".
    Engine::Ref<Engine::SceneObject> openVisuals;
    Engine::Ref<Engine::SceneObject> closedVisuals;
    // A component implementing IScreenFade (or on the object of one); without it a change shows
    // at once.
    Engine::Ref<Engine::Component> blackFade;

    void ShowStateInstant(bool open);
    bool IsFading() const { return fading; }

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnStateInitialized(bool solved) override;
    void OnStateChanged(bool solved) override;

private:
    void ShowStateWithFade(bool open);

    // Bumped to drop the callbacks of a fade that was cut off.
    int fadeSerial = 0;
    bool fading = false;
};

// Leaves the close-up towards target once the device is solved.
class InteractionElementCloseUpChanger : public InteractionElementStateListener {
public:
    // A component implementing ICloseUpTransition (or on the object of one).
    Engine::Ref<Engine::Component> closeUpTransition;
    Engine::Ref<Engine::SceneObject> target;

protected:
    void OnStateChanged(bool solved) override;
};

// Loads the room behind a door once the device is solved.
class InteractionElementRoomChanger : public InteractionElementStateListener {
public:
    // A component implementing IRoomTransition (or on the object of one).
    Engine::Ref<Engine::Component> roomTransition;

protected:
    void OnStateChanged(bool solved) override;
};

// Plays a sound at once when the device is solved.
class InteractionElementSolvedSound : public InteractionElementStateListener {
public:
    // Authored by key; code may set the effect directly.
    Engine::AssetKey solvedSoundKey;
    Audio::Sound::SoundEffectPtr solvedSound;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnStateChanged(bool solved) override;

private:
    Engine::AssetHandle<Audio::Sound::SoundEffect> handle;
};

} // namespace Trovask::Vorn
