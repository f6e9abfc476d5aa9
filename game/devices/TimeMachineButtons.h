#pragma once
// The year buttons next to the year-wheel, one per year the player has reached: pressing one dials
// its code. The current room's year shows the "on" look and cannot be pressed; without a hub in
// the room every button shows "off" (no year is current). The bar that became active last is
// Instance(); FadeOut() fades it out for a journey.
//
// TimeMachineToolManager keeps the wheels still while another tool is in hand or a tutorial plays:
// a wheel taken by a finger makes the machine the tool in hand until it is let go, and disabling
// the wheels lets go of the hand.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/devices/TimeTravel.h"
#include "game/tools/ToolBehaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace Trovask::Vorn {

class TimeMachineButton : public Engine::Component {
public:
    std::string backgroundOn;
    Engine::Color textColorOn = Engine::Color::White();
    std::string backgroundOff;
    Engine::Color textColorOff = Engine::Color::White();
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> symbols;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float fadeTime = 0.6f;
    std::function<void(const Year&)> Callback;

    // Shows the year; "on" (and not clickable) only when the hub's year is this year.
    void SetYear(const Year& year, const TimeTravelHub* hub);
    const std::optional<Year>& ShownYear() const { return year; }
    bool IsOn() const { return on; }
    void Show(bool instant = false);
    void Hide(bool instant = false);
    void Click();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::optional<Year> year;
    bool on = false;
    Engine::Tween tween;
    Engine::Subscription clicked{};
};

class TimeMachineButtons : public Engine::Component {
public:
    Engine::Ref<TimeMachine> timeMachine;
    // Parallel lists: the year asset of button i.
    std::vector<Engine::AssetKey> yearKeys;
    std::vector<Engine::Ref<TimeMachineButton>> buttons;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    // Set from code; replaces what was authored.
    std::vector<Year> years;

    static TimeMachineButtons* Instance() { return instance.Get(); }
    // Fades the current bar out over 0.5 s; nothing without one.
    static void FadeOut();
    // Shows the buttons of the unlocked years, hides the others.
    void ShowUnlockedYears();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Engine::Tween fade;
    static inline Engine::Ref<TimeMachineButtons> instance;
};

class TimeMachineToolManager : public ToolBehaviour {
public:
    Engine::Ref<TimeMachine> timeMachine;

    // Asked every frame; the tutorials set it (RegisterTutorialTypes), nothing plays without it.
    static inline std::function<bool()> TutorialPlaying;

protected:
    // Being enabled does not take the hand (unlike other tools): only a turned wheel does.
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    void Release();

    struct Hooked {
        Engine::Ref<Rotatable> rotatable;
        Engine::Subscription received{};
        Engine::Subscription confirmed{};
    };
    std::vector<Hooked> hooked;
    bool wheelsEnabled = true;
};

} // namespace Trovask::Vorn
