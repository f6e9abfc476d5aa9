/*
 * Holds at most one delayed blend back to the default snapshot, so effects that overlap lead to a
 * single return.
 */
#include "game/audio/SnapshotManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/log/Log.h"

namespace Trovask::Audio {

void SnapshotManager::SetDefaultSnapshot(const std::string& snapshot)
{
    if (SnapshotManager* manager = instance()) {
        manager->defaultSnapshot = snapshot;
    }
}

void SnapshotManager::ScheduleTransitionToDefault(float delay, float fadeTime)
{
    SnapshotManager* manager = instance();
    if (manager == nullptr) {
        Engine::Log::Error("Scene requires a SnapshotManager prefab to use audio transitions.");
        return;
    }
    // Leaves before the cancel, so without a default a return already pending still runs.
    if (manager->defaultSnapshot.empty()) {
        return;
    }
    Engine::Invoke::Cancel(manager->action);
    Engine::Log::Info("Using default snapshot");
    // Copied into the callback, so a later SetDefaultSnapshot does not redirect a return already
    // scheduled.
    const std::string snapshot = manager->defaultSnapshot;
    manager->action = Engine::Invoke::After(*manager, delay < 0.0f ? 0.0f : delay, [snapshot, fadeTime] {
        Engine::AudioEngine::Get().Mixer().TransitionTo(snapshot, fadeTime < 0.0f ? 0.0f : fadeTime);
    });
}

} // namespace Trovask::Audio
