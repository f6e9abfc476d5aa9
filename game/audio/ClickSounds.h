#pragma once
// Sounds of interface controls and particle hits. Each holds an optional sound, authored by
// catalogue key or set by code; a component without a sound plays nothing.
//
// UIClickSound<TControl>: when created, finds the control of its type on its own object, listens
// to the control's event and plays its sound every time the event is raised; when destroyed, it
// stops listening. ButtonClickSound plays on every click of its button, ToggleClickSound on every
// change of its toggle, on and off alike.
//
// OnParticleTriggerSound: plays when the particle system (by default the one on its own object)
// reports particles in its trigger area, if at least one particle is counted for its event type.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "game/audio/DeviceSound.h"

namespace Trovask::Vorn {

template <typename TControl, typename... Args>
class UIClickSound : public Engine::Component {
public:
    // Optional; authored by key, or set by code through SoundEffect().
    Engine::AssetKey soundEffectKey;
    Engine::Ref<TControl> target;

    DeviceSound& SoundEffect() { return sound; }
    // The sound plays at the control's object.
    void PlaySound() { sound.Play(&Object()); }

protected:
    virtual Engine::Event<Args...>& GetEvent(TControl& control) = 0;
    virtual void AddListener(TControl& control)
    {
        subscription = GetEvent(control).Add([this](Args...) { PlaySound(); });
    }
    virtual void RemoveListener(TControl& control)
    {
        GetEvent(control).Remove(subscription);
        subscription = {};
    }

    void OnCreated() override
    {
        sound.Load(soundEffectKey);
        target = Engine::Ref<TControl>(Object().template GetComponent<TControl>());
        if (TControl* control = target.Get()) {
            AddListener(*control);
        }
    }
    void OnDestroyed() override
    {
        if (TControl* control = target.Get(); control != nullptr && subscription) {
            RemoveListener(*control);
        }
        sound.Release();
    }

private:
    DeviceSound sound;
    Engine::Subscription subscription;
};

class ButtonClickSound : public UIClickSound<Engine::Button> {
protected:
    Engine::Event<>& GetEvent(Engine::Button& control) override { return control.onClick; }
};

class ToggleClickSound : public UIClickSound<Engine::Toggle, bool> {
protected:
    Engine::Event<bool>& GetEvent(Engine::Toggle& control) override { return control.onValueChanged; }
};

// Which particles of a trigger report count: those that entered the area this frame, those that
// left it, or all those inside it.
enum class ParticleTriggerEventType { Inside = 0, Enter = 2, Exit = 3 };

class OnParticleTriggerSound : public Engine::Component, public Engine::IParticleTriggerReceiver {
public:
    // Optional; authored by key, or set by code through Sound().
    Engine::AssetKey soundKey;
    // Default: the particle system on the same object.
    Engine::Ref<Engine::ParticleSystem> particleEffect;
    ParticleTriggerEventType type = ParticleTriggerEventType::Enter;

    DeviceSound& Sound() { return sound; }
    void OnParticleTrigger(Engine::ParticleSystem& system, const Engine::ParticleTriggerCounts& counts) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override { sound.Release(); }

private:
    DeviceSound sound;
};

} // namespace Trovask::Vorn
