#pragma once
// The panel transitions: a plain fade driven every frame, a fade in two stages (background, then
// content), and a slide with a turning handle; and a graphic that fades in once when its scene
// starts.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/ui/Panel.h"

#include <functional>

namespace Trovask::Vorn::UI {

class FadeTransition : public Transition {
public:
    // Authoring default: the control group on the same object.
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::AnimationCurve easeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    void Animate(float targetValue, bool instant, std::function<void()> onComplete) override;
    void Stop() override { animate = false; }
    bool Animating() const { return animate; }

protected:
    void Update() override;

private:
    Engine::CanvasGroup* Group();
    void Finish();

    float alphaTargetValue = 1.0f;
    float alphaStartValue = 0.0f;
    float time = 0.0f;
    bool animate = false;
    std::function<void()> callback;
};

class AdvancedFadeTransition : public Transition {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroupBackground;
    Engine::Ref<Engine::CanvasGroup> canvasGroupContent;
    Engine::AnimationCurve easeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The background's share of the duration; the content gets the rest.
    float distribution = 0.5f;

    void Animate(float targetValue, bool instant, std::function<void()> onComplete) override;
    void Stop() override;

protected:
    void OnDestroyed() override { Stop(); }

private:
    Engine::Sequence sequence;
};

class SlidingTransition : public Transition {
public:
    Engine::Vector2 anchoredPositionOpen;
    Engine::Vector2 anchoredPositionClosed;
    Engine::AnimationCurve easeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The handle's transform and its local Euler angles when open and closed.
    Engine::Ref<Engine::SceneObject> openCloseButton;
    Engine::Vector3 localRotationOpen;
    Engine::Vector3 localRotationClosed;

    void Animate(float targetValue, bool instant, std::function<void()> onComplete) override;
    void Stop() override;

protected:
    void OnDestroyed() override { Stop(); }

private:
    Engine::Sequence tween;
};

// Fades a graphic's alpha from 0 to 1 after a delay when its scene starts.
class GraphicFade : public Engine::Component {
public:
    // Authoring default: the graphic on the same object.
    Engine::Ref<Engine::Graphic> graphic;
    Engine::Ease ease = Engine::Ease::InQuad;
    float delay = 0.0f;
    float fadeTime = 0.7f;

protected:
    void OnCreated() override;
    void OnDestroyed() override { sequence.Kill(); }
    void FadeIn();

private:
    Engine::Sequence sequence;
};

class GraphicFadeIn : public GraphicFade {
protected:
    void Start() override { FadeIn(); }
};

} // namespace Trovask::Vorn::UI
