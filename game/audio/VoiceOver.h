#pragma once
// Narration: voice-over clips recorded in German and English only (German players hear German,
// everybody else English), loaded by clip name and language label when needed, played on one
// dedicated source after a short start delay, faded out when their owner stops them and released
// afterwards. A new voice-over replaces the one playing, and the replaced one's load is released.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/audio/ClipLoad.h"

#include <functional>
#include <memory>
#include <string>

namespace Trovask::Audio::Sound {

class VoiceOverPlayer {
public:
    // Minimum time between the request and the start of the clip (at least 0).
    float startDelay = 1.0f;
    std::string mixerGroup;
    float fadeOutDuration = 0.5f;

    // "de" when the game's current language is "de", otherwise "en".
    static std::string CurrentVoiceOverLanguage();

    // Loads the clip carrying the labels clipName and the voice language, hands the load to
    // onAssetLoad as soon as it starts, waits for it and for the start delay, then plays it.
    Engine::Routine Play(std::string clipName, std::function<void(const ClipLoad&)> onAssetLoad) const;
    // Fades the load's clip out (if it is still the one playing) and releases the load after
    // the fade; a load whose clip is not playing (still loading, replaced) is released at once.
    void Stop(ClipLoad handle) const;
};

// The one voice-over source of the game, made on first use from the scene's audio pool.
class VoiceOverSource {
public:
    // What the subtitles follow. LineStarted: a line begins on the source (the voice-over's clip
    // name, its clip); a line that replaces another simply starts, without a stop for the other.
    // LineStopped: the line on the source is being stopped (its fade-out begins).
    static inline Engine::Event<const std::string&, const Engine::AudioClipHandle&> LineStarted{Engine::StaticEvent};
    static inline Engine::Event<const Engine::AudioClipHandle&> LineStopped{Engine::StaticEvent};

    // Plays the clip at once (replacing what plays); `load`, if given, is what holds the clip and
    // is released once the clip is replaced or stopped. `lineName` is the clip name the
    // subtitles look up (none when empty).
    static void Play(const Engine::AudioClipHandle& clip, const std::string& mixerGroup, ClipLoad load = {},
                     const std::string& lineName = {});
    // Acts only when the source plays exactly that clip: fades it to 0, clears it, then onComplete.
    static bool Stop(const Engine::AudioClipHandle& clip, std::function<void()> onComplete, float fadeDuration);
    // The source, or nullptr before the first voice-over (or without an audio pool).
    static Engine::AudioSource* Source();
    static Engine::AudioClipHandle PlayingClip();
};

// What an owner (a panel, a tutorial step) holds: the clip name and the player, and while
// playing the runner, the routine and the load.
class VoiceOver {
public:
    std::string id;
    std::shared_ptr<const VoiceOverPlayer> player;

    VoiceOver() = default;
    // The routine refers to this record, so it neither copies nor outlives it.
    VoiceOver(const VoiceOver&) = delete;
    VoiceOver& operator=(const VoiceOver&) = delete;
    ~VoiceOver();

    // A new play replaces (and releases) this owner's previous one.
    void Play(Engine::Component& runner);
    void Stop();
    const ClipLoad& Handle() const { return handle; }

private:
    Engine::Ref<Engine::Component> runner;
    Engine::RoutineHandle routine{};
    ClipLoad handle;
};

} // namespace Trovask::Audio::Sound
