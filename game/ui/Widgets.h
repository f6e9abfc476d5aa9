#pragma once
// Small controls of the game's screens: a scroll view that snaps to thirds, a slider that snaps
// to whole steps with a sound per step, and a button that tints its graphics while pressed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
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

} // namespace Trovask::Vorn::UI
