#pragma once
// Alternatives that play together and cross-fade (layers of an ambience, say): every effect
// loops from the start at volume 0, and FadeTo brings one up while the others go down.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/audio/SoundEffect.h"

#include <memory>
#include <vector>

namespace Trovask::Audio::Sound {

class SoundEffectGroup {
public:
    std::vector<SoundEffectPtr> soundEffects;
    float transitionTime = 1.0f;
    Engine::Ease ease = Engine::Ease::InQuad;

    // Starts every effect's loop, silent.
    void StartPlayback() const;
    // The effect at sfxIndex to 1, all others to 0, over transitionTime; -1 silences all.
    void FadeTo(int sfxIndex) const;
    // All to 0; the sources keep playing silently.
    void StopPlayback() const { FadeTo(-1); }
};

// Silences a group in its first frame.
class SoundEffectGroupStopper : public Engine::Component {
public:
    std::shared_ptr<const SoundEffectGroup> soundEffectGroup;

protected:
    void Start() override
    {
        if (soundEffectGroup) {
            soundEffectGroup->FadeTo(-1);
        }
    }
};

// Plays its sound when its object becomes active; with stopOnDisable, stops it (with the effect's
// fade-out) when it becomes inactive. The sound is given by code or loaded by its catalogue key.
class OnEnableSound : public Engine::Component {
public:
    Engine::AssetKey soundKey;
    SoundEffectPtr sound;
    bool stopOnDisable = false;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void PlayWhenReady();

    Engine::AssetHandle<SoundEffect> handle;
    bool playPending = false;
};

} // namespace Trovask::Audio::Sound
