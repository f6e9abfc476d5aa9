#pragma once
// The sound that marks a solved device, held back until the player can see the result: a solve
// (ElementSolved) queues it, and it plays when the screen next clears after a fade or when a room
// is entered, whichever comes first. One per game; the last one created is the instance.
//
// It hears the end of every black fade back to clear (BlackFade::FadeFinished), and the scene
// loader calls NotifyRoomEntered() when a room is entered, before its reveal.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/audio/SoundEffect.h"

namespace Trovask::Vorn {

class PuzzleSolvedSound : public Engine::Component {
public:
    // Authored by key; code may set the effect directly.
    Engine::AssetKey solvedSoundKey;
    Audio::Sound::SoundEffectPtr solvedSound;

    // The last one created that is still alive; none otherwise.
    static PuzzleSolvedSound* Instance() { return instance.Get(); }
    static bool SoundQueued();

    static void NotifyScreenClear();
    static void NotifyRoomEntered();
    // Plays a queued sound now (a device whose result is visible without a fade).
    static void TriggerQueuedSoundInstant();

    // The effect of a key, once its load is done (loading its clips the first time).
    static Audio::Sound::SoundEffectPtr Resolve(Audio::Sound::SoundEffectPtr& current,
                                                const Engine::AssetHandle<Audio::Sound::SoundEffect>& handle);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static void PlayQueuedSound();
    static bool& QueuedFlag();

    static inline Engine::Ref<PuzzleSolvedSound> instance;
    Engine::Subscription solvedSubscription{};
    Engine::Subscription fadeSubscription{};
    Engine::AssetHandle<Audio::Sound::SoundEffect> handle;
};

} // namespace Trovask::Vorn
