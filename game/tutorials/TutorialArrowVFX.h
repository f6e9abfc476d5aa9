#pragma once
// The arrows tutorials use to point at a gesture, and the pair of them beside the workbench's
// item view (turn and zoom).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundEffect.h"

#include <vector>

namespace Trovask::Vorn {
class ItemRotation;
}

namespace Trovask::Vorn::Tutorials {

enum class TutorialArrowType { Rotation = 0, Zoom = 1 };

class TutorialArrowVFX : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> arrowVFX;
    std::vector<Engine::Ref<Engine::ParticleSystem>> arrowDissolveVFX;
    Audio::Sound::SoundEffectPtr dissolveSound;

    void PlayVFX();
    // Needs both arrows and their dissolve effects; the arrows are cleared, the dissolve plays.
    void DissolveVFX();
    bool IsPlaying() const { return playing; }

private:
    bool playing = false;
};

class ItemTutorialEffects : public Engine::Component {
public:
    Engine::Ref<TutorialArrowVFX> rotation;
    Engine::Ref<TutorialArrowVFX> zoom;
    Engine::Ref<ItemRotation> itemRotation;
    Engine::Ref<Engine::SceneObject> zoomTransform;

    // The rotation control's target.
    Engine::SceneObject* RotationTransform() const;
    Engine::SceneObject* ZoomTransform() const { return zoomTransform.Get(); }
    TutorialArrowVFX* GetVFX(TutorialArrowType type) const
    {
        return type == TutorialArrowType::Zoom ? zoom.Get() : rotation.Get();
    }
};

} // namespace Trovask::Vorn::Tutorials
