#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Trovask::Build {

// Ogg Vorbis of interleaved float PCM at a VBR quality (-0.1 to 1). The stream's serial number is
// fixed, so the same sound always gives the same bytes (and the same pack hash).
bool EncodeOgg(const std::vector<float>& interleaved, int channels, int sampleRate, float quality,
               std::vector<uint8_t>& out, std::string& error);

} // namespace Trovask::Build
