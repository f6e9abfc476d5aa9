#pragma once
// The settings panel's three-step volume slider. When the panel opens, the slider shows the save
// file's sound volume; a change is rounded to the nearest step, stored in the save file and
// applied to the mixer through the volume settings. Without a save file the slider shows the
// default step and changes are applied but not stored.
#include "engine/assets/Assets.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"
#include "game/audio/VolumeSettings.h"
#include "game/ui/Panel.h"

#include <memory>

namespace Trovask::Vorn::UI {

class VolumeSlider : public Engine::Component, public IOpenStarted {
public:
    Engine::Ref<Engine::Slider> slider;
    // The volume table's catalogue key; code may set `volumeSettings` directly instead.
    Engine::AssetKey volumeSettingsKey;
    std::shared_ptr<const Audio::VolumeSettings> volumeSettings;

    // Shows the stored step and starts listening (the panel's opening calls it).
    void Refresh();
    void OnPanelOpenStarted(Panel& panel, bool playAnimation) override;
    // What a slider change does: round, store, apply.
    void OnSliderChanged(float value);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void StopListening();

    Engine::AssetHandle<Audio::VolumeSettings> load;
    Engine::Subscription subscription{};
};

void RegisterVolumeSliderTypes();

} // namespace Trovask::Vorn::UI
