/*
 * Fades the title's text by an animated alpha and decides when the clip behind it runs. Start
 * writes the initial alpha, stops the animation and leaves a routine to play it after the delay;
 * from then on the values arrive through SetAnimatedFloat, which stores them and passes them on to
 * the label. Update touches only the animation's speed.
 */
#include "game/flow/MainMenuDecor.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/loop/Time.h"


namespace Trovask::Vorn {

using namespace Engine;

// --- Title glow -----------------------------------------------------------------------------------

void MainMenuGlowAnimation::OnCreated()
{
    if (animationTarget.IsNull()) {
        animationTarget = Object().GetComponent<LegacyAnimation>();
    }
}

void MainMenuGlowAnimation::Start()
{
    ApplyAlpha();
    if (LegacyAnimation* animation = animationTarget.Get()) {
        // Scheduled here, not played at once by the animation itself.
        animation->Stop();
        Routines::Start(*this, PlayAfterDelay());
    }
}

Routine MainMenuGlowAnimation::PlayAfterDelay()
{
    co_await Seconds(delay);
    // Resolved again after the wait: the pointer Start looked up is not carried across the delay.
    if (LegacyAnimation* animation = animationTarget.Get()) {
        animation->Play();
    }
}

void MainMenuGlowAnimation::Update()
{
    const UI::SharedClickBlocker* blocker = clickBlocker.Get();
    const bool paused = blocker != nullptr && blocker->Shown();
    // The speed is written only when the blocker's state changes, not on every frame. A missing
    // blocker counts as not shown.
    if (paused == isPaused) {
        return;
    }
    isPaused = paused;
    if (LegacyAnimation* animation = animationTarget.Get()) {
        animation->speed = paused ? 0.0f : 1.0f;
    }
}

bool MainMenuGlowAnimation::SetAnimatedFloat(std::string_view property, float value)
{
    // Other property names change nothing and return false.
    if (property != "alphaValue") {
        return false;
    }
    alphaValue = value;
    ApplyAlpha();
    return true;
}

void MainMenuGlowAnimation::ApplyAlpha()
{
    if (Text* label = text.Get()) {
        label->color.a = alphaValue;
    }
}

void RegisterMainMenuDecorTypes()
{
    TypeRegistry::RegisterComponent<MainMenuGlowAnimation>("Trovask.Vorn.MainMenuGlowAnimation")
        .Field("text", &MainMenuGlowAnimation::text)
        .Field("alphaValue", &MainMenuGlowAnimation::alphaValue)
        .Field("animationTarget", &MainMenuGlowAnimation::animationTarget)
        .Field("delay", &MainMenuGlowAnimation::delay)
        .Field("clickBlocker", &MainMenuGlowAnimation::clickBlocker)
        .Field("isPaused", &MainMenuGlowAnimation::isPaused);
}

} // namespace Trovask::Vorn
