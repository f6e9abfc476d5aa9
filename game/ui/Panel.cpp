/*
 * Drives the life of a panel: it fills in unset references, registers the panel by identifier,
 * runs its opening and closing, and keeps the list of open panels. Open and Close set the new
 * state, announce the start, then hand over to DoTransition, which ends in OnOpenFinished or
 * OnCloseFinished, either through the transition's completion or directly when there is none. The
 * registry, the open list and the source of the modal sorting order are shared by all panels
 * through one static record. Input blocking spans these steps: Open requests it, and the end of
 * opening, a Close or the panel's destruction revokes it.
 */
#include "game/ui/Panel.h"

#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/PlayerInputController.h"

#include <algorithm>

namespace Trovask::Vorn::UI {

using namespace Engine;

namespace {
struct PanelStatics {
    Panel::OrderedMap allPanels;
    std::vector<Ref<Panel>> openPanels;
    std::function<std::optional<int>()> modalSortingOrder;
};

// Built on first use, so callers need no set-up order. The static token makes the reset register
// once; a reset empties the record but keeps the object, so references to it stay valid.
PanelStatics& S()
{
    static PanelStatics statics;
    static const int token = Statics::RegisterReset([] {
        statics.allPanels.clear();
        statics.openPanels.clear();
        statics.modalSortingOrder = nullptr;
    });
    (void)token;
    return statics;
}

// Removes the prefix wherever it occurs, not just at the front: "Panel_Shop" gives "Shop" and
// "My_Panel_Shop" gives "My_Shop". The search resumes at the cut, so it ends after one pass over
// the name.
std::string WithoutPanelPrefix(std::string name)
{
    static constexpr std::string_view Prefix = "Panel_";
    for (size_t at = name.find(Prefix); at != std::string::npos; at = name.find(Prefix, at)) {
        name.erase(at, Prefix.size());
    }
    return name;
}
} // namespace

const Panel::OrderedMap& Panel::AllPanels() { return S().allPanels; }

std::vector<Panel*> Panel::OpenPanels()
{
    std::vector<Panel*> open;
    for (const Ref<Panel>& p : S().openPanels) {
        if (Panel* panel = p.Get()) {
            open.push_back(panel);
        }
    }
    return open;
}

Panel* Panel::MostRecentOpenPanel()
{
    auto& open = S().openPanels;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        // A panel being destroyed may still be listed here until its OnDestroyed has run, so it is
        // skipped explicitly.
        if (Panel* panel = it->Get(); panel != nullptr && !panel->IsDestroying()) {
            return panel;
        }
    }
    return nullptr;
}

bool Panel::TryGet(std::string_view id, Panel*& panel)
{
    // Cleared first, so a failed lookup never leaves the caller's old pointer in place.
    panel = nullptr;
    auto& all = S().allPanels;
    if (auto it = all.find(id); it != all.end()) {
        panel = it->second.Get();
    }
    return panel != nullptr;
}

void Panel::SetModalSortingOrderSource(std::function<std::optional<int>()> source)
{
    S().modalSortingOrder = std::move(source);
}

// Empty both when no source is installed and when the source itself has no order to give.
std::optional<int> Panel::ModalSortingOrder()
{
    const auto& source = S().modalSortingOrder;
    return source ? source() : std::nullopt;
}

int Panel::SortingOrder() const
{
    const Canvas* c = canvas.Get();
    return c != nullptr ? c->sortingOrder : 0;
}

void Panel::SetSortingOrder(int order)
{
    if (Canvas* c = canvas.Get()) {
        c->sortingOrder = order;
    }
}

void Panel::OnCreated()
{
    canvasGroup = Object().GetComponent<CanvasGroup>();
    if (scaler.IsNull()) {
        scaler = Object().GetComponent<CanvasScaler>();
    }
    if (identifier.empty()) {
        identifier = WithoutPanelPrefix(Object().Name());
    }
    if (canvas.IsNull()) {
        Canvas* found = Object().GetComponentInParent<Canvas>();
        canvas = found != nullptr ? found : Object().GetComponentInChildren<Canvas>(true);
    }
    if (transition.IsNull()) {
        transition = Object().GetComponent<Transition>();
    }
    // This must come after the references above are resolved, because both calls use them. The
    // instant forms pass the guards that stop an animated call from repeating the current state,
    // so a panel authored as closed really gets its canvas switched off.
    if (panelState == PanelState::Open) {
        Open(false);
    } else {
        Close(false);
    }
}

void Panel::OnEnabled()
{
    auto& all = S().allPanels;
    auto it = all.find(identifier);
    // An entry whose panel is no longer alive does not count as a duplicate; the new panel takes
    // it over.
    if (it != all.end() && it->second.IsAlive() && it->second.Get() != this) {
        Log::Error("Panel already registered: " + identifier);
        return;
    }
    all[identifier] = this;
    registered = true;
}

void Panel::OnDisabled()
{
    // Only this panel's own entry goes: a duplicate that was refused must not unregister the first.
    auto& all = S().allPanels;
    if (auto it = all.find(identifier); registered && it != all.end() && it->second.Get() == this) {
        all.erase(it);
    }
    registered = false;
}

void Panel::OnDestroyed()
{
    const Ref<Panel> self(this);
    std::erase_if(S().openPanels, [&](const Ref<Panel>& p) { return p == self || !p.IsAlive(); });
    // Destroyed in the middle of opening, the panel never reaches OnOpenFinished, so its input
    // block has to be released here.
    if (blockInputDuringTransition) {
        PlayerInputController::RevokeInputBlock(this);
    }
}

void Panel::SetBehaviourEnabled(Component* component, bool enabled)
{
    if (component != nullptr && !component->IsDestroying()) {
        component->SetEnabled(enabled);
    }
}

template <typename I, typename Fn>
void Panel::NotifyBelow(Fn&& fn)
{
    std::vector<I*> targets;
    Object().GetComponentsInChildren(targets, true);
    for (I* target : targets) {
        fn(*target);
    }
}

void Panel::Open(bool playAnimation)
{
    // An instant open is let through even when the state is already Open, which OnCreated relies
    // on for its start state.
    if (!Object().ActiveInHierarchy() || (playAnimation && panelState == PanelState::Open)) {
        return;
    }
    Log::Info("[UI] Open panel: " + Object().Name() + ", animation: " + (playAnimation ? "True" : "False"));
    // A panel is listed once: reopened (also while still closing, whose end is then dropped) it
    // moves to the end as the most recent.
    const Ref<Panel> self(this);
    std::erase(S().openPanels, self);
    S().openPanels.push_back(self);
    SetBehaviourEnabled(scaler.Get(), true);

    std::vector<IScrollPositionHandler*> scrollHandlers;
    Object().GetComponentsInChildren(scrollHandlers, false);
    for (IScrollPositionHandler* handler : scrollHandlers) {
        // Only the first handler that is active and enabled is told. The interface is not a
        // component itself, hence the cast to ask for its state.
        if (auto* c = dynamic_cast<Component*>(handler); c != nullptr && c->IsActiveAndEnabled()) {
            handler->OnScrollPositionInitialized();
            break;
        }
    }

    // Set before the notices go out, so listeners that ask IsOpen already get true.
    panelState = PanelState::Open;
    OpenTransitionStarted.Raise(*this, playAnimation);
    NotifyBelow<IOpenStarted>([&](IOpenStarted& t) { t.OnPanelOpenStarted(*this, playAnimation); });
    if (ClickBlocker* blocker = clickBlocker.Get()) {
        blocker->OnPanelOpenStarted(*this, playAnimation);
    }
    if (DynamicSorting()) {
        if (std::optional<int> order = ModalSortingOrder()) {
            SetSortingOrder(*order);
        }
    }
    if (blockInputDuringTransition) {
        // Requested before the transition starts: an instant opening finishes inside DoTransition
        // and revokes the block there, so a later request would stay in force.
        PlayerInputController::RequestInputBlock(this);
    }
    DoTransition(playAnimation, 1.0f, &Panel::OnOpenFinished);
    SetBehaviourEnabled(raycaster.Get(), true);
}

void Panel::Close(bool playAnimation)
{
    if (playAnimation && panelState != PanelState::Open) {
        return;
    }
    Log::Info("[UI] Close panel: " + Object().Name() + ", animation: " + (playAnimation ? "True" : "False"));
    if (blockInputDuringTransition) {
        // Closing during an opening drops that opening's completion, which would otherwise have
        // released the block.
        PlayerInputController::RevokeInputBlock(this);
    }
    panelState = PanelState::Closed;
    CloseTransitionStarted.Raise(*this, playAnimation);
    NotifyBelow<ICloseStarted>([&](ICloseStarted& t) { t.OnPanelCloseStarted(*this, playAnimation); });
    if (ClickBlocker* blocker = clickBlocker.Get()) {
        blocker->OnPanelCloseStarted(*this, playAnimation);
    }
    DoTransition(playAnimation, 0.0f, &Panel::OnCloseFinished);
}

void Panel::Toggle()
{
    if (panelState == PanelState::Open) {
        Close(true);
    } else {
        Open(true);
    }
}

void Panel::CloseWithFollowUp(Panel& nextPanel)
{
    // Opening first puts the next panel in the open list while this one is still there, so there
    // is no moment between the two with neither listed.
    nextPanel.Open(true);
    Close(true);
}

void Panel::DoTransition(bool playAnimation, float targetValue, void (Panel::*finished)())
{
    transitioning = true;
    Transition* t = transition.Get();
    // The exception is a panel with a transition that stays interactable when closed:
    // OnCloseFinished leaves its canvas alone, so there is nothing to switch back on.
    if (t == nullptr || !interactableWhenClosed) {
        SetBehaviourEnabled(canvas.Get(), true);
    }
    if (blockInputDuringTransition) {
        // Applies to closing as well as opening; the finishing method then sets the final value.
        SetInteractable(false);
    }
    // The transition may outlive the panel (it can sit on another object).
    Ref<Panel> self(this);
    auto done = [self, finished] {
        if (Panel* panel = self.Get()) {
            (panel->*finished)();
        }
    };
    if (t != nullptr) {
        t->Animate(targetValue, !playAnimation, done);
    } else {
        done();
    }
}

void Panel::OnOpenFinished()
{
    // Listeners run while input is still blocked and Transitioning still holds; both are lifted
    // only afterwards.
    OpenTransitionFinished.Raise(*this);
    OnOpenTransitionFinished();
    NotifyBelow<IOpenFinished>([&](IOpenFinished& t) { t.OnPanelOpenFinished(*this); });
    transitioning = false;
    if (blockInputDuringTransition) {
        PlayerInputController::RevokeInputBlock(this);
    }
    SetInteractable(true);
}

void Panel::OnCloseFinished()
{
    // A panel with a transition that is interactable when closed keeps its canvas, raycaster and
    // scaler, since its folded look must stay visible and clickable.
    if (transition.IsNull() || !interactableWhenClosed) {
        SetBehaviourEnabled(canvas.Get(), false);
        SetBehaviourEnabled(raycaster.Get(), false);
        SetBehaviourEnabled(scaler.Get(), false);
    }
    // Reopened meanwhile (a transition that still completed its closing), the panel stays listed.
    if (panelState == PanelState::Closed) {
        std::erase(S().openPanels, Ref<Panel>(this));
    }
    CloseTransitionFinished.Raise(*this);
    OnCloseTransitionFinished();
    transitioning = false;
    NotifyBelow<ICloseFinished>([&](ICloseFinished& t) { t.OnPanelCloseFinished(*this); });
    // Mirrors Open, which changes the order only when a modal order is available; without one the
    // authored order is kept.
    if (DynamicSorting() && ModalSortingOrder().has_value()) {
        SetSortingOrder(0);
    }
    SetInteractable(interactableWhenClosed);
}

void Panel::SetInteractable(bool flag)
{
    if (CanvasGroup* group = canvasGroup.Get()) {
        // Controls never look disabled; they simply cannot be hit.
        group->interactable = true;
        // Pointer hits are governed by this flag alone.
        group->blocksRaycasts = flag;
    }
}

void Panel::SetLocalizedText(Text* text, std::string_view key)
{
    if (text != nullptr) {
        text->SetText(MirelLocalization::Localization::GetString(key));
    }
}

void Panel::SetText(Text* text, std::string value)
{
    if (text != nullptr) {
        text->SetText(std::move(value));
    }
}

void Panel::SetImage(Image* image, std::string sprite)
{
    if (image != nullptr) {
        // The emptiness test has to come before the next line moves the string away.
        image->SetEnabled(!sprite.empty());
        image->sprite = std::move(sprite);
    }
}

// ---------------------------------------------------------------------------------------------

void ClosePanelButton::OnCreated()
{
    if (panel.IsNull()) {
        panel = Object().GetComponentInParent<Panel>();
    }
    if (Button* b = Object().GetComponent<Button>()) {
        button = b;
        clicked = b->onClick.Add([this] {
            // The panel is looked up at click time, so a click after the panel is gone does
            // nothing.
            if (Panel* p = panel.Get()) {
                p->Close();
            }
        });
    }
}

void ClosePanelButton::OnDestroyed()
{
    // The button is held as a plain component reference, so it is cast back to reach its event; if
    // it is already gone there is nothing to unsubscribe from.
    if (auto* b = dynamic_cast<Button*>(button.Get())) {
        b->onClick.Remove(clicked);
    }
}

} // namespace Trovask::Vorn::UI
