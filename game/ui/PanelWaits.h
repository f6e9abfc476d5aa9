#pragma once
// Wait objects a routine awaits: `co_await WaitForPanelCloseFinished(panel);`. Each subscribes
// when created, is satisfied at the first raise after its creation, and unsubscribes itself.
// They are not copyable: the subscription points at the object.
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/ui/InputHelper.h"
#include "game/ui/Panel.h"

#include <functional>

namespace Trovask::Vorn::UI {

// A wait that holds while suspend is true.
class SuspendedYield {
public:
    SuspendedYield() = default;
    virtual ~SuspendedYield() = default;
    SuspendedYield(const SuspendedYield&) = delete;
    SuspendedYield& operator=(const SuspendedYield&) = delete;

    bool suspend = true;
    virtual bool KeepWaiting() { return suspend; }
    Engine::RoutineDetail::ConditionWait operator co_await()
    {
        return Engine::Until([this] { return !KeepWaiting(); });
    }
};

// The general form over an event without arguments.
class WaitForEvent : public SuspendedYield {
public:
    using Add = std::function<Engine::Subscription(std::function<void()>)>;
    using Remove = std::function<void(Engine::Subscription)>;

    WaitForEvent(Add add, Remove remove) : remove(std::move(remove))
    {
        subscription = add([this] { Satisfy(); });
    }
    ~WaitForEvent() override { Unsubscribe(); }

private:
    void Satisfy()
    {
        suspend = false;
        Unsubscribe();
    }
    void Unsubscribe()
    {
        if (subscription && remove) {
            remove(subscription);
        }
        subscription = {};
    }
    Remove remove;
    Engine::Subscription subscription{};
};

namespace PanelWaitDetail {
template <typename... Args>
class PanelEventWait : public SuspendedYield {
public:
    using Member = Engine::Event<Args...> Panel::*;
    PanelEventWait(Panel& panel, Member member) : panel(panel), member(member)
    {
        subscription = (panel.*member).Add([this](Args...) {
            suspend = false;
            Unsubscribe();
        });
    }
    ~PanelEventWait() override { Unsubscribe(); }

private:
    void Unsubscribe()
    {
        if (Panel* p = panel.Get(); p != nullptr && subscription) {
            (p->*member).Remove(subscription);
        }
        subscription = {};
    }
    Engine::Ref<Panel> panel;
    Member member;
    Engine::Subscription subscription{};
};
} // namespace PanelWaitDetail

class WaitForPanelOpenStarted : public PanelWaitDetail::PanelEventWait<Panel&, bool> {
public:
    explicit WaitForPanelOpenStarted(Panel& panel) : PanelEventWait(panel, &Panel::OpenTransitionStarted) {}
};
class WaitForPanelOpenFinished : public PanelWaitDetail::PanelEventWait<Panel&> {
public:
    explicit WaitForPanelOpenFinished(Panel& panel) : PanelEventWait(panel, &Panel::OpenTransitionFinished) {}
};
class WaitForPanelCloseStarted : public PanelWaitDetail::PanelEventWait<Panel&, bool> {
public:
    explicit WaitForPanelCloseStarted(Panel& panel) : PanelEventWait(panel, &Panel::CloseTransitionStarted) {}
};
class WaitForPanelCloseFinished : public PanelWaitDetail::PanelEventWait<Panel&> {
public:
    explicit WaitForPanelCloseFinished(Panel& panel) : PanelEventWait(panel, &Panel::CloseTransitionFinished) {}
};

// Satisfied in the frame the primary button is released after a press seen while waiting.
class WaitForMouseClick : public SuspendedYield {
public:
    bool KeepWaiting() override
    {
        if (InputHelper::IsMouseDown()) {
            pressed = true;
        }
        if (pressed && InputHelper::IsMouseUp()) {
            suspend = false;
        }
        return suspend;
    }

private:
    bool pressed = false;
};

} // namespace Trovask::Vorn::UI
