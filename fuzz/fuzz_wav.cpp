// Feeds arbitrary bytes to the WAV decoder (and through Decode's sniffing). It may refuse, never
// crash or hang; a clip it accepts must be internally consistent and re-encode to a file that
// decodes to the same shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

using namespace Trovask::Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioDecodeLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxFrames = 1 << 18;
    const std::span<const uint8_t> bytes(data, size);
    AudioDecodeResult r = AudioDecoder::DecodeWav(bytes, "fuzz", limits);
    if (!r) {
        if (r.error.empty()) {
            std::abort();
        }
        return 0;
    }
    const AudioClip& clip = *r.clip;
    if (clip.Data().size() != static_cast<size_t>(clip.Samples() * clip.Channels()) || clip.Samples() > limits.maxFrames) {
        std::abort();
    }
    std::vector<uint8_t> again = EncodeWav(clip.Data().data(), clip.Samples(), clip.Channels(), clip.Frequency(), WavEncoding::Float32);
    AudioDecodeResult back = AudioDecoder::Decode(again, "again");
    if (!back || back.clip->Samples() != clip.Samples() || back.clip->Channels() != clip.Channels()) {
        std::abort();
    }
    return 0;
}
