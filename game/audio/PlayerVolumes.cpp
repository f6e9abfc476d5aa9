/*
 * Keeps each channel's volume in the preferences as a percentage and hands it to the mixer in
 * decibels. SetPercent stores and applies one level as it changes, while ApplyAll reads every
 * level back and applies it. Both go through GroupName and Decibels, so a stored level sounds the
 * same after a reload.
 */
#include "game/audio/PlayerVolumes.h"

#include "engine/audio/AudioEngine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Audio {

const char* PlayerVolumes::GroupName(VolumeChannel channel)
{
    switch (channel) {
    case VolumeChannel::Music: return "MusicLevel";
    case VolumeChannel::Effects: return "EffectsLevel";
    case VolumeChannel::Voice: return "VoiceLevel";
    }
    return "";
}

const char* PlayerVolumes::PrefsKey(VolumeChannel channel)
{
    switch (channel) {
    case VolumeChannel::Music: return "Settings.MusicVolume";
    case VolumeChannel::Effects: return "Settings.EffectsVolume";
    case VolumeChannel::Voice: return "Settings.VoiceVolume";
    }
    return "";
}

int PlayerVolumes::Percent(VolumeChannel channel)
{
    return std::clamp(Engine::Prefs::GetInt(PrefsKey(channel), DefaultPercent), 0, 100);
}

float PlayerVolumes::Decibels(int percent)
{
    const int p = std::clamp(percent, 0, 100);
    // The logarithm of zero is minus infinity, so silence gets a fixed value.
    if (p == 0) {
        return -80.0f;
    }
    // Gain = share^1.5: the slider's middle is -9 dB rather than -6, which sounds nearer half,
    // and its first step (-60 dB) is still above silence.
    const float share = static_cast<float>(p) / 100.0f;
    // Decibels are 20 * log10(gain), so the power of 1.5 turns the 20 into 30: at 25 %, 30 *
    // log10(0.25) is about -18 dB.
    return 30.0f * std::log10(share);
}

void PlayerVolumes::SetPercent(VolumeChannel channel, int percent)
{
    const int p = std::clamp(percent, 0, 100);
    Engine::Prefs::SetInt(PrefsKey(channel), p);
    Engine::AudioEngine::Get().Mixer().SetGroupVolume(GroupName(channel), Decibels(p));
}

void PlayerVolumes::SaveToDisk() { Engine::Prefs::Save(); }

void PlayerVolumes::ApplyAll()
{
    Engine::AudioMixer& mixer = Engine::AudioEngine::Get().Mixer();
    // Relies on the enum values running from 0 to ChannelCount - 1 without gaps.
    for (int i = 0; i < ChannelCount; ++i) {
        const auto channel = static_cast<VolumeChannel>(i);
        mixer.SetGroupVolume(GroupName(channel), Decibels(Percent(channel)));
    }
}

void LoadPlayerVolumes::RegisterType()
{
    Engine::TypeRegistry::RegisterComponent<LoadPlayerVolumes>("Trovask.Audio.LoadPlayerVolumes");
}

} // namespace Trovask::Audio
