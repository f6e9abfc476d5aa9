// Ogg Vorbis through stb_vorbis. This file holds the decoder's one implementation in the program.
#include "engine/audio/AudioClip.h"

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#endif
// Both switches must precede the include, because the header is also the implementation. They
// leave out the FILE-based and push-style interfaces; decoding here uses only the in-memory pull
// interface.
#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Trovask::Engine {
namespace {

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

// A null clip marks failure, and the text names the file, as in "Ogg 'x': no audio decoded".
AudioDecodeResult Fail(const std::string& name, const std::string& why) { return {nullptr, "Ogg '" + name + "': " + why}; }

} // namespace

// Checks size, format and declared length before decoding, then pulls the stream chunk by chunk
// into one interleaved float array. Each failure returns through Fail, and the owning pointer
// closes the decoder on every path.
AudioDecodeResult AudioDecoder::DecodeOgg(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits)
{
    // The decoder takes its length as an int, so INT_MAX bounds the cast below whatever the
    // configured limit is.
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(INT_MAX)) {
        return Fail(name, "file larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    int error = 0;
    std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!vorbis) {
        return Fail(name, "not a readable Vorbis stream (decoder error " + std::to_string(error) + ")");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2) {
        return Fail(name, "unsupported channel count " + std::to_string(info.channels) + " (mono or stereo only)");
    }
    if (info.sample_rate < static_cast<unsigned>(AudioClip::MinSampleRate) ||
        info.sample_rate > static_cast<unsigned>(AudioClip::MaxSampleRate)) {
        return Fail(name, "sample rate " + std::to_string(info.sample_rate) + " out of range");
    }
    // The declared length is only a hint (a damaged file may lie); the loop below enforces the cap.
    const int64_t declared = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (declared > limits.maxFrames) {
        return Fail(name, "more than " + std::to_string(limits.maxFrames) + " frames");
    }
    std::vector<float> samples;
    // The declared check above bounds this reservation to maxFrames times the channel count. It
    // only saves regrowth; the final size comes from the loop.
    samples.reserve(static_cast<size_t>(declared * info.channels));
    constexpr int ChunkFrames = 4096;
    std::vector<float> chunk(static_cast<size_t>(ChunkFrames * info.channels));
    int64_t frames = 0;
    for (;;) {
        // The size passed is in floats, but the result counts frames per channel. For stereo the
        // chunk holds 8192 floats and yields at most 4096 frames, so got = 1000 appends 2000
        // floats.
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        // Zero ends the loop whether the stream is finished or cannot go on; frames decoded before
        // that are kept.
        if (got <= 0) {
            break;
        }
        frames += got;
        if (frames > limits.maxFrames) {
            return Fail(name, "more than " + std::to_string(limits.maxFrames) + " frames");
        }
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<ptrdiff_t>(got) * info.channels);
    }
    if (frames == 0) {
        return Fail(name, "no audio decoded (error " + std::to_string(stb_vorbis_get_error(vorbis.get())) + ")");
    }
    return {std::make_shared<const AudioClip>(name, info.channels, static_cast<int>(info.sample_rate), std::move(samples)), {}};
}

} // namespace Trovask::Engine
