/*
 * Builds a timeline player's graph ahead of its first play: at once when the player already has
 * its timeline, otherwise through a routine that waits for it. A player with neither a timeline
 * nor a key is left alone.
 */
#include "game/loading/PrewarmTimeline.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Trovask::Vorn {

void PrewarmTimeline::OnCreated()
{
    if (timeline.IsNull()) {
        timeline = Object().GetComponent<Engine::TimelinePlayer>();
    }
    Engine::TimelinePlayer* player = timeline.Get();
    if (player == nullptr) {
        return;
    }
    if (player->Timeline() != nullptr) {
        player->BuildGraph();
    } else if (!player->timelineKey.Empty()) {
        Engine::Routines::Start(*this, WaitForTimeline());
    }
}

Engine::Routine PrewarmTimeline::WaitForTimeline()
{
    // The player loads its timeline when it starts; a player that goes away ends the wait.
    co_await Engine::Until([this] {
        const Engine::TimelinePlayer* player = timeline.Get();
        return player == nullptr || player->Timeline() != nullptr;
    });
    // The wait also ends when the player is gone, so it is looked up again here. A player that is
    // already playing is not rebuilt.
    if (Engine::TimelinePlayer* player = timeline.Get(); player != nullptr && !player->IsPlaying()) {
        player->BuildGraph();
    }
}

void RegisterPrewarmTimelineTypes()
{
    Engine::TypeRegistry::RegisterComponent<PrewarmTimeline>("Trovask.Vorn.PrewarmTimeline")
        .Field("timeline", &PrewarmTimeline::timeline);
}

} // namespace Trovask::Vorn
