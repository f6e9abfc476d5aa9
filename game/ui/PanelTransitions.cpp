/*
 * Moves panel visuals between hidden and shown, and fades single graphics in. The plain fade
 * advances its own clock in Update; the other animations give a tween sequence closures that read
 * and write the value, and keep the sequence so it can be killed later. Those closures look their
 * target up through a reference on every call, so one that disappears midway is skipped.
 */
#include "game/ui/PanelTransitions.h"

#include "engine/loop/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quaternion.h"

namespace Trovask::Vorn::UI {

using namespace Engine;

// --- FadeTransition ----------------------------------------------------------------------------

CanvasGroup* FadeTransition::Group()
{
    if (canvasGroup.IsNull()) {
        canvasGroup = Object().GetComponent<CanvasGroup>();
    }
    return canvasGroup.Get();
}

void FadeTransition::Animate(float targetValue, bool instant, std::function<void()> onComplete)
{
    // A completion still pending from an earlier call is dropped, never called.
    callback = std::move(onComplete);
    time = 0.0f;
    animate = true;
    CanvasGroup* group = Group();
    // Starting from the current alpha lets a fade reversed midway continue without a jump. It
    // still takes the full duration: from 0.4 to 0 over 0.8 seconds, a linear curve passes 0.2 at
    // 0.4 seconds.
    alphaStartValue = group != nullptr ? group->alpha : 0.0f;
    alphaTargetValue = targetValue;
    // Finishing a zero duration here also keeps Update from dividing by it.
    if (instant || Math::Approximately(duration, 0.0f)) {
        Finish();
    }
}

void FadeTransition::Finish()
{
    animate = false;
    time = duration;
    // The last eased value may fall short of the target, so the exact one is written before
    // completion is reported.
    if (CanvasGroup* group = Group()) {
        group->alpha = alphaTargetValue;
    }
    if (callback) {
        // The member is emptied before the call because the completion may start another Animate,
        // whose new callback must not be cleared afterwards.
        auto done = std::move(callback);
        callback = nullptr;
        done();
    }
}

void FadeTransition::Update()
{
    if (!animate) {
        return;
    }
    time += Time::DeltaTime();
    if (time > duration) {
        Finish();
        return;
    }
    if (CanvasGroup* group = Group()) {
        // The clamp keeps a curve that overshoots from pushing alpha beyond its two end values.
        group->alpha = Math::Lerp(alphaStartValue, alphaTargetValue, Math::Clamp01(easeCurve.Evaluate(time / duration)));
    }
}

// --- AdvancedFadeTransition ----------------------------------------------------------------------

namespace {
// Without a group the getter reports 0 and the setter does nothing, so the stage can still be
// built and sequenced.
Tween FadeGroup(const Ref<CanvasGroup>& group, float target, float seconds)
{
    return Tweens::To(
        [group] {
            const CanvasGroup* g = group.Get();
            return g != nullptr ? g->alpha : 0.0f;
        },
        [group](float alpha) {
            if (CanvasGroup* g = group.Get()) {
                g->alpha = alpha;
            }
        },
        target, seconds);
}

void SetAlpha(const Ref<CanvasGroup>& group, float alpha)
{
    if (CanvasGroup* g = group.Get()) {
        g->alpha = alpha;
    }
}
} // namespace

void AdvancedFadeTransition::Animate(float targetValue, bool instant, std::function<void()> onComplete)
{
    // The earlier sequence has to go first, or two would write the same alphas and the old
    // completion could still run.
    Stop();
    if (instant) {
        SetAlpha(canvasGroupBackground, targetValue);
        SetAlpha(canvasGroupContent, targetValue);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // With a duration of 0.8 and a distribution of 0.25, the background takes 0.2 seconds and the
    // content 0.6. Clamping keeps both shares from going negative.
    const float share = Math::Clamp01(distribution);
    Tween background = FadeGroup(canvasGroupBackground, targetValue, share * duration);
    Tween content = FadeGroup(canvasGroupContent, targetValue, (1.0f - share) * duration);
    sequence = Tweens::NewSequence();
    // Opening brings the background in before the content; closing runs the stages in reverse, so
    // content never remains over a vanished background.
    if (targetValue > 0.5f) {
        sequence.Append(background).Append(content);
    } else {
        sequence.Append(content).Append(background);
    }
    if (onComplete) {
        sequence.AppendCallback(std::move(onComplete));
    }
    sequence.SetEase(easeCurve);
    sequence.SetOwner(*this);
}

void AdvancedFadeTransition::Stop()
{
    if (sequence.IsActive()) {
        sequence.Kill();
    }
}

// --- SlidingTransition ---------------------------------------------------------------------------

void SlidingTransition::Stop()
{
    if (tween.IsActive()) {
        tween.Kill();
    }
}

void SlidingTransition::Animate(float targetValue, bool instant, std::function<void()> onComplete)
{
    Stop();
    const float t = Math::Clamp01(targetValue);
    const Vector2 position = Vector2::Lerp(anchoredPositionClosed, anchoredPositionOpen, t);
    Vector3 angles = localRotationClosed;
    // The end states use the authored angles directly, since a trip through quaternions can return
    // different numbers for the same rotation, such as 270 for -90. Only targets strictly between
    // 0 and 1 are interpolated.
    if (targetValue >= 1.0f) {
        angles = localRotationOpen;
    } else if (targetValue > 0.0f) {
        angles = Quaternion::Slerp(Quaternion::Euler(localRotationClosed), Quaternion::Euler(localRotationOpen), targetValue)
                     .EulerAngles();
    }
    Ref<RectTransform> rect = Object().GetComponent<RectTransform>();
    Ref<SceneObject> handle = openCloseButton;
    if (instant) {
        if (RectTransform* r = rect.Get()) {
            r->anchoredPosition = position;
        }
        if (SceneObject* h = handle.Get()) {
            h->GetTransform().SetLocalEulerAngles(angles);
        }
        if (onComplete) {
            onComplete();
        }
        return;
    }
    Tween move = Tweens::To(
        [rect] {
            const RectTransform* r = rect.Get();
            return r != nullptr ? r->anchoredPosition : Vector2::Zero();
        },
        [rect](Vector2 v) {
            if (RectTransform* r = rect.Get()) {
                r->anchoredPosition = v;
            }
        },
        position, duration);
    move.SetEase(easeCurve);
    // Completion hangs on the move alone, which suffices because the turn is joined to it with the
    // same duration.
    if (onComplete) {
        move.OnComplete(std::move(onComplete));
    }
    Tween turn = Tweens::Rotate(
        [handle] {
            const SceneObject* h = handle.Get();
            return h != nullptr ? h->GetTransform().localRotation : Quaternion();
        },
        [handle](Quaternion q) {
            if (SceneObject* h = handle.Get()) {
                h->GetTransform().localRotation = q;
            }
        },
        angles, duration, RotateMode::Fast);
    turn.SetEase(easeCurve);
    tween = Tweens::NewSequence();
    tween.Append(move).Join(turn);
    tween.SetOwner(*this);
}

// --- GraphicFade ---------------------------------------------------------------------------------

void GraphicFade::OnCreated()
{
    if (graphic.IsNull()) {
        graphic = Object().GetComponent<Graphic>();
    }
}

void GraphicFade::FadeIn()
{
    Graphic* g = graphic.Get();
    if (g == nullptr) {
        return;
    }
    // Alpha drops to 0 at once so the graphic stays hidden through the delay. A delay of 0.5 and a
    // fadeTime of 0.7 show it fully after 1.2 seconds.
    g->color.a = 0.0f;
    Ref<Graphic> target = graphic;
    sequence = Tweens::NewSequence();
    sequence.AppendInterval(delay);
    sequence.Append(Tweens::Float(0.0f, 1.0f, fadeTime, [target](float a) {
        if (Graphic* gr = target.Get()) {
            gr->color.a = a;
        }
    }));
    sequence.SetEase(ease);
    sequence.SetOwner(*this);
}

} // namespace Trovask::Vorn::UI
