#pragma once
// The player's dynamics setting: three steps, stored in the save file, each mapped by an authored
// table to a level (in decibels) of one exposed mixer parameter, "MasterVolume" by default.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/LookupTable.h"

#include <memory>
#include <string>

namespace Trovask::Audio {

enum class MusicDynamics { Piano = 0, MezzoForte = 1, Forte = 2 };

class VolumeSettings : public Vorn::LookupTableAsset<MusicDynamics, float> {
public:
    std::string exposedParameterName = "MasterVolume";
    float fadeDuration = 0.5f;

    std::string KeyLabel() const override { return "Dynamic Indication"; }
    std::string ValueLabel() const override { return "Volume"; }

    // Tweens the parameter to the step's level over fadeDuration; a step without a level is 0 dB.
    void SetAudioMixerVolume(MusicDynamics volumeID) const;
    // The settings panel's slider: applies the step and stores it in the current save file.
    void ApplyAndStore(MusicDynamics volumeID) const;

    // The step stored in the current save file; Forte without one (or for a value out of range).
    static MusicDynamics SavedDynamics();
    static bool HasSaveFile();
    static void RegisterType();

private:
    mutable Engine::Tween tween;
};

// Applies the saved step when it starts, or once a save file is made current.
class LoadVolumeSettings : public Engine::Component {
public:
    // The table's catalogue key (authored as "volumeSettings"); code may set `volumeSettings`.
    Engine::AssetKey volumeSettingsKey;
    std::shared_ptr<const VolumeSettings> volumeSettings;

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void Apply();
    const VolumeSettings* Table() const;
    Engine::Subscription subscription{};
    Engine::AssetHandle<VolumeSettings> load;
    bool started = false;
};

} // namespace Trovask::Audio
