#pragma once
// The software mixer's engine: a fixed set of voices that a backend pulls into interleaved
// stereo float frames. The main thread starts, stops and adjusts voices (AudioSource does it for
// game code); the backend's thread calls Mix. Both sides share one mutex, held by the main thread
// only for O(1) updates and by Mix for the length of one buffer, so neither waits long; Mix never
// allocates. Clips a finished voice still holds are released on the main thread, in the late phase.
//
// Per frame, in the late phase: the mixer's transitions advance, playing sources push their
// authored fields (volume, pitch, pan, loop, mute, group) to their voices, and the one-shots
// requested this frame start, merged so that one clip asked for several times in one frame on one
// group plays once, at the loudest of the requested volumes.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Trovask::Engine {

class AudioSource;

// What Mix produces: interleaved 32-bit float frames.
struct AudioFormat {
    int sampleRate = 48000;
    int channels = 2;
};

struct VoiceId {
    int index = -1;
    uint32_t generation = 0;
    explicit operator bool() const { return index >= 0; }
};

struct VoiceSettings {
    // Clamped by the engine: gain to [0, 4], pitch to [0, 16], pan to [-1, 1].
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    bool loop = false;
    bool mute = false;
    // Keeps playing while the listener is paused (interface sounds of a pause screen).
    bool ignoreListenerPause = false;
    int group = AudioMixer::MasterGroup;
};

enum class VoiceState : uint8_t { Free, Playing, Paused };

class AudioEngine {
public:
    static constexpr int DefaultSampleRate = 48000;
    static constexpr int Channels = 2;
    static constexpr int MaxVoices = 64;

    static AudioEngine& Get();

    AudioFormat Format() const;
    // A backend whose device runs at another rate sets it before starting; clips resample to it.
    // Throws std::invalid_argument outside the clip rate range.
    void SetSampleRate(int rate);

    // Called by a backend, usually on its audio thread: writes frames * 2 floats.
    void Mix(float* interleavedStereo, int frames);

    AudioMixer& Mixer() { return mixer; }

    // One listener, for simple 2D panning of spatial sources.
    void SetListenerPosition(Vector2 position) { listener = position; }
    Vector2 ListenerPosition() const { return listener; }

    // Pauses the whole mix (the app was sent to the background): silence, voices hold position.
    void SetPaused(bool paused);
    bool Paused() const;
    // Pauses the listener (the game's own pause): voices hold position in silence, except those
    // whose settings ignore the listener's pause. The whole-mix pause above wins over this.
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const;

    int ActiveVoiceCount() const;
    void StopAll();

    // Voices, for AudioSource and low-level code. A stale id (its voice finished or was reused)
    // is ignored by the setters and reads as Free.
    // An invalid id when every voice is busy or the clip is empty (logged).
    VoiceId StartVoice(AudioClipHandle clip, const VoiceSettings& settings, int64_t startFrame = 0, HandleId owner = {});
    void StopVoice(VoiceId id);
    void SetVoicePaused(VoiceId id, bool paused);
    void UpdateVoice(VoiceId id, const VoiceSettings& settings);
    VoiceState GetVoiceState(VoiceId id) const;
    // The position in frames of the voice's clip; 0 for a free voice.
    double VoicePosition(VoiceId id) const;
    void SetVoicePosition(VoiceId id, double frame);
    void StopVoicesOf(HandleId owner);

    // Starts in this frame's late phase, merged with identical requests (see above).
    void QueueOneShot(AudioClipHandle clip, const VoiceSettings& settings, HandleId owner);

    // Late-phase work; the frame hook calls it, and so can a tool that runs no frame loop.
    void LateFrame(float unscaledDelta);

private:
    friend class AudioSource;

    struct Voice {
        VoiceState state = VoiceState::Free;
        uint32_t generation = 0;
        AudioClipHandle clip;
        const float* data = nullptr;
        int64_t frames = 0;
        int channels = 1;
        int clipRate = DefaultSampleRate;
        double position = 0.0;
        VoiceSettings settings;
        HandleId owner{};
    };
    struct OneShot {
        AudioClipHandle clip;
        VoiceSettings settings;
        HandleId owner{};
    };

    AudioEngine();
    void Reset();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void StartOneShots();
    void ReleaseFinishedClips();

    mutable std::mutex mutex;
    // Guarded by mutex: everything Mix reads.
    std::array<Voice, MaxVoices> voices;
    std::array<float, AudioMixer::MaxGroups> groupGains{};
    int sampleRate = DefaultSampleRate;
    bool paused = false;
    bool listenerPaused = false;

    // Main thread only.
    AudioMixer mixer;
    Vector2 listener{};
    std::vector<AudioSource*> sources;
    std::vector<OneShot> oneShots;
    std::vector<AudioClipHandle> releasing;
};

} // namespace Trovask::Engine
