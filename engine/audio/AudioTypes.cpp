/*
 * Describes the audio source to the type registry by pairing string keys with member pointers. The
 * keys are separate literals, so renaming a member in C++ leaves its registered key unchanged
 * until the string is edited too.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/TypeRegistry.h"

namespace Trovask::Engine {

void RegisterAudioTypes()
{
    TypeRegistry::RegisterComponent<AudioSource>("Trovask.Engine.AudioSource")
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("pan", &AudioSource::pan)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("mute", &AudioSource::mute)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Field("spatial", &AudioSource::spatial)
        .Field("maxDistance", &AudioSource::maxDistance);
}

} // namespace Trovask::Engine
