/*
 * Drives one main voice in the shared engine from the component's public fields. Play and
 * PlayOneShot both go through CurrentSettings, which turns those fields into a VoiceSettings
 * value, resolving the group name and spatial placement on the way. The voice id is kept after a
 * sound ends, so state queries rely on a finished id reading as Free. While no voice is live,
 * startFrame holds the seek position, which the next Play consumes.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/math/MathUtil.h"

#include <cmath>
#include <string>

namespace Trovask::Engine {

AudioSource::~AudioSource()
{
    // A source destroyed without being disabled (never created, say) must not stay registered.
    AudioEngine::Get().Unregister(*this);
}

void AudioSource::OnEnabled()
{
    AudioEngine::Get().Register(*this);
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::OnDisabled()
{
    Stop();
    AudioEngine::Get().Unregister(*this);
}

int AudioSource::ResolveGroup()
{
    // The result, Master fallback included, is kept until outputGroup changes, so an unknown name
    // warns once instead of on every lookup.
    if (resolvedOnce && resolvedName == outputGroup) {
        return resolvedGroup;
    }
    resolvedOnce = true;
    resolvedName = outputGroup;
    resolvedGroup = AudioMixer::MasterGroup;
    if (!outputGroup.empty()) {
        const int found = AudioEngine::Get().Mixer().FindGroup(outputGroup);
        if (found >= 0) {
            resolvedGroup = found;
        } else {
            Log::Warning("audio: source on '" + Object().Name() + "' names unknown mixer group '" + outputGroup +
                         "'; playing on Master");
        }
    }
    return resolvedGroup;
}

VoiceSettings AudioSource::CurrentSettings()
{
    VoiceSettings s;
    s.volume = volume;
    s.pitch = pitch;
    s.pan = pan;
    s.loop = loop;
    s.mute = mute;
    s.ignoreListenerPause = ignoreListenerPause;
    s.group = ResolveGroup();
    // The maxDistance test guards the divisions below. With maxDistance 10, pan 0 and the source 3
    // right and 4 up from the listener, distance is 5, pan becomes 0.3 and volume halves.
    if (spatial && maxDistance > 0.0f) {
        const Vector3 at = Object().GetTransform().Position();
        const Vector2 listener = AudioEngine::Get().ListenerPosition();
        const float dx = at.x - listener.x;
        const float dy = at.y - listener.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        s.pan = Math::Clamp(pan + dx / maxDistance, -1.0f, 1.0f);
        s.volume = volume * (1.0f - Math::Clamp01(distance / maxDistance));
    }
    return s;
}

void AudioSource::Play()
{
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio: cannot play a disabled source on '" + Object().Name() + "'");
        return;
    }
    AudioEngine& engine = AudioEngine::Get();
    engine.StopVoice(voice);
    voice = {};
    // Counted before the clip check, so Play without a clip still raises the count and uses up
    // startFrame.
    ++playCount;
    const int64_t from = startFrame;
    startFrame = 0;
    if (clip == nullptr) {
        return;
    }
    voice = engine.StartVoice(clip, CurrentSettings(), from, Handle());
}

void AudioSource::Stop()
{
    // Stops by owner handle, which PlayOneShot passes too, so this reaches beyond the main voice
    // that Play replaces.
    AudioEngine::Get().StopVoicesOf(Handle());
    voice = {};
    startFrame = 0;
}

void AudioSource::Pause() { AudioEngine::Get().SetVoicePaused(voice, true); }

void AudioSource::UnPause() { AudioEngine::Get().SetVoicePaused(voice, false); }

bool AudioSource::IsPlaying() const { return AudioEngine::Get().GetVoiceState(voice) == VoiceState::Playing; }

bool AudioSource::IsPaused() const { return AudioEngine::Get().GetVoiceState(voice) == VoiceState::Paused; }

void AudioSource::PlayOneShot(AudioClipHandle oneShot, float volumeScale)
{
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio: cannot play a one-shot on a disabled source on '" + Object().Name() + "'");
        return;
    }
    // Settings are taken at the call, so later field changes don't alter a queued one-shot.
    VoiceSettings s = CurrentSettings();
    s.volume *= volumeScale;
    s.loop = false;
    AudioEngine::Get().QueueOneShot(std::move(oneShot), s, Handle());
}

float AudioSource::Time() const
{
    if (clip == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(TimeSamples()) / clip->Frequency());
}

void AudioSource::SetTime(float seconds)
{
    // Converting NaN or infinity to an integer is undefined, and without a clip there is no rate
    // to convert with.
    if (clip != nullptr && std::isfinite(seconds)) {
        SetTimeSamples(static_cast<int64_t>(std::floor(static_cast<double>(seconds) * clip->Frequency())));
    }
}

int64_t AudioSource::TimeSamples() const
{
    AudioEngine& engine = AudioEngine::Get();
    if (engine.GetVoiceState(voice) != VoiceState::Free) {
        return static_cast<int64_t>(engine.VoicePosition(voice));
    }
    return startFrame;
}

void AudioSource::SetTimeSamples(int64_t frame)
{
    AudioEngine& engine = AudioEngine::Get();
    // A paused voice is still live, so it is moved directly and startFrame stays untouched.
    if (engine.GetVoiceState(voice) != VoiceState::Free) {
        engine.SetVoicePosition(voice, static_cast<double>(frame));
        return;
    }
    // For 48000 samples, a request for 50000 becomes 47999. An empty or null clip gives 0.
    const int64_t last = clip != nullptr ? clip->Samples() - 1 : 0;
    startFrame = Math::Clamp<int64_t>(frame, 0, last < 0 ? 0 : last);
}

} // namespace Trovask::Engine
