#pragma once
// The introduction of a new game: the telegram that brings the player to the hotel, as a text
// that scrolls by itself (AutoScroll) while the narration plays. The start button opens it and
// starts the game once it has closed; an authored control closes it.
#include "engine/assets/Assets.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/VoiceOver.h"
#include "game/flow/AutoScroll.h"
#include "game/ui/Panel.h"

#include <memory>
#include <string>

namespace Trovask::Vorn {

class IntroPanel : public UI::Panel {
public:
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<UI::AutoScroll> autoScroll;
    // The narration: the voice-over clip name (none when empty) and its player, the key of a
    // "Trovask.Audio.Sound.VoiceOverPlayer" (the player's defaults without one).
    std::string voiceOver;
    Engine::AssetKey voiceOverPlayer;

    using Panel::Open;
    using Panel::Close;
    // To the top, narration and automatic scrolling on, then opens.
    void Open(bool playAnimation) override;
    // Narration off, then closes.
    void Close(bool playAnimation) override;

    const Audio::Sound::VoiceOver& Narration() const { return narration; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::AssetHandle<Audio::Sound::VoiceOverPlayer> playerHandle;
    Audio::Sound::VoiceOver narration;
};

void RegisterIntroPanelTypes();

} // namespace Trovask::Vorn
