// Ogg Vorbis through Debian's libvorbisfile, the maintained and fuzzed reference decoder: the
// decoder of the desktop and headless builds. It reads the file from memory through callbacks
// that never go past its end. Its working memory follows from the stream's headers, which the
// library checks against the bytes actually present, so the cap on the file's size bounds it;
// the decoded samples are capped by limits.maxFrames and grow only as they are decoded.
// The browser build has no libvorbis and uses the portable decoder instead.
#include "engine/audio/AudioClip.h"
#include "engine/audio/OggCommon.h"

#if defined(VORN_OGG_LIBVORBIS)

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Trovask::Engine {
namespace {

struct MemoryFile {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source)
{
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) {
        return 0;
    }
    const size_t items = std::min(count, (file->size - file->at) / size);
    if (items == 0) {
        return 0;
    }
    std::memcpy(out, file->data + file->at, items * size);
    file->at += items * size;
    return items;
}

int Seek(void* source, ogg_int64_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(file->at); break;
    case SEEK_END: base = static_cast<ogg_int64_t>(file->size); break;
    default: return -1;
    }
    if (offset > static_cast<ogg_int64_t>(file->size) - base || offset < -base) {
        return -1;
    }
    file->at = static_cast<size_t>(base + offset);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

std::string Why(int code)
{
    switch (code) {
    case OV_EREAD: return "read error";
    case OV_ENOTVORBIS: return "not a Vorbis stream";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "damaged Vorbis header";
    case OV_EFAULT: return "decoder fault";
    case OV_EBADLINK: return "damaged stream link";
    case OV_EINVAL: return "invalid stream";
    default: return "decoder error " + std::to_string(code);
    }
}

// A damaged stream may report gaps over and over; past this many in a row it is refused.
constexpr int MaxHolesInARow = 64;

class LibvorbisStream : public OggStream {
public:
    using OggStream::OggStream;
    ~LibvorbisStream() override
    {
        if (open) {
            ov_clear(&file);
        }
    }

    bool Decode(int64_t maxFrames, std::string& error) override
    {
        constexpr int ChunkFrames = 4096;
        for (int64_t done = 0; done < maxFrames;) {
            float** planes = nullptr;
            int link = 0;
            const long got = ov_read_float(&file, &planes, ChunkFrames, &link);
            if (got == 0) {
                return true;
            }
            if (got == OV_HOLE) {
                if (++holes > MaxHolesInARow) {
                    error = OggFail(name, "too many gaps in the stream").error;
                    return true;
                }
                continue;
            }
            if (got < 0) {
                error = OggFail(name, Why(static_cast<int>(got))).error;
                return true;
            }
            holes = 0;
            // A chained file may change its format between links; we play one format per clip.
            const vorbis_info* now = ov_info(&file, link);
            if (now == nullptr || now->channels != channels || now->rate != rate) {
                error = OggFail(name, "the stream changes its format part-way").error;
                return true;
            }
            if (!samples.AppendPlanar(planes, static_cast<int>(std::min<long>(got, ChunkFrames)))) {
                error = OggFail(name, samples.TooLong()).error;
                return true;
            }
            done += got;
        }
        return false;
    }

    MemoryFile source;
    OggVorbis_File file{};
    bool open = false;
    int holes = 0;
};

} // namespace

std::unique_ptr<OggStream> OpenOggLibvorbis(std::span<const uint8_t> bytes, const std::string& name,
                                            const AudioDecodeLimits& limits, std::string& error)
{
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(LONG_MAX)) {
        error = OggFail(name, "file larger than " + std::to_string(limits.maxBytes) + " bytes").error;
        return nullptr;
    }
    // The decoder's state points into itself and at its source: it is opened in place, in the
    // stream that keeps both.
    auto stream = std::make_unique<LibvorbisStream>(name, 1, 48000, limits);
    stream->source = MemoryFile{bytes.data(), bytes.size(), 0};
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    // On failure the library has cleared the file itself.
    if (const int opened = ov_open_callbacks(&stream->source, &stream->file, nullptr, 0, callbacks); opened < 0) {
        error = OggFail(name, "not a readable Vorbis stream (" + Why(opened) + ")").error;
        return nullptr;
    }
    stream->open = true;
    const vorbis_info* info = ov_info(&stream->file, -1);
    if (info == nullptr) {
        error = OggFail(name, "no stream information").error;
        return nullptr;
    }
    if (std::string why = OggCheckFormat(info->channels, info->rate); !why.empty()) {
        error = OggFail(name, why).error;
        return nullptr;
    }
    stream->channels = info->channels;
    stream->rate = static_cast<int>(info->rate);
    stream->samples = OggSamples(info->channels, limits);
    return stream;
}

AudioDecodeResult AudioDecoder::DecodeOgg(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits)
{
    std::string error;
    return DecodeOggStream(OpenOggLibvorbis(bytes, name, limits, error), error);
}

} // namespace Trovask::Engine

#else

namespace Trovask::Engine {

AudioDecodeResult AudioDecoder::DecodeOgg(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits)
{
    return DecodeOggPortable(bytes, std::move(name), limits);
}

std::unique_ptr<OggStream> OpenOggLibvorbis(std::span<const uint8_t> bytes, const std::string& name,
                                            const AudioDecodeLimits& limits, std::string& error)
{
    return OpenOggPortable(bytes, name, limits, error);
}

} // namespace Trovask::Engine

#endif
