/*
 * Keeps one static flag that a solve sets and the next playback trigger clears, so several solves
 * before a trigger give one sound. The public triggers all lead to PlayQueuedSound, which needs a
 * live instance and a set flag. The effect is loaded asynchronously from creation on and taken
 * from its handle when first needed.
 */
#include "game/puzzles/PuzzleSolvedSound.h"

#include "engine/core/Statics.h"
#include "game/audio/SfxManager.h"
#include "game/loading/Transition.h"
#include "game/persistence/InteractionElementSaveData.h"

namespace Trovask::Vorn {

using Audio::Sound::SoundEffect;
using Audio::Sound::SoundEffectPtr;

bool& PuzzleSolvedSound::QueuedFlag()
{
    static bool queued = false;
    // The flag outlives the component, so it is registered for the engine's reset; the static
    // token makes that happen once, on the first call.
    static const int token = Engine::Statics::RegisterReset([] { queued = false; });
    (void)token;
    return queued;
}

bool PuzzleSolvedSound::SoundQueued() { return QueuedFlag(); }

// The effect is cached in `current`, so later calls skip the handle and do not load the clips
// again. Until the load is done the result is null.
SoundEffectPtr PuzzleSolvedSound::Resolve(SoundEffectPtr& current, const Engine::AssetHandle<SoundEffect>& handle)
{
    if (!current && handle.IsValid() && handle.IsDone()) {
        if (const SoundEffect* loaded = handle.Result()) {
            current = loaded->Shared();
            current->LoadClips();
        }
    }
    return current;
}

void PuzzleSolvedSound::OnCreated()
{
    instance = this;
    solvedSubscription = InteractionElementSaveData::ElementSolved.Add([] { QueuedFlag() = true; });
    fadeSubscription = BlackFade::FadeFinished.Add([] { NotifyScreenClear(); });
    if (!solvedSound && !solvedSoundKey.Empty()) {
        handle = Engine::Assets::LoadAsync<SoundEffect>(solvedSoundKey);
    }
}

void PuzzleSolvedSound::OnDestroyed()
{
    InteractionElementSaveData::ElementSolved.Remove(solvedSubscription);
    solvedSubscription = {};
    BlackFade::FadeFinished.Remove(fadeSubscription);
    fadeSubscription = {};
    handle.Release();
    // A newer component may have taken over as instance, and destroying the older one must not
    // clear that.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void PuzzleSolvedSound::PlayQueuedSound()
{
    PuzzleSolvedSound* self = instance.Get();
    if (self == nullptr || !QueuedFlag()) {
        return;
    }
    if (SoundEffectPtr sound = Resolve(self->solvedSound, self->handle)) {
        Audio::Sound::SfxManager::RequestPlay(sound);
    }
    // Cleared even when no effect was ready: that sound is dropped, not played at a later trigger.
    QueuedFlag() = false;
}

void PuzzleSolvedSound::NotifyScreenClear() { PlayQueuedSound(); }
void PuzzleSolvedSound::NotifyRoomEntered() { PlayQueuedSound(); }
void PuzzleSolvedSound::TriggerQueuedSoundInstant() { PlayQueuedSound(); }

} // namespace Trovask::Vorn
