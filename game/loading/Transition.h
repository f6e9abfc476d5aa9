#pragma once
// Scene transitions: they cover the whole screen while the scene loader swaps scenes, and serve
// in-scene cuts. The caller waits for the returned tween's completion. The common kind is the
// full-screen black fade: opaque and swallowing pointer input from a cover until the next reveal
// completes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/core/ComfortSettings.h"

#include <functional>
#include <optional>

namespace Trovask::Vorn {

class Transition : public Engine::Component {
public:
    // Covers the screen; completes when fully covered.
    virtual Engine::Tween AnimateIn() = 0;
    // Reveals the screen; completes when fully revealed.
    virtual Engine::Tween AnimateOut() = 0;
    // Seconds reported to listeners before a scene change.
    virtual float Duration() const = 0;
};

class BlackFade : public Transition {
public:
    // Raised when a reveal has completed.
    Engine::Event<> BlackFadeFinished;
    // Raised when any black fade's reveal has completed (after its own event), also when the fade
    // went away meanwhile: the screen is clear.
    static inline Engine::Event<> FadeFinished{Engine::StaticEvent};

    // Authoring default: the image below the component.
    Engine::Ref<Engine::Image> image;
    float transitionDuration = 0.75f;
    bool fadeOutOnSceneLoad = true;
    // While enabled the fade swallows all pointer input. Authoring default: the receiver on the
    // image's canvas, added when there is none.
    Engine::Ref<Engine::Component> raycaster;

    Engine::Tween AnimateIn() override { return AnimateIn(Duration()); }
    Engine::Tween AnimateIn(float duration);
    Engine::Tween AnimateOut() override { return AnimateOut(Duration()); }
    Engine::Tween AnimateOut(float duration);
    // The authored time, shortened while the player reduces motion (the close-up zoom takes the
    // same time, so it shortens with it).
    float Duration() const override { return transitionDuration * ComfortSettings::TransitionScale(); }

    // Sets the alpha at once, keeping the colour.
    void SetAlpha(float alpha);
    float Alpha() const;
    // True lets pointer input pass; false swallows it.
    void SetInputEnabled(bool enabled);
    bool SwallowsInput() const;
    Engine::Tween CurrentTween() const { return tween; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Engine::Tween FadeTo(float alpha, float duration, std::optional<Engine::Ease> ease, std::function<void()> finished = {});
    void SetRaycaster(bool enabled);

    Engine::Tween tween;
};

} // namespace Trovask::Vorn
