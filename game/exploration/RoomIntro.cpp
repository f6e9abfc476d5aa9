/*
 * Shows a room's opening text and plays the voice-over that goes with it. OnCreated settles the
 * key and starts loading the player, Start asks the save keys for the one-time run, and
 * InvokeTrigger raises the text before a routine waits for the player.
 */
#include "game/exploration/RoomIntro.h"

#include "engine/core/Scene.h"
#include "game/persistence/SaveKeys.h"

namespace Trovask::Vorn {

using namespace Engine;

// "Room_Attic" gives "RoomIntro_Attic"; a name without the prefix is kept whole, so "Menu" gives
// "RoomIntro_Menu".
std::string RoomIntro::DefaultKey(const std::string& sceneName)
{
    const std::string roomPrefix = "Room_";
    const bool isRoom = sceneName.compare(0, roomPrefix.size(), roomPrefix) == 0;
    return KeyPrefix + (isRoom ? sceneName.substr(roomPrefix.size()) : sceneName);
}

void RoomIntro::OnCreated()
{
    if (localizationKey.empty()) {
        localizationKey = DefaultKey(Object().OwnerScene().Name());
    }
    // A player set by code wins over the authored key, and then nothing is loaded.
    if (!voiceOverPlayer && !voiceOverPlayerKey.Empty()) {
        playerHandle = Assets::LoadAsync<Audio::Sound::VoiceOverPlayer>(voiceOverPlayerKey);
    }
}

void RoomIntro::Start()
{
    // The save key and the text key are the same string, so the intro shows once per profile.
    if (ISaveKeys* keys = ISaveKeys::Current()) {
        keys->OneTimeAction(localizationKey, [this] { InvokeTrigger(); });
    }
}

void RoomIntro::InvokeTrigger()
{
    FeedbackTrigger::InvokeTrigger();
    if (voiceOverPlayer || playerHandle.IsValid()) {
        Routines::Start(*this, PlayVoiceOver());
    }
}

Routine RoomIntro::PlayVoiceOver()
{
    if (!voiceOverPlayer) {
        AssetHandle<Audio::Sound::VoiceOverPlayer> handle = playerHandle;
        // A named awaitable: g++ 12 destroys a temporary one (and the handle it holds) twice.
        auto loaded = Until([handle] { return !handle.IsValid() || handle.IsDone(); });
        co_await loaded;
        // A load without a result leaves the player null, and the intro stays text only. A copy is
        // kept, so a later trigger skips the wait.
        if (const Audio::Sound::VoiceOverPlayer* player = handle.Result()) {
            voiceOverPlayer = std::make_shared<Audio::Sound::VoiceOverPlayer>(*player);
        }
    }
    if (voiceOverPlayer) {
        voiceOver.id = clipName;
        voiceOver.player = voiceOverPlayer;
        voiceOver.Play(*this);
    }
}

void RoomIntro::OnDestroyed()
{
    // The player is set only once PlayVoiceOver has got that far; before that there is nothing to
    // stop.
    if (voiceOver.player) {
        voiceOver.Stop();
    }
    playerHandle.Release();
}

} // namespace Trovask::Vorn
