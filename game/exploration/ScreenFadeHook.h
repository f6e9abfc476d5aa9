#pragma once
// The black fade as the device listeners see it: placed beside a screen transition, it offers
// IScreenFade over it, so a listener that references the fade finds the hook on its object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/loading/Transition.h"
#include "game/puzzles/InteractionElementHooks.h"

#include <functional>

namespace Trovask::Vorn {

class ScreenFadeHook : public Engine::Component, public IScreenFade {
public:
    // Authoring default: the transition on the same object.
    Engine::Ref<Transition> fade;

    // Without a fade the callbacks run at once.
    void AnimateIn(std::function<void()> covered) override;
    void AnimateOut(std::function<void()> cleared) override;

private:
    Transition* Fade();
};

} // namespace Trovask::Vorn
