#include "game/ui/Widgets.h"

#include "engine/math/MathUtil.h"

#include <cmath>

namespace Trovask::Vorn::UI {

using namespace Engine;

// --- SnappingScrollRect ------------------------------------------------------------------------

float SnappingScrollRect::SnapTarget(float position)
{
    // Ties go to the even multiple: 0.5 (1.5 thirds) snaps to 2/3.
    const float thirds = std::nearbyint(position * 3.0f);
    return Math::Clamp01(thirds / 3.0f);
}

void SnappingScrollRect::OnBeginDrag(PointerEventData& data)
{
    tween.Kill();
    ScrollRect::OnBeginDrag(data);
}

void SnappingScrollRect::OnEndDrag(PointerEventData& data)
{
    ScrollRect::OnEndDrag(data);
    const float position = VerticalNormalizedPosition();
    if (!enableSnapping || position < 0.0f || position > 1.0f) {
        return;
    }
    StopMovement();
    Ref<SnappingScrollRect> self(this);
    tween = Tweens::To(
                [self] { return self.IsAlive() ? self->VerticalNormalizedPosition() : 0.0f; },
                [self](float v) {
                    if (SnappingScrollRect* s = self.Get()) {
                        s->StopMovement();
                        s->SetNormalizedPosition({s->HorizontalNormalizedPosition(), v});
                    }
                },
                SnapTarget(position), SnapDuration)
                .SetEase(Ease::OutCubic)
                .SetOwner(*this);
}

bool SnappingScrollRect::IsVisible(const RectTransform& content) const
{
    const RectTransform* view = viewport.Get() != nullptr ? viewport.Get() : Object().GetComponent<RectTransform>();
    if (view == nullptr) {
        return false;
    }
    const Engine::Rect world = view->WorldRect();
    const float y = content.WorldRect().Center().y;
    return y > world.YMin() && y < world.YMax();
}

// --- SmoothSliderSnapping ----------------------------------------------------------------------

void SmoothSliderSnapping::OnCreated()
{
    if (snapDuration < 0) {
        snapDuration = 0;
    }
    if (slider.IsNull()) {
        slider = Object().GetComponent<Slider>();
    }
    lowSoundEffect.Load(lowSound);
    mediumSoundEffect.Load(mediumSound);
    highSoundEffect.Load(highSound);
}

void SmoothSliderSnapping::OnDestroyed()
{
    tween.Kill();
    lowSoundEffect.Release();
    mediumSoundEffect.Release();
    highSoundEffect.Release();
}

void SmoothSliderSnapping::OnPointerUp(PointerEventData&) { Snap(); }

void SmoothSliderSnapping::Snap()
{
    Slider* s = slider.Get();
    if (s == nullptr) {
        return;
    }
    const float target = std::round(s->Value());
    tween.Kill();
    if (target == 2.0f) {
        highSoundEffect.Play(&Object());
    } else if (target == 1.0f) {
        mediumSoundEffect.Play(&Object());
    } else if (target == 0.0f) {
        lowSoundEffect.Play(&Object());
    }
    Ref<Slider> ref = slider;
    tween = Tweens::To([ref] { return ref.IsAlive() ? ref->Value() : 0.0f; },
                       [ref](float v) {
                           if (Slider* sl = ref.Get()) {
                               sl->SetValue(v);
                           }
                       },
                       target, snapDuration)
                .SetOwner(*this);
}

// --- CustomButton --------------------------------------------------------------------------------

void CustomButton::FadeTo(Color color)
{
    for (Tween& t : tweens) {
        t.Kill();
    }
    tweens.clear();
    for (const Ref<Graphic>& graphic : graphics) {
        if (graphic.IsAlive()) {
            Ref<Graphic> g = graphic;
            tweens.push_back(Tweens::To([g] { return g.IsAlive() ? g->color : Color::White(); },
                                        [g](Color c) {
                                            if (Graphic* gr = g.Get()) {
                                                gr->color = c;
                                            }
                                        },
                                        color, fadeDuration)
                                 .SetUpdate(true)
                                 .SetOwner(*this));
        }
    }
}

void CustomButton::OnPointerDown(PointerEventData&) { FadeTo(pressedColor); }
void CustomButton::OnPointerUp(PointerEventData&) { FadeTo(normalColor); }

void CustomButton::OnPointerClick(PointerEventData&)
{
    FadeTo(normalColor);
    clickSoundEffect.Play(&Object());
    onClick.Raise();
}

void CustomButton::OnDestroyed()
{
    for (Tween& t : tweens) {
        t.Kill();
    }
    clickSoundEffect.Release();
}

} // namespace Trovask::Vorn::UI
