/*
 * Runs one tutorial arrow through its cycle and looks up the object that the item's rotation
 * control acts on. PlayVFX starts the particles and motions and raises the playing flag;
 * DissolveVFX stops the moves, swaps the arrow's particles for the dissolve ones and lowers the
 * flag. The dissolve sound is set up on creation, ahead of that swap.
 */
#include "game/tutorials/TutorialArrowVFX.h"

#include "engine/core/SceneObject.h"
#include "game/items/ItemRotation.h"

namespace Trovask::Vorn::Tutorials {

namespace {

// The arrow's own particles and those of its children.
void StopAndClear(Engine::ParticleSystem& arrow)
{
    std::vector<Engine::ParticleSystem*> systems;
    arrow.Object().GetComponentsInChildren(systems, true);
    for (Engine::ParticleSystem* p : systems) {
        p->Stop(Engine::ParticleStopBehaviour::StopEmittingAndClear);
    }
}

} // namespace

void TutorialArrowVFX::OnCreated()
{
    // A sound set by code before creation goes in ahead of the load by key.
    if (dissolveSound) {
        dissolveSoundEffect.SetEffect(dissolveSound);
    }
    dissolveSoundEffect.Load(dissolveSoundKey);
}

void TutorialArrowVFX::PlayVFX()
{
    if (arrowVFX.empty()) {
        return;
    }
    for (const auto& arrow : arrowVFX) {
        // A reference may have lost its target, so a dead entry is skipped and the rest still
        // start.
        if (Engine::ParticleSystem* p = arrow.Get()) {
            p->Play();
        }
    }
    for (const auto& move : positionAnimations) {
        if (SimplePositionAnimation* a = move.Get()) {
            a->Play();
        }
    }
    for (const auto& turn : rotationAnimations) {
        if (SimpleRotationAnimation* a = turn.Get()) {
            a->Play();
        }
    }
    playing = true;
}

void TutorialArrowVFX::DissolveVFX()
{
    if (arrowVFX.empty() || arrowDissolveVFX.empty()) {
        return;
    }
    for (const auto& move : positionAnimations) {
        if (SimplePositionAnimation* a = move.Get()) {
            a->Stop();
        }
    }
    for (const auto& arrow : arrowVFX) {
        if (Engine::ParticleSystem* p = arrow.Get()) {
            // Clearing removes particles already in the air, so the old arrow does not linger
            // under the dissolve.
            StopAndClear(*p);
        }
    }
    for (const auto& dissolve : arrowDissolveVFX) {
        if (Engine::ParticleSystem* p = dissolve.Get()) {
            p->Play();
        }
    }
    // Code may set the effect after the arrow was created.
    if (dissolveSound) {
        dissolveSoundEffect.SetEffect(dissolveSound);
    }
    dissolveSoundEffect.Play(&Object());
    playing = false;
}

Engine::SceneObject* ItemTutorialEffects::RotationTransform() const
{
    const ItemRotation* control = itemRotation.Get();
    return control != nullptr ? control->TargetTransform() : nullptr;
}

} // namespace Trovask::Vorn::Tutorials
