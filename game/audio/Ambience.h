#pragma once
// Ambience: each room's continuous room tone, the occasional ambient one-shot picked from a
// per-room list, and ambient loops placed as sound players in a scene.
//
// The one-shot manager lives in a scene that stays loaded ("Loading"); its list follows the
// target of the scene loader's last change, and its timer runs whatever the room, so a room
// entered 50 s after the last beat hears its first one-shot 10 s later.
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/audio/ClipLoad.h"
#include "game/audio/HearthBeat.h"
#include "game/audio/ShuffleBag.h"
#include "game/audio/SoundEffect.h"

#include <optional>
#include <string>
#include <vector>

namespace Trovask::Audio {

// The one-shots of one room scene. Authored as {"SceneName": "Room_Hall", "OneShots": [keys]};
// `effects` holds the loaded effects (code may fill it directly).
struct AmbientOneShotMapping {
    std::string SceneName;
    std::vector<Engine::AssetKey> OneShots;
    std::vector<Sound::SoundEffectPtr> effects;
};

class AmbientOneShotManager : public Engine::Component {
public:
    static constexpr const char* LogPrefix = "[Ambient One Shot Manager] ";

    float oneShotDelayInSeconds = 60.0f;
    std::vector<AmbientOneShotMapping> mappings;

    const Sound::SoundEffectPtr& CurrentSoundEffect() const { return currentSoundEffect; }
    const ShuffleBag<Sound::SoundEffectPtr>& OneShotShuffleBag() const { return oneShotShuffleBag; }
    // Seconds until the next beat.
    float TimeToNextBeat() const { return oneShotTimer ? oneShotTimer->elapsedTime : 0.0f; }

    // What a change of scene does to the list (the loader's from-to event calls it).
    void OnTransitionStarted(const std::string& from, const std::string& to);
    // What a beat does: the next one-shot of the bag, if any, is played.
    void PlayNextOneShot();

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    const AmbientOneShotMapping* FindMapping(const std::string& sceneName) const;
    void LoadEffects();

    Sound::SoundEffectPtr currentSoundEffect;
    ShuffleBag<Sound::SoundEffectPtr> oneShotShuffleBag{5};
    std::optional<HearthBeat> oneShotTimer;
    std::vector<Engine::AssetHandle<Sound::SoundEffect>> loads;
    Engine::Subscription subscription{};
};

// A room's continuous tone: fades in over 2.5 s when the room starts, fades out with the transition
// that leaves it and then stops.
class RoomTone : public Engine::Component {
public:
    static constexpr float FadeInDuration = 2.5f;

    // The source (one is added on the object when none is authored) and the tone's clip key.
    Engine::Ref<Engine::AudioSource> source;
    Engine::AssetKey clip;

    Engine::AudioSource* Source() const { return source.Get(); }

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void StartPlaying();
    void FadeOut(float duration);

    Engine::Tween fade;
    ClipLoad clipLoad;
    bool leaving = false;
    Engine::Subscription subscription{};
};

// Plays a sound effect directly on its own source (random clip, volume, pitch, loop; no manager,
// no panning), in its first frame when playOnStart is set, or when asked.
class AmbientSoundPlayer : public Engine::Component {
public:
    bool playOnStart = true;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::AssetKey soundEffectKey;
    Sound::SoundEffectPtr soundEffect;

    void Play();

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::AssetHandle<Sound::SoundEffect> load;
};

void RegisterAmbienceTypes();

} // namespace Trovask::Audio
