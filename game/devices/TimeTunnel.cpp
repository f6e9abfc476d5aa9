/*
 * Drives one full-screen image through two tweened floats, both kept in a material that the
 * component owns. AnimateIn and AnimateOut kill the running tween, set both floats to a known
 * start and then tween one of them. Steps go through SetProgress, which writes the float and has
 * Apply turn the pair into fill and alpha on the image. The material is thus the single store of
 * progress, and its presence decides whether the tunnel can animate. OnCreated has to come first,
 * since it finds the image and makes that material.
 */
#include "game/devices/TimeTunnel.h"

#include "game/audio/SfxManager.h"
#include "game/core/ComfortSettings.h"

namespace Trovask::Vorn {

using namespace Engine;

void TimeTunnel::OnCreated()
{
    if (timeTunnelUIImage.IsNull()) {
        timeTunnelUIImage = Object().GetComponentInChildren<Image>(true);
    }
    timeMachineTravelSound.Load(timeMachineTravelSoundKey);
    if (timeTunnelUIImage.Get() != nullptr) {
        // The image's own copy: the tunnel's floats never touch a shared material.
        materialInstance.emplace("Unlit");
        materialInstance->SetName("TimeTunnel (Instance)");
        materialInstance->SetFloat(AppearProgressProperty, 0.0f);
        materialInstance->SetFloat(DissolveProgressProperty, 0.0f);
    }
    ShowImage(false);
    current = this;
}

void TimeTunnel::OnDestroyed()
{
    if (tween.IsActive()) {
        tween.Kill();
    }
    timeMachineTravelSound.Release();
    // A tunnel created later has already put itself here in its own OnCreated, so an older one
    // must not clear the entry when it goes.
    if (current.Get() == this) {
        current = nullptr;
    }
}

float TimeTunnel::AppearProgress() const
{
    return materialInstance ? materialInstance->GetFloat(AppearProgressProperty) : 0.0f;
}

float TimeTunnel::DissolveProgress() const
{
    return materialInstance ? materialInstance->GetFloat(DissolveProgressProperty) : 0.0f;
}

bool TimeTunnel::ImageShown() const
{
    const Image* image = timeTunnelUIImage.Get();
    return image != nullptr && image->Enabled();
}

Tween TimeTunnel::AnimateIn(float duration)
{
    if (!materialInstance) {
        return {};
    }
    if (tween.IsActive()) {
        tween.Kill();
    }
    ShowImage(true);
    SetProgress(AppearProgressProperty, 0.0f);
    SetProgress(DissolveProgressProperty, 0.0f);
    timeMachineTravelSound.Play(&Object());
    Ref<TimeTunnel> self(this);
    // The callbacks hold a Ref, not a bare pointer: a step that comes after the tunnel is gone
    // writes nothing, and the getter then answers with the end value 1.
    tween = Tweens::To([self] { return self.IsAlive() ? self->AppearProgress() : 1.0f; },
                       [self](float v) {
                           if (TimeTunnel* tunnel = self.Get()) {
                               tunnel->SetProgress(AppearProgressProperty, v);
                           }
                       },
                       1.0f, duration)
                .SetEase(easeIn)
                .SetOwner(*this);
    return tween;
}

Tween TimeTunnel::AnimateOut(float duration)
{
    if (!materialInstance) {
        return {};
    }
    if (tween.IsActive()) {
        tween.Kill();
    }
    ShowImage(true);
    // The cover is forced to full even when AnimateIn was cut short or never ran, so the dissolve
    // starts from alpha 1 - 0 = 1.
    SetProgress(AppearProgressProperty, 1.0f);
    SetProgress(DissolveProgressProperty, 0.0f);
    Ref<TimeTunnel> self(this);
    Tween dissolve = Tweens::To([self] { return self.IsAlive() ? self->DissolveProgress() : 1.0f; },
                                [self](float v) {
                                    if (TimeTunnel* tunnel = self.Get()) {
                                        tunnel->SetProgress(DissolveProgressProperty, v);
                                    }
                                },
                                1.0f, duration)
                         .SetEase(easeOut);
    // The hiding runs inside the sequence, so the caller's completion on the handle stays free.
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(dissolve);
    sequence.AppendCallback([self] {
        if (TimeTunnel* tunnel = self.Get()) {
            tunnel->ShowImage(false);
            // The sound that AnimateIn started is cut here, once the cover has gone, and not when
            // the dissolve begins.
            if (Audio::Sound::SoundEffectPtr sound = tunnel->timeMachineTravelSound.Effect()) {
                Audio::Sound::SfxManager::Stop(sound.get());
            }
        }
    });
    sequence.SetOwner(*this);
    // Keeping the sequence, not the inner dissolve, lets a following AnimateIn kill the hiding
    // callback too; left alive, it would switch off the image that was just shown.
    tween = sequence;
    return tween;
}

void TimeTunnel::SetProgress(const char* property, float value)
{
    if (materialInstance) {
        materialInstance->SetFloat(property, value);
        Apply();
    }
}

void TimeTunnel::Apply()
{
    Image* image = timeTunnelUIImage.Get();
    if (image == nullptr || !materialInstance) {
        return;
    }
    const float appear = AppearProgress();
    const float dissolve = DissolveProgress();
    // At appear 0.5 and dissolve 0 this branch gives a whole image at alpha 0.5 * 1 = 0.5, while
    // the other gives half a circle at alpha 1. Both set type, fill amount and alpha afresh, so
    // the setting may change in the middle of a tween.
    if (ComfortSettings::ReduceMotion()) {
        image->type = ImageType::Simple;
        image->fillAmount = 1.0f;
        image->color.a = appear * (1.0f - dissolve);
    } else {
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Radial360;
        image->fillOrigin = 2;
        image->fillClockwise = true;
        image->fillAmount = appear;
        image->color.a = 1.0f - dissolve;
    }
}

void TimeTunnel::ShowImage(bool shown)
{
    if (Image* image = timeTunnelUIImage.Get(); image != nullptr && !image->IsDestroying()) {
        image->SetEnabled(shown);
    }
}

} // namespace Trovask::Vorn
