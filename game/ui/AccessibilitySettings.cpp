/*
 * Ties a toggle or slider to a stored value for as long as its row is enabled. OnEnabled copies
 * the stored value into the control and then subscribes; OnDisabled takes the subscription back. A
 * toggle change is written and saved on the spot, while a slider change goes to PlayerVolumes at
 * once and only sets `changed`, so the disk is written once per drag.
 */
#include "game/ui/AccessibilitySettings.h"

#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"
#include "game/ui/SubtitleBand.h"

#include <cmath>

namespace Trovask::Vorn::UI {

using Engine::Prefs;

bool PreferenceToggle::Stored() const { return Prefs::GetInt(prefsKey, defaultValue ? 1 : 0) != 0; }

void PreferenceToggle::OnEnabled()
{
    Engine::Toggle* t = toggle.Get();
    // Without a key there is nothing to read or store, so the row stays unsubscribed.
    if (t == nullptr || prefsKey.empty()) {
        return;
    }
    // Shown without notifying, so that displaying the stored value does not count as a choice by
    // the player.
    t->SetIsOnWithoutNotify(Stored());
    subscription = t->onValueChanged.Add([this](bool on) {
        Prefs::SetInt(prefsKey, on ? 1 : 0);
        Prefs::Save();
    });
}

void PreferenceToggle::OnDisabled()
{
    if (Engine::Toggle* t = toggle.Get()) {
        t->onValueChanged.Remove(subscription);
    }
    subscription = {};
}

void PlayerVolumeSlider::OnEnabled()
{
    Engine::Slider* s = slider.Get();
    if (s == nullptr) {
        return;
    }
    s->SetValueWithoutNotify(static_cast<float>(Audio::PlayerVolumes::Percent(channel)));
    subscription = s->onValueChanged.Add([this](float value) {
        // Rounds to the nearest whole percent: 49.6 is stored as 50, where a plain cast would give
        // 49.
        Audio::PlayerVolumes::SetPercent(channel, static_cast<int>(std::lround(value)));
        changed = true;
    });
}

void PlayerVolumeSlider::OnPointerUp(Engine::PointerEventData& data)
{
    (void)data;
    // A release that moved nothing skips the disk write.
    if (changed) {
        changed = false;
        Audio::PlayerVolumes::SaveToDisk();
    }
}

void PlayerVolumeSlider::OnDisabled()
{
    if (Engine::Slider* s = slider.Get()) {
        s->onValueChanged.Remove(subscription);
    }
    subscription = {};
    // The row can go away in the middle of a drag, before any pointer-up, so a pending level is
    // saved here.
    if (changed) {
        changed = false;
        Audio::PlayerVolumes::SaveToDisk();
    }
}

void RegisterAccessibilitySettingsTypes()
{
    using Engine::TypeRegistry;
    TypeRegistry::RegisterEnum<Audio::VolumeChannel>("Trovask.Audio.VolumeChannel",
                                                     {{"Music", Audio::VolumeChannel::Music},
                                                      {"Effects", Audio::VolumeChannel::Effects},
                                                      {"Voice", Audio::VolumeChannel::Voice}});
    TypeRegistry::RegisterComponent<PreferenceToggle>("Trovask.Vorn.UI.PreferenceToggle")
        .Field("toggle", &PreferenceToggle::toggle)
        .Field("prefsKey", &PreferenceToggle::prefsKey)
        .Field("defaultValue", &PreferenceToggle::defaultValue);
    TypeRegistry::RegisterComponent<PlayerVolumeSlider>("Trovask.Vorn.UI.PlayerVolumeSlider")
        .Field("slider", &PlayerVolumeSlider::slider)
        .Field("channel", &PlayerVolumeSlider::channel);
    SubtitleBand::RegisterType();
}

} // namespace Trovask::Vorn::UI
