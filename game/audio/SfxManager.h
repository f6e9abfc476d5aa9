#pragma once
// The sound-effect manager: every sound effect the game plays goes through its static operations.
// Requests for one effect within a frame are merged into one playback at the average position of
// the requesters, played late in the frame (before the audio engine pushes the frame's changes to
// its voices); every playing effect is panned by its position relative to the listener.
// Position only ever affects the pan: sources are not moved.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Loop.h"
#include "engine/math/Vector.h"
#include "game/audio/AudioPool.h"
#include "game/audio/SoundEffect.h"
#include "game/core/SingletonComponent.h"

#include <cstdint>
#include <vector>

namespace Trovask::Audio::Sound {

// An effect and where it was asked for.
struct SfxSource {
    SoundEffectPtr soundEffect;
    Engine::SceneObject* transform = nullptr;
};

class SfxManager : public Vorn::SingletonComponent<SfxManager> {
public:
    struct PlaybackInfo {
        // Throws std::invalid_argument ("soundEffect") for none.
        explicit PlaybackInfo(SoundEffectPtr effect);

        SoundEffectPtr soundEffect;
        Engine::Ref<Engine::AudioSource> audioSource;
        // The pool lease the source was played under; a recycled source has a newer one.
        uint64_t lease = 0;
        // An empty entry, or one whose object is gone, stands for the listener.
        std::vector<Engine::Ref<Engine::SceneObject>> spatialSources;
    };

    // The object the listener sits on; the manager's own object when none.
    Engine::Ref<Engine::SceneObject> audioListener;
    Engine::Ref<AudioPool> audioPool;
    float audioWorldExtents = 10.0f;
    float maxStereoSpread = 0.7f;

    // All do nothing without a manager (or without an effect).
    static void RequestPlay(const SoundEffectPtr& soundEffect, Engine::SceneObject* source = nullptr, bool mergeDuplicateSounds = true);
    static Engine::AudioSource* StartLoop(const SoundEffectPtr& soundEffect);
    static void Stop(const SoundEffect* soundEffect);
    static Engine::AudioSource* GetPlayingSource(const SoundEffect* soundEffect);
    static void Pause(const SoundEffect* soundEffect);
    static void Unpause(const SoundEffect* soundEffect);

    // The pan a position gets: its x in the listener's space over the extents, times the spread.
    float PanFor(const Engine::Vector3& worldPosition) const;
    const std::vector<PlaybackInfo>& PlayingEffects() const { return playingEffects; }
    int ScheduledCount() const { return static_cast<int>(scheduledPlayRequests.size()); }

    // The late work of a frame; the frame hook calls it.
    void PlayScheduledAndUpdate();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    class LateHook : public Engine::IFrameHook {
    public:
        explicit LateHook(SfxManager& owner) : manager(&owner) {}
        void RunPhase(Engine::FramePhase) override { manager->PlayScheduledAndUpdate(); }

    private:
        SfxManager* manager;
    };

    Engine::SceneObject& WorldOrigin() const;
    Engine::Vector3 ListenerPosition() const;
    Engine::Vector3 AveragePosition(const PlaybackInfo& info) const;
    Engine::AudioSource* PlayAt(const SoundEffect& effect, const Engine::Vector3& position, uint64_t& lease);
    bool IsCurrent(const PlaybackInfo& info) const;
    PlaybackInfo* FindScheduled(const SoundEffect* effect);

    LateHook hook{*this};
    bool hooked = false;
    std::vector<PlaybackInfo> scheduledPlayRequests;
    std::vector<PlaybackInfo> playingEffects;
};

} // namespace Trovask::Audio::Sound
