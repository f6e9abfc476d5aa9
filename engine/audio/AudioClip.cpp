/*
 * Turns WAV bytes into float clips and float frames back into WAV bytes. Decode picks a decoder by
 * the leading four bytes; DecodeWav walks the chunks, needs the format chunk before the data
 * chunk, converts each sample to float and hands the result to the AudioClip constructor, which
 * checks it again. Decoding failures come back as a null clip with a message, while the
 * constructor and EncodeWav throw std::invalid_argument for bad arguments. Integers are read and
 * written byte by byte in little-endian order, so the host's byte order does not matter.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace Trovask::Engine {
namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 128 or more
    // would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// The fields of the format chunk that decoding needs. blockAlign is the size in bytes of one
// frame, all channels together.
struct WavFormat {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

AudioDecodeResult Fail(const std::string& name, std::string_view why)
{
    return {nullptr, "WAV '" + name + "': " + std::string(why)};
}

// Checks the format chunk; an empty string means it is one we can play.
std::string CheckFormat(const WavFormat& f)
{
    if (f.channels != 1 && f.channels != 2) {
        return "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)";
    }
    if (f.sampleRate < static_cast<uint32_t>(AudioClip::MinSampleRate) || f.sampleRate > static_cast<uint32_t>(AudioClip::MaxSampleRate)) {
        return "sample rate " + std::to_string(f.sampleRate) + " out of range";
    }
    if (f.tag == FormatPcm) {
        if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
            return "unsupported PCM bit depth " + std::to_string(f.bits);
        }
    } else if (f.tag == FormatFloat) {
        if (f.bits != 32) {
            return "unsupported float bit depth " + std::to_string(f.bits);
        }
    } else {
        return "unsupported format tag " + std::to_string(f.tag);
    }
    // Stereo 16-bit must give 2 * 16 / 8 = 4. With the checks above this also makes blockAlign
    // non-zero, which DecodeWav relies on when it divides by it.
    if (f.blockAlign != f.channels * f.bits / 8) {
        return "block size " + std::to_string(f.blockAlign) + " does not match the format";
    }
    return {};
}

// Reads the fields at their fixed offsets; the byte rate at offset 8 is skipped. The caller must
// have checked that size bytes are present at p.
bool ParseFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string& error)
{
    if (size < 16) {
        error = "format chunk too short";
        return false;
    }
    f.tag = Read16(p);
    f.channels = Read16(p + 2);
    f.sampleRate = Read32(p + 4);
    f.blockAlign = Read16(p + 12);
    f.bits = Read16(p + 14);
    if (f.tag == FormatExtensible) {
        // The real format is the first two bytes of the sub-format GUID, after cbSize and 6 bytes.
        if (size < 40) {
            error = "extensible format chunk too short";
            return false;
        }
        // The tag found here replaces the extensible one and goes through the same check as a
        // plain tag.
        f.tag = Read16(p + 24);
    }
    error = CheckFormat(f);
    return error.empty();
}

float DecodeSample(const uint8_t* p, const WavFormat& f)
{
    switch (f.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1.0 and 255 gives 127 / 128.
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        return static_cast<int16_t>(Read16(p)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of the word so that the sample's sign bit becomes bit
        // 31; the shift right by 8 then extends the sign. Bytes 00 00 80 give -8388608 and so
        // -1.0.
        int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                         static_cast<uint32_t>(p[2]) << 24);
        return static_cast<float>((v >> 8) / 8388608.0);
    }
    default:
        // Both 32-bit encodings arrive here, so the tag decides. Float samples are taken as they
        // are, even beyond [-1, 1].
        if (f.tag == FormatFloat) {
            float v = 0;
            uint32_t raw = Read32(p);
            std::memcpy(&v, &raw, sizeof v);
            return v;
        }
        // Divided as a double because a float cannot hold every 32-bit integer exactly.
        return static_cast<float>(static_cast<int32_t>(Read32(p)) / 2147483648.0);
    }
}

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Copies four characters without a terminator, so tag must have at least that many.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

AudioClip::AudioClip(std::string clipName, int channelCount, int rate, std::vector<float> samples)
    : name(std::move(clipName)), channels(channelCount), sampleRate(rate), data(std::move(samples))
{
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("AudioClip: channels must be 1 or 2");
    }
    if (rate < MinSampleRate || rate > MaxSampleRate) {
        throw std::invalid_argument("AudioClip: sample rate out of range");
    }
    // The channel check has to come first: it keeps this divisor from being zero.
    if (data.size() % static_cast<size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip: sample count is not a whole number of frames");
    }
    frames = static_cast<int64_t>(data.size() / static_cast<size_t>(channels));
    // A NaN left in the data would turn every mixed sum it is added to into NaN.
    for (float& s : data) {
        if (!std::isfinite(s)) {
            s = 0.0f;
        }
    }
}

AudioDecodeResult AudioDecoder::DecodeWav(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits)
{
    if (bytes.size() > limits.maxBytes) {
        return Fail(name, "file larger than " + std::to_string(limits.maxBytes) + " bytes");
    }
    // The RIFF size at offset 4 is not used; the bounds below come from the number of bytes really
    // given.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail(name, "not a RIFF/WAVE file");
    }
    const uint8_t* base = bytes.data();
    const size_t size = bytes.size();
    WavFormat format;
    bool haveFormat = false;
    size_t at = 12;
    // Each chunk is at least 8 bytes, so the walk ends within size / 8 steps.
    while (at + 8 <= size) {
        const uint8_t* id = base + at;
        const uint32_t chunkSize = Read32(base + at + 4);
        at += 8;
        // Compared with what is left, not as at + chunkSize, so that the sum cannot wrap where
        // size_t is 32 bits wide.
        if (chunkSize > size - at) {
            return Fail(name, "chunk '" + std::string(reinterpret_cast<const char*>(id), 4) + "' runs past the end of the file");
        }
        if (std::memcmp(id, "fmt ", 4) == 0) {
            std::string error;
            if (!ParseFormat(base + at, chunkSize, format, error)) {
                return Fail(name, error);
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) {
                return Fail(name, "data chunk before the format chunk");
            }
            // A trailing partial frame is dropped.
            const int64_t frames = chunkSize / static_cast<uint32_t>(format.blockAlign);
            // Tested before the sample vector is allocated. A 10-byte chunk with 4-byte frames
            // counts as 2 frames.
            if (frames > limits.maxFrames) {
                return Fail(name, "more than " + std::to_string(limits.maxFrames) + " frames");
            }
            std::vector<float> samples(static_cast<size_t>(frames * format.channels));
            const int step = format.bits / 8;
            const uint8_t* p = base + at;
            for (float& s : samples) {
                s = DecodeSample(p, format);
                p += step;
            }
            try {
                return {std::make_shared<const AudioClip>(name, format.channels, static_cast<int>(format.sampleRate),
                                                          std::move(samples)),
                        {}};
            } catch (const std::invalid_argument& e) {
                return Fail(name, e.what());
            }
        }
        // Chunks start at even offsets, so one of 5 bytes is followed by a pad byte and moves the
        // walk by 6. A final chunk without its pad byte just ends the loop.
        at += chunkSize + (chunkSize & 1u);
    }
    return Fail(name, haveFormat ? "no data chunk" : "no format chunk");
}

AudioDecodeResult AudioDecoder::Decode(std::span<const uint8_t> bytes, std::string name, const AudioDecodeLimits& limits)
{
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        return DecodeOgg(bytes, std::move(name), limits);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        return DecodeWav(bytes, std::move(name), limits);
    }
    return {nullptr, "audio '" + name + "': neither a WAV nor an Ogg file"};
}

std::vector<uint8_t> EncodeWav(const float* interleaved, int64_t frames, int channels, int sampleRate, WavEncoding encoding)
{
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("EncodeWav: channels must be 1 or 2");
    }
    if (sampleRate < AudioClip::MinSampleRate || sampleRate > AudioClip::MaxSampleRate || frames < 0) {
        throw std::invalid_argument("EncodeWav: bad sample rate or frame count");
    }
    const uint32_t bytesPerSample = encoding == WavEncoding::Pcm16 ? 2 : 4;
    const uint64_t dataBytes = static_cast<uint64_t>(frames) * static_cast<uint64_t>(channels) * bytesPerSample;
    // Leaves room for the 36 header bytes added to the RIFF size below, which must fit in 32 bits.
    if (dataBytes > 0xFFFFFF00u) {
        throw std::invalid_argument("EncodeWav: too long for a WAV file");
    }
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(44 + dataBytes));
    PutTag(out, "RIFF");
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header and the data. The 8 bytes before that make up the 44 reserved above.
    Put32(out, static_cast<uint32_t>(36 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, encoding == WavEncoding::Pcm16 ? FormatPcm : FormatFloat);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 48000 Hz stereo Pcm16 gives 48000 * 2 * 2 = 192000.
    Put32(out, static_cast<uint32_t>(sampleRate) * static_cast<uint32_t>(channels) * bytesPerSample);
    Put16(out, static_cast<uint32_t>(channels) * bytesPerSample);
    Put16(out, bytesPerSample * 8);
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(dataBytes));
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    for (size_t i = 0; i < count; ++i) {
        float s = interleaved[i];
        if (encoding == WavEncoding::Pcm16) {
            // Scaling by 32767 keeps +1.0 within int16_t. The range is symmetric, so -1.0 becomes
            // -32767 and -32768 is not written. Non-finite input becomes silence before the
            // conversion to an integer.
            s = std::isfinite(s) ? std::fmax(-1.0f, std::fmin(1.0f, s)) : 0.0f;
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(s * 32767.0f))));
        } else {
            // Float32 stores the bits unchanged, with no clamping and no test for NaN.
            uint32_t raw = 0;
            std::memcpy(&raw, &s, sizeof raw);
            Put32(out, raw);
        }
    }
    return out;
}

} // namespace Trovask::Engine
