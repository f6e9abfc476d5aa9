/*
 * Fades one image's alpha between clear and opaque, and switches a raycaster on to hold back
 * pointer input meanwhile. The start-up reveal, the cover and the later reveal all run through
 * FadeTo, which stops the running fade, blocks input, tweens the alpha and then runs the caller's
 * completion step. Only the two reveals pass such a step, so input stays blocked after a cover
 * until a reveal finishes.
 */
#include "game/loading/Transition.h"

#include "engine/ui/Canvas.h"
#include "game/ui/Raycaster.h"

namespace Trovask::Vorn {

using namespace Engine;

void BlackFade::OnCreated()
{
    if (image.IsNull()) {
        image = Object().GetComponentInChildren<Image>(true);
    }
    if (raycaster.IsNull()) {
        // Depends on the image found above: its canvas decides which object holds the raycaster.
        // Without an image or canvas, the fade's own object is used.
        Image* img = image.Get();
        Canvas* canvas = img != nullptr ? img->Object().GetComponentInParent<Canvas>() : nullptr;
        SceneObject& holder = canvas != nullptr ? canvas->Object() : Object();
        UI::Raycaster* receiver = holder.GetComponent<UI::Raycaster>();
        raycaster = receiver != nullptr ? receiver : &holder.AddComponent<UI::Raycaster>();
    }
}

void BlackFade::OnEnabled()
{
    if (fadeOutOnSceneLoad) {
        // FadeTo starts from the current alpha, so the image must be opaque first or the reveal
        // would start from the authored value.
        SetAlpha(1.0f);
        Ref<BlackFade> self(this);
        FadeTo(0.0f, Duration(), Ease::InOutSine, [self] {
            if (BlackFade* fade = self.Get()) {
                fade->SetRaycaster(false);
            }
        });
    } else {
        SetRaycaster(false);
    }
}

void BlackFade::OnDestroyed()
{
    if (tween.IsActive()) {
        tween.Kill();
    }
}

// No completion step here: the raycaster stays enabled once the screen is covered.
Tween BlackFade::AnimateIn(float duration) { return FadeTo(1.0f, duration, Ease::InSine); }

Tween BlackFade::AnimateOut(float duration)
{
    Ref<BlackFade> self(this);
    return FadeTo(0.0f, duration, Ease::OutSine, [self] {
        if (BlackFade* fade = self.Get()) {
            fade->BlackFadeFinished.Raise();
            fade->SetRaycaster(false);
        }
        FadeFinished.Raise();
    });
}

Tween BlackFade::FadeTo(float alpha, float duration, std::optional<Ease> ease, std::function<void()> finished)
{
    // A new fade replaces the one running: two tweens on one alpha would fight, and the later
    // finisher would win (a cover started during the start-up reveal ended up uncovered).
    if (tween.IsActive()) {
        tween.Kill();
    }
    SetRaycaster(true);
    Ref<BlackFade> self(this);
    Tween fade = Tweens::To([self] { return self.IsAlive() ? self->Alpha() : 0.0f; },
                       [self](float a) {
                           if (BlackFade* fade = self.Get()) {
                               fade->SetAlpha(a);
                           }
                       },
                       alpha, duration);
    if (ease.has_value()) {
        fade.SetEase(*ease);
    }
    // The fade's own completion work runs inside a sequence, so the caller's OnComplete on the
    // returned handle stays free.
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(fade);
    if (finished) {
        sequence.AppendCallback(std::move(finished));
    }
    sequence.SetOwner(*this);
    // Keeps the whole sequence, not just the inner fade, so a later Kill acts on the completion
    // step too.
    tween = sequence;
    return tween;
}

void BlackFade::SetAlpha(float alpha)
{
    if (Image* img = image.Get()) {
        img->color.a = alpha;
    }
}

float BlackFade::Alpha() const
{
    const Image* img = image.Get();
    // A missing image reads as fully clear.
    return img != nullptr ? img->color.a : 0.0f;
}

void BlackFade::SetInputEnabled(bool enabled) { SetRaycaster(!enabled); }

bool BlackFade::SwallowsInput() const
{
    const Component* r = raycaster.Get();
    return r != nullptr && r->Enabled();
}

void BlackFade::SetRaycaster(bool enabled)
{
    if (Component* r = raycaster.Get(); r != nullptr && !r->IsDestroying()) {
        r->SetEnabled(enabled);
    }
}

} // namespace Trovask::Vorn
