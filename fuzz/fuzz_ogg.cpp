// Feeds arbitrary bytes to the Ogg Vorbis decoders: the one the desktop plays with and the one
// the browser build plays with. Either may refuse, never crash, leak or hang, and a clip either
// accepts stays within the limits it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/AudioClip.h"

using namespace Trovask::Engine;

namespace {

void Check(const AudioDecodeResult& r, const AudioDecodeLimits& limits)
{
    if (!r) {
        if (r.error.empty()) {
            std::abort();
        }
        return;
    }
    const AudioClip& clip = *r.clip;
    if (clip.Data().size() != static_cast<size_t>(clip.Samples() * clip.Channels()) || clip.Samples() > limits.maxFrames ||
        clip.Samples() == 0) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioDecodeLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxFrames = 1 << 18;
    limits.maxDecoderMemory = 4 << 20;
    const std::span<const uint8_t> bytes(data, size);
    Check(AudioDecoder::DecodeOgg(bytes, "fuzz", limits), limits);
    Check(AudioDecoder::DecodeOggPortable(bytes, "fuzz", limits), limits);
    return 0;
}
