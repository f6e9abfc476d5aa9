/*
 * Passes fade calls on to a transition, which is looked up when first needed and then kept, and
 * hands the caller's callback to the tween it returns.
 */
#include "game/exploration/ScreenFadeHook.h"

#include <utility>

namespace Trovask::Vorn {

Transition* ScreenFadeHook::Fade()
{
    // A failed lookup leaves the reference null, so the next call searches again.
    if (fade.IsNull()) {
        fade = Object().GetComponent<Transition>();
    }
    return fade.Get();
}

void ScreenFadeHook::AnimateIn(std::function<void()> covered)
{
    if (Transition* transition = Fade()) {
        Engine::Tween tween = transition->AnimateIn();
        if (covered) {
            tween.OnComplete(std::move(covered));
        }
    } else if (covered) {
        covered();
    }
}

void ScreenFadeHook::AnimateOut(std::function<void()> cleared)
{
    if (Transition* transition = Fade()) {
        Engine::Tween tween = transition->AnimateOut();
        if (cleared) {
            tween.OnComplete(std::move(cleared));
        }
    } else if (cleared) {
        cleared();
    }
}

} // namespace Trovask::Vorn
