/*
 * Turns the stored dynamics step into a mixer level and fades the mixer there. The loading
 * component needs two things that may arrive in either order, the table and a save file: Start,
 * the table's load callback and the save file event each try to apply the step, and the one that
 * finds both present succeeds. The settings object owns the running fade, so a new step replaces
 * the previous one.
 */
#include "game/audio/VolumeSettings.h"

#include "engine/audio/AudioEngine.h"
#include "engine/data/TypeRegistry.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Audio {

// The one place the audio code touches the save file: the stored step.
MusicDynamics VolumeSettings::SavedDynamics()
{
    const auto& save = Vorn::SaveFile::Current();
    const int step = save ? save->SoundVolume() : static_cast<int>(MusicDynamics::Forte);
    // The range is checked before the cast: 1 gives MezzoForte, while 3 or -1 gives Forte.
    return step >= 0 && step <= 2 ? static_cast<MusicDynamics>(step) : MusicDynamics::Forte;
}

bool VolumeSettings::HasSaveFile() { return Vorn::SaveFile::Current() != nullptr; }

void VolumeSettings::ApplyAndStore(MusicDynamics volumeID) const
{
    SetAudioMixerVolume(volumeID);
    // Without a save file the new level is still heard, but it is not stored.
    if (const auto& save = Vorn::SaveFile::Current()) {
        save->SetSoundVolume(static_cast<int>(volumeID));
    }
}

void VolumeSettings::SetAudioMixerVolume(MusicDynamics volumeID) const
{
    const float target = Find(volumeID);
    // Copied so that the tween's functions do not refer to this object.
    const std::string parameter = exposedParameterName;
    // Two running fades would both write the same parameter.
    tween.Kill();
    // The fade starts from the mixer's present level, so changing the step midway does not jump:
    // from -10 dB to 0 dB over 0.5 s, it is at -5 dB after 0.25 s.
    tween = Engine::Tweens::To(
                [parameter] {
                    float decibels = 0.0f;
                    Engine::AudioEngine::Get().Mixer().GetFloat(parameter, decibels);
                    return decibels;
                },
                [parameter](float decibels) { Engine::AudioEngine::Get().Mixer().SetFloat(parameter, decibels); }, target,
                fadeDuration)
                .SetEase(Engine::Ease::Linear)
                .SetUpdate(true);
}

void VolumeSettings::RegisterType()
{
    // The keys and values fields are inherited from the lookup table but registered here with the
    // class's own.
    Engine::TypeRegistry::RegisterAsset<VolumeSettings>("Trovask.Audio.VolumeSettings")
        .Field("keys", &VolumeSettings::keys)
        .Field("values", &VolumeSettings::values)
        .Field("exposedParameterName", &VolumeSettings::exposedParameterName)
        .Field("fadeDuration", &VolumeSettings::fadeDuration);
}

void LoadVolumeSettings::OnCreated()
{
    // A table set by code takes precedence, and nothing is loaded then.
    if (!volumeSettings && !volumeSettingsKey.Empty()) {
        load = Engine::Assets::LoadAsync<VolumeSettings>(volumeSettingsKey);
        // A table that arrives after the start applies the step then.
        load.OnCompleted([this](const Engine::LoadHandle&) {
            if (started && VolumeSettings::HasSaveFile()) {
                Apply();
            }
        });
    }
}

const VolumeSettings* LoadVolumeSettings::Table() const
{
    return volumeSettings ? volumeSettings.get() : load.Result();
}

void LoadVolumeSettings::Start()
{
    // Set before the first attempt, so that a table arriving later knows it has to apply the step
    // itself.
    started = true;
    if (VolumeSettings::HasSaveFile()) {
        Apply();
        return;
    }
    // Runs once: the handler removes itself before applying, so later save files do not trigger it
    // again.
    subscription = Vorn::SaveFile::Initialized.Add([this] {
        Vorn::SaveFile::Initialized.Remove(subscription);
        subscription = {};
        Apply();
    });
}

void LoadVolumeSettings::Apply()
{
    // With the table still loading this does nothing; the load callback applies the step later.
    if (const VolumeSettings* table = Table()) {
        table->SetAudioMixerVolume(VolumeSettings::SavedDynamics());
    }
}

void LoadVolumeSettings::OnDestroyed()
{
    load.Release();
    // Still set when no save file was made current; the handler refers to this component and must
    // not outlive it.
    if (subscription) {
        Vorn::SaveFile::Initialized.Remove(subscription);
        subscription = {};
    }
}

} // namespace Trovask::Audio
