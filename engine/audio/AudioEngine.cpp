/*
 * Mixes the playing voices into interleaved stereo and manages them for the game. One mutex guards
 * the voices, group gains, rate and pause flags, since Mix may run in a device callback while the
 * game calls the rest. A voice takes a free slot, is mixed until it ends or is stopped, and keeps
 * its clip until the slot is reused or the clip is released. LateFrame ties this together in the
 * Late phase, passing on source settings, starting queued one-shots and releasing finished clips.
 * The source list and the one-shot queue are used without the lock, so they belong to one thread.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Trovask::Engine {
namespace {

constexpr int LateHookOrder = 100;

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Finite runs before Clamp because a NaN cannot be clamped: a NaN or infinite volume becomes
// silence and such a pitch becomes 1. An unknown group falls back to the master group, which keeps
// the groupGains index in Mix within range.
VoiceSettings Sanitised(const VoiceSettings& s)
{
    VoiceSettings out = s;
    out.volume = Math::Clamp(Finite(s.volume, 0.0f), 0.0f, 4.0f);
    out.pitch = Math::Clamp(Finite(s.pitch, 1.0f), 0.0f, 16.0f);
    out.pan = Math::Clamp(Finite(s.pan, 0.0f), -1.0f, 1.0f);
    out.group = (s.group >= 0 && s.group < AudioMixer::MaxGroups) ? s.group : AudioMixer::MasterGroup;
    return out;
}

// Adds one voice into the buffer with linear interpolation between clip frames. Returns false
// when a non-looping voice ran off its end.
// The common case (clip at the mix rate, pitch 1, on a whole frame): plain runs, no interpolation.
template <int C>
bool CopyInto(const float* data, int64_t frames, bool loop, double& position, float* out, int count, float gainLeft,
              float gainRight)
{
    // Mix comes here only with a whole position inside the clip, so the cast loses nothing.
    int64_t at = static_cast<int64_t>(position);
    for (int f = 0; f < count;) {
        // A run ends at the end of the buffer or of the clip, whichever is nearer. A looping clip
        // of 100 frames at position 90 fills 25 output frames with runs of 10 and 15 and stops at
        // position 15.
        const int run = static_cast<int>(std::min<int64_t>(count - f, frames - at));
        const float* in = data + at * C;
        float* o = out + 2 * f;
        for (int k = 0; k < run; ++k) {
            o[2 * k] += in[C * k] * gainLeft;
            // C - 1 picks the right sample of a stereo frame and the single sample of a mono one
            // again.
            o[2 * k + 1] += in[C * k + C - 1] * gainRight;
        }
        f += run;
        at += run;
        if (at >= frames) {
            if (!loop) {
                position = 0.0;
                return false;
            }
            at = 0;
        }
    }
    position = static_cast<double>(at);
    return true;
}

// i and j are the clip frames on either side of the position, and frac is the distance from i.
// Mono interpolates once and feeds both sides; stereo interpolates each side by itself.
template <int C>
inline void AddInterpolated(const float* data, int64_t i, int64_t j, float frac, float* o, float gainLeft, float gainRight)
{
    if constexpr (C == 1) {
        const float a = data[i];
        const float s = a + (data[j] - a) * frac;
        o[0] += s * gainLeft;
        o[1] += s * gainRight;
    } else {
        const float l = data[2 * i];
        const float r = data[2 * i + 1];
        o[0] += (l + (data[2 * j] - l) * frac) * gainLeft;
        o[1] += (r + (data[2 * j + 1] - r) * frac) * gainRight;
    }
}

// Adds one voice into the buffer with linear interpolation between clip frames. Returns false
// when a non-looping voice ran off its end.
template <int C>
bool MixInto(const float* data, int64_t frames, bool loop, double& position, double step, float* out, int count,
             float gainLeft, float gainRight)
{
    double pos = position;
    const double last = static_cast<double>(frames - 1);
    for (int f = 0; f < count;) {
        // Frames whose right-hand neighbour lies inside the clip need no end checks.
        int run = count - f;
        // With pitch 0 the step is 0: the position stays put, the division is skipped and one run
        // fills the buffer.
        if (step > 0.0) {
            // Counts the steps that start before the last frame. With 10 frames, position 7.5 and
            // step 0.5 this gives 3: positions 7.5, 8.0 and 8.5 have a neighbour, and 9.0 is left
            // to the code below. From inside the last frame it gives 0 or less, hence the max.
            const double room = std::ceil((last - pos) / step);
            run = room < run ? static_cast<int>(std::max(0.0, room)) : run;
        }
        for (int k = 0; k < run; ++k, ++f) {
            const int64_t i = static_cast<int64_t>(pos);
            // The min guards against rounding at the edge of the run; it compiles to a conditional move.
            AddInterpolated<C>(data, i, std::min(i + 1, frames - 1), static_cast<float>(pos - static_cast<double>(i)), out + 2 * f, gainLeft, gainRight);
            pos += step;
        }
        if (f == count) {
            break;
        }
        // A fast voice can step from inside the clip to past its end: it ends or wraps there.
        if (pos >= static_cast<double>(frames)) {
            if (!loop) {
                position = 0.0;
                return false;
            }
            // fmod, as a large step can pass a short clip several times over: position 25.5 in 10
            // frames becomes 5.5. No output was written for this frame yet, so the loop goes round
            // again with f unchanged.
            pos = std::fmod(pos, static_cast<double>(frames));
            continue;
        }
        // The last frame: its neighbour is the start (looping) or itself.
        const int64_t i = static_cast<int64_t>(pos);
        AddInterpolated<C>(data, i, loop ? 0 : i, static_cast<float>(pos - static_cast<double>(i)), out + 2 * f, gainLeft, gainRight);
        ++f;
        pos += step;
        if (pos >= static_cast<double>(frames)) {
            if (!loop) {
                position = 0.0;
                return false;
            }
            pos = std::fmod(pos, static_cast<double>(frames));
        }
    }
    position = pos;
    return true;
}

class LateHook : public IFrameHook {
public:
    void RunPhase(FramePhase) override { AudioEngine::Get().LateFrame(Time::UnscaledDeltaTime()); }
};

} // namespace

// The lambda runs once, at the first call, so the hook and the reset callback are registered a
// single time.
AudioEngine& AudioEngine::Get()
{
    // Never destroyed: components may still stop their voices while other statics go away at exit.
    static AudioEngine* engine = [] {
        auto* made = new AudioEngine();
        static LateHook hook;
        Loop::AddHook(FramePhase::Late, LateHookOrder, &hook);
        Statics::RegisterReset([made] { made->Reset(); });
        return made;
    }();
    return *engine;
}

AudioEngine::AudioEngine()
    : mixer([this](const std::array<float, AudioMixer::MaxGroups>& gains) {
          std::lock_guard lock(mutex);
          groupGains = gains;
      })
{
    groupGains[AudioMixer::MasterGroup] = 1.0f;
    sources.reserve(64);
    oneShots.reserve(MaxVoices);
    // ReleaseFinishedClips moves at most one clip per voice into this list while holding the lock;
    // the reserved room avoids allocating there.
    releasing.reserve(MaxVoices);
}

void AudioEngine::Reset()
{
    // Stopping comes first, since only the clips of free voices are released. The lock is taken
    // further down, after the calls that lock for themselves. Registered sources stay in their
    // list.
    StopAll();
    ReleaseFinishedClips();
    oneShots.clear();
    mixer.Reset();
    listener = {};
    std::lock_guard lock(mutex);
    sampleRate = DefaultSampleRate;
    paused = false;
    listenerPaused = false;
}

AudioFormat AudioEngine::Format() const
{
    std::lock_guard lock(mutex);
    return {sampleRate, Channels};
}

void AudioEngine::SetSampleRate(int rate)
{
    if (rate < AudioClip::MinSampleRate || rate > AudioClip::MaxSampleRate) {
        throw std::invalid_argument("AudioEngine: sample rate " + std::to_string(rate) + " out of range");
    }
    std::lock_guard lock(mutex);
    // Voices already playing adapt at the next Mix, which works out their step from this rate;
    // their positions count clip frames and stay as they are.
    sampleRate = rate;
}

void AudioEngine::Mix(float* out, int frames)
{
    if (out == nullptr || frames <= 0) {
        return;
    }
    // Voices add to the buffer, so it must start at zero; this also makes a paused engine put out
    // silence instead of old samples.
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * Channels);
    // Held for the whole block, so no voice's clip pointer or settings can change halfway through
    // it.
    std::lock_guard lock(mutex);
    if (paused) {
        return;
    }
    for (Voice& v : voices) {
        // A skipped voice keeps its position and resumes from there.
        if (v.state != VoiceState::Playing || (listenerPaused && !v.settings.ignoreListenerPause)) {
            continue;
        }
        const VoiceSettings& s = v.settings;
        // A muted voice is still mixed, at gain 0, so its position moves on and it can end.
        const float gain = s.mute ? 0.0f : s.volume * groupGains[static_cast<size_t>(s.group)];
        // Panning lowers the far side and never raises the near one: before gain, pan 0.25 gives
        // left 0.75 and right 1, and pan -1 gives left 1 and right 0.
        const float gainLeft = gain * std::min(1.0f, 1.0f - s.pan);
        const float gainRight = gain * std::min(1.0f, 1.0f + s.pan);
        // Clip frames per output frame. A 44100 Hz clip in a 48000 Hz mix at pitch 1 steps by
        // 0.91875; a 24000 Hz clip at pitch 2 steps by exactly 1 and can take the plain copy.
        const double step = static_cast<double>(v.clipRate) / sampleRate * s.pitch;
        const bool mono = v.channels == 1;
        bool going = true;
        // Both tests are needed: at step 1 from position 2.5 each output frame still lies between
        // two clip frames.
        if (step == 1.0 && v.position == std::floor(v.position)) {
            going = mono ? CopyInto<1>(v.data, v.frames, s.loop, v.position, out, frames, gainLeft, gainRight)
                         : CopyInto<2>(v.data, v.frames, s.loop, v.position, out, frames, gainLeft, gainRight);
        } else {
            going = mono ? MixInto<1>(v.data, v.frames, s.loop, v.position, step, out, frames, gainLeft, gainRight)
                         : MixInto<2>(v.data, v.frames, s.loop, v.position, step, out, frames, gainLeft, gainRight);
        }
        if (!going) {
            // The clip stays referenced until the main thread releases it: no free here.
            v.state = VoiceState::Free;
        }
    }
}

void AudioEngine::SetPaused(bool value)
{
    std::lock_guard lock(mutex);
    paused = value;
}

bool AudioEngine::Paused() const
{
    std::lock_guard lock(mutex);
    return paused;
}

void AudioEngine::SetListenerPaused(bool value)
{
    std::lock_guard lock(mutex);
    listenerPaused = value;
}

bool AudioEngine::ListenerPaused() const
{
    std::lock_guard lock(mutex);
    return listenerPaused;
}

int AudioEngine::ActiveVoiceCount() const
{
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.state != VoiceState::Free; }));
}

void AudioEngine::StopAll()
{
    std::lock_guard lock(mutex);
    for (Voice& v : voices) {
        v.state = VoiceState::Free;
    }
}

// The caller holds the lock. StartVoice raises the slot's generation, so an id with index 3 and
// generation 7 stops matching once slot 3 starts generation 8. A voice that has ended gives
// nullptr too, even before its slot is reused.
AudioEngine::Voice* AudioEngine::Find(VoiceId id)
{
    if (id.index < 0 || id.index >= MaxVoices) {
        return nullptr;
    }
    Voice& v = voices[static_cast<size_t>(id.index)];
    return v.generation == id.generation && v.state != VoiceState::Free ? &v : nullptr;
}

const AudioEngine::Voice* AudioEngine::Find(VoiceId id) const { return const_cast<AudioEngine*>(this)->Find(id); }

// Takes the first free slot. An empty clip or a full array gives a warning and a default VoiceId;
// a busy voice is never cut off to make room.
VoiceId AudioEngine::StartVoice(AudioClipHandle clip, const VoiceSettings& settings, int64_t startFrame, HandleId owner)
{
    if (clip == nullptr || clip->Samples() == 0) {
        Log::Warning(std::string("audio: cannot play an empty clip") + (clip ? " '" + clip->Name() + "'" : ""));
        return {};
    }
    AudioClipHandle old;
    std::lock_guard lock(mutex);
    for (size_t i = 0; i < voices.size(); ++i) {
        Voice& v = voices[i];
        if (v.state != VoiceState::Free) {
            continue;
        }
        old = std::move(v.clip); // declared before the lock, so it is freed after the unlock
        v.state = VoiceState::Playing;
        ++v.generation;
        // A raw pointer into the clip's samples; the reference stored in v.clip below keeps them
        // alive while the voice can play.
        v.data = clip->Data().data();
        v.frames = clip->Samples();
        v.channels = clip->Channels();
        v.clipRate = clip->Frequency();
        // Empty clips were refused above, so the upper bound is at least 0. A start past the end
        // begins on the last frame.
        v.position = static_cast<double>(std::clamp<int64_t>(startFrame, 0, v.frames - 1));
        v.settings = Sanitised(settings);
        v.owner = owner;
        v.clip = std::move(clip);
        return {static_cast<int>(i), v.generation};
    }
    Log::Warning("audio: all " + std::to_string(MaxVoices) + " voices are busy; '" + clip->Name() + "' not played");
    return {};
}

void AudioEngine::StopVoice(VoiceId id)
{
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        v->state = VoiceState::Free;
    }
}

void AudioEngine::SetVoicePaused(VoiceId id, bool pause)
{
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        // Find skips free voices, so resuming cannot revive one that has ended.
        v->state = pause ? VoiceState::Paused : VoiceState::Playing;
    }
}

void AudioEngine::UpdateVoice(VoiceId id, const VoiceSettings& settings)
{
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        v->settings = Sanitised(settings);
    }
}

VoiceState AudioEngine::GetVoiceState(VoiceId id) const
{
    std::lock_guard lock(mutex);
    const Voice* v = Find(id);
    return v != nullptr ? v->state : VoiceState::Free;
}

// In clip frames, with a fraction when resampling. A voice that has ended also gives 0, so
// GetVoiceState is needed to tell it from one at its start.
double AudioEngine::VoicePosition(VoiceId id) const
{
    std::lock_guard lock(mutex);
    const Voice* v = Find(id);
    return v != nullptr ? v->position : 0.0;
}

void AudioEngine::SetVoicePosition(VoiceId id, double frame)
{
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        const double last = static_cast<double>(v->frames) - 1.0;
        // The mixing loops rely on a position inside the clip: in a clip of 100 frames, 250
        // becomes 99 and NaN becomes 0.
        v->position = std::isfinite(frame) ? std::clamp(frame, 0.0, last) : 0.0;
    }
}

// Reaches started one-shots as well, since StartOneShots passes their owner on.
void AudioEngine::StopVoicesOf(HandleId owner)
{
    std::lock_guard lock(mutex);
    for (Voice& v : voices) {
        if (v.state != VoiceState::Free && v.owner == owner) {
            v.state = VoiceState::Free;
        }
    }
}

// Requests for the same clip in the same group merge until the next LateFrame, and the loudest
// brings its whole settings and owner. Volumes 0.4, 0.9 and 0.6 start one voice at 0.9; on a tie
// the first stays.
void AudioEngine::QueueOneShot(AudioClipHandle clip, const VoiceSettings& settings, HandleId owner)
{
    if (clip == nullptr) {
        return;
    }
    // Cleaned before comparing, so a NaN volume counts as 0 and an unknown group merges with the
    // master group.
    const VoiceSettings s = Sanitised(settings);
    for (OneShot& queued : oneShots) {
        if (queued.clip == clip && queued.settings.group == s.group) {
            if (s.volume > queued.settings.volume) {
                queued.settings = s;
                queued.owner = owner;
            }
            return;
        }
    }
    oneShots.push_back({std::move(clip), s, owner});
}

// Only the pointer is kept and LateFrame follows it, so a source must unregister before it is
// destroyed.
void AudioEngine::Register(AudioSource& source) { sources.push_back(&source); }

void AudioEngine::Unregister(AudioSource& source) { std::erase(sources, &source); }

void AudioEngine::LateFrame(float unscaledDelta)
{
    mixer.Advance(unscaledDelta);
    for (AudioSource* source : sources) {
        if (source->voice) {
            // UpdateVoice looks the id up again, so a voice that ended since the last frame is
            // simply passed over.
            UpdateVoice(source->voice, source->CurrentSettings());
        }
    }
    StartOneShots();
    ReleaseFinishedClips();
}

void AudioEngine::StartOneShots()
{
    for (OneShot& shot : oneShots) {
        StartVoice(std::move(shot.clip), shot.settings, 0, shot.owner);
    }
    // A shot that found no free slot is dropped here, not tried again next frame.
    oneShots.clear();
}

void AudioEngine::ReleaseFinishedClips()
{
    {
        std::lock_guard lock(mutex);
        for (Voice& v : voices) {
            if (v.state == VoiceState::Free && v.clip != nullptr) {
                // Only the reference moves under the lock. Playing and paused voices are left
                // alone, as Mix may still read their samples.
                releasing.push_back(std::move(v.clip));
                v.data = nullptr;
            }
        }
    }
    // Destroyed outside the lock, so a large clip's free never holds up the mix.
    releasing.clear();
}

} // namespace Trovask::Engine
