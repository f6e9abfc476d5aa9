#pragma once
// Small controls of the game's screens: a scroll view that snaps to thirds, a slider that snaps
// to whole steps with a sound per step, buttons that tint their graphics or swap objects while
// pressed, a press-scale effect, a button that jumps a list to its other end, a scrollbar handle
// driven by a panel, and an animated rectangular mask.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Panel.h"
#include "game/ui/UiSound.h"

#include <vector>

namespace Trovask::Vorn::UI {

class SnappingScrollRect : public Engine::ScrollRect {
public:
    static constexpr float SnapDuration = 0.3f;
    bool enableSnapping = false;

    // The nearest multiple of 1/3 (halfway goes to the even multiple), clamped to 0..1.
    static float SnapTarget(float position);
    // The content's world y lies strictly inside the viewport's screen rectangle.
    bool IsVisible(const Engine::RectTransform& content) const;

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

protected:
    void OnDestroyed() override { tween.Kill(); }

private:
    Engine::Tween tween;
};

class SmoothSliderSnapping : public Engine::Component, public Engine::IPointerUpHandler {
public:
    Engine::Ref<Engine::Slider> slider;
    Engine::AssetKey lowSound;
    Engine::AssetKey mediumSound;
    Engine::AssetKey highSound;
    UiSound lowSoundEffect;
    UiSound mediumSoundEffect;
    UiSound highSoundEffect;
    // Seconds; negative values are raised to 0.
    float snapDuration = 0.2f;

    void OnPointerUp(Engine::PointerEventData& data) override;
    // Snaps the slider to its nearest whole value, with that step's sound.
    void Snap();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Tween tween;
};

class CustomButton : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerClickHandler {
public:
    std::vector<Engine::Ref<Engine::Graphic>> graphics;
    Engine::Color normalColor = Engine::Color::White();
    Engine::Color pressedColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    float fadeDuration = 0.1f;
    Engine::AssetKey clickSound;
    UiSound clickSoundEffect;
    Engine::Event<> onClick;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override { clickSoundEffect.Load(clickSound); }
    void OnDestroyed() override;

private:
    void FadeTo(Engine::Color color);
    std::vector<Engine::Tween> tweens;
};

// Two objects shown alternately: pressendState while pressed, defaultState otherwise.
class SpriteButton : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerClickHandler {
public:
    Engine::Ref<Engine::SceneObject> defaultState;
    Engine::Ref<Engine::SceneObject> pressendState;
    Engine::Event<> onClick;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnEnabled() override { ShowPressed(false); }

private:
    void ShowPressed(bool pressed);
};

// Shrinks `target` uniformly while pressed, when the control is interactable.
class PointerScaleTransition : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    // Authoring default: its own object.
    Engine::Ref<Engine::SceneObject> target;
    // Authoring default: the button on the same object.
    Engine::Ref<Engine::Selectable> interactableControl;
    float pressDownScale = 0.93f;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData&) override { SetScale(1.0f); }

protected:
    void OnCreated() override;
    void OnEnabled() override { SetScale(1.0f); }

private:
    void SetScale(float scale);
};

// Jumps a vertical list to its other end: down when above the middle, else up. Its arrows show
// which way it goes; its control group fades in while the content is taller than the viewport.
class ScrollButton : public Engine::Component, public IScrollPositionHandler {
public:
    // Authoring default: the scroll view among its parents.
    Engine::Ref<Engine::ScrollRect> scrollRect;
    // Found on the same object.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Graphic> upArrow;
    Engine::Ref<Engine::Graphic> downArrow;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float scrollDuration = 0.35f;
    // Alpha per second.
    float alphaFadeSpeed = 1.0f;

    void OnClicked();
    // downArrow while the list is above its middle, upArrow otherwise (only while active).
    void RefreshArrows();
    void OnScrollPositionInitialized() override { RefreshArrows(); }
    const Engine::Tween& ScrollTween() const { return tween; }

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    bool ContentTallerThanView() const;

    Engine::Tween tween;
    Engine::Subscription clicked{};
    Engine::Subscription language{};
    Engine::Subscription scrolled{};
};

// A scrollbar handle that follows a scroll view's vertical position while its panel is open.
class CustomScrollbar : public Engine::Component, public IOpenStarted, public ICloseStarted {
public:
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> handle;
    bool doUpdate = false;

    void OnPanelOpenStarted(Panel&, bool) override { doUpdate = true; }
    void OnPanelCloseStarted(Panel&, bool) override { doUpdate = false; }
    // Puts the handle at the scroll view's position, inside the track.
    void UpdateHandle();

protected:
    void Update() override
    {
        if (doUpdate) {
            UpdateHandle();
        }
    }
};

// Reveals a masked area from the bottom: when it starts, it gives the mask the authored padding,
// enables it and tweens the mask's bottom padding to endValueBottom. The padding (left, bottom,
// right, top, in canvas units) shrinks the rect the mask's children are drawn in.
class RectMaskAnimation : public Engine::Component {
public:
    Engine::Ref<Engine::RectMask2D> mask;
    // (left, bottom, right, top): the mask's padding when the reveal starts.
    Engine::Vector4 padding;
    float delay = 0.0f;
    float duration = 1.0f;
    float endValueBottom = 0.0f;
    Engine::Ease ease = Engine::Ease::OutQuad;

    // The clip the mask draws now; empty without a mask.
    Engine::Rect ClipRect() const;
    const Engine::Tween& PaddingTween() const { return tween; }

protected:
    void Start() override;
    void OnDestroyed() override { tween.Kill(); }

private:
    Engine::Tween tween;
};

// Says there is more below the cut of a scroll view (a fade over the last lines and an arrow, in
// `canvasGroup`): shown while the content is taller than the view and not scrolled to its end,
// gone at the end. It fades at `fadeSpeed` (alpha per second, unscaled time).
class MoreBelowCue : public Engine::Component {
public:
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float fadeSpeed = 4.0f;
    // Closer to the end than this share of the range counts as the end.
    static constexpr float EndMargin = 0.01f;

    bool MoreBelow() const;

protected:
    void OnCreated() override;
    void Update() override;
};

} // namespace Trovask::Vorn::UI
