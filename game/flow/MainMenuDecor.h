#pragma once
// The main menu's moving decoration: the title's slow glow, which holds still while a modal
// panel of the menu is open, and the telegraph lamp that keeps blinking a message in Morse code.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorClip.h"
#include "engine/render/LegacyAnimation.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/ui/ClickBlocker.h"

#include <string>
#include <string_view>
#include <vector>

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

// One lamp state of a Morse message: lit or dark for a number of dot lengths.
struct MorseMark {
    bool lit = false;
    int units = 0;
};

// The message in Morse timing: a dot is 1 unit lit, a dash 3; 1 dark unit between the marks of a
// letter, 3 between letters, 7 for a space and after the message, so it repeats as a sentence.
// Letters and digits only; anything else reads as a space. Empty for a message without them.
std::vector<MorseMark> MorseTiming(std::string_view message);

// Blinks its graphics (their alpha between offAlpha and onAlpha) in the Morse code of message,
// over and over.
class TelegraphLamp : public Engine::Component {
public:
    std::string message = "check in";
    // Seconds of one dot.
    float unitDuration = 0.18f;
    float onAlpha = 1.0f;
    float offAlpha = 0.12f;
    // Authoring default: the graphic on the same object.
    std::vector<Engine::Ref<Engine::Graphic>> graphics;

    bool IsLit() const { return lit; }
    // Seconds of one pass of the message, pause included.
    float Period() const;

protected:
    void OnCreated() override;
    void Update() override;

private:
    void Apply();

    std::vector<MorseMark> marks;
    double time = 0.0;
    bool lit = false;
};

void RegisterMainMenuDecorTypes();

} // namespace Trovask::Vorn
