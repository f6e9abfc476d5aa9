#pragma once
// The background music: one system for the whole game plays on two alternating sources. A
// request loads its clip, cross-fades to it and releases the previous clip once the fade is surely
// over. Clips of one sync group (layers of one piece) switch sample-synchronously; a change of
// group fades the old music out, then starts the new clip from its beginning. A clip may name a
// follow-up that takes over shortly before it ends. The "MusicVolume" mixer parameter can be faded
// down and up again on its own (music damping).
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/loop/Invoke.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/audio/ClipLoad.h"
#include "game/core/SingletonComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace Trovask::Audio {

// Two requests are in one sync group when they name the same group asset. No data of its own.
struct AudioSyncGroup {};

class MusicSystem : public Vorn::SingletonComponent<MusicSystem> {
public:
    static constexpr const char* MusicVolumeParameter = "MusicVolume";
    // Fade used for the first request and the first after a silence, whatever was asked.
    static constexpr float FirstFadeDuration = 0.15f;
    // The fade of the outgoing layer's source before a group change restarts it.
    static constexpr float SourceStopFade = 0.1f;
    // Margin after the longest fade before a replaced clip is released.
    static constexpr float ReleaseMargin = 0.5f;
    // How long a frame may spend decoding a track that is about to play.
    static constexpr double MusicDecodeSecondsPerFrame = 0.004;

    // Made as children when not authored.
    Engine::Ref<Engine::AudioSource> sourceA;
    Engine::Ref<Engine::AudioSource> sourceB;
    float fadeDurationGroupChange = 2.0f;
    float fadeDurationCrossfade = 3.0f;

    static MusicSystem* Current() { return instance(); }

    // Empty keys are none; a key the catalogue does not know is logged and played as silence
    // (music) or ignored (follow-up).
    void FadeTo(const Engine::AssetKey& music, const Engine::AssetKey& syncGroup = {}, const Engine::AssetKey& followUp = {},
                std::optional<float> fadeDuration = std::nullopt);
    // Fade "MusicVolume" to 0 or to 1 (linear) after `delay` s; a running mixer fade gives way.
    void FadeOutMusic(float fadeDuration, float delay = 0.0f);
    void FadeInMusic(float fadeDuration, float delay = 0.0f);

    const std::vector<std::string>& DebugLoadedTracks() const { return debugLoadedTracks; }
    const Engine::AssetKey& CurrentMusic() const { return currentMusicReference; }
    const Engine::AssetKey& CurrentSyncGroup() const { return currentSyncGroup; }
    bool NextMainClipOnSourceA() const { return nextMainClipOnSourceA; }
    bool IsMixerFading() const { return Engine::Routines::IsRunning(musicFade); }
    bool HasPendingFollowUp() const { return Engine::Invoke::IsPending(followUpSequence); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Routine RequestRoutine(Engine::AssetKey music, Engine::AssetKey syncGroup, Engine::AssetKey followUp,
                                   std::optional<float> fadeDuration);
    Engine::Routine MixerFade(float target, float fadeDuration, float delay);
    void ScheduleRelease(ClipLoad handle, float delay);
    void ScheduleFollowUpClip(float delay, const Engine::AssetKey& followUp, const Engine::AssetKey& syncGroup);
    void CrossFade(Engine::AudioSource& main, Engine::AudioSource& off, const Engine::AudioClipHandle& clip,
                   const Engine::AssetKey& syncGroup, std::optional<float> fadeDuration, Engine::InvokeId keepFollowUp);
    void StartMixerFade(float target, float fadeDuration, float delay);
    Engine::Tween FadeVolume(Engine::AudioSource& source, float target, float duration, bool owned = true);

    std::vector<std::string> debugLoadedTracks;
    bool nextMainClipOnSourceA = true;
    Engine::AssetKey currentSyncGroup;
    Engine::AssetKey currentMusicReference;
    ClipLoad currentMusicHandle;
    Engine::AssetKey followUpSyncGroup;
    Engine::InvokeId followUpSequence{};
    Engine::Tween fadeA; // the main source's fade (a whole delayed fade-in for a group change)
    Engine::Tween fadeB; // the off source's fade
    Engine::RoutineHandle request{};
    Engine::RoutineHandle musicFade{};
};

// Asks for its music when its object starts (with executeInStart) or when executed.
class MusicTrigger : public Engine::Component {
public:
    bool executeInStart = true;
    Engine::AssetKey audioClipReference;
    Engine::AssetKey syncGroup;
    Engine::AssetKey followUpClipReference;

    void Execute();

protected:
    void Start() override;
};

// Damps the music while its object is active.
class MusicDamper : public Engine::Component {
public:
    float dampDelayInSeconds = 2.0f;
    float dampDuration = 2.0f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Trovask::Audio
