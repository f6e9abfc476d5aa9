/*
 * Keeps a slider, its coloured step labels, the mixer and the save file on the same volume step.
 * Refresh brings the stored step to the slider and subscribes to it; OnSliderChanged carries a
 * change the other way. Refresh runs both on enabling and when the panel opens, so it has to bear
 * repeating. StopListening ends the subscription when the component is disabled or destroyed.
 */
#include "game/ui/VolumeSlider.h"

#include "engine/data/TypeRegistry.h"
#include "game/persistence/SaveFile.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn::UI {

using Audio::MusicDynamics;

void VolumeSlider::OnCreated()
{
    if (!slider) {
        slider = Object().GetComponent<Engine::Slider>();
    }
    if (!volumeSettings && !volumeSettingsKey.Empty()) {
        load = Engine::Assets::LoadAsync<Audio::VolumeSettings>(volumeSettingsKey);
    }
}

void VolumeSlider::OnEnabled() { Refresh(); }

void VolumeSlider::OnPanelOpenStarted(Panel&, bool) { Refresh(); }

void VolumeSlider::OnDisabled() { StopListening(); }

void VolumeSlider::OnDestroyed()
{
    StopListening();
    load.Release();
}

void VolumeSlider::Refresh()
{
    Engine::Slider* s = slider.Get();
    if (s == nullptr) {
        return;
    }
    const auto& save = SaveFile::Current();
    const int stored = save ? save->SoundVolume() : static_cast<int>(Audio::VolumeSettings::SavedDynamics());
    // Set without notifying, so that showing the stored step does not come back through
    // OnSliderChanged as a change.
    s->SetValueWithoutNotify(static_cast<float>(stored));
    ShowStep(stored);
    // Keeps a repeated Refresh from adding a second callback.
    if (!subscription) {
        subscription = s->onValueChanged.Add([this](float value) { OnSliderChanged(value); });
    }
}

void VolumeSlider::StopListening()
{
    if (Engine::Slider* s = slider.Get(); s != nullptr && subscription) {
        s->onValueChanged.Remove(subscription);
    }
    subscription = {};
}

void VolumeSlider::OnSliderChanged(float value)
{
    // Whole steps only, and never outside the slider's own range.
    const Engine::Slider* s = slider.Get();
    const float low = s != nullptr ? std::min(s->minValue, s->maxValue) : 0.0f;
    const float high = s != nullptr ? std::max(s->minValue, s->maxValue) : 2.0f;
    // NaN or an infinity, even the negative one, becomes the highest step. After that 1.4 rounds
    // to 1 and 1.5 to 2.
    const float bounded = std::isfinite(value) ? std::clamp(value, low, high) : high;
    const auto step = static_cast<MusicDynamics>(std::lround(bounded));
    ShowStep(static_cast<int>(step));
    const Audio::VolumeSettings* settings = volumeSettings ? volumeSettings.get() : load.Result();
    if (settings != nullptr) {
        settings->SetAudioMixerVolume(step);
    }
    // Values of one drag that round to the step already stored cause no further write.
    if (const auto& save = SaveFile::Current(); save && save->SoundVolume() != static_cast<int>(step)) {
        save->SetSoundVolume(static_cast<int>(step));
        save->Save(false);
    }
}

void VolumeSlider::ShowStep(int step)
{
    for (size_t i = 0; i < stepLabels.size(); ++i) {
        if (Engine::Text* label = stepLabels[i].Get()) {
            label->color = static_cast<int>(i) == step ? chosenColor : otherColor;
        }
    }
}

void RegisterVolumeSliderTypes()
{
    // The key volumeSettings fills volumeSettingsKey, not the pointer member of that name.
    Engine::TypeRegistry::RegisterComponent<VolumeSlider>("Trovask.Vorn.UI.VolumeSlider")
        .Field("slider", &VolumeSlider::slider)
        .Field("volumeSettings", &VolumeSlider::volumeSettingsKey)
        .Field("stepLabels", &VolumeSlider::stepLabels)
        .Field("chosenColor", &VolumeSlider::chosenColor)
        .Field("otherColor", &VolumeSlider::otherColor);
}

} // namespace Trovask::Vorn::UI
