#pragma once
// Going back. The on-screen back arrow leads out of a close-up to the view it belongs to, or out
// of a room to another room; trigger components placed in the views decide where, and the arrow
// shows exactly while at least one of them is active (and the main tutorial does not block it).
// The platform back key goes to the most recently opened panel, which decides what it does.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/exploration/RoomTransitionTrigger.h"
#include "game/ui/Panel.h"

#include <vector>

namespace Trovask::Vorn {

// The back arrow of the in-game interface.
class BackNavigation : public Engine::Component {
public:
    // Set by the main tutorial while it runs: the arrow fades out and stays hidden.
    static inline bool BlockForTutorial = false;
    static inline Engine::Event<> BackArrowClicked{Engine::StaticEvent};
    // Handlers added minus handlers removed.
    static int CallbackCount() { return static_cast<int>(BackArrowClicked.Count()); }

    // Authoring default: the button below the component.
    Engine::Ref<Engine::Button> button;
    // The panel that shows the arrow.
    Engine::Ref<UI::Panel> panel;
    // While this panel is open the arrow is hidden (a full-screen panel over the room).
    Engine::Ref<UI::Panel> closeWhenOpen;

    bool IsForceHidden() const { return isForceHidden; }
    // What a click on the arrow does.
    static void RaiseBackArrowClicked() { BackArrowClicked.Raise(); }

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void OnCloseWhenOpenStarted();
    void OnCloseWhenOpenClosed();

    bool isForceHidden = false;
    bool wasOpenBeforeForcedClose = false;
    Engine::Subscription clickSubscription{};
    Engine::Subscription openStartedSubscription{};
    Engine::Subscription closeFinishedSubscription{};
};

// A place the arrow leads to. Enabled triggers are active; each reacts to every arrow click.
class BackNavigationTriggerBase : public Engine::Component {
public:
    static bool HasActiveTrigger();
    static std::vector<BackNavigationTriggerBase*> ActiveTriggers();

    virtual void OnBackArrowClicked() = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription subscription{};
};

// In a close-up: back to its view.
class BackNavigationTrigger : public BackNavigationTriggerBase {
public:
    Engine::Ref<Engine::SceneObject> target;

    Engine::SceneObject* Target() const { return target.Get(); }
    // The room's close-up transition, found in the loaded scenes once and kept while it exists.
    static CloseUpTransition* Transition();

    void OnBackArrowClicked() override;

private:
    static inline Engine::Ref<CloseUpTransition> transition;
};

// In a room view: through its door to another room.
class BackNavigationTriggerRoom : public BackNavigationTriggerBase {
public:
    Engine::Ref<RoomTransitionTrigger> transitionTrigger;

    void OnBackArrowClicked() override;
};

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

// Routes the platform back key (escape elsewhere) to the most recently opened panel.
class AndroidBackButton : public Engine::Component {
public:
    // The most recent open panel reacts if it allows the back key; no other panel is asked, but
    // panels that only lay text over the game (PassesBackKeyOn) are passed by.
    static void OnBackButtonPressed();

protected:
    void Update() override;
};

} // namespace Trovask::Vorn::UI
