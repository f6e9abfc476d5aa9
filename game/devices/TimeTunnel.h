#pragma once
// The time tunnel: the scene transition of a journey. Its full-screen image appears (the float
// "_AppearProgress" of its own material runs 0 to 1: a sweep round the screen's centre that
// closes into a full cover) and dissolves again ("_DissolveProgress" 0 to 1: the cover fades
// away). With reduced motion there is no sweep: the cover only fades, in the shortened time of
// every transition.
//
// The image's material is copied when the tunnel is created; a tunnel without that copy (no
// image) does nothing and returns no tween, which the scene loader takes as complete at once.
// The tunnel that was created last is Current(), the one journeys use.
#include "engine/assets/Assets.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/audio/DeviceSound.h"
#include "game/loading/Transition.h"

#include <optional>

namespace Trovask::Vorn {

class TimeTunnel : public Transition {
public:
    static constexpr const char* AppearProgressProperty = "_AppearProgress";
    static constexpr const char* DissolveProgressProperty = "_DissolveProgress";

    Engine::AssetKey timeMachineTravelSoundKey;
    DeviceSound timeMachineTravelSound;
    Engine::Ref<Engine::Image> timeTunnelUIImage;
    float durationIn = 0.5f;
    Engine::Ease easeIn = Engine::Ease::InQuad;
    float durationOut = 0.5f;
    Engine::Ease easeOut = Engine::Ease::OutQuad;

    static TimeTunnel* Current() { return current.Get(); }

    // The authored durations, shortened while the player reduces motion.
    Engine::Tween AnimateIn() override { return AnimateIn(durationIn * ComfortSettings::TransitionScale()); }
    Engine::Tween AnimateOut() override { return AnimateOut(durationOut * ComfortSettings::TransitionScale()); }
    Engine::Tween AnimateIn(float duration);
    Engine::Tween AnimateOut(float duration);
    float Duration() const override { return durationIn * ComfortSettings::TransitionScale(); }
    void SetFadeDurations(float in, float out)
    {
        durationIn = in;
        durationOut = out;
    }

    bool HasMaterialInstance() const { return materialInstance.has_value(); }
    float AppearProgress() const;
    float DissolveProgress() const;
    bool ImageShown() const;
    Engine::Tween CurrentTween() const { return tween; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetProgress(const char* property, float value);
    // Draws the two floats onto the image.
    void Apply();
    void ShowImage(bool shown);

    Engine::Tween tween;
    std::optional<Engine::Material> materialInstance;
    static inline Engine::Ref<TimeTunnel> current;
};

} // namespace Trovask::Vorn
