/*
 * Loads its sound at creation, then reacts to the trigger reports of one particle system, ignoring
 * those of others.
 */
#include "game/audio/ClickSounds.h"

namespace Trovask::Vorn {

void OnParticleTriggerSound::OnCreated()
{
    sound.Load(soundKey);
    if (!particleEffect) {
        particleEffect = Engine::Ref<Engine::ParticleSystem>(Object().GetComponent<Engine::ParticleSystem>());
    }
}

void OnParticleTriggerSound::OnParticleTrigger(Engine::ParticleSystem& system, const Engine::ParticleTriggerCounts& counts)
{
    if (particleEffect.Get() != &system) {
        return;
    }
    int count = 0;
    switch (type) {
    case ParticleTriggerEventType::Inside: count = counts.inside; break;
    case ParticleTriggerEventType::Enter: count = counts.entered; break;
    case ParticleTriggerEventType::Exit: count = counts.exited; break;
    }
    // One report plays the sound at most once: 5 particles entering together give one play, not
    // five.
    if (count > 0) {
        sound.Play(&Object());
    }
}

} // namespace Trovask::Vorn
