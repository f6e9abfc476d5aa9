#pragma once
// The arrows tutorials use to point at a gesture, and the pair of them beside the workbench's
// item view (turn and zoom). An arrow is particles plus small looping moves and turns; it
// dissolves when the player has done what it asked: the moves stop (the turns keep going while
// the dissolve plays), the arrow particles are cleared and the dissolve particles and sound play.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundEffect.h"
#include "game/audio/DeviceSound.h"
#include "game/tutorials/SimpleAnimation.h"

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
    std::vector<Engine::Ref<SimplePositionAnimation>> positionAnimations;
    std::vector<Engine::Ref<SimpleRotationAnimation>> rotationAnimations;
    // Optional. Set by code; when unset, the sound authored by key is loaded.
    Audio::Sound::SoundEffectPtr dissolveSound;
    Engine::AssetKey dissolveSoundKey;

    // Needs arrows: plays them and starts every move and turn.
    void PlayVFX();
    // Needs both arrows and their dissolve effects.
    void DissolveVFX();
    bool IsPlaying() const { return playing; }

protected:
    void OnCreated() override;
    void OnDestroyed() override { dissolveSoundEffect.Release(); }

private:
    bool playing = false;
    DeviceSound dissolveSoundEffect;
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
