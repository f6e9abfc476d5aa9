#pragma once
// A door: a tap on it loads the room behind it. One load per door: once the scene loader has
// accepted its request the door stays loading until its room is unloaded.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/EventSystem.h"
#include "game/core/SceneReference.h"
#include "game/loading/Transition.h"
#include "game/puzzles/InteractionElementHooks.h"

namespace Trovask::Vorn {

class RoomTransitionTrigger : public Engine::Component, public Engine::IPointerClickHandler, public IRoomTransition {
public:
    SceneReference target;
    // None: the scene loader's default transition.
    Engine::Ref<Transition> transitionOverride;
    Engine::Event<> TransitionTriggered;

    const SceneReference& Target() const { return target; }
    bool IsLoading() const { return isLoading; }

    void OnPointerClick(Engine::PointerEventData& data) override;
    // Asks the scene loader for the target room; a refused request leaves the door ready.
    void TriggerLoad() override;

protected:
    virtual void OnTransitionTriggered();
    // The door's own load, for subclasses that decide first whether and when to load.
    void LoadTarget();

private:
    bool isLoading = false;
};

} // namespace Trovask::Vorn
