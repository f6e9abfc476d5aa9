#include "game/exploration/AttentionEffect.h"

#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "game/audio/SfxManager.h"
#include "game/items/ItemCollector.h"
#include "game/persistence/SaveFile.h"

#include <algorithm>

namespace Trovask::Vorn {

using Engine::Color;

namespace {

std::vector<Engine::Ref<AttentionEffectUI>>& Instances()
{
    static std::vector<Engine::Ref<AttentionEffectUI>> instances;
    static const int token = Engine::Statics::RegisterReset([] { instances.clear(); });
    (void)token;
    return instances;
}

} // namespace

void AttentionEffect::Play()
{
    tween.Kill();
    if (soundEffect) {
        Audio::Sound::SfxManager::Stop(soundEffect.get());
    }
    playing = true;
    tween = OnPlay();
    if (soundEffect) {
        Audio::Sound::SfxManager::RequestPlay(soundEffect, &Object());
    }
}

void AttentionEffect::Stop()
{
    tween.Kill();
    if (soundEffect) {
        Audio::Sound::SfxManager::Stop(soundEffect.get());
    }
    playing = false;
    tween = OnStop();
}

// Fades the particles' material alpha; the tween belongs to this effect.
Engine::Tween AttentionEffect::FadeParticles(Engine::ParticleSystem& particles, float from, float to)
{
    Engine::Ref<Engine::ParticleSystem> ref(particles);
    return Engine::Tweens::Float(from, to, fadeDuration,
                                 [ref](float alpha) {
                                     if (ref) {
                                         Engine::Material& material = ref->material();
                                         Color c = material.MainColor();
                                         c.a = alpha;
                                         material.SetColor(Engine::Material::ColorProperty, c);
                                     }
                                 })
        .SetEase(Engine::Ease::Linear)
        .SetOwner(*this);
}

Engine::Tween AttentionEffect::OnPlay()
{
    Engine::ParticleSystem* particles = particleEffect.Get();
    if (particles == nullptr) {
        return {};
    }
    particles->Play();
    return FadeParticles(*particles, 0.0f, 1.0f);
}

Engine::Tween AttentionEffect::OnStop()
{
    Engine::ParticleSystem* particles = particleEffect.Get();
    if (particles == nullptr) {
        return {};
    }
    particles->Stop();
    return FadeParticles(*particles, particles->material().MainColor().a, 0.0f);
}

// --- Interface kind ------------------------------------------------------------------------------

AttentionEffectUI* AttentionEffectUI::FindInstance(const std::string& id)
{
    for (const auto& ref : Instances()) {
        if (AttentionEffectUI* effect = ref.Get(); effect != nullptr && effect->crossSceneIdentifier == id) {
            return effect;
        }
    }
    return nullptr;
}

void AttentionEffectUI::OnEnabled() { Instances().push_back(this); }

void AttentionEffectUI::OnDisabled()
{
    tween.Kill();
    auto& list = Instances();
    const Engine::Ref<AttentionEffectUI> self(this);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&self](const Engine::Ref<AttentionEffectUI>& r) { return r == self || !r.IsAlive(); }),
               list.end());
}

Engine::Tween AttentionEffectUI::OnPlay()
{
    if (Engine::ParticleSystem* particles = particleEffect.Get()) {
        particles->Stop(Engine::ParticleStopBehaviour::StopEmittingAndClear);
        particles->Play();
    }
    Engine::Graphic* graphic = uiParticleSystem.Get();
    if (graphic == nullptr) {
        return {};
    }
    Engine::Ref<Engine::Graphic> ref(graphic);
    return Engine::Tweens::FromTo(Color(1, 1, 1, 0), Color(1, 1, 1, 1), fadeDuration,
                                  [ref](Color c) {
                                      if (ref) {
                                          ref->color = c;
                                      }
                                  })
        .SetEase(Engine::Ease::Linear)
        .SetOwner(*this);
}

Engine::Tween AttentionEffectUI::OnStop()
{
    if (Engine::ParticleSystem* particles = particleEffect.Get()) {
        particles->Stop(Engine::ParticleStopBehaviour::StopEmitting);
    }
    Engine::Graphic* graphic = uiParticleSystem.Get();
    if (graphic == nullptr) {
        return {};
    }
    Engine::Ref<Engine::Graphic> ref(graphic);
    return Engine::Tweens::FromTo(graphic->color, Color(1, 1, 1, 0), fadeDuration,
                                  [ref](Color c) {
                                      if (ref) {
                                          ref->color = c;
                                      }
                                  })
        .SetEase(Engine::Ease::Linear)
        .SetOwner(*this);
}

// --- Triggers ------------------------------------------------------------------------------------

void AttentionEffectTrigger::StartEffect()
{
    if (AttentionEffect* effect = attentionEffect.Get()) {
        effect->Play();
    }
}

void AttentionEffectTrigger::StopEffect()
{
    if (AttentionEffect* effect = attentionEffect.Get()) {
        effect->Stop();
    }
}

void AttentionEffectTrigger_UI::StartEffect()
{
    attentionEffect = AttentionEffectUI::FindInstance(id);
    if (AttentionEffectUI* effect = attentionEffect.Get()) {
        effect->Play();
    } else {
        Engine::Log::Error("Failed to play AttentionEffectUI: " + id);
    }
}

void AttentionEffectTrigger_UI::StopEffect()
{
    if (AttentionEffectUI* effect = attentionEffect.Get()) {
        effect->Stop();
    }
}

// --- Persistent effects --------------------------------------------------------------------------

void AttentionEffectSaveState::OnEnabled()
{
    const auto& save = SaveFile::Current();
    if (save == nullptr) {
        return;
    }
    if (!puzzle.empty() && save->IsPuzzleSolved(puzzle)) {
        StopAndForget();
    } else if (save->ContainsSaveKey(saveKey)) {
        OnBeforePlay();
        if (AttentionEffect* effect = attentionEffect.Get()) {
            effect->Play();
        }
    }
}

void AttentionEffectSaveState::PlayAndSave()
{
    if (const auto& save = SaveFile::Current()) {
        save->RecordSaveKey(saveKey);
    }
    OnBeforePlay();
    if (AttentionEffect* effect = attentionEffect.Get()) {
        effect->Play();
    }
}

void AttentionEffectSaveState::StopAndForget()
{
    if (AttentionEffect* effect = attentionEffect.Get()) {
        effect->Stop();
    }
    if (const auto& save = SaveFile::Current()) {
        save->RemoveSaveKey(saveKey);
    }
}

void AttentionEffectSaveStateCloseUp::OnBeforePlay()
{
    if (started) {
        return;
    }
    started = CloseUpTransitionStarted.Add([this](const std::string& target) {
        if (target == triggerTarget) {
            CloseUpTransitionStarted.Remove(started);
            started = {};
            StopAndForget();
        }
    });
}

void AttentionEffectSaveStateCloseUp::OnDisabled()
{
    CloseUpTransitionStarted.Remove(started);
    started = {};
}

void AttentionEffectSaveStateItem::OnBeforePlay()
{
    if (collected) {
        return;
    }
    collected = ItemCollector::ItemCollected.Add([this](const std::string& itemID) {
        const Engine::SceneObject* object = item.Get();
        if (object != nullptr && object->Name() == itemID) {
            ItemCollector::ItemCollected.Remove(collected);
            collected = {};
            StopAndForget();
        }
    });
}

void AttentionEffectSaveStateItem::OnDisabled()
{
    ItemCollector::ItemCollected.Remove(collected);
    collected = {};
}

} // namespace Trovask::Vorn
