#pragma once
// The settings panel's three-step volume slider (p, mf, f). When the panel opens, the slider shows
// the save file's sound volume; a change is rounded to the nearest step, applied to the mixer
// through the volume settings and stored in the save file, which is written at once (so the step
// outlives a reload of the page). Without a save file the slider shows the default step and
// changes are applied but not stored. The step labels, one per step from the quietest, are drawn
// in `chosenColor` for the chosen step and `otherColor` for the rest.
#include "engine/assets/Assets.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/VolumeSettings.h"
#include "game/ui/Panel.h"

#include <memory>
#include <vector>

namespace Trovask::Vorn::UI {

class VolumeSlider : public Engine::Component, public IOpenStarted {
public:
    Engine::Ref<Engine::Slider> slider;
    // The volume table's catalogue key; code may set `volumeSettings` directly instead.
    Engine::AssetKey volumeSettingsKey;
    std::shared_ptr<const Audio::VolumeSettings> volumeSettings;
    std::vector<Engine::Ref<Engine::Text>> stepLabels;
    Engine::Color chosenColor{0.95f, 0.91f, 0.84f, 1.0f};
    Engine::Color otherColor{0.55f, 0.5f, 0.45f, 1.0f};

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
    void ShowStep(int step);

    Engine::AssetHandle<Audio::VolumeSettings> load;
    Engine::Subscription subscription{};
};

void RegisterVolumeSliderTypes();

} // namespace Trovask::Vorn::UI
