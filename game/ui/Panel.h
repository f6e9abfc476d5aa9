#pragma once
// Panels: every screen-sized or modal piece of the interface, on its own canvas, opening and
// closing with an optional animated transition. Enabled panels are registered by identifier;
// open panels are listed in opening order (the back key closes the most recent one). Four events
// and four notification interfaces (for components anywhere below the panel, inactive ones
// included) mark the start and end of each opening and closing. Game input is blocked while a
// panel opens; a click blocker dims and guards the screen behind a modal panel.
//
// Registry and list hold panels weakly: a destroyed panel is never found, never the most recent
// open panel, and leaves the open list when it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/localization/Localization.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn {

// Told when the panel above it starts opening, so scroll lists can restore their position.
class IScrollPositionHandler {
public:
    virtual ~IScrollPositionHandler() = default;
    virtual void OnScrollPositionInitialized() = 0;
};

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

class Panel;
class ClickBlocker;

enum class PanelState { Closed = 0, Open = 1 };

class IOpenStarted {
public:
    virtual ~IOpenStarted() = default;
    virtual void OnPanelOpenStarted(Panel& panel, bool playAnimation) = 0;
};
class IOpenFinished {
public:
    virtual ~IOpenFinished() = default;
    virtual void OnPanelOpenFinished(Panel& panel) = 0;
};
class ICloseStarted {
public:
    virtual ~ICloseStarted() = default;
    virtual void OnPanelCloseStarted(Panel& panel, bool playAnimation) = 0;
};
class ICloseFinished {
public:
    virtual ~ICloseFinished() = default;
    virtual void OnPanelCloseFinished(Panel& panel) = 0;
};

// Animates a panel's look between hidden (0) and shown (1). At most one animation runs: a new
// Animate or Stop abandons the running one without calling its completion.
class Transition : public Engine::Component {
public:
    // Seconds; negative values are raised to 0.
    float duration = 0.8f;

    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds < 0 ? 0 : seconds; }

    // With instant, jumps to the target and completes within the call.
    virtual void Animate(float targetValue, bool instant, std::function<void()> onComplete) = 0;
    virtual void Stop() = 0;

protected:
    void OnCreated() override { SetDuration(duration); }
};

class Panel : public Engine::Component {
public:
    using OrderedMap = std::map<std::string, Engine::Ref<Panel>, std::less<>>;

    Engine::Event<Panel&, bool> OpenTransitionStarted;
    Engine::Event<Panel&> OpenTransitionFinished;
    Engine::Event<Panel&, bool> CloseTransitionStarted;
    Engine::Event<Panel&> CloseTransitionFinished;

    // Authored; defaults filled when the panel is created (see OnCreated).
    std::string identifier;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Transition> transition;
    PanelState panelState = PanelState::Closed;
    bool interactableWhenClosed = false;
    Engine::Ref<ClickBlocker> clickBlocker;
    bool blockInputDuringTransition = true;
    // The canvas's pointer-hit receiver, enabled on open and disabled on close; may be none.
    Engine::Ref<Engine::Component> raycaster;
    Engine::Ref<Engine::CanvasScaler> scaler;

    // --- Registry -------------------------------------------------------------------------
    static const OrderedMap& AllPanels();
    // Open panels in opening order, each once (a reopened panel moves to the end), a closing one
    // until its closing has finished; destroyed ones are gone.
    static std::vector<Panel*> OpenPanels();
    // The last open panel that still exists, or nullptr.
    static Panel* MostRecentOpenPanel();
    static bool TryGet(std::string_view id, Panel*& panel);
    template <typename T>
    static bool TryGet(std::string_view id, T*& panel)
    {
        Panel* found = nullptr;
        panel = TryGet(id, found) ? dynamic_cast<T*>(found) : nullptr;
        return panel != nullptr;
    }

    // Where modal panels go while open: the main interface's modal sorting order. Until a main
    // interface installs its source, modal panels keep their sorting order.
    static void SetModalSortingOrderSource(std::function<std::optional<int>()> source);
    static std::optional<int> ModalSortingOrder();

    // --- Instance ---------------------------------------------------------------------------
    virtual bool DynamicSorting() const { return !clickBlocker.IsNull(); }
    virtual void Open(bool playAnimation);
    virtual void Close(bool playAnimation);
    void Open() { Open(true); }
    void OpenInstant() { Open(false); }
    void Close() { Close(true); }
    void CloseInstant() { Close(false); }
    void Toggle();
    // next starts opening before this panel starts closing.
    void CloseWithFollowUp(Panel& nextPanel);
    virtual bool AllowBackButton() const { return false; }
    // A panel that only lays text over the game and never takes input (the tutorial's text): the
    // back key passes it by, to the panel opened before it.
    virtual bool PassesBackKeyOn() const { return false; }
    virtual void OnBackButtonPressed() { Close(true); }

    int SortingOrder() const;
    void SetSortingOrder(int order);
    bool IsOpen() const { return panelState == PanelState::Open; }
    PanelState State() const { return panelState; }
    bool Transitioning() const { return transitioning; }
    const std::string& Identifier() const { return identifier; }
    Transition* GetTransition() const { return transition.Get(); }
    Engine::Canvas* GetCanvas() const { return canvas.Get(); }
    Engine::CanvasGroup* GetCanvasGroup() const { return canvasGroup.Get(); }

    // Helpers for panel kinds; each does nothing for a missing element.
    static void SetLocalizedText(Engine::Text* text, std::string_view key);
    static void SetText(Engine::Text* text, std::string value);
    // Shows the image only when it has a sprite.
    static void SetImage(Engine::Image* image, std::string sprite);

protected:
    // Finds the control group and scaler, fills authoring defaults, then runs the authored start
    // state without animation.
    void OnCreated() override;
    // Registers under the identifier (a duplicate logs an error and is not registered).
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    virtual void OnOpenTransitionFinished() {}
    virtual void OnCloseTransitionFinished() {}

private:
    void DoTransition(bool playAnimation, float targetValue, void (Panel::*finished)());
    void OnOpenFinished();
    void OnCloseFinished();
    void SetInteractable(bool flag);
    void SetBehaviourEnabled(Engine::Component* component, bool enabled);
    template <typename I, typename Fn>
    void NotifyBelow(Fn&& fn);

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    bool transitioning = false;
    bool registered = false;
};

// A panel that shows a view model and refreshes it when the language changes.
template <typename T>
class ModelPanel : public Panel {
public:
    T viewModel{};

    const T& ViewModel() const { return viewModel; }
    void SetViewModel(T value)
    {
        viewModel = std::move(value);
        if (HasValue(viewModel)) {
            OnViewModelUpdated(viewModel);
        }
    }

    using Panel::Open;
    using Panel::Toggle;
    void Open(T model) { Open(std::move(model), true); }
    virtual void Open(T model, bool playAnimation)
    {
        SetViewModel(std::move(model));
        Panel::Open(playAnimation);
    }
    void OpenInstant(T model)
    {
        SetViewModel(std::move(model));
        Panel::OpenInstant();
    }
    void Toggle(T model)
    {
        SetViewModel(std::move(model));
        Panel::Toggle();
    }

protected:
    virtual void OnViewModelUpdated(const T& model) { (void)model; }

    void OnEnabled() override
    {
        Panel::OnEnabled();
        languageChanged = MirelLocalization::Localization::Changed.Add([this] {
            if (HasValue(viewModel)) {
                OnViewModelUpdated(viewModel);
            }
        });
    }
    void OnDisabled() override
    {
        MirelLocalization::Localization::Changed.Remove(languageChanged);
        languageChanged = {};
        Panel::OnDisabled();
    }

private:
    // Pointer-like models are "none" when empty; other models always count.
    static bool HasValue(const T& model)
    {
        if constexpr (requires { static_cast<bool>(model); }) {
            return static_cast<bool>(model);
        } else {
            return true;
        }
    }

    Engine::Subscription languageChanged{};
};

// Closes its panel when its button is clicked.
class ClosePanelButton : public Engine::Component {
public:
    // Authoring default: the panel on its parents.
    Engine::Ref<Panel> panel;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Subscription clicked{};
    Engine::Ref<Engine::Component> button;
};

} // namespace Trovask::Vorn::UI
