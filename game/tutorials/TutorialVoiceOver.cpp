/*
 * Plays one voice-over clip when its tutorial step starts. OnCreated begins loading the player
 * asset and subscribes to the step; the step's start then launches a routine that waits for the
 * load, keeps its own copy of the player and plays the clip. Destruction unsubscribes, stops the
 * clip and releases the load.
 */
#include "game/tutorials/TutorialVoiceOver.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/tutorials/Tutorial.h"

namespace Trovask::Vorn::Tutorials {

using namespace Engine;

void TutorialVoiceOver::OnCreated()
{
    if (tutorial.IsNull()) {
        tutorial = Object().GetComponentInParent<Tutorial>();
    }
    if (!voiceOverPlayer && !voiceOverPlayerKey.Empty()) {
        playerHandle = Assets::LoadAsync<Audio::Sound::VoiceOverPlayer>(voiceOverPlayerKey);
    }
    if (Tutorial* step = tutorial.Get()) {
        started = step->Started.Add([this] { OnStepStarted(); });
    }
}

void TutorialVoiceOver::Unsubscribe()
{
    if (Tutorial* step = tutorial.Get(); step != nullptr && started) {
        step->Started.Remove(started);
    }
    started = {};
}

void TutorialVoiceOver::OnStepStarted()
{
    // Dropping the subscription first limits the narration to the step's first start.
    Unsubscribe();
    Routines::Start(*this, PlayWhenReady());
}

Routine TutorialVoiceOver::PlayWhenReady()
{
    if (!voiceOverPlayer && playerHandle.IsValid()) {
        AssetHandle<Audio::Sound::VoiceOverPlayer> handle = playerHandle;
        // Named: g++ 12 mishandles temporaries with non-trivial captures in co_await.
        auto loaded = Until([handle] { return !handle.IsValid() || handle.IsDone(); });
        // An invalid handle ends the wait too, so the routine cannot hang on a load that is gone.
        co_await loaded;
        if (const Audio::Sound::VoiceOverPlayer* loaded = handle.Result()) {
            voiceOverPlayer = std::make_shared<Audio::Sound::VoiceOverPlayer>(*loaded);
        }
    }
    if (!voiceOverPlayer) {
        Engine::Log::Warning("[Tutorial] No voice-over player for " + clipName + " (" + Object().Name() + ")");
        co_return;
    }
    voiceOver.id = clipName;
    voiceOver.player = voiceOverPlayer;
    voiceOver.Play(*this);
}

void TutorialVoiceOver::OnDestroyed()
{
    Unsubscribe();
    // The player is filled in just before Play, so a null one means nothing was started.
    if (voiceOver.player) {
        voiceOver.Stop();
    }
    playerHandle.Release();
}

} // namespace Trovask::Vorn::Tutorials
