#pragma once
// Placed with a timeline player (the introduction's): builds the player's clip and track
// bindings when it is created, or as soon as its timeline has loaded, so that the first play
// does not stall on that work.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Timeline.h"
#include "engine/routine/Routine.h"

namespace Trovask::Vorn {

class PrewarmTimeline : public Engine::Component {
public:
    // Authoring default: the player on the same object.
    Engine::Ref<Engine::TimelinePlayer> timeline;

protected:
    void OnCreated() override;

private:
    Engine::Routine WaitForTimeline();
};

void RegisterPrewarmTimelineTypes();

} // namespace Trovask::Vorn
