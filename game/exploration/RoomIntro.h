#pragma once
// Texts shown when the player taps things or enters a room: a feedback trigger raises its
// localization key, which the feedback panel shows. A room intro does so once per save file
// when its room first starts, and plays its voice-over.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "game/audio/VoiceOver.h"

#include <string>

namespace Trovask::Vorn {

class FeedbackTrigger : public Engine::Component {
public:
    static inline Engine::Event<FeedbackTrigger&> Triggered{Engine::StaticEvent};

    std::string localizationKey;

    const std::string& LocalizationKey() const { return localizationKey; }

    virtual void Execute() { InvokeTrigger(); }
    virtual void InvokeTrigger() { Triggered.Raise(*this); }
};

class RoomIntro : public FeedbackTrigger {
public:
    static constexpr const char* KeyPrefix = "RoomIntro_";

    std::string clipName;
    // Authored by key, or set by code.
    Engine::AssetKey voiceOverPlayerKey;
    std::shared_ptr<const Audio::Sound::VoiceOverPlayer> voiceOverPlayer;

    const std::string& ClipName() const { return clipName; }
    const Audio::ClipLoad& Handle() const { return voiceOver.Handle(); }
    // "RoomIntro_" + the room scene's name without "Room_".
    static std::string DefaultKey(const std::string& sceneName);

    // Raises the text, then plays the voice-over.
    void InvokeTrigger() override;

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::Routine PlayVoiceOver();
    Engine::AssetHandle<Audio::Sound::VoiceOverPlayer> playerHandle;
    Audio::Sound::VoiceOver voiceOver;
};

} // namespace Trovask::Vorn
