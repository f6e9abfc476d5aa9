#pragma once
// The optional sound of a device part: authored by asset key (or set directly by code), loaded
// when its part is created and played through the SfxManager. A part without a sound plays
// nothing. Every play is announced on Played, so tests and the debug menu see device sounds
// without an audio back-end.
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "game/audio/SoundEffect.h"

namespace Trovask::Vorn {

class DeviceSound {
public:
    // Starts loading the key's effect unless an effect is set already or the key is empty.
    void Load(const Engine::AssetKey& key);
    void Release();
    // The effect once set or loaded; none otherwise.
    Audio::Sound::SoundEffectPtr Effect();
    void SetEffect(Audio::Sound::SoundEffectPtr value) { effect = std::move(value); }
    bool HasEffect() { return Effect() != nullptr; }
    // Plays the effect at the source's position when there is one; does nothing otherwise.
    void Play(Engine::SceneObject* source = nullptr);

    static inline Engine::Event<const Audio::Sound::SoundEffect&> Played{Engine::StaticEvent};

private:
    Audio::Sound::SoundEffectPtr effect;
    Engine::AssetHandle<Audio::Sound::SoundEffect> handle;
};

} // namespace Trovask::Vorn
