#pragma once
// Registers the audio components, data assets and enums with the type registry, so scenes and
// the catalogue can name them. Start-up, tests and tools call it before loading content; calling
// it again is harmless.
namespace Trovask::Audio {

void RegisterAudioTypes();

} // namespace Trovask::Audio
