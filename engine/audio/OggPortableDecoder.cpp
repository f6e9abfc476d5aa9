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
#include <stb/stb_vorbis.h>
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

AudioDecodeResult AudioDecoder::DecodeOggPortable(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits)
{
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(INT_MAX)) {
        return OggFail(name, "file larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    if (std::string why = CheckCommentHeader(bytes); !why.empty()) {
        return OggFail(name, why);
    }
    const size_t cap = std::min(limits.maxDecoderMemory, static_cast<size_t>(INT_MAX));
    // Declared before the decoder, so the decoder is closed before its memory goes.
    std::vector<char> arena;
    Vorbis vorbis;
    int error = 0;
    for (size_t size = std::min(FirstArena, cap);; size = std::min(size * 2, cap)) {
        vorbis.reset();
        arena.assign(size, 0);
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        vorbis.reset(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc));
        if (vorbis || error != VORBIS_outofmem) {
            break;
        }
        if (size == cap) {
            return OggFail(name, "needs more than " + std::to_string(cap) + " bytes of decoder memory");
        }
    }
    if (!vorbis) {
        return OggFail(name, "not a readable Vorbis stream (decoder error " + std::to_string(error) + ")");
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (std::string why = OggCheckFormat(info.channels, static_cast<int64_t>(info.sample_rate)); !why.empty()) {
        return OggFail(name, why);
    }
    OggSamples out(info.channels, limits);
    constexpr int ChunkFrames = 4096;
    std::vector<float> chunk(static_cast<size_t>(ChunkFrames * info.channels));
    for (;;) {
        const int got = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, chunk.data(),
                                                                 static_cast<int>(chunk.size()));
        if (got <= 0) {
            break;
        }
        if (!out.Append(chunk.data(), got)) {
            return OggFail(name, out.TooLong());
        }
    }
    if (stb_vorbis_get_error(vorbis.get()) == VORBIS_outofmem) {
        return OggFail(name, "needs more than " + std::to_string(arena.size()) + " bytes of decoder memory");
    }
    if (out.Frames() == 0) {
        return OggFail(name, "no audio decoded (error " + std::to_string(stb_vorbis_get_error(vorbis.get())) + ")");
    }
    return {std::make_shared<const AudioClip>(name, info.channels, static_cast<int>(info.sample_rate), out.Take()), {}};
}

} // namespace Trovask::Engine
