#pragma once
// The main menu's moving decoration: the title's slow glow, which holds still while a modal
// panel of the menu is open. (The lamp that blinks "check in" is the telegraph's own lamp, fed by
// its main menu receiver.)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorClip.h"
#include "engine/render/LegacyAnimation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ClickBlocker.h"

#include <string_view>

namespace Trovask::Vorn {

// The title's alpha is alphaValue; the animation (a clip animating this component's
// "alphaValue") starts delay seconds after the menu starts and runs at speed 0 while the
// shared click blocker is shown.
class MainMenuGlowAnimation : public Engine::Component, public Engine::IAnimatable {
public:
    Engine::Ref<Engine::Text> text;
    float alphaValue = 1.0f;
    // Authoring default: the animation on the same object.
    Engine::Ref<Engine::LegacyAnimation> animationTarget;
    float delay = 1.0f;
    Engine::Ref<UI::SharedClickBlocker> clickBlocker;
    bool isPaused = false;

    bool SetAnimatedFloat(std::string_view property, float value) override;

protected:
    void OnCreated() override;
    void Start() override;
    void Update() override;

private:
    void ApplyAlpha();
    Engine::Routine PlayAfterDelay();
};

void RegisterMainMenuDecorTypes();

} // namespace Trovask::Vorn
