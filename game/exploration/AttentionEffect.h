#pragma once
// Attention effects: glowing particles on things in a room or on interface elements, which
// tutorials switch on and off. Persistent ones record a save key while on, so they glow again
// after a restart until the player opens the close-up or collects the item they point at.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundEffect.h"
#include "game/ui/Panel.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class ITutorialEffect {
public:
    virtual ~ITutorialEffect() = default;
    virtual void StartEffect() = 0;
    virtual void StopEffect() = 0;
};

class AttentionEffect : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> particleEffect;
    float fadeDuration = 0.25f;
    Audio::Sound::SoundEffectPtr soundEffect;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }

protected:
    virtual Engine::Tween OnPlay();
    virtual Engine::Tween OnStop();
    void OnDisabled() override { tween.Kill(); }

    Engine::Tween tween;
    bool playing = false;

private:
    Engine::Tween FadeParticles(Engine::ParticleSystem& particles, float from, float to);
};

// On an interface element; found across scenes by its identifier while active. Its picture is a
// graphic (a glow image) that fades from clear to its authored colour while the effect plays and
// back to clear when it stops; it is made clear when the effect is created.
class AttentionEffectUI : public AttentionEffect {
public:
    std::string crossSceneIdentifier;
    Engine::Ref<Engine::Graphic> uiParticleSystem;

    static AttentionEffectUI* FindInstance(const std::string& id);
    // Plays the effect found by id: through a persistent state beside it that points at it (so
    // it glows again after a restart until the player does what it asks), else plainly. False,
    // with an error logged, when no such effect is active.
    static bool PlayByID(const std::string& id);

protected:
    Engine::Tween OnPlay() override;
    Engine::Tween OnStop() override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Tween FadeGraphic(float targetAlpha);
    Engine::Color litColor = Engine::Color::White();
    bool litColorKnown = false;
};

class AttentionEffectTrigger : public Engine::Component, public ITutorialEffect {
public:
    Engine::Ref<AttentionEffect> attentionEffect;
    void StartEffect() override;
    void StopEffect() override;
};

class AttentionEffectTrigger_UI : public Engine::Component, public ITutorialEffect {
public:
    std::string id;
    void StartEffect() override;
    void StopEffect() override;

private:
    Engine::Ref<AttentionEffectUI> attentionEffect;
};

class AttentionEffectSaveState : public Engine::Component {
public:
    std::string saveKey;
    Engine::Ref<AttentionEffect> attentionEffect;
    // Optional: once this puzzle is solved the effect is gone for good.
    std::string puzzle;

    void PlayAndSave();
    void StopAndForget();

protected:
    virtual void OnBeforePlay() {}
    void OnEnabled() override;
};

// Ends when the player opens the close-up its target leads to. The hook reports the target of
// every close-up change that starts; the room code connects it to its close-up transitions.
class AttentionEffectSaveStateCloseUp : public AttentionEffectSaveState {
public:
    // The close-up the trigger opens.
    std::string triggerTarget;
    static inline Engine::Event<const std::string&> CloseUpTransitionStarted{Engine::StaticEvent};

protected:
    void OnBeforePlay() override;
    void OnDisabled() override;

private:
    Engine::Subscription started{};
};

// Ends when the panel it names starts opening (the bag's glow when the inventory opens), also if
// its object is inactive then (the menu bar hides its open button while open). The panel may be
// created after the effect: it is looked up until found.
class AttentionEffectSaveStatePanel : public AttentionEffectSaveState {
public:
    std::string panelID;

protected:
    void OnBeforePlay() override;
    void Update() override;
    void OnDestroyed() override { StopListening(); }

private:
    void Listen();
    void StopListening();
    bool watching = false;
    Engine::Ref<UI::Panel> panel;
    Engine::Subscription opening{};
};

} // namespace Trovask::Vorn
