#include "game/tutorials/TutorialArrowVFX.h"

#include "game/audio/SfxManager.h"
#include "game/items/ItemRotation.h"

namespace Trovask::Vorn::Tutorials {

void TutorialArrowVFX::PlayVFX()
{
    if (arrowVFX.empty()) {
        return;
    }
    for (const auto& arrow : arrowVFX) {
        if (Engine::ParticleSystem* p = arrow.Get()) {
            p->Play();
        }
    }
    playing = true;
}

void TutorialArrowVFX::DissolveVFX()
{
    if (arrowVFX.empty() || arrowDissolveVFX.empty()) {
        return;
    }
    for (const auto& arrow : arrowVFX) {
        if (Engine::ParticleSystem* p = arrow.Get()) {
            p->Stop();
            p->Clear();
        }
    }
    for (const auto& dissolve : arrowDissolveVFX) {
        if (Engine::ParticleSystem* p = dissolve.Get()) {
            p->Play();
        }
    }
    if (dissolveSound) {
        Audio::Sound::SfxManager::RequestPlay(dissolveSound, &Object());
    }
    playing = false;
}

Engine::SceneObject* ItemTutorialEffects::RotationTransform() const
{
    const ItemRotation* control = itemRotation.Get();
    return control != nullptr ? control->TargetTransform() : nullptr;
}

} // namespace Trovask::Vorn::Tutorials
