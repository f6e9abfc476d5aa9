/*
 * Fades glowing particles or a glow image in and out, with an optional sound, and brings
 * persistent effects back from a key in the save file. Play and Stop handle the state, the sound
 * and the one running tween, and leave the visuals to OnPlay and OnStop. Interface effects sit in
 * a shared list while enabled, which is how the id lookups reach them. Save states wrap an effect:
 * they record the key on play, play again when enabled while the key exists, and drop it when
 * their close-up or panel starts to open.
 */
#include "game/exploration/AttentionEffect.h"

#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "game/audio/SfxManager.h"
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
    // The old fade has to end before the new one starts, since both write the same alpha. The
    // sound is likewise stopped before it is requested again.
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
    // AttentionEffectUI::OnDisabled reads this flag to tell an unfinished fade-out from an effect
    // that is still on.
    playing = false;
    tween = OnStop();
}

// Fades the particles' material alpha; the tween belongs to this effect.
Engine::Tween AttentionEffect::FadeParticles(Engine::ParticleSystem& particles, float from, float to)
{
    // The reference is checked at each step because the particle system can be destroyed mid-fade.
    // The colour is read afresh each time so that only its alpha changes.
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
    // Starts from the present alpha, so a stop during the fade-in does not jump: stopped at 0.4,
    // it runs from 0.4 to 0, still over the full fadeDuration.
    return FadeParticles(*particles, particles->material().MainColor().a, 0.0f);
}

// --- Interface kind ------------------------------------------------------------------------------

AttentionEffectUI* AttentionEffectUI::FindInstance(const std::string& id)
{
    // Only enabled effects are listed. When two share an identifier, the one enabled first wins.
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
    // A stop fading out when its object goes inactive ends clear, not half lit.
    if (Engine::Graphic* graphic = uiParticleSystem.Get(); graphic != nullptr && !playing) {
        graphic->color.a = 0.0f;
    }
    auto& list = Instances();
    const Engine::Ref<AttentionEffectUI> self(this);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&self](const Engine::Ref<AttentionEffectUI>& r) { return r == self || !r.IsAlive(); }),
               list.end());
}

void AttentionEffectUI::OnCreated()
{
    // The authored colour is the lit one; until the effect plays the picture is clear.
    if (Engine::Graphic* graphic = uiParticleSystem.Get()) {
        // Must be saved before the alpha is zeroed below, or the lit colour would itself be clear.
        litColor = graphic->color;
        litColorKnown = true;
        graphic->color.a = 0.0f;
    }
}

Engine::Tween AttentionEffectUI::FadeGraphic(float targetAlpha)
{
    Engine::Graphic* graphic = uiParticleSystem.Get();
    if (graphic == nullptr) {
        return {};
    }
    // Reached when no graphic was set at creation. On a first play OnPlay has already zeroed the
    // alpha by now, so full alpha is assumed instead of the graphic's own.
    if (!litColorKnown) {
        litColor = graphic->color;
        litColor.a = 1.0f;
        litColorKnown = true;
    }
    // Only alpha moves; the other channels come from litColor. With an authored alpha of 0.8, a
    // play runs from 0 to 0.8, and a stop at 0.5 runs from 0.5 to 0.
    Color from = litColor;
    from.a = graphic->color.a;
    Color to = litColor;
    to.a = targetAlpha;
    // An inactive effect runs no tweens: it takes its end state at once.
    if (!IsActiveAndEnabled()) {
        graphic->color = to;
        return {};
    }
    Engine::Ref<Engine::Graphic> ref(graphic);
    return Engine::Tweens::FromTo(from, to, fadeDuration,
                                  [ref](Color c) {
                                      if (ref) {
                                          ref->color = c;
                                      }
                                  })
        .SetEase(Engine::Ease::Linear)
        .SetOwner(*this);
}

Engine::Tween AttentionEffectUI::OnPlay()
{
    if (Engine::ParticleSystem* particles = particleEffect.Get()) {
        // Clearing removes particles left from an earlier play; OnStop only ends the emission and
        // lets the live ones run out.
        particles->Stop(Engine::ParticleStopBehaviour::StopEmittingAndClear);
        particles->Play();
    }
    if (Engine::Graphic* graphic = uiParticleSystem.Get()) {
        // Each play starts from clear, as a fresh burst of particles would.
        graphic->color.a = 0.0f;
    }
    return FadeGraphic(litColor.a);
}

Engine::Tween AttentionEffectUI::OnStop()
{
    if (Engine::ParticleSystem* particles = particleEffect.Get()) {
        particles->Stop(Engine::ParticleStopBehaviour::StopEmitting);
    }
    return FadeGraphic(0.0f);
}

bool AttentionEffectUI::PlayByID(const std::string& id)
{
    AttentionEffectUI* effect = FindInstance(id);
    if (effect == nullptr) {
        Engine::Log::Error("Failed to play AttentionEffectUI: " + id);
        return false;
    }
    std::vector<AttentionEffectSaveState*> states;
    effect->Object().GetComponents(states);
    // A state on the same object may belong to another effect, so the reference is compared. The
    // first match records its key and plays; without a match nothing is saved.
    for (AttentionEffectSaveState* state : states) {
        if (state->attentionEffect.Get() == effect) {
            state->PlayAndSave();
            return true;
        }
    }
    effect->Play();
    return true;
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
    // A failed lookup leaves the reference null, so a later StopEffect does nothing. Unlike
    // PlayByID, this plays the effect directly and records no save key.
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
    // A solved puzzle outranks a recorded key and removes it, so later enables find nothing to
    // resume. An empty puzzle name skips the test.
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
    // Comes before Play so that a subclass is already listening for its ending event when the glow
    // starts.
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
    // A second play while still listening must not add another handler: the first handle would be
    // overwritten and that handler could no longer be removed.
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
    // The event is static and outlives this component, while the handler captures `this`.
    // OnEnabled subscribes again if the key is still recorded.
    CloseUpTransitionStarted.Remove(started);
    started = {};
}

void AttentionEffectSaveStatePanel::OnBeforePlay()
{
    watching = true;
    Listen();
}

void AttentionEffectSaveStatePanel::Update()
{
    if (watching && !opening) {
        Listen();
    }
}

void AttentionEffectSaveStatePanel::Listen()
{
    UI::Panel* found = nullptr;
    if (opening || !UI::Panel::TryGet(panelID, found)) {
        return;
    }
    panel = found;
    opening = found->OpenTransitionStarted.Add([this](UI::Panel&, bool) {
        // Has to be cleared along with the subscription, or Update would start listening again
        // once `opening` is empty.
        watching = false;
        StopListening();
        StopAndForget();
    });
}

void AttentionEffectSaveStatePanel::StopListening()
{
    // Runs when the panel opens and when this component is destroyed, but not on disable, so an
    // inactive object still reacts. If the panel went first, only the handles are cleared.
    if (UI::Panel* listened = panel.Get(); listened != nullptr && opening) {
        listened->OpenTransitionStarted.Remove(opening);
    }
    panel.Reset();
    opening = {};
}

} // namespace Trovask::Vorn
