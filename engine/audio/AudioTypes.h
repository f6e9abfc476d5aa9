#pragma once
// Registers the audio source as "Trovask.Engine.AudioSource" with its authored fields. Calling it
// again is harmless.
namespace Trovask::Engine {

void RegisterAudioTypes();

} // namespace Trovask::Engine
