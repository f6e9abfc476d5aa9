#pragma once
// The menu bar: a single open button that unfolds into a row of buttons and folds back.
//
// MenuBarTransition animates it: opening widens the buttons' container to its full width and fades
// the buttons in one after the other; closing shrinks it in half the time, fades the buttons out
// from last to first, and finishes at the full duration. The full width is measured once, when the
// bar starts, over the buttons whose own active flag is set (the container is folded and inactive
// then, so their activity in the hierarchy says nothing).
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Panel.h"

#include <functional>
#include <vector>

namespace Trovask::Vorn::UI {

// The bar's panel transition (duration 0.8 s by default).
class MenuBarTransition : public Transition {
public:
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::RectTransform> buttonsContainer;
    // Entries may be none.
    std::vector<Engine::Ref<Engine::Button>> buttons;
    float buttonFadeDuration = 0.4f;
    float staggering = 0.15f;
    float leftPadding = 135.0f;
    float rightPadding = 135.0f;
    float buttonParentClosedWidth = 195.0f;
    // A Mask or RectMask2D on the container, enabled only while animating.
    Engine::Ref<Engine::Component> mask;

    // Towards open (> 0.5) or closed; a running animation is dropped without its completion.
    void Animate(float targetValue, bool instant, std::function<void()> onComplete) override;
    void Stop() override;
    float CalculateFullWidth() const;
    float FullWidth() const { return buttonParentFullWidth; }
    const Engine::Sequence& RunningSequence() const { return tween; }

protected:
    void Start() override;

private:
    void Measure();
    void Open(bool instant, std::function<void()> onComplete);
    void Close(bool instant, std::function<void()> onComplete);
    void SetContainerWidth(float width);
    float ContainerWidth() const;
    void SetMaskEnabled(bool enabled);
    void ShowOpenButton(bool shown);
    void SetContainerActive(bool active);
    Engine::Tween FadeButton(Engine::Button& button, float target);

    Engine::Sequence tween;
    float buttonParentFullWidth = 0.0f;
    bool measured = false;
};

// The menu bar panel ("MenuBar"): the open button unfolds it; a bar button folds it and runs its
// callback; it fades out while the inventory is open, and the hint tutorial can restrict it to its
// hint button.
class MenuBarPanel : public Panel {
public:
    static constexpr float InventoryFadeDuration = 0.5f;

    bool BlockDuringTutorial = false;
    Engine::Ref<Engine::Button> openButton;
    std::vector<Engine::Ref<Engine::Button>> buttonsExceptHint;
    Engine::Ref<Engine::Button> hintButton;

    // Folds the bar, puts it back to sorting order 0 and runs the callback.
    void InvokeCallback(Engine::Event<>& callback);
    void ShowHintTutorial();
    void ResetHintTutorial();

    // What the inventory panel's opening and closing do to the bar.
    void OnInventoryOpenStarted(bool playAnimation);
    void OnInventoryCloseFinished();
    bool WasInventoryOpenBefore() const { return wasInventoryOpenBefore; }

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void FadeBar(float target, float duration);
    void SetButtonsInteractable(bool othersInteractable);

    bool wasInventoryOpenBefore = false;
    Engine::Tween fadeTween;
    Engine::Subscription openClicked{};
};

// On a bar button: a click folds the bar it belongs to, then raises `callback`.
class MenuBarButtonCallback : public Engine::Component {
public:
    // Authoring default: the button on the same object.
    Engine::Ref<Engine::Button> button;
    Engine::Event<> callback;
    // Optional: the identifier of a panel the click opens after folding the bar.
    std::string openPanel;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnClicked();
    Engine::Subscription clicked{};
};

void RegisterMenuBarTypes();

} // namespace Trovask::Vorn::UI
