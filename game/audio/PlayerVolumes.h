#pragma once
// The player's own levels for music, effects and voice, on top of the three-step master volume
// (which the piano reads and which stays as it is). Each is a percentage 0..100, 100 unless the
// player moved it, kept in the preferences, and set as the volume of its own mixer group:
// "MusicLevel", "EffectsLevel" and "VoiceLevel" sit between "Master" and the working groups
// (Music; Effects and Ambience; Voice), so the music fade, the snapshots and the master step
// never overwrite the player's choice, nor it theirs.
#include "engine/core/Component.h"

#include <string>

namespace Trovask::Audio {

enum class VolumeChannel { Music = 0, Effects = 1, Voice = 2 };

class PlayerVolumes {
public:
    static constexpr int ChannelCount = 3;
    static constexpr int DefaultPercent = 100;

    static const char* GroupName(VolumeChannel channel);
    static const char* PrefsKey(VolumeChannel channel);
    // The stored level, clamped to 0..100.
    static int Percent(VolumeChannel channel);
    // Stores the level (in memory; SaveToDisk writes it) and sets it on the mixer at once.
    static void SetPercent(VolumeChannel channel, int percent);
    static void SaveToDisk();
    // All three stored levels onto the mixer; a group the mixer lacks is skipped.
    static void ApplyAll();
    // 0 % is silence (-80 dB), 100 % is 0 dB, along a curve that sounds even to the ear.
    static float Decibels(int percent);
};

// Sets the stored levels on the mixer when created (beside the mixer layout, after it).
class LoadPlayerVolumes : public Engine::Component {
public:
    static void RegisterType();

protected:
    void OnCreated() override { PlayerVolumes::ApplyAll(); }
};

} // namespace Trovask::Audio
