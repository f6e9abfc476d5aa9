/*
 * Runs the collapsible menu bar. MenuBarTransition measures the width its buttons need, then opens
 * by widening the container and fading the buttons in, and closes the reverse way, swapping the
 * container for the open button. MenuBarPanel opens on that button, restricts the buttons for the
 * hint tutorial and hides the bar while the inventory is open. A click on a MenuBarButtonCallback
 * closes the bar through InvokeCallback, raises the button's event and then opens the panel it
 * names, in that order.
 */
#include "game/ui/MenuBar.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/PanelFields.h"

#include <algorithm>
#include <limits>

namespace Trovask::Vorn::UI {

namespace {

// The button's own target graphic comes first, then a graphic on its object; the result is null if
// it has neither.
Engine::Graphic* ButtonImage(const Engine::Button& button)
{
    if (Engine::Graphic* target = button.targetGraphic.Get()) {
        return target;
    }
    return button.Object().GetComponent<Engine::Graphic>();
}

} // namespace

// --- Transition ------------------------------------------------------------------------------------

void MenuBarTransition::Start()
{
    // Animate may have measured already. Measuring again here would fold up a bar that was opened
    // before its first frame.
    if (!measured) {
        Measure();
    }
}

// Runs once and leaves the container closed and inactive. The full width is fixed from then on, so
// buttons shown or hidden later do not change it.
void MenuBarTransition::Measure()
{
    buttonParentFullWidth = CalculateFullWidth();
    measured = true;
    SetContainerActive(false);
    SetContainerWidth(buttonParentClosedWidth);
}

// The width from the leftmost to the rightmost button edge, plus the paddings. Two buttons 100
// wide at x = 0 and x = 120 reach from -50 to 170, which is 220; paddings of 10 on each side make
// it 240. It takes x as a button's centre, so the buttons need centred pivots and a common anchor.
float MenuBarTransition::CalculateFullWidth() const
{
    // Starting from the opposite extremes lets the first button set both edges. The right edge
    // needs lowest(), since min() of a float is a tiny positive number.
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    bool any = false;
    for (const auto& ref : buttons) {
        const Engine::Button* button = ref.Get();
        // A button that is switched off takes up no room; ActiveSelf looks at its own flag, so an
        // inactive container does not matter.
        if (button == nullptr || !button->Object().ActiveSelf()) {
            continue;
        }
        const auto* rect = button->Object().GetComponent<Engine::RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const float x = rect->anchoredPosition.x;
        const float halfWidth = rect->Size().x * 0.5f;
        left = std::min(left, x - halfWidth);
        right = std::max(right, x + halfWidth);
        any = true;
    }
    // Without a measured button the extremes are still in place and their difference would
    // overflow, so only the paddings count.
    return leftPadding + rightPadding + (any ? right - left : 0.0f);
}

void MenuBarTransition::Stop() { tween.Kill(); }

void MenuBarTransition::Animate(float targetValue, bool instant, std::function<void()> onComplete)
{
    // Both directions write the container's width and the buttons' alpha, so the running sequence
    // has to end before the next begins.
    Stop();
    if (!measured) {
        // Asked before its first frame (a panel starting closed): measure now.
        Measure();
    }
    // Targets above 0.5 open the bar, all others close it.
    if (targetValue > 0.5f) {
        Open(instant, std::move(onComplete));
    } else {
        Close(instant, std::move(onComplete));
    }
}

void MenuBarTransition::Open(bool instant, std::function<void()> onComplete)
{
    // The container must be active before it grows, and the open button gives up its place at
    // once.
    SetMaskEnabled(true);
    ShowOpenButton(false);
    SetContainerActive(true);
    if (instant) {
        SetContainerWidth(buttonParentFullWidth);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // The closures hold a Ref and test it, so they do no harm if the component is gone when they
    // run.
    Engine::Ref<MenuBarTransition> self(this);
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.Insert(0.0f, Engine::Tweens::To([self] { return self ? self->ContainerWidth() : 0.0f; },
                                             [self](float width) {
                                                 if (self) {
                                                     self->SetContainerWidth(width);
                                                 }
                                             },
                                             buttonParentFullWidth, duration)
                              .SetEase(Engine::Ease::OutExpo));
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (Engine::Button* button = buttons[i].Get()) {
            // Starts are staggered by position in the list: with a fade of 0.2 s and staggering
            // 0.5 the buttons start at 0, 0.1 and 0.2 s. A missing button still uses up its slot.
            sequence.Insert(buttonFadeDuration * static_cast<float>(i) * staggering, FadeButton(*button, 1.0f));
        }
    }
    // Placed at `duration`, when the container has its full width; button fades that start late
    // may still be running. onComplete is called even if the component is gone, so a waiting
    // caller is not left hanging.
    sequence.InsertCallback(duration, [self, onComplete] {
        if (self) {
            self->SetMaskEnabled(false);
        }
        if (onComplete) {
            onComplete();
        }
    });
    sequence.SetOwner(*this);
    tween = sequence;
}

// Closing shrinks the container in half the time opening takes, but reports completion only after
// the whole `duration`.
void MenuBarTransition::Close(bool instant, std::function<void()> onComplete)
{
    SetMaskEnabled(true);
    if (instant) {
        // The instant path ends in the same state as the animated one: closed width, container
        // inactive, open button shown.
        SetContainerWidth(buttonParentClosedWidth);
        SetContainerActive(false);
        ShowOpenButton(true);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    Engine::Ref<MenuBarTransition> self(this);
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.Insert(0.0f, Engine::Tweens::To([self] { return self ? self->ContainerWidth() : 0.0f; },
                                             [self](float width) {
                                                 if (self) {
                                                     self->SetContainerWidth(width);
                                                 }
                                             },
                                             buttonParentClosedWidth, duration * 0.5f)
                              .SetEase(Engine::Ease::Linear));
    int c = 0;
    // Goes from the last button to the first. The test compares i before lowering it, so the body
    // sees size - 1 down to 0 and an empty list is skipped, although size_t cannot go below 0.
    for (size_t i = buttons.size(); i-- > 0;) {
        if (Engine::Button* button = buttons[i].Get()) {
            // Here `c` counts only the buttons present, so a missing one leaves no gap. The factor
            // is a fixed 0.5 rather than `staggering`: with a fade of 0.2 s the starts are 0, 0.1
            // and 0.2 s.
            sequence.Insert(buttonFadeDuration * static_cast<float>(c) * 0.5f, FadeButton(*button, 0.0f));
            ++c;
        }
    }
    // At half time the container has reached its closed width and can be swapped for the open
    // button. With a duration of 0.4 s that is at 0.2 s, and onComplete follows at 0.4 s.
    sequence.InsertCallback(duration * 0.5f, [self] {
        if (self) {
            self->SetContainerActive(false);
            self->ShowOpenButton(true);
        }
    });
    sequence.InsertCallback(duration, [onComplete] {
        if (onComplete) {
            onComplete();
        }
    });
    sequence.SetOwner(*this);
    tween = sequence;
}

Engine::Tween MenuBarTransition::FadeButton(Engine::Button& button, float target)
{
    // For a button without a graphic the tween still runs its time but changes nothing.
    Engine::Ref<Engine::Graphic> image(ButtonImage(button));
    return Engine::Tweens::To([image] { return image ? image->color.a : 0.0f; },
                              [image](float alpha) {
                                  if (image) {
                                      image->color.a = alpha;
                                  }
                              },
                              target, buttonFadeDuration);
}

float MenuBarTransition::ContainerWidth() const
{
    const Engine::RectTransform* container = buttonsContainer.Get();
    return container != nullptr ? container->sizeDelta.x : 0.0f;
}

void MenuBarTransition::SetContainerWidth(float width)
{
    if (Engine::RectTransform* container = buttonsContainer.Get()) {
        container->sizeDelta.x = width;
    }
}

void MenuBarTransition::SetMaskEnabled(bool enabled)
{
    if (Engine::Component* m = mask.Get()) {
        m->SetEnabled(enabled);
    }
}

void MenuBarTransition::ShowOpenButton(bool shown)
{
    if (Engine::Button* button = openButton.Get()) {
        button->Object().SetActive(shown);
    }
}

void MenuBarTransition::SetContainerActive(bool active)
{
    if (Engine::RectTransform* container = buttonsContainer.Get()) {
        container->Object().SetActive(active);
    }
}

// --- Panel -----------------------------------------------------------------------------------------

void MenuBarPanel::Start()
{
    Panel::Start();
    Engine::Button* button = openButton.Get();
    if (button == nullptr) {
        return;
    }
    if (Engine::Graphic* graphic = ButtonImage(*button)) {
        graphic->SetEnabled(true);
    }
    // The handler captures this panel, so OnDestroyed must remove it from the button, which may
    // outlive the panel.
    openClicked = button->onClick.Add([this] { Open(true); });
}

void MenuBarPanel::OnDestroyed()
{
    if (Engine::Button* button = openButton.Get(); button != nullptr && openClicked) {
        button->onClick.Remove(openClicked);
    }
    openClicked = {};
    fadeTween.Kill();
    Panel::OnDestroyed();
}

// The bar starts closing and drops to sorting order 0 before the listeners run, so whatever they
// open or sort comes after the bar's own changes.
void MenuBarPanel::InvokeCallback(Engine::Event<>& callback)
{
    Close(true);
    SetSortingOrder(0);
    callback.Raise();
}

void MenuBarPanel::SetButtonsInteractable(bool othersInteractable)
{
    for (const auto& ref : buttonsExceptHint) {
        if (Engine::Button* button = ref.Get()) {
            button->interactable = othersInteractable;
        }
    }
}

void MenuBarPanel::ShowHintTutorial()
{
    SetButtonsInteractable(false);
    if (Engine::Button* hint = hintButton.Get()) {
        // Set after the others are switched off, so the hint button stays usable even if it is
        // listed among them too.
        hint->interactable = true;
    }
    if (ClickBlocker* blocker = clickBlocker.Get()) {
        blocker->DisableInput();
    }
}

void MenuBarPanel::ResetHintTutorial()
{
    // Switches every listed button on, whatever its state was before the tutorial.
    SetButtonsInteractable(true);
    if (ClickBlocker* blocker = clickBlocker.Get()) {
        blocker->EnableInput();
    }
}

void MenuBarPanel::FadeBar(float target, float duration)
{
    // Ends the previous fade first, so that fades to 0 and to 1 cannot pull the alpha both ways.
    fadeTween.Kill();
    Engine::CanvasGroup* group = GetCanvasGroup();
    if (group == nullptr) {
        return;
    }
    Engine::Ref<Engine::CanvasGroup> ref(group);
    fadeTween = Engine::Tweens::To([ref] { return ref ? ref->alpha : 0.0f; },
                                   [ref](float alpha) {
                                       if (ref) {
                                           ref->alpha = alpha;
                                       }
                                   },
                                   target, duration)
                    .SetOwner(*this);
}

// The bar stops taking pointer hits at once, before it has faded.
void MenuBarPanel::OnInventoryOpenStarted(bool playAnimation)
{
    if (Engine::CanvasGroup* group = GetCanvasGroup()) {
        group->blocksRaycasts = false;
    }
    // Needed for the instant case, where a fade still running would overwrite the alpha of 0 set
    // below.
    fadeTween.Kill();
    if (playAnimation) {
        FadeBar(0.0f, InventoryFadeDuration);
    } else if (Engine::CanvasGroup* group = GetCanvasGroup()) {
        group->alpha = 0.0f;
    }
    // Lets OnInventoryCloseFinished tell a real return from a close that was reported before any
    // opening.
    wasInventoryOpenBefore = true;
}

void MenuBarPanel::OnInventoryCloseFinished()
{
    if (Engine::CanvasGroup* group = GetCanvasGroup()) {
        group->blocksRaycasts = true;
    }
    // While BlockDuringTutorial is set the alpha is left as it is, so a hidden bar stays hidden.
    if (wasInventoryOpenBefore && !BlockDuringTutorial) {
        FadeBar(1.0f, InventoryFadeDuration);
    }
}

// --- Bar buttons -----------------------------------------------------------------------------------

void MenuBarButtonCallback::OnCreated()
{
    // An authored button takes precedence over the one on this object.
    if (!button) {
        button = Object().GetComponent<Engine::Button>();
    }
    if (Engine::Button* b = button.Get()) {
        clicked = b->onClick.Add([this] { OnClicked(); });
    }
}

void MenuBarButtonCallback::OnDestroyed()
{
    // The handler captures `this`, so it must not stay on a button that lives on.
    if (Engine::Button* b = button.Get(); b != nullptr && clicked) {
        b->onClick.Remove(clicked);
    }
    clicked = {};
}

void MenuBarButtonCallback::OnClicked()
{
    // Inside a menu bar the event goes through the bar, which closes itself first; a button used
    // elsewhere just raises it.
    if (auto* bar = Object().GetComponentInParent<MenuBarPanel>()) {
        bar->InvokeCallback(callback);
    } else {
        callback.Raise();
    }
    Panel* panel = nullptr;
    // Opened last, after the bar has begun to close and the listeners have run. An empty or
    // unknown id opens nothing.
    if (!openPanel.empty() && Panel::TryGet(openPanel, panel)) {
        panel->Open(true);
    }
}

void RegisterMenuBarTypes()
{
    using Engine::TypeRegistry;
    // PanelFields takes the registration and hands it on, so the bar's own fields are chained
    // after it.
    PanelFields(TypeRegistry::RegisterComponent<MenuBarPanel>("Trovask.Vorn.UI.MenuBarPanel"))
        .Field("openButton", &MenuBarPanel::openButton)
        .Field("buttonsExceptHint", &MenuBarPanel::buttonsExceptHint)
        .Field("hintButton", &MenuBarPanel::hintButton);
    // The event itself is not among the fields; authored data can only name a panel to open.
    TypeRegistry::RegisterComponent<MenuBarButtonCallback>("Trovask.Vorn.UI.MenuBarButtonCallback")
        .Field("button", &MenuBarButtonCallback::button)
        .Field("openPanel", &MenuBarButtonCallback::openPanel);
    TypeRegistry::RegisterComponent<MenuBarTransition>("Trovask.Vorn.UI.MenuBarTransition")
        .Field("duration", &MenuBarTransition::duration)
        .Field("openButton", &MenuBarTransition::openButton)
        .Field("buttonsContainer", &MenuBarTransition::buttonsContainer)
        .Field("buttons", &MenuBarTransition::buttons)
        .Field("buttonFadeDuration", &MenuBarTransition::buttonFadeDuration)
        .Field("staggering", &MenuBarTransition::staggering)
        .Field("leftPadding", &MenuBarTransition::leftPadding)
        .Field("rightPadding", &MenuBarTransition::rightPadding)
        .Field("buttonParentClosedWidth", &MenuBarTransition::buttonParentClosedWidth)
        .Field("mask", &MenuBarTransition::mask);
}

} // namespace Trovask::Vorn::UI
