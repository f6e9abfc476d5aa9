/*
 * Load starts an asynchronous request, Effect adopts its result on the first call after it is
 * done, and Play goes through Effect, so a play before that is silent.
 */
#include "game/ui/UiSound.h"

#include "game/audio/SfxManager.h"

namespace Trovask::Vorn::UI {

using Audio::Sound::SoundEffect;
using Audio::Sound::SoundEffectPtr;

void UiSound::Load(const Engine::AssetKey& key)
{
    if (!effect && !key.Empty() && !handle.IsValid()) {
        handle = Engine::Assets::LoadAsync<SoundEffect>(key);
    }
}

// Lets go of the handle alone; an effect already adopted stays set.
void UiSound::Release() { handle.Release(); }

SoundEffectPtr UiSound::Effect()
{
    if (!effect && handle.IsValid() && handle.IsDone()) {
        if (const SoundEffect* loaded = handle.Result()) {
            effect = loaded->Shared();
            effect->LoadClips();
        }
    }
    return effect;
}

void UiSound::Play(Engine::SceneObject* source)
{
    if (SoundEffectPtr sound = Effect()) {
        Requested.Raise(*sound);
        Audio::Sound::SfxManager::RequestPlay(sound, source);
    }
}

} // namespace Trovask::Vorn::UI
