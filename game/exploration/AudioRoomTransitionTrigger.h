#pragma once
// A door that plays a sound once its room load has been accepted.
#include "engine/data/TypeRegistry.h"
#include "game/audio/DeviceSound.h"
#include "game/exploration/RoomTransitionTrigger.h"

namespace Trovask::Vorn {

class AudioRoomTransitionTrigger : public RoomTransitionTrigger {
public:
    // Optional; authored by key, or set by code through SoundEffect().
    Engine::AssetKey soundEffectKey;

    DeviceSound& SoundEffect() { return soundEffect; }

protected:
    void OnCreated() override { soundEffect.Load(soundEffectKey); }
    void OnDestroyed() override { soundEffect.Release(); }
    void OnTransitionTriggered() override
    {
        RoomTransitionTrigger::OnTransitionTriggered();
        soundEffect.Play(&Object());
    }

private:
    DeviceSound soundEffect;
};

} // namespace Trovask::Vorn
