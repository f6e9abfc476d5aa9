#pragma once
// Wait objects for a room's close-up switch: `co_await WaitForTransitionEnd(transition);`.
// Each subscribes when created, is satisfied at the first raise after its creation, and
// unsubscribes itself; a transition destroyed first leaves it waiting.
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/ui/PanelWaits.h"

namespace Trovask::Vorn::UI {

namespace TransitionWaitDetail {
class TransitionEventWait : public SuspendedYield {
public:
    using Member = Engine::Event<> CloseUpTransition::*;
    TransitionEventWait(CloseUpTransition& transition, Member member) : transition(transition), member(member)
    {
        subscription = (transition.*member).Add([this] {
            suspend = false;
            Unsubscribe();
        });
    }
    ~TransitionEventWait() override { Unsubscribe(); }

private:
    void Unsubscribe()
    {
        if (CloseUpTransition* t = transition.Get(); t != nullptr && subscription) {
            (t->*member).Remove(subscription);
        }
        subscription = {};
    }
    Engine::Ref<CloseUpTransition> transition;
    Member member;
    Engine::Subscription subscription{};
};
} // namespace TransitionWaitDetail

class WaitForTransitionStart : public TransitionWaitDetail::TransitionEventWait {
public:
    explicit WaitForTransitionStart(CloseUpTransition& transition)
        : TransitionEventWait(transition, &CloseUpTransition::Started)
    {
    }
};

class WaitForTransitionEnd : public TransitionWaitDetail::TransitionEventWait {
public:
    explicit WaitForTransitionEnd(CloseUpTransition& transition)
        : TransitionEventWait(transition, &CloseUpTransition::Finished)
    {
    }
};

} // namespace Trovask::Vorn::UI
