#pragma once
// The narration of a tutorial step: when its step starts (after the step's start delay), the
// voice-over clip clipName plays through the voice-over player; it goes on past the step's end
// until another voice-over replaces it or this component is destroyed, which fades it out and
// releases it.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/audio/VoiceOver.h"

#include <memory>
#include <string>

namespace Trovask::Vorn::Tutorials {

class Tutorial;

class TutorialVoiceOver : public Engine::Component {
public:
    // Authoring default: the step on this object or its parents.
    Engine::Ref<Tutorial> tutorial;
    std::string clipName;
    // Authored by key, or set by code.
    Engine::AssetKey voiceOverPlayerKey;
    std::shared_ptr<const Audio::Sound::VoiceOverPlayer> voiceOverPlayer;

    // The load of the clip once the step has started; invalid before.
    const Audio::ClipLoad& Handle() const { return voiceOver.Handle(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnStepStarted();
    Engine::Routine PlayWhenReady();
    void Unsubscribe();

    Engine::Subscription started{};
    Engine::AssetHandle<Audio::Sound::VoiceOverPlayer> playerHandle;
    Audio::Sound::VoiceOver voiceOver;
};

} // namespace Trovask::Vorn::Tutorials
