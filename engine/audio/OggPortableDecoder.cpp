// Ogg Vorbis through stb_vorbis: the decoder of the browser build, where Debian's libvorbis cannot
// be linked. It never touches the heap on its own: all its memory comes from an arena of ours,
// grown by doubling up to limits.maxDecoderMemory and zeroed, so a damaged or forged header ends in
// a clear "out of decoder memory" error rather than a huge allocation, a leak or a free of memory
// it never allocated (with an arena, stb_vorbis frees nothing, and what it never set reads as
// null). The comment header, whose lengths it trusts, is checked before it sees the file. This
// file holds the decoder's one implementation in the program.
#include "engine/audio/AudioClip.h"
#include "engine/audio/OggCommon.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#endif
#define STB_VORBIS_NO_STDIO 1
#define STB_VORBIS_NO_PUSHDATA_API 1
// stb_vorbis uses pow only to size a codebook's lookup table, casting the result to int: a forged
// dimension count makes that cast overflow (undefined behaviour). Every result is compared with the
// codebook's entry count, which is below 2^24, so capping it below INT_MAX changes no comparison.
#include <cmath>
namespace {
double CappedPow(double base, double exponent)
{
    const double value = std::pow(base, exponent);
    return value < 2147483520.0 ? value : 2147483520.0;
}
} // namespace
#define pow(base, exponent) CappedPow(base, exponent)
#include <stb/stb_vorbis.h>
#undef pow
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Trovask::Engine {
namespace {

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using Vorbis = std::unique_ptr<stb_vorbis, VorbisCloser>;

constexpr size_t FirstArena = size_t{256} << 10;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(b[at + 3]) << 24;
}

// stb_vorbis trusts the lengths in the comment header (its sizes overflow and it reads and writes
// past what it allocated), so the header is checked here first against the bytes really there.
// Reads the pages of the file up to the end of its second packet; empty when the comment header
// is sound, else why not.
std::string CheckCommentHeader(std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> packet;
    int complete = 0;
    size_t pos = 0;
    while (complete < 2) {
        if (pos + 27 > bytes.size() || std::memcmp(bytes.data() + pos, "OggS", 4) != 0) {
            return "the Vorbis headers are cut short or not in Ogg pages";
        }
        const size_t segments = bytes[pos + 26];
        const size_t table = pos + 27;
        if (table + segments > bytes.size()) {
            return "an Ogg page is cut short";
        }
        size_t body = table + segments;
        for (size_t s = 0; s < segments && complete < 2; ++s) {
            const size_t lace = bytes[table + s];
            if (body + lace > bytes.size()) {
                return "an Ogg page is cut short";
            }
            if (complete == 1) {
                packet.insert(packet.end(), bytes.begin() + static_cast<ptrdiff_t>(body),
                              bytes.begin() + static_cast<ptrdiff_t>(body + lace));
            }
            body += lace;
            if (lace < 255) {
                ++complete;
            }
        }
        pos = body;
    }
    const size_t n = packet.size();
    if (n < 7 + 4 || packet[0] != 3 || std::memcmp(packet.data() + 1, "vorbis", 6) != 0) {
        return "damaged Vorbis comment header";
    }
    size_t at = 7;
    const uint32_t vendor = Le32(packet, at);
    at += 4;
    if (vendor > n - at || n - at - vendor < 4) {
        return "damaged Vorbis comment header";
    }
    at += vendor;
    const uint32_t count = Le32(packet, at);
    at += 4;
    if (count > (n - at) / 4) {
        return "damaged Vorbis comment header";
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (n - at < 4) {
            return "damaged Vorbis comment header";
        }
        const uint32_t length = Le32(packet, at);
        at += 4;
        if (length > n - at || length >= static_cast<uint32_t>(INT_MAX)) {
            return "damaged Vorbis comment header";
        }
        at += length;
    }
    if (at >= n || (packet[at] & 1) == 0) {
        return "damaged Vorbis comment header";
    }
    return {};
}

} // namespace

namespace {

class PortableStream : public OggStream {
public:
    using OggStream::OggStream;

    bool Decode(int64_t maxFrames, std::string& error) override
    {
        constexpr int ChunkFrames = 4096;
        chunk.resize(static_cast<size_t>(ChunkFrames * channels));
        for (int64_t done = 0; done < maxFrames;) {
            const int got = stb_vorbis_get_samples_float_interleaved(vorbis.get(), channels, chunk.data(),
                                                                     static_cast<int>(chunk.size()));
            if (got <= 0) {
                if (stb_vorbis_get_error(vorbis.get()) == VORBIS_outofmem) {
                    error = OggFail(name, "needs more than " + std::to_string(arena.size()) + " bytes of decoder memory").error;
                } else if (samples.Frames() == 0) {
                    error = OggFail(name, "no audio decoded (error " + std::to_string(stb_vorbis_get_error(vorbis.get())) + ")").error;
                }
                return true;
            }
            if (!samples.Append(chunk.data(), got)) {
                error = OggFail(name, samples.TooLong()).error;
                return true;
            }
            done += got;
        }
        return false;
    }

    // Declared before the decoder, so the decoder is closed before its memory goes.
    std::vector<char> arena;
    Vorbis vorbis;
    std::vector<float> chunk;
};

} // namespace

std::unique_ptr<OggStream> OpenOggPortable(std::span<const uint8_t> bytes, const std::string& name,
                                           const AudioDecodeLimits& limits, std::string& error)
{
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = OggFail(name, "file larger than " + std::to_string(limits.maxBytes) + " bytes").error;
        return nullptr;
    }
    if (std::string why = CheckCommentHeader(bytes); !why.empty()) {
        error = OggFail(name, why).error;
        return nullptr;
    }
    const size_t cap = std::min(limits.maxDecoderMemory, static_cast<size_t>(INT_MAX));
    auto stream = std::make_unique<PortableStream>(name, 1, 48000, limits);
    int code = 0;
    for (size_t size = std::min(FirstArena, cap);; size = std::min(size * 2, cap)) {
        stream->vorbis.reset();
        stream->arena.assign(size, 0);
        stb_vorbis_alloc alloc{stream->arena.data(), static_cast<int>(stream->arena.size())};
        stream->vorbis.reset(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc));
        if (stream->vorbis || code != VORBIS_outofmem) {
            break;
        }
        if (size == cap) {
            error = OggFail(name, "needs more than " + std::to_string(cap) + " bytes of decoder memory").error;
            return nullptr;
        }
    }
    if (!stream->vorbis) {
        error = OggFail(name, "not a readable Vorbis stream (decoder error " + std::to_string(code) + ")").error;
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream->vorbis.get());
    if (std::string why = OggCheckFormat(info.channels, static_cast<int64_t>(info.sample_rate)); !why.empty()) {
        error = OggFail(name, why).error;
        return nullptr;
    }
    stream->channels = info.channels;
    stream->rate = static_cast<int>(info.sample_rate);
    stream->samples = OggSamples(info.channels, limits);
    return stream;
}

AudioDecodeResult AudioDecoder::DecodeOggPortable(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits)
{
    std::string error;
    return DecodeOggStream(OpenOggPortable(bytes, name, limits, error), error);
}

} // namespace Trovask::Engine
