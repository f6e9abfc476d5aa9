/*
 * Shows the back arrow while some view offers a way back, and passes on its clicks and the
 * platform back key. Triggers join a shared set and subscribe to one static click event while
 * enabled; Update polls that set and opens or closes the arrow's panel to match. A click reaches
 * the subscribed triggers, which start a close-up transition or a room load. While a covering
 * panel hides the arrow, Update stands aside. The back key does not use the arrow and goes to an
 * open panel instead.
 */
#include "game/exploration/BackNavigation.h"

#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Trovask::Vorn {

using namespace Engine;

namespace {
// A reset of the engine ends any tutorial, so its block goes with it.
[[maybe_unused]] const int blockResetToken = Statics::RegisterReset([] { BackNavigation::BlockForTutorial = false; });

// Enabled triggers. Held weakly, so a trigger destroyed without being disabled never counts.
std::vector<Ref<BackNavigationTriggerBase>>& ActiveSet()
{
    static std::vector<Ref<BackNavigationTriggerBase>> triggers;
    return triggers;
}
} // namespace

// --- BackNavigation ----------------------------------------------------------------------------

void BackNavigation::OnCreated()
{
    if (button.IsNull()) {
        button = Object().GetComponentInChildren<Button>(true);
    }
    if (Button* arrow = button.Get()) {
        clickSubscription = arrow->onClick.Add([] { RaiseBackArrowClicked(); });
    }
    if (UI::Panel* cover = closeWhenOpen.Get()) {
        // Both handlers capture `this`, so their handles are kept for OnDestroyed to remove.
        openStartedSubscription = cover->OpenTransitionStarted.Add([this](UI::Panel&, bool) { OnCloseWhenOpenStarted(); });
        closeFinishedSubscription = cover->CloseTransitionFinished.Add([this](UI::Panel&) { OnCloseWhenOpenClosed(); });
    }
}

void BackNavigation::OnDestroyed()
{
    if (Button* arrow = button.Get()) {
        arrow->onClick.Remove(clickSubscription);
    }
    if (UI::Panel* cover = closeWhenOpen.Get()) {
        cover->OpenTransitionStarted.Remove(openStartedSubscription);
        cover->CloseTransitionFinished.Remove(closeFinishedSubscription);
    }
    BackArrowClicked.Clear();
}

void BackNavigation::OnCloseWhenOpenStarted()
{
    UI::Panel* arrow = panel.Get();
    // Read before Close, which would change the answer. isForceHidden then keeps Update from
    // opening the arrow again under the cover.
    wasOpenBeforeForcedClose = arrow != nullptr && arrow->IsOpen();
    isForceHidden = true;
    if (wasOpenBeforeForcedClose) {
        arrow->Close(true);
    }
}

void BackNavigation::OnCloseWhenOpenClosed()
{
    // Runs only when the cover has finished closing. If the last trigger went away meanwhile, the
    // next Update closes the arrow again.
    isForceHidden = false;
    if (UI::Panel* arrow = panel.Get(); arrow != nullptr && wasOpenBeforeForcedClose) {
        arrow->Open(true);
    }
}

void BackNavigation::Update()
{
    UI::Panel* arrow = panel.Get();
    if (isForceHidden || arrow == nullptr) {
        return;
    }
    if (!BackNavigationTriggerBase::HasActiveTrigger() || BlockForTutorial) {
        if (arrow->IsOpen()) {
            // A tutorial block passes true, for the fade-out; when merely no trigger is left it
            // passes false. The IsOpen tests limit these calls to real changes of state.
            arrow->Close(BlockForTutorial);
        }
    } else if (!arrow->IsOpen()) {
        arrow->Open(true);
    }
}

// --- Triggers ----------------------------------------------------------------------------------

bool BackNavigationTriggerBase::HasActiveTrigger()
{
    const auto& set = ActiveSet();
    return std::any_of(set.begin(), set.end(), [](const Ref<BackNavigationTriggerBase>& t) { return t.IsAlive(); });
}

std::vector<BackNavigationTriggerBase*> BackNavigationTriggerBase::ActiveTriggers()
{
    std::vector<BackNavigationTriggerBase*> alive;
    for (const auto& trigger : ActiveSet()) {
        if (BackNavigationTriggerBase* t = trigger.Get()) {
            alive.push_back(t);
        }
    }
    return alive;
}

void BackNavigationTriggerBase::OnEnabled()
{
    auto& set = ActiveSet();
    // Triggers destroyed without OnDisabled are swept out here, so they do not pile up in the set.
    std::erase_if(set, [](const Ref<BackNavigationTriggerBase>& t) { return !t.IsAlive(); });
    set.emplace_back(this);
    subscription = BackNavigation::BackArrowClicked.Add([this] { OnBackArrowClicked(); });
}

void BackNavigationTriggerBase::OnDisabled()
{
    auto& set = ActiveSet();
    const Ref<BackNavigationTriggerBase> self(this);
    std::erase_if(set, [&self](const Ref<BackNavigationTriggerBase>& t) { return t == self || !t.IsAlive(); });
    BackNavigation::BackArrowClicked.Remove(subscription);
    subscription = {};
}

CloseUpTransition* BackNavigationTrigger::Transition()
{
    // The cached transition is shared by these triggers and searched for again once it has been
    // destroyed. If none is found, the click does nothing.
    if (!transition.IsAlive()) {
        transition = World::Get().FindComponent<CloseUpTransition>(true);
    }
    return transition.Get();
}

void BackNavigationTrigger::OnBackArrowClicked()
{
    if (CloseUpTransition* room = Transition()) {
        room->TransitionTo(target.Get(), TransitionDirection::Backward);
    }
}

void BackNavigationTriggerRoom::OnBackArrowClicked()
{
    if (RoomTransitionTrigger* door = transitionTrigger.Get()) {
        door->TriggerLoad();
    }
}

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

void AndroidBackButton::OnBackButtonPressed()
{
    // The most recent panel that takes input decides; text laid over the game is passed by.
    const std::vector<Panel*> open = Panel::OpenPanels();
    // Searched from the newest end. With panels A, B and C opened in that order and C passing the
    // key on, B is the one asked.
    auto recent = std::find_if(open.rbegin(), open.rend(), [](const Panel* p) { return !p->PassesBackKeyOn(); });
    // A panel that refuses the key ends the search, so nothing opened before it reacts.
    if (recent != open.rend() && (*recent)->AllowBackButton()) {
        (*recent)->OnBackButtonPressed();
    }
}

void AndroidBackButton::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Back)) {
        OnBackButtonPressed();
    }
}

} // namespace Trovask::Vorn::UI
