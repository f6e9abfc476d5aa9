/*
 * Starts looping effects silently and moves their volumes with tweens, and lets a component play a
 * sound when it is enabled. FadeTo reaches just the sources that SfxManager reports as playing, so
 * StartPlayback has to come first. The component may wait twice, for the effect asset and then for
 * its clips; each wait ends in another call of PlayWhenReady, and playPending tells these late
 * calls whether the request still stands.
 */
#include "game/audio/SoundEffectGroup.h"

#include "engine/core/Ref.h"
#include "engine/loop/Invoke.h"
#include "game/audio/SfxManager.h"

namespace Trovask::Audio::Sound {

using Engine::AudioSource;

void SoundEffectGroup::StartPlayback() const
{
    for (const SoundEffectPtr& effect : soundEffects) {
        if (AudioSource* source = SfxManager::StartLoop(effect)) {
            // A fade still running on this source would overwrite the 0 set next.
            Engine::Tweens::Kill(*source);
            source->volume = 0.0f;
        }
    }
}

void SoundEffectGroup::FadeTo(int sfxIndex) const
{
    for (size_t i = 0; i < soundEffects.size(); ++i) {
        AudioSource* source = SfxManager::GetPlayingSource(soundEffects[i].get());
        if (source == nullptr) {
            continue;
        }
        Engine::Tweens::Kill(*source);
        Engine::Ref<AudioSource> ref(source);
        // With three effects and sfxIndex 1 the targets are 0, 1, 0; -1 matches no index, so they
        // all go to 0.
        const float target = static_cast<int>(i) == sfxIndex ? 1.0f : 0.0f;
        Engine::Tweens::Float(source->volume, target, transitionTime, [ref](float v) {
            if (AudioSource* s = ref.Get()) {
                s->volume = v;
            }
        })
            .SetEase(ease)
            .SetOwner(*source);
    }
}

void OnEnableSound::OnCreated()
{
    if (!sound && !soundKey.Empty()) {
        handle = Engine::Assets::LoadAsync<SoundEffect>(soundKey);
    }
}

void OnEnableSound::OnEnabled()
{
    playPending = true;
    PlayWhenReady();
}

void OnEnableSound::PlayWhenReady()
{
    if (!sound && handle.IsValid()) {
        if (!handle.IsDone()) {
            Engine::Ref<OnEnableSound> self(this);
            handle.OnCompleted([self](const Engine::LoadHandle&) {
                if (OnEnableSound* s = self.Get(); s != nullptr && s->playPending && s->IsActiveAndEnabled()) {
                    s->PlayWhenReady();
                }
            });
            return;
        }
        if (const SoundEffect* loaded = handle.Result()) {
            sound = loaded->Shared();
            sound->LoadClips();
        }
    }
    if (!sound) {
        playPending = false;
        return;
    }
    if (sound->IsLoading()) {
        // The clips are still on their way; try again next frame.
        Engine::Ref<OnEnableSound> self(this);
        Engine::Invoke::After(*this, 0.0f, [self] {
            if (OnEnableSound* s = self.Get(); s != nullptr && s->playPending && s->IsActiveAndEnabled()) {
                s->PlayWhenReady();
            }
        });
        return;
    }
    // Cleared before the request, so a second waiting callback, left by a quick disable and
    // enable, does not play the sound again.
    playPending = false;
    sound->RequestPlay(&Object());
}

void OnEnableSound::OnDisabled()
{
    // While the effect asset is still loading there is no sound to stop; clearing the flag is what
    // cancels the play.
    playPending = false;
    if (stopOnDisable && sound) {
        sound->Stop();
    }
}

void OnEnableSound::OnDestroyed()
{
    handle.Release();
}

} // namespace Trovask::Audio::Sound
