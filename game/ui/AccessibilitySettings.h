#pragma once
// The settings rows that are for every player rather than for the story: switches kept as
// preferences (subtitles, the hotspot reveal) and the music, effects and voice levels. Each row
// shows the stored value when it is enabled (the panel opening) and stores what the player sets.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/audio/PlayerVolumes.h"

#include <string>

namespace Trovask::Vorn::UI {

// A toggle over one integer preference (1 on, 0 off), written at once.
class PreferenceToggle : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> toggle;
    std::string prefsKey;
    bool defaultValue = true;

    bool Stored() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription subscription{};
};

// A 0..100 slider over one of the player's volume levels; the level is heard while dragging and
// written to the preferences when the finger lifts or the row goes away.
class PlayerVolumeSlider : public Engine::Component, public Engine::IPointerUpHandler {
public:
    Engine::Ref<Engine::Slider> slider;
    Audio::VolumeChannel channel = Audio::VolumeChannel::Music;

    void OnPointerUp(Engine::PointerEventData& data) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription subscription{};
    bool changed = false;
};

void RegisterAccessibilitySettingsTypes();

} // namespace Trovask::Vorn::UI
