/*
 * Moves each music request through one coroutine: FadeTo, unless the music is current already,
 * stops the request in flight and starts RequestRoutine, which schedules the release of the old
 * clip, loads the new one over several frames and hands it to CrossFade. There one source becomes
 * main while the other fades out, and the two swap roles for the next request. A follow-up is a
 * delayed call back into FadeTo. MixerFade works on the mixer parameter instead of the source
 * volumes, so damping and cross-fades can overlap.
 */
#include "game/audio/MusicSystem.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "game/audio/AudioUtil.h"

#include <algorithm>
#include <sstream>

namespace Trovask::Audio {

using Engine::AssetKey;
using Engine::AudioSource;

namespace {

bool IsValidKey(const AssetKey& key) { return !key.Empty() && Engine::Assets::Contains(key.value); }

std::string Text(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string GroupName(const AssetKey& group) { return group.Empty() ? "null" : group.value; }

// Both sources start silent, and playback is left to CrossFade. Looping keeps a clip going until
// another request replaces it.
void Prepare(AudioSource& source)
{
    source.playOnEnable = false;
    source.volume = 0.0f;
    source.loop = true;
}

} // namespace

void MusicSystem::OnCreated()
{
    SingletonComponent::OnCreated();
    if (!sourceA) {
        sourceA = Engine::Ref<AudioSource>(&Object().OwnerScene().CreateObject("MusicSourceA", &Object()).AddComponent<AudioSource>());
    }
    if (!sourceB) {
        sourceB = Engine::Ref<AudioSource>(&Object().OwnerScene().CreateObject("MusicSourceB", &Object()).AddComponent<AudioSource>());
    }
    Prepare(*sourceA.Get());
    Prepare(*sourceB.Get());
}

void MusicSystem::OnDestroyed()
{
    fadeA.Kill();
    fadeB.Kill();
    Engine::Tweens::Kill(*this);
    SingletonComponent::OnDestroyed();
}

void MusicSystem::FadeTo(const AssetKey& music, const AssetKey& syncGroup, const AssetKey& followUp, std::optional<float> fadeDuration)
{
    // Checked before the request in flight is stopped, so asking again for music that is still
    // loading leaves that load to finish.
    if (IsValidKey(currentMusicReference) && IsValidKey(music) && currentMusicReference == music) {
        Engine::Log::Info("[Music] Same music requested, changing nothing.");
        return;
    }
    // Only the request in flight gives way: scheduled releases, the pending follow-up and a mixer
    // fade of "MusicVolume" are not part of it and run on.
    Engine::Routines::Stop(request);
    request = Engine::Routines::Start(*this, RequestRoutine(music, syncGroup, followUp, fadeDuration));
}

// The keys are taken by value because the coroutine outlives the FadeTo call whose references it
// was given.
Engine::Routine MusicSystem::RequestRoutine(AssetKey music, AssetKey syncGroup, AssetKey followUp, std::optional<float> fadeDuration)
{
    if (IsValidKey(currentMusicReference)) {
        // With the default fades and no duration asked, the release comes after max(0, 3, 2) + 0.5
        // = 3.5 seconds.
        const float longest = std::max({fadeDuration.value_or(0.0f), fadeDurationCrossfade, fadeDurationGroupChange});
        ScheduleRelease(currentMusicHandle, longest + ReleaseMargin);
    }
    if (!IsValidKey(music)) {
        Engine::Log::Info("[Music] Empty music reference was passed. Will play silence.");
        music = {};
    }
    if (!IsValidKey(followUp)) {
        followUp = {};
    }
    std::optional<float> duration = fadeDuration;
    // This has to be read before the assignment below, which would make a first request look like
    // a successor.
    if (!IsValidKey(currentMusicReference)) {
        duration = FirstFadeDuration;
    }

    // Set before the load is awaited, so FadeTo can recognise a repeat of music that is still
    // loading.
    currentMusicReference = music;
    currentMusicHandle = {};
    Engine::AudioClipHandle clip;
    if (!music.Empty()) {
        currentMusicHandle = ClipLoad::ByKey(music.value);
        const ClipLoad load = currentMusicHandle;
        // Named, not a temporary of the co_await expression: g++ 12 mishandles those.
        // Decoded a few milliseconds a frame, so a long track never stalls the game.
        auto loaded = Engine::Until([load] { return load.DecodeFor(MusicDecodeSecondsPerFrame); });
        co_await loaded;
        // The wait ends when decoding is finished or has nothing to do, so this call does not
        // block.
        clip = load.FirstClip();
        if (clip) {
            Engine::Log::Info("[Music] Loaded: " + load.DebugName());
            debugLoadedTracks.push_back(load.DebugName());
        } else {
            // A clip that did not load is not current: the next request for it tries again,
            // and meanwhile the music falls silent as for an empty reference.
            Engine::Log::Error("[Music] Could not load: " + load.DebugName() + ". Will play silence.");
            currentMusicHandle.Release();
            currentMusicHandle = {};
            currentMusicReference = {};
        }
    }

    // A follow-up of an earlier request gives way at the cross-fade; this request's stays.
    Engine::InvokeId keep{};
    if (!followUp.Empty() && clip) {
        // A 120-second clip with no duration asked hands over after 120 - 2 = 118 seconds. A clip
        // shorter than the fade gives a negative delay, which ScheduleFollowUpClip raises to 0.
        const float delay = clip->Length() - fadeDuration.value_or(fadeDurationGroupChange);
        ScheduleFollowUpClip(delay, followUp, syncGroup);
        keep = followUpSequence;
    }

    // The roles flip only after CrossFade, so a request stopped while loading leaves them as they
    // were and the next one still fades out the right source.
    AudioSource* main = (nextMainClipOnSourceA ? sourceA : sourceB).Get();
    AudioSource* off = (nextMainClipOnSourceA ? sourceB : sourceA).Get();
    if (main == nullptr || off == nullptr) {
        Engine::Log::Error("[Music] The music sources are gone.");
        co_return;
    }
    CrossFade(*main, *off, clip, syncGroup, duration, keep);
    nextMainClipOnSourceA = !nextMainClipOnSourceA;
}

void MusicSystem::ScheduleRelease(ClipLoad handle, float delay)
{
    // The handle is captured as it is now, so a later request (even for the same music) never
    // loses its own load to this release.
    Engine::Invoke::After(*this, delay, [this, handle]() mutable {
        Engine::Log::Info("[Music] Unloading: " + handle.DebugName());
        if (handle.IsValid()) {
            handle.Release();
        }
        // Just one entry goes, because a track requested again before its release is listed twice.
        // A load stopped before it finished was not listed by its request, so the search may find
        // nothing.
        auto it = std::find(debugLoadedTracks.begin(), debugLoadedTracks.end(), handle.DebugName());
        if (it != debugLoadedTracks.end()) {
            debugLoadedTracks.erase(it);
        }
    });
}

void MusicSystem::ScheduleFollowUpClip(float delay, const AssetKey& followUp, const AssetKey& syncGroup)
{
    Engine::Log::Info("[Music] Scheduling follow up in seconds: " + Text(delay));
    Engine::Invoke::Cancel(followUpSequence);
    followUpSyncGroup = syncGroup;
    followUpSequence = Engine::Invoke::After(*this, std::max(0.0f, delay), [this, followUp] {
        Engine::Log::Info("[Music] Switch to follow up music.");
        // No follow-up is passed on, so the chain ends here and the follow-up loops until the next
        // request.
        FadeTo(followUp, followUpSyncGroup, {}, std::nullopt);
        // FadeTo received this member by reference, but the routine holds its own copy, so
        // clearing it does not touch the new request.
        followUpSyncGroup = {};
    });
}

// Fades from the volume the source has now, so taking over from an interrupted fade makes no jump.
// The weak use of the source through its Ref lets the tween outlast it. Pass owned as false for a
// tween that goes into a sequence, which carries the owner itself.
Engine::Tween MusicSystem::FadeVolume(AudioSource& source, float target, float duration, bool owned)
{
    Engine::Ref<AudioSource> ref(&source);
    Engine::Tween tween = Engine::Tweens::Float(source.volume, target, duration, [ref](float v) {
                              if (AudioSource* s = ref.Get()) {
                                  s->volume = v;
                              }
                          }).SetEase(Engine::Ease::Linear);
    if (owned) {
        tween.SetOwner(*this);
    }
    return tween;
}

void MusicSystem::CrossFade(AudioSource& main, AudioSource& off, const Engine::AudioClipHandle& clip, const AssetKey& syncGroup,
                            std::optional<float> fadeDuration, Engine::InvokeId keepFollowUp)
{
    // The source that was fading out is now main: left running, its old fade would fight over the
    // volume and finally stop it and drop its clip.
    fadeA.Kill();
    fadeB.Kill();
    if (!keepFollowUp) {
        Engine::Invoke::Cancel(followUpSequence);
        followUpSequence = {};
    }
    main.clip = clip;

    Engine::Ref<AudioSource> mainRef(&main);
    Engine::Ref<AudioSource> offRef(&off);
    // Two empty groups do not count as the same one, and a request for silence takes the other
    // branch, since there is no clip to align.
    const bool sameGroup = !syncGroup.Empty() && syncGroup == currentSyncGroup && clip != nullptr;
    if (sameGroup) {
        const float duration = fadeDuration.value_or(fadeDurationCrossfade);
        // The new layer starts where the old one stands, wrapped to its own length.
        const int64_t position = off.clip ? off.TimeSamples() : 0;
        main.Stop();
        // Position 500000 in a clip of 300000 samples becomes 200000. The length check avoids a
        // remainder by zero.
        main.SetTimeSamples(clip->Samples() > 0 ? position % clip->Samples() : 0);
        main.Play();
        fadeA = FadeVolume(main, 1.0f, duration);
        fadeB = FadeVolume(off, 0.0f, duration);
    } else {
        const float duration = fadeDuration.value_or(fadeDurationGroupChange);
        fadeB = FadeVolume(off, 0.0f, duration);
        // With the default 2 seconds, the old music fades out from 0 to 2 while main is silenced
        // and rewound within the first 0.1; the new clip starts at 2 and reaches full volume at 4.
        Engine::Sequence sequence = Engine::Tweens::NewSequence();
        sequence.Append(FadeVolume(main, 0.0f, SourceStopFade, false));
        sequence.AppendCallback([mainRef] {
            if (AudioSource* s = mainRef.Get()) {
                s->Stop();
                s->SetTimeSamples(0);
            }
        });
        // Even with a duration of 0 the start waits 0.1 seconds, so it cannot come before the stop
        // and rewind above.
        const float start = std::max(duration, SourceStopFade);
        sequence.InsertCallback(start, [mainRef] {
            AudioSource* s = mainRef.Get();
            // For silence the clip is null: the old music still fades out and nothing is started.
            if (s != nullptr && s->clip) {
                s->Play();
            }
        });
        Engine::Ref<AudioSource> ref = mainRef;
        sequence.Insert(start, Engine::Tweens::Float(0.0f, 1.0f, duration, [ref](float v) {
                                   if (AudioSource* s = ref.Get()) {
                                       s->volume = v;
                                   }
                               }).SetEase(Engine::Ease::Linear));
        sequence.SetOwner(*this);
        // Holding the whole sequence lets the next CrossFade cancel a start that is still to come,
        // not just a running fade.
        fadeA = sequence;
    }
    // The outgoing source stops once silent, so its clip does not stay in memory.
    fadeB.OnComplete([offRef] {
        if (AudioSource* s = offRef.Get()) {
            s->Stop();
            s->clip = nullptr;
        }
    });

    Engine::Log::Info("[Music] Starting clip '" + (clip ? clip->Name() : std::string("null")) +
                      "' at sample: " + std::to_string(main.TimeSamples()) + ".\n" + "Previous sync group: '" +
                      GroupName(currentSyncGroup) + "'. New group: '" + GroupName(syncGroup) + "'");
    // Updated last, because the comparison and the log line above need the previous group.
    currentSyncGroup = syncGroup;
}

void MusicSystem::FadeOutMusic(float fadeDuration, float delay) { StartMixerFade(0.0f, fadeDuration, delay); }

void MusicSystem::FadeInMusic(float fadeDuration, float delay) { StartMixerFade(1.0f, fadeDuration, delay); }

void MusicSystem::StartMixerFade(float target, float fadeDuration, float delay)
{
    Engine::Routines::Stop(musicFade);
    musicFade = Engine::Routines::Start(*this, MixerFade(target, fadeDuration, delay));
}

Engine::Routine MusicSystem::MixerFade(float target, float fadeDuration, float delay)
{
    if (delay > 0.0f) {
        co_await Engine::Seconds(delay);
    }
    Engine::AudioMixer& mixer = Engine::AudioEngine::Get().Mixer();
    float decibels = 0.0f;
    if (!mixer.GetFloat(MusicVolumeParameter, decibels)) {
        Engine::Log::Warning("[Music] The mixer exposes no \"MusicVolume\".");
    }
    // Read after the delay, so the fade begins at the level standing then. The clamp keeps the
    // value within what DecibelToLinear accepts without throwing.
    const float start = AudioUtil::DecibelToLinear(std::clamp(decibels, AudioUtil::SilenceDecibels, 20.0f));
    float elapsed = 0.0f;
    while (elapsed < fadeDuration) {
        const float t = elapsed / fadeDuration;
        // The fade is even in linear volume, not in decibels: halfway from 1 to 0 is 0.5, about -6
        // dB.
        mixer.SetFloat(MusicVolumeParameter, AudioUtil::LinearToDecibel(std::clamp(start + (target - start) * t, 0.0f, 10.0f)));
        co_await Engine::NextFrame();
        elapsed += Engine::Time::DeltaTime();
    }
    // Lands exactly on the target, which the loop stops short of; with a duration of 0 this is the
    // only write.
    mixer.SetFloat(MusicVolumeParameter, AudioUtil::LinearToDecibel(target));
}

void MusicTrigger::Start()
{
    if (executeInStart) {
        Execute();
    }
}

void MusicTrigger::Execute()
{
    if (MusicSystem* music = MusicSystem::Current()) {
        // Passing no duration lets CrossFade choose its default by whether the sync group stays
        // the same.
        music->FadeTo(audioClipReference, syncGroup, followUpClipReference, std::nullopt);
    }
}

void MusicDamper::OnEnabled()
{
    if (MusicSystem* music = MusicSystem::Current()) {
        music->FadeOutMusic(dampDuration, dampDelayInSeconds);
    }
}

void MusicDamper::OnDisabled()
{
    if (MusicSystem* music = MusicSystem::Current()) {
        // By default the music returns over 3 seconds after a 2-second wait. If the damper is
        // disabled before its own delay has run out, this call replaces the waiting fade-out, so
        // the music does not dip.
        music->FadeInMusic(dampDuration * 1.5f, dampDelayInSeconds);
    }
}

} // namespace Trovask::Audio
