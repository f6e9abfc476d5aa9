#pragma once
// The sound of a UI control: authored by asset key (or set directly by code as an effect),
// loaded when its control is created and played through the SfxManager. Every request is also
// announced on Requested, so the debug menu and tests see UI sounds without an audio back-end.
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "game/audio/SoundEffect.h"

namespace Trovask::Vorn::UI {

class UiSound {
public:
    // Starts loading the key's effect unless an effect is already set or the key is empty.
    void Load(const Engine::AssetKey& key);
    void Release();
    // The effect, once set or loaded (its clips are loaded the first time); none otherwise.
    Audio::Sound::SoundEffectPtr Effect();
    void SetEffect(Audio::Sound::SoundEffectPtr value) { effect = std::move(value); }
    // Plays the effect when there is one; does nothing otherwise.
    void Play(Engine::SceneObject* source = nullptr);

    static inline Engine::Event<const Audio::Sound::SoundEffect&> Requested{Engine::StaticEvent};

private:
    Audio::Sound::SoundEffectPtr effect;
    Engine::AssetHandle<Audio::Sound::SoundEffect> handle;
};

} // namespace Trovask::Vorn::UI
