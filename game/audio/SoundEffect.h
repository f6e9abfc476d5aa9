#pragma once
// Sound effects: authored lists of clip variants with volume and pitch ranges, looping, fades and
// an optional mixer-snapshot transition, played on pooled sources through the SfxManager.
//
// Effects are shared assets (std::shared_ptr, as the catalogue makes them): the manager tracks
// them by identity and drops requests for an effect that is gone. Their runtime state (the
// shuffle bag, the clips loaded from their keys) is filled in by Initialize/LoadClips and is not
// part of the authored data, hence the mutable members behind a const interface.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Vector.h"
#include "game/audio/ClipLoad.h"
#include "game/audio/ShuffleBag.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trovask::Audio {

// Authored as [min, max]; a value is drawn uniformly between the two.
struct MinMaxRange : Engine::Vector2 {
    MinMaxRange() = default;
    MinMaxRange(float min, float max) : Engine::Vector2(min, max) {}
    float Min() const { return x; }
    float Max() const { return y; }
    float RandomValue() const;
};

class AudioEffect {
public:
    virtual ~AudioEffect() = default;
    virtual void Play(Engine::AudioSource& source) const = 0;

    // The asset's name, for log lines and pooled source names.
    std::string name;
    // The mixer group to play through; empty is Master.
    std::string group;
    std::string developerComment;
};

namespace Sound {

class SoundEffect;

// Blends the mixer towards one or more snapshots while the effect plays.
struct SoundEffectTransition {
    enum class Mode { Single = 0, Group = 1 };

    Mode mode = Mode::Single;
    std::vector<std::string> snapshots;
    // One per snapshot; missing weights count as 1.
    std::vector<float> weights;
    float startTransitionTime = 0.1f;
    float endTransitionTime = 0.1f;

    bool HasSnapshots() const { return !snapshots.empty() && !snapshots.front().empty(); }
    // False when there is nothing to blend to or a snapshot is unknown to the mixer (logged).
    bool TransitionTo() const;
};

class ISoundEffectPlayer {
public:
    virtual ~ISoundEffectPlayer() = default;
    virtual void Play(const SoundEffect* soundEffect, Engine::AudioSource* source) = 0;
};

class SoundEffectPlayer : public ISoundEffectPlayer {
public:
    static SoundEffectPlayer& Default();
    static inline bool logEnabled = true;

    void Play(const SoundEffect* soundEffect, Engine::AudioSource* source) override;
    virtual void SetSourceSettings(Engine::AudioSource& source, const SoundEffect& soundEffect);
};

class SoundEffect : public AudioEffect, public std::enable_shared_from_this<SoundEffect> {
public:
    // Variants; filled from clipKeys by LoadClips, or set directly by code.
    mutable std::vector<Engine::AudioClipHandle> clips;
    // Catalogue keys of the variants, as authored.
    std::vector<Engine::AssetKey> clipKeys;
    bool loop = false;
    bool spatialize = true;
    // Kept for authored data; the engine has no listener pause to ignore.
    bool ignoreListenerPause = false;
    MinMaxRange volume{0.9f, 1.0f};
    MinMaxRange pitch{0.95f, 1.05f};
    mutable std::optional<SoundEffectTransition> transition;
    // The transition as authored in data (flat); Initialize makes `transition` from it.
    std::vector<std::string> transitionSnapshots;
    std::vector<float> transitionWeights;
    float transitionStartTime = 0.1f;
    float transitionEndTime = 0.1f;
    float fadeInDuration = 0.0f;
    float fadeOutDuration = 0.0f;

    void Play(Engine::AudioSource& source) const override;
    void Play(Engine::AudioSource& source, ISoundEffectPlayer& player) const;
    // Through the manager, merged with this frame's other requests for this effect.
    void RequestPlay() const;
    void RequestPlay(Engine::SceneObject* source) const;
    // Fades the playing source out over fadeOutDuration (if any), then stops it.
    void Stop() const;

    // The next clip of the shuffle bag; none (logged) before Initialize.
    Engine::AudioClipHandle GetRandomClip() const;
    // Builds the shuffle bag from the clips.
    void Initialize() const;
    // Loads clipKeys (once), appends what decodes to clips and initializes; `IsLoading` meanwhile.
    void LoadClips() const;
    bool IsLoading() const;
    // At least one clip and no empty entry.
    bool Validate() const;

    std::shared_ptr<const SoundEffect> Shared() const;

private:
    mutable std::optional<ShuffleBag<Engine::AudioClipHandle>> shuffleBag;
    mutable std::vector<ClipLoad> loads;
    mutable int pendingLoads = 0;
};

using SoundEffectPtr = std::shared_ptr<const SoundEffect>;

} // namespace Sound
} // namespace Trovask::Audio
