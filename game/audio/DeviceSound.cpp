/*
 * Resolves the sound lazily: Load starts the request, and Effect polls it until the result can be
 * kept. A Play that comes before then is dropped, not queued.
 */
#include "game/audio/DeviceSound.h"

#include "game/audio/SfxManager.h"

namespace Trovask::Vorn {

using Audio::Sound::SoundEffect;
using Audio::Sound::SoundEffectPtr;

void DeviceSound::Load(const Engine::AssetKey& key)
{
    if (!effect && !key.Empty() && !handle.IsValid()) {
        handle = Engine::Assets::LoadAsync<SoundEffect>(key);
    }
}

void DeviceSound::Release() { handle.Release(); }

SoundEffectPtr DeviceSound::Effect()
{
    if (!effect && handle.IsValid() && handle.IsDone()) {
        if (const SoundEffect* loaded = handle.Result()) {
            // Once kept, the effect is returned directly and its clips are not requested again.
            effect = loaded->Shared();
            effect->LoadClips();
        }
    }
    return effect;
}

void DeviceSound::Play(Engine::SceneObject* source)
{
    if (SoundEffectPtr sound = Effect()) {
        Played.Raise(*sound);
        Audio::Sound::SfxManager::RequestPlay(sound, source);
    }
}

} // namespace Trovask::Vorn
