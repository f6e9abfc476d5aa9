/*
 * Turns a tap on an enabled door into a load request. TriggerLoad is virtual, so a subclass can
 * decide when LoadTarget runs; isLoading is set only after the scene loader accepts, so a refused
 * tap can be repeated.
 */
#include "game/exploration/RoomTransitionTrigger.h"

#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"

#include <memory>

namespace Trovask::Vorn {

void RoomTransitionTrigger::OnPointerClick(Engine::PointerEventData&)
{
    if (Enabled()) {
        TriggerLoad();
    }
}

void RoomTransitionTrigger::TriggerLoad() { LoadTarget(); }

void RoomTransitionTrigger::LoadTarget()
{
    if (isLoading) {
        return;
    }
    auto request = std::make_shared<RoomLoadRequest>(target.Name());
    request->SetTransition(transitionOverride.Get());
    if (SceneLoader::LoadScene(request)) {
        OnTransitionTriggered();
    }
}

void RoomTransitionTrigger::OnTransitionTriggered()
{
    TransitionTriggered.Raise();
    isLoading = true;
}

} // namespace Trovask::Vorn
