/*
 * Loads an effect's clips, sets up a source for each playback and handles its fades and mixer
 * transition. LoadClips leads to Initialize, which builds the shuffle bag; without it
 * GetRandomClip has nothing to draw from, so this has to come before playing. RequestPlay and Stop
 * go through the SfxManager, which calls Play with a pooled source, and Play hands over to a
 * SoundEffectPlayer. Fades are tweens owned by the source, so Stop can cancel a fade-in that is
 * still running.
 */
#include "game/audio/SoundEffect.h"

#include "engine/audio/AudioEngine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/audio/SfxManager.h"
#include "game/audio/SnapshotManager.h"

#include <algorithm>

namespace Trovask::Audio {

using Engine::AudioSource;

float MinMaxRange::RandomValue() const
{
    const float lo = std::min(x, y);
    const float hi = std::max(x, y);
    return DefaultRandomRangeProvider::Shared().Range(lo, hi);
}

namespace Sound {

namespace {
// The snapshot a weighted blend of several snapshots is written into before the mixer moves to it.
constexpr const char* BlendSnapshotName = "SoundEffectTransition.Blend";
} // namespace

// Checks every snapshot before changing anything, so one unknown name leaves the mix as it was.
// The number of snapshots, not the mode field, decides between a plain transition and a blend.
bool SoundEffectTransition::TransitionTo() const
{
    if (!HasSnapshots()) {
        return false;
    }
    Engine::AudioMixer& mixer = Engine::AudioEngine::Get().Mixer();
    const float seconds = std::max(0.0f, startTransitionTime);
    for (const std::string& snapshot : snapshots) {
        if (mixer.FindSnapshot(snapshot) == nullptr) {
            Engine::Log::Error("Snapshot " + snapshot +
                               " does not have an AudioMixer. This should never happen unless the AudioMixer asset has been corrupted.");
            return false;
        }
    }
    if (snapshots.size() == 1) {
        return mixer.TransitionTo(snapshots.front(), seconds);
    }
    // Several snapshots: every volume they name, averaged by weight over the snapshots naming it.
    std::vector<std::pair<std::string, std::pair<float, float>>> sums; // target -> (weighted dB, weight)
    // The average is taken in decibels. If weights 3 and 1 give a target -20 dB and 0 dB, the sums
    // are -60 and 4, so it is set to -15 dB. A target named by one snapshot alone keeps that
    // snapshot's value.
    for (size_t i = 0; i < snapshots.size(); ++i) {
        // A negative weight counts as 0, which keeps the divisor from shrinking or changing sign.
        const float weight = i < weights.size() ? std::max(0.0f, weights[i]) : 1.0f;
        for (const auto& [target, decibels] : mixer.FindSnapshot(snapshots[i])->Values()) {
            // A named copy: clang 14 cannot capture a structured binding.
            const auto& name = target;
            auto it = std::find_if(sums.begin(), sums.end(), [&name](const auto& s) { return s.first == name; });
            if (it == sums.end()) {
                sums.push_back({target, {0.0f, 0.0f}});
                it = sums.end() - 1;
            }
            it->second.first += weight * decibels;
            it->second.second += weight;
        }
    }
    Engine::AudioMixerSnapshot* blend = mixer.FindSnapshot(BlendSnapshotName);
    if (blend == nullptr) {
        blend = &mixer.CreateSnapshot(BlendSnapshotName);
    }
    for (const auto& [target, sum] : sums) {
        // A target whose weights are all 0 would mean 0 / 0, so it is not written.
        if (sum.second > 0.0f) {
            blend->Set(target, sum.first / sum.second);
        }
    }
    return mixer.TransitionTo(BlendSnapshotName, seconds);
}

SoundEffectPlayer& SoundEffectPlayer::Default()
{
    static SoundEffectPlayer player;
    return player;
}

// Volume and pitch are drawn anew for each playback, so repeats of one effect vary. The clip may
// be null when the bag has none to give.
void SoundEffectPlayer::SetSourceSettings(AudioSource& source, const SoundEffect& soundEffect)
{
    source.clip = soundEffect.GetRandomClip();
    source.outputGroup = soundEffect.group;
    source.volume = soundEffect.volume.RandomValue();
    source.pitch = soundEffect.pitch.RandomValue();
    source.loop = soundEffect.loop;
    source.ignoreListenerPause = soundEffect.ignoreListenerPause;
}

void SoundEffectPlayer::Play(const SoundEffect* soundEffect, AudioSource* source)
{
    if (soundEffect == nullptr) {
        Engine::Log::Error("[SFX] Null SoundEffect provided to SoundEffectPlayer.");
        return;
    }
    if (source == nullptr) {
        Engine::Log::Error("[SFX] Null AudioSource provided to SoundEffectPlayer.");
        return;
    }
    // Leaves before the source or the mixer is touched, so an effect without clips starts no
    // transition either.
    if (soundEffect->clips.empty()) {
        return;
    }
    // Must come first: the transition below needs the chosen clip's length, and the fade-in takes
    // the drawn volume as its target.
    SetSourceSettings(*source, *soundEffect);
    // The return to the default snapshot is scheduled only if the transition began; it starts
    // after the clip's length, or at once without a clip.
    if (soundEffect->transition && soundEffect->transition->TransitionTo()) {
        const float length = source->clip ? source->clip->Length() : 0.0f;
        SnapshotManager::ScheduleTransitionToDefault(length, std::max(0.0f, soundEffect->transition->endTransitionTime));
    }
    // The volume drops to 0 before Play, so the sound does not begin with a burst at full level.
    // The tween holds a Ref and checks it on each step, because the source may be gone before the
    // fade ends.
    if (soundEffect->fadeInDuration > 0.0f) {
        const float target = source->volume;
        source->volume = 0.0f;
        Engine::Ref<AudioSource> ref(source);
        Engine::Tweens::Float(0.0f, target, soundEffect->fadeInDuration, [ref](float v) {
            if (AudioSource* s = ref.Get()) {
                s->volume = v;
            }
        }).SetOwner(*source);
    }
    source->Play();
}

void SoundEffect::Play(AudioSource& source) const { SoundEffectPlayer::Default().Play(this, &source); }

void SoundEffect::Play(AudioSource& source, ISoundEffectPlayer& player) const { player.Play(this, &source); }

// Requests need shared ownership, because the manager keeps the effect alive through its entries.
// An effect not held by a shared_ptr throws here, though it can still be played directly on a
// source.
std::shared_ptr<const SoundEffect> SoundEffect::Shared() const
{
    std::shared_ptr<const SoundEffect> self = weak_from_this().lock();
    if (!self) {
        throw std::logic_error("SoundEffect '" + name + "' is not a shared asset");
    }
    return self;
}

void SoundEffect::RequestPlay() const { SfxManager::RequestPlay(Shared(), nullptr, true); }

void SoundEffect::RequestPlay(Engine::SceneObject* source) const { SfxManager::RequestPlay(Shared(), source, true); }

void SoundEffect::Stop() const
{
    AudioSource* source = SfxManager::GetPlayingSource(this);
    // With nothing to fade, the manager is still called, since it also drops a request that has
    // not been played yet.
    if (fadeOutDuration <= 0.0f || source == nullptr) {
        SfxManager::Stop(this);
        return;
    }
    // Stops through the manager when the fade is over, unless the source went first.
    std::weak_ptr<const SoundEffect> self = weak_from_this();
    Engine::Ref<AudioSource> ref(source);
    const float from = source->volume;
    // A fade-in still running would write to the same volume. The new fade starts from the level
    // reached so far, so stopping at 0.4 falls from 0.4 without a jump.
    Engine::Tweens::Kill(*source);
    Engine::Tweens::Float(from, 0.0f, fadeOutDuration, [ref](float v) {
        if (AudioSource* s = ref.Get()) {
            s->volume = v;
        }
    })
        .SetOwner(*source)
        .OnComplete([self, owned = !self.expired(), this] {
            // For an effect that was never shared the weak pointer is expired from the start and
            // says nothing, so owned records which case applies. A shared effect is skipped once
            // it is gone; an unshared one has to outlive the fade.
            if (!owned || !self.expired()) {
                SfxManager::Stop(this);
            }
        });
}

Engine::AudioClipHandle SoundEffect::GetRandomClip() const
{
    if (!shuffleBag) {
        Engine::Log::Error("[SFX] GetRandomClip cannot be called at this time. Wait until the SoundEffect has finished loading or call Initialize first.");
        return nullptr;
    }
    // Next throws on an empty bag, so an effect without clips is answered with none here.
    if (shuffleBag->Count() == 0 || !shuffleBag->HasItems()) {
        return nullptr;
    }
    return shuffleBag->Next(false);
}

// Calling it again replaces the bag, which picks up clips added since and begins a new pass. A
// transition that is already set is kept over the authored data.
void SoundEffect::Initialize() const
{
    shuffleBag.emplace(clips);
    if (!transition && !transitionSnapshots.empty()) {
        SoundEffectTransition made;
        made.mode = transitionSnapshots.size() > 1 ? SoundEffectTransition::Mode::Group : SoundEffectTransition::Mode::Single;
        made.snapshots = transitionSnapshots;
        made.weights = transitionWeights;
        made.startTransitionTime = std::max(0.0f, transitionStartTime);
        made.endTransitionTime = std::max(0.0f, transitionEndTime);
        transition = made;
    }
}

void SoundEffect::LoadClips() const
{
    // Once loads exist, further calls do nothing. Without keys the clips set by code are all there
    // is, so the bag is built directly.
    if (!loads.empty() || clipKeys.empty()) {
        if (loads.empty()) {
            Initialize();
        }
        return;
    }
    std::weak_ptr<const SoundEffect> self = weak_from_this();
    // The full count stands before any callback is registered, so with three keys it runs 3, 2, 1,
    // 0 and only the last completion builds the bag.
    pendingLoads = static_cast<int>(clipKeys.size());
    for (const Engine::AssetKey& key : clipKeys) {
        loads.push_back(ClipLoad::ByKey(key.value));
    }
    for (size_t i = 0; i < loads.size(); ++i) {
        // Loads complete in request order; the clips keep the authored order.
        Engine::LoadHandle handle = loads[i].Handle();
        handle.OnCompleted([this, self, owned = !self.expired()](const Engine::LoadHandle&) {
            if (owned && self.expired()) {
                return;
            }
            if (--pendingLoads == 0) {
                for (const ClipLoad& load : loads) {
                    // A load that yields no clip is left out, so clips can end up shorter than
                    // clipKeys.
                    if (Engine::AudioClipHandle clip = load.FirstClip()) {
                        clips.push_back(clip);
                    }
                }
                Initialize();
            }
        });
    }
}

// Also false before LoadClips has been called, so it does not by itself mean that the clips are
// there.
bool SoundEffect::IsLoading() const { return pendingLoads > 0; }

bool SoundEffect::Validate() const
{
    // none_of is true for an empty list, hence the separate check.
    return !clips.empty() && std::none_of(clips.begin(), clips.end(), [](const auto& clip) { return clip == nullptr; });
}

} // namespace Sound
} // namespace Trovask::Audio
