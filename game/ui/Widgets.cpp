/*
 * Behaviour of the scroll, slider, button and mask widgets, much of it short animations started by
 * pointer events. The usual path is that a handler ends the running tween, works out a target and
 * starts a new tween from the current value. The tween callbacks hold a Ref and check it at each
 * call, because the animated object may be gone before the tween is. Other widgets follow the
 * scroll position by change events or once a frame. OnCreated fills some references that content
 * left unset; where one is still missing, the methods skip the work that needs it.
 */
#include "game/ui/Widgets.h"

#include "engine/loop/Time.h"
#include "engine/math/MathUtil.h"
#include "game/localization/StringTableLoader.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn::UI {

using namespace Engine;

// --- SnappingScrollRect ------------------------------------------------------------------------

float SnappingScrollRect::SnapTarget(float position)
{
    // Ties go to the even multiple: 0.5 (1.5 thirds) snaps to 2/3.
    const float thirds = std::nearbyint(position * 3.0f);
    // A position of 0.4 is 1.2 thirds and snaps to 1/3. The clamp covers positions past the ends:
    // 1.2 gives 4 thirds and is brought back to 1.
    return Math::Clamp01(thirds / 3.0f);
}

void SnappingScrollRect::OnBeginDrag(PointerEventData& data)
{
    // A snap still running would pull the content away from the finger, so it ends before the base
    // class starts the drag.
    tween.Kill();
    ScrollRect::OnBeginDrag(data);
}

void SnappingScrollRect::OnEndDrag(PointerEventData& data)
{
    ScrollRect::OnEndDrag(data);
    const float position = VerticalNormalizedPosition();
    // The base class has already ended the drag, so content pulled past either end is left to it
    // and is not snapped.
    if (!enableSnapping || position < 0.0f || position > 1.0f) {
        return;
    }
    StopMovement();
    Ref<SnappingScrollRect> self(this);
    tween = Tweens::To(
                [self] { return self.IsAlive() ? self->VerticalNormalizedPosition() : 0.0f; },
                [self](float v) {
                    if (SnappingScrollRect* s = self.Get()) {
                        // Stops any scroll velocity at each step, so that it does not work against
                        // the tween. The horizontal position is passed back unchanged.
                        s->StopMovement();
                        s->SetNormalizedPosition({s->HorizontalNormalizedPosition(), v});
                    }
                },
                SnapTarget(position), SnapDuration)
                .SetEase(Ease::OutCubic)
                .SetOwner(*this);
}

// Judges by the vertical centre alone: an item with its centre inside the view counts as visible
// even when partly cut off, and one with its centre exactly on an edge does not.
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
    // Halves round away from zero here, so 0.5 goes to 1 and 1.5 to 2. The sound is chosen from
    // this target and starts together with the slide, not at its end.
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
    // Fades from an earlier press or release would go on writing the same colours, so they all end
    // first. The new ones start from the colour reached so far, which avoids a jump when a press
    // is short.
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
    // Raised last, so a listener that closes or destroys the button leaves no later line here to
    // touch it.
    onClick.Raise();
}

void CustomButton::OnDestroyed()
{
    for (Tween& t : tweens) {
        t.Kill();
    }
    clickSoundEffect.Release();
}

// --- SpriteButton --------------------------------------------------------------------------------

void SpriteButton::ShowPressed(bool pressed)
{
    // The two objects are switched in opposite directions, and either may be missing.
    if (SceneObject* normal = defaultState.Get()) {
        normal->SetActive(!pressed);
    }
    if (SceneObject* down = pressendState.Get()) {
        down->SetActive(pressed);
    }
}

void SpriteButton::OnPointerDown(PointerEventData&) { ShowPressed(true); }
void SpriteButton::OnPointerUp(PointerEventData&) { ShowPressed(false); }
void SpriteButton::OnPointerClick(PointerEventData&) { onClick.Raise(); }

// --- PointerScaleTransition ----------------------------------------------------------------------

void PointerScaleTransition::OnCreated()
{
    if (target.IsNull()) {
        target = &Object();
    }
    if (interactableControl.IsNull()) {
        interactableControl = Object().GetComponent<Button>();
    }
}

void PointerScaleTransition::OnPointerDown(PointerEventData&)
{
    // Without a control, or with one that is not interactable, a press leaves the scale alone.
    const Selectable* control = interactableControl.Get();
    if (control != nullptr && control->IsInteractable()) {
        SetScale(pressDownScale);
    }
}

void PointerScaleTransition::SetScale(float scale)
{
    if (SceneObject* t = target.Get()) {
        t->GetTransform().localScale = Vector3(scale, scale, scale);
    }
}

// --- ScrollButton --------------------------------------------------------------------------------

void ScrollButton::OnCreated()
{
    if (scrollRect.IsNull()) {
        scrollRect = Object().GetComponentInParent<ScrollRect>();
    }
    button = Object().GetComponent<Button>();
    if (Button* b = button.Get()) {
        clicked = b->onClick.Add([this] { OnClicked(); });
    }
    // The language and scroll callbacks capture this, as the click callback does, so OnDestroyed
    // has to remove all three. Otherwise a later event would call into a destroyed button.
    language = MirelLocalization::StringTableLoader::LanguageChanged.Add([this] { RefreshArrows(); });
    if (ScrollRect* s = scrollRect.Get()) {
        scrolled = s->onValueChanged.Add([this](Vector2) { RefreshArrows(); });
    }
    RefreshArrows();
}

void ScrollButton::OnDestroyed()
{
    if (Button* b = button.Get(); b != nullptr && clicked) {
        b->onClick.Remove(clicked);
    }
    if (language) {
        MirelLocalization::StringTableLoader::LanguageChanged.Remove(language);
    }
    if (ScrollRect* s = scrollRect.Get(); s != nullptr && scrolled) {
        s->onValueChanged.Remove(scrolled);
    }
    clicked = language = scrolled = {};
    tween.Kill();
}

void ScrollButton::RefreshArrows()
{
    const ScrollRect* s = scrollRect.Get();
    // While inactive or disabled the arrows keep their last state.
    if (s == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // Position 1 is the top. Above the middle the down arrow shows; at exactly 0.5 or below, the
    // up arrow does. OnClicked uses the same test, so the arrow matches the jump: at 0.8 a click
    // scrolls to 0, at 0.3 to 1.
    const bool aboveMiddle = s->VerticalNormalizedPosition() > 0.5f;
    if (Graphic* down = downArrow.Get()) {
        down->SetEnabled(aboveMiddle);
    }
    if (Graphic* up = upArrow.Get()) {
        up->SetEnabled(!aboveMiddle);
    }
}

void ScrollButton::OnClicked()
{
    ScrollRect* s = scrollRect.Get();
    if (s == nullptr) {
        return;
    }
    const float target = s->VerticalNormalizedPosition() > 0.5f ? 0.0f : 1.0f;
    tween.Kill();
    s->StopMovement();
    Ref<ScrollRect> view(s);
    tween = Tweens::To([view] { return view.IsAlive() ? view->VerticalNormalizedPosition() : 0.0f; },
                       [view](float v) {
                           if (ScrollRect* r = view.Get()) {
                               r->StopMovement();
                               r->SetNormalizedPosition({r->HorizontalNormalizedPosition(), v});
                           }
                       },
                       target, scrollDuration)
                .SetOwner(*this);
    RefreshArrows();
}

bool ScrollButton::ContentTallerThanView() const
{
    const ScrollRect* s = scrollRect.Get();
    const RectTransform* content = s != nullptr ? s->content.Get() : nullptr;
    if (content == nullptr) {
        return false;
    }
    // Without a viewport the scroll rect's own rectangle is the view.
    const RectTransform* view = s->viewport.Get() != nullptr ? s->viewport.Get() : s->Object().GetComponent<RectTransform>();
    return view != nullptr && content->Size().y > view->Size().y;
}

void ScrollButton::Update()
{
    CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    // The button fades in when the content is taller than the view and out when there is nothing
    // to scroll. This fade runs on DeltaTime, that of MoreBelowCue on unscaled time.
    const float goal = ContentTallerThanView() ? 1.0f : 0.0f;
    group->alpha = Math::MoveTowards(group->alpha, goal, alphaFadeSpeed * Time::DeltaTime());
}

// --- CustomScrollbar -----------------------------------------------------------------------------

void CustomScrollbar::UpdateHandle()
{
    const ScrollRect* s = scrollRect.Get();
    RectTransform* h = handle.Get();
    if (s == nullptr || h == nullptr) {
        return;
    }
    // Clamped so that content pulled past an end does not take the handle off its track.
    const float p = Math::Clamp01(s->VerticalNormalizedPosition());
    h->anchorMin.y = p;
    h->anchorMax.y = p;
    const float height = h->Size().y;
    // Shifts the handle by up to half its height, so that a centred pivot keeps it inside the
    // track. A handle 40 high is moved by -20 at the top (p = 1), by 0 in the middle and by 20 at
    // the end (p = 0).
    h->anchoredPosition.y = Math::Lerp(height * 0.5f, -height * 0.5f, p);
}

// --- RectMaskAnimation ---------------------------------------------------------------------------

void RectMaskAnimation::Start()
{
    RectMask2D* m = mask.Get();
    if (m == nullptr) {
        return;
    }
    // The authored padding is where the reveal starts; the mask draws what the tween moves.
    m->padding = padding;
    // Enabled after the padding is set, so the mask starts out with the authored padding.
    m->SetEnabled(true);
    Ref<RectMask2D> target(m);
    tween = Tweens::To([target] { return target.IsAlive() ? target->padding.y : 0.0f; },
                       [target](float v) {
                           if (RectMask2D* t = target.Get()) {
                               t->padding.y = v;
                           }
                       },
                       endValueBottom, duration)
                .SetDelay(delay)
                .SetEase(ease)
                .SetOwner(*this);
}

Engine::Rect RectMaskAnimation::ClipRect() const
{
    const RectMask2D* m = mask.Get();
    const RectTransform* rect = m != nullptr ? m->Object().GetComponent<RectTransform>() : nullptr;
    // Without a mask, or without a rectangle on its object, the result is an empty rectangle.
    return rect != nullptr ? m->ClipRect(rect->Frame()) : Engine::Rect{};
}

// --- MoreBelowCue ----------------------------------------------------------------------------------

void MoreBelowCue::OnCreated()
{
    if (!canvasGroup) {
        canvasGroup = Object().GetComponent<CanvasGroup>();
    }
}

// The content has to exceed the view by more than one unit, so small rounding differences show no
// cue: against a view of 500, content of 500.8 gives false. EndMargin likewise ends the cue
// slightly before the exact end of the scroll.
bool MoreBelowCue::MoreBelow() const
{
    const ScrollRect* s = scrollRect.Get();
    const RectTransform* content = s != nullptr ? s->content.Get() : nullptr;
    if (content == nullptr) {
        return false;
    }
    const RectTransform* view = s->viewport.Get() != nullptr ? s->viewport.Get() : s->Object().GetComponent<RectTransform>();
    // 1 is the top, 0 the end.
    return view != nullptr && content->Size().y > view->Size().y + 1.0f && s->VerticalNormalizedPosition() > EndMargin;
}

void MoreBelowCue::Update()
{
    if (CanvasGroup* group = canvasGroup.Get()) {
        // Unscaled time keeps the cue fading while game time is slowed or stopped.
        group->alpha = Math::MoveTowards(group->alpha, MoreBelow() ? 1.0f : 0.0f, fadeSpeed * Time::UnscaledDeltaTime());
    }
}

} // namespace Trovask::Vorn::UI

