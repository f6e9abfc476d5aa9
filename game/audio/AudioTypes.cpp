/*
 * Tells the type registry which audio assets, components and enums data may name, and which
 * members it may fill. Each entry ties a type name and field names, both plain strings, to C++
 * types and member pointers. The strings are what data refers to: a member can be renamed freely,
 * while a changed string no longer matches data written with the old one. Members without an entry
 * stay out of reach of data.
 */
#include "game/audio/AudioTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/audio/AudioPool.h"
#include "game/audio/ClickSounds.h"
#include "game/audio/MixerLayout.h"
#include "game/audio/MusicSystem.h"
#include "game/audio/PlayerVolumes.h"
#include "game/audio/SfxManager.h"
#include "game/audio/SnapshotManager.h"
#include "game/audio/SoundEffect.h"
#include "game/audio/SoundEffectGroup.h"
#include "game/audio/VoiceOver.h"
#include "game/audio/VolumeSettings.h"

namespace Trovask::Audio {

using Engine::TypeRegistry;
using namespace Sound;

// Has to run before data that names these types is read. The ambience types are not listed here;
// RegisterAmbienceTypes adds them.
void RegisterAudioTypes()
{
    // Data spells the value as a word, such as "Forte", so the enum's numbers can change without
    // touching data.
    TypeRegistry::RegisterEnum<MusicDynamics>(
        "Trovask.Audio.MusicDynamics",
        {{"Piano", MusicDynamics::Piano}, {"MezzoForte", MusicDynamics::MezzoForte}, {"Forte", MusicDynamics::Forte}});

    // The field clips fills clipKeys: data supplies keys, and the clips themselves are loaded
    // later through LoadClips.
    TypeRegistry::RegisterAsset<SoundEffect>("Trovask.Audio.Sound.SoundEffect")
        .Field("name", &SoundEffect::name)
        .Field("group", &SoundEffect::group)
        .Field("developerComment", &SoundEffect::developerComment)
        .Field("clips", &SoundEffect::clipKeys)
        .Field("loop", &SoundEffect::loop)
        .Field("spatialize", &SoundEffect::spatialize)
        .Field("ignoreListenerPause", &SoundEffect::ignoreListenerPause)
        .Field("volume", &SoundEffect::volume)
        .Field("pitch", &SoundEffect::pitch)
        .Field("fadeInDuration", &SoundEffect::fadeInDuration)
        .Field("fadeOutDuration", &SoundEffect::fadeOutDuration)
        .Field("transitionSnapshots", &SoundEffect::transitionSnapshots)
        .Field("transitionWeights", &SoundEffect::transitionWeights)
        .Field("transitionStartTime", &SoundEffect::transitionStartTime)
        .Field("transitionEndTime", &SoundEffect::transitionEndTime);
    // Registered as an asset, not a component, so it is not something placed on a scene object.
    TypeRegistry::RegisterAsset<VoiceOverPlayer>("Trovask.Audio.Sound.VoiceOverPlayer")
        .Field("startDelay", &VoiceOverPlayer::startDelay)
        .Field("mixerGroup", &VoiceOverPlayer::mixerGroup)
        .Field("fadeOutDuration", &VoiceOverPlayer::fadeOutDuration);
    // Has no fields, so there is nothing to set on a group in data.
    TypeRegistry::RegisterAsset<AudioSyncGroup>("Trovask.Audio.AudioSyncGroup");
    // This type keeps its own field list, as do MixerLayout and LoadPlayerVolumes below; change
    // their fields there.
    VolumeSettings::RegisterType();

    // AudioPool::OnCreated builds the first sources from these values, so a later change to
    // defaultPoolSize makes no sources. Without a templateSource, the sources use volume 1 and
    // pitch 1.
    TypeRegistry::RegisterComponent<AudioPool>("Trovask.Audio.Sound.AudioPool")
        .Field("templateSource", &AudioPool::templateSource)
        .Field("templateName", &AudioPool::templateName)
        .Field("defaultPoolSize", &AudioPool::defaultPoolSize);
    TypeRegistry::RegisterComponent<SfxManager>("Trovask.Audio.Sound.SfxManager")
        .Field("audioListener", &SfxManager::audioListener)
        .Field("audioPool", &SfxManager::audioPool)
        .Field("audioWorldExtents", &SfxManager::audioWorldExtents)
        .Field("maxStereoSpread", &SfxManager::maxStereoSpread);
    TypeRegistry::RegisterComponent<SnapshotManager>("Trovask.Audio.SnapshotManager")
        .Field("defaultSnapshot", &SnapshotManager::defaultSnapshot);
    // The registered name starts with Trovask.Vorn although the class is used here without Vorn::,
    // so names must not be derived from C++ namespaces. The field sound fills soundKey.
    TypeRegistry::RegisterComponent<OnEnableSound>("Trovask.Vorn.OnEnableSound")
        .Field("sound", &OnEnableSound::soundKey)
        .Field("stopOnDisable", &OnEnableSound::stopOnDisable);
    // As with the toggle below, the data field soundEffect fills soundEffectKey, the same pattern
    // AmbientSoundPlayer uses.
    TypeRegistry::RegisterComponent<Vorn::ButtonClickSound>("Trovask.Vorn.ButtonClickSound")
        .Field("soundEffect", &Vorn::ButtonClickSound::soundEffectKey);
    TypeRegistry::RegisterComponent<Vorn::ToggleClickSound>("Trovask.Vorn.ToggleClickSound")
        .Field("soundEffect", &Vorn::ToggleClickSound::soundEffectKey);
    // These three words are the values data can give; a new event type needs its pair here before
    // data can name it.
    TypeRegistry::RegisterEnum<Vorn::ParticleTriggerEventType>("Trovask.Vorn.ParticleTriggerEventType",
                                                               {{"Inside", Vorn::ParticleTriggerEventType::Inside},
                                                                {"Enter", Vorn::ParticleTriggerEventType::Enter},
                                                                {"Exit", Vorn::ParticleTriggerEventType::Exit}});
    TypeRegistry::RegisterComponent<Vorn::OnParticleTriggerSound>("Trovask.Vorn.OnParticleTriggerSound")
        .Field("sound", &Vorn::OnParticleTriggerSound::soundKey)
        .Field("particleEffect", &Vorn::OnParticleTriggerSound::particleEffect)
        .Field("type", &Vorn::OnParticleTriggerSound::type);
    TypeRegistry::RegisterComponent<MusicSystem>("Trovask.Audio.MusicSystem")
        .Field("sourceA", &MusicSystem::sourceA)
        .Field("sourceB", &MusicSystem::sourceB)
        .Field("fadeDurationGroupChange", &MusicSystem::fadeDurationGroupChange)
        .Field("fadeDurationCrossfade", &MusicSystem::fadeDurationCrossfade);
    TypeRegistry::RegisterComponent<MusicTrigger>("Trovask.Audio.MusicTrigger")
        .Field("executeInStart", &MusicTrigger::executeInStart)
        .Field("audioClipReference", &MusicTrigger::audioClipReference)
        .Field("syncGroup", &MusicTrigger::syncGroup)
        .Field("followUpClipReference", &MusicTrigger::followUpClipReference);
    TypeRegistry::RegisterComponent<MusicDamper>("Trovask.Audio.MusicDamper")
        .Field("dampDelayInSeconds", &MusicDamper::dampDelayInSeconds)
        .Field("dampDuration", &MusicDamper::dampDuration);
    MixerLayout::RegisterType();
    LoadPlayerVolumes::RegisterType();
    // The field volumeSettings fills volumeSettingsKey, so data names the settings by key and does
    // not embed them.
    TypeRegistry::RegisterComponent<LoadVolumeSettings>("Trovask.Audio.LoadVolumeSettings")
        .Field("volumeSettings", &LoadVolumeSettings::volumeSettingsKey);
}

} // namespace Trovask::Audio
