/*
 * Shows a text that scrolls by itself while an optional narration plays. Creation fills in missing
 * references and starts loading the narration player. Open puts the view at the top, starts the
 * voice and arms the scroller; Close stops both.
 */
#include "game/flow/IntroPanel.h"

#include "engine/core/SceneObject.h"
#include "game/ui/PanelFields.h"

namespace Trovask::Vorn {

void IntroPanel::OnCreated()
{
    // autoScroll is settled first because a missing scrollRect is taken from it.
    if (autoScroll.IsNull()) {
        autoScroll = Object().GetComponentInChildren<UI::AutoScroll>(true);
    }
    if (scrollRect.IsNull()) {
        if (UI::AutoScroll* scroll = autoScroll.Get()) {
            scrollRect = scroll->scrollRect;
        }
    }
    if (!voiceOver.empty() && !voiceOverPlayer.Empty()) {
        playerHandle = Engine::Assets::LoadAsync<Audio::Sound::VoiceOverPlayer>(voiceOverPlayer);
    }
    Panel::OnCreated();
}

void IntroPanel::OnDestroyed()
{
    narration.Stop();
    playerHandle.Release();
    Panel::OnDestroyed();
}

void IntroPanel::Open(bool playAnimation)
{
    if (!Object().ActiveInHierarchy() || (playAnimation && IsOpen())) {
        return;
    }
    // BeginScrolling restarts the delay but does not move the view, so the top position is set
    // here.
    UI::SetVerticalPosition(scrollRect.Get(), 1.0f);
    if (!voiceOver.empty()) {
        if (!narration.player) {
            const Audio::Sound::VoiceOverPlayer* loaded = nullptr;
            if (playerHandle.IsValid() && playerHandle.WaitForCompletion()) {
                loaded = playerHandle.Result();
            }
            // The panel plays through its own copy and keeps it for later openings, so the loaded
            // asset is not the object in use; without an asset a default player takes its place.
            narration.player = loaded != nullptr ? std::make_shared<Audio::Sound::VoiceOverPlayer>(*loaded)
                                                 : std::make_shared<Audio::Sound::VoiceOverPlayer>();
        }
        narration.id = voiceOver;
        narration.Play(*this);
    }
    if (UI::AutoScroll* scroll = autoScroll.Get()) {
        scroll->BeginScrolling();
    }
    Panel::Open(playAnimation);
}

void IntroPanel::Close(bool playAnimation)
{
    if (narration.player) {
        narration.Stop();
    }
    if (UI::AutoScroll* scroll = autoScroll.Get()) {
        scroll->StopScrolling();
    }
    Panel::Close(playAnimation);
}

void RegisterIntroPanelTypes()
{
    using Engine::TypeRegistry;
    PanelFields(TypeRegistry::RegisterComponent<IntroPanel>("Trovask.Vorn.IntroPanel"))
        .Field("scrollRect", &IntroPanel::scrollRect)
        .Field("autoScroll", &IntroPanel::autoScroll)
        .Field("voiceOver", &IntroPanel::voiceOver)
        .Field("voiceOverPlayer", &IntroPanel::voiceOverPlayer);
}

} // namespace Trovask::Vorn
