#pragma once
// A component that plays a clip through the audio engine, and a pool of them for sound effects.
//
// Play, Stop, Pause, UnPause and seeking act at once; changes to the authored fields while
// playing reach the voice in the late phase of the frame. PlayOneShot starts the clip in this
// frame's late phase, alongside (not instead of) the source's own clip. A disabled source stops.
#include "engine/audio/AudioEngine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Trovask::Engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    AudioClipHandle clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Stereo balance: -1 left only, 0 both at full level, 1 right only.
    float pan = 0.0f;
    bool playOnEnable = false;
    bool mute = false;
    // Plays on while the listener is paused (AudioEngine::SetListenerPaused).
    bool ignoreListenerPause = false;
    // Mixer group by name; empty means Master. An unknown name plays on Master, with a warning.
    std::string outputGroup;
    // Simple 2D placement against the engine's listener: pan follows the horizontal offset, and
    // the level falls linearly to silence at maxDistance.
    bool spatial = false;
    float maxDistance = 10.0f;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const;
    void PlayOneShot(AudioClipHandle oneShot, float volumeScale = 1.0f);

    // Playback position of the clip, in seconds and in frames. Set while stopped, it is where the
    // next Play starts.
    float Time() const;
    void SetTime(float seconds);
    int64_t TimeSamples() const;
    void SetTimeSamples(int64_t frame);

    // Counts calls to Play; the pool uses it to see a handed-out source was used and finished.
    uint64_t PlayCount() const { return playCount; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AudioEngine;

    VoiceSettings CurrentSettings();
    int ResolveGroup();

    VoiceId voice{};
    int64_t startFrame = 0;
    uint64_t playCount = 0;
    std::string resolvedName;
    int resolvedGroup = AudioMixer::MasterGroup;
    bool resolvedOnce = false;
};

// Hands out idle sources on child objects of its own object: grows up to `capacity`, then reuses
// sources whose sound has finished. A handed-out source stays reserved until it has been played
// and finished, or is given back with Release.
class AudioSourcePool : public Component {
public:
    int capacity = 16;
    // Group the pool's sources play on.
    std::string outputGroup;

    // An idle source with its fields back at their defaults (and outputGroup set), or nullptr
    // when every source is busy and the pool is full (logged once until one frees).
    AudioSource* Acquire();
    // Acquires a source and plays the clip on it at once; nullptr when none is free.
    AudioSource* Play(AudioClipHandle clip, float volume = 1.0f, float pitch = 1.0f);
    void Release(AudioSource& source);
    int Size() const { return static_cast<int>(entries.size()); }
    int BusyCount() const;

private:
    struct Entry {
        Ref<AudioSource> source;
        bool reserved = false;
        uint64_t playCountAtAcquire = 0;
    };
    bool IsBusy(const Entry& entry) const;

    std::vector<Entry> entries;
    bool warnedFull = false;
};

} // namespace Trovask::Engine
