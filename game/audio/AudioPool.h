#pragma once
// Pooled audio sources for sound effects: made up front, handed out on request, taken back each
// frame once they have finished (and are not paused); the pool grows on demand and never shrinks.
//
// Every hand-out is a new lease: whoever keeps a source from the pool also keeps its lease, and a
// source whose lease has moved on has been recycled and belongs to someone else now.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Trovask::Audio::Sound {

class AudioPool : public Engine::Component {
public:
    // Sources copy its group, volume and pitch; optional.
    Engine::Ref<Engine::AudioSource> templateSource;
    // Name of the pooled sources, numbered as they are made.
    std::string templateName = "SfxSource";
    int defaultPoolSize = 16;

    // A free source (a new one when none is free), reserved until it has played and stopped.
    Engine::AudioSource* GetAudioSource(const std::string& debugName);
    // A source outside the pool's bookkeeping, for a player that owns its source for good.
    Engine::AudioSource* AllocateDedicatedSource(const std::string& debugName);
    // Stops every playing source and clears its clip; the playing list is emptied.
    void KillAll();

    // The lease a source was last handed out under (0 for a source not from this pool).
    uint64_t LeaseOf(const Engine::AudioSource& source) const;
    // Paused sources are neither recycled nor dropped.
    void SetPaused(Engine::AudioSource& source, bool paused);
    bool IsPaused(const Engine::AudioSource& source) const;

    // Takes back the sources that have finished; the pool does it every frame.
    void Recycle();

    int Size() const { return static_cast<int>(slots.size()); }
    int FreeCount() const { return static_cast<int>(freeSources.size()); }
    int PlayingCount() const { return static_cast<int>(playingSources.size()); }

protected:
    void OnCreated() override;
    void Update() override { Recycle(); }

private:
    struct Slot {
        Engine::Ref<Engine::AudioSource> source;
        uint64_t lease = 0;
        bool paused = false;
    };
    Engine::AudioSource& MakeSource(const std::string& objectName);
    void Reset(Engine::AudioSource& source);
    int SlotOf(const Engine::AudioSource& source) const;

    std::vector<Slot> slots;
    std::vector<int> freeSources;    // a stack of slot indices
    std::vector<int> playingSources; // slot indices, in hand-out order
    uint64_t nextLease = 1;
};

} // namespace Trovask::Audio::Sound
