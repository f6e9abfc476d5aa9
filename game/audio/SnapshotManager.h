#pragma once
// Returns the mixer to its default snapshot after effects with a transition have played. The
// last effect to ask decides when the mix comes back.
#include "engine/core/Component.h"
#include "engine/loop/Invoke.h"
#include "game/core/SingletonComponent.h"

#include <string>

namespace Trovask::Audio {

class SnapshotManager : public Vorn::SingletonComponent<SnapshotManager> {
public:
    std::string defaultSnapshot;

    static void SetDefaultSnapshot(const std::string& snapshot);
    // Cancels a pending return and schedules a new one: after `delay` s, a `fadeTime` s blend.
    static void ScheduleTransitionToDefault(float delay, float fadeTime);

    bool HasPendingReturn() const { return Engine::Invoke::IsPending(action); }

private:
    Engine::InvokeId action{};
};

} // namespace Trovask::Audio
