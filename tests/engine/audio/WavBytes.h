/*
 * Builds WAV data in memory from a shape and float samples. MakeWav turns the shape into a format
 * chunk and the samples into a data chunk, then wraps both in a RIFF header. The lower-level
 * helpers append little-endian bytes to a vector the caller owns, so a test can also assemble
 * chunks itself. Nothing checks that a shape makes sense, which lets tests describe unusual files.
 */
#pragma once
// Builds WAV files byte by byte, so tests can make every format and every kind of damage.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Trovask::Engine::Testing {

// Defaults give 16-bit mono PCM. Tag 1 is integer PCM and tag 3 is IEEE float; float samples are
// written as 32 bits, so set `bits` to 32 with tag 3.
struct WavShape {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 48000;
    uint16_t bits = 16;
    bool extensible = false;
};

inline void Put16(std::vector<uint8_t>& b, uint32_t v)
{
    // The casts keep the low 16 bits only, low byte first.
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters, so short tags need padding, as in "fmt ".
inline void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// One sample in the shape's encoding; `value` in [-1, 1].
inline void PutSample(std::vector<uint8_t>& b, const WavShape& s, float value)
{
    if (s.tag == 3) {
        uint32_t raw = 0;
        std::memcpy(&raw, &value, 4);
        Put32(b, raw);
        return;
    }
    const double scaled = static_cast<double>(value) * (1u << (s.bits - 1));
    // Full scale has no positive counterpart in two's complement: at 16 bits 1.0 scales to 32768
    // and is held at 32767, while -1.0 gives -32768, which fits.
    const int64_t q = static_cast<int64_t>(scaled >= (1u << (s.bits - 1)) ? (1u << (s.bits - 1)) - 1 : scaled);
    if (s.bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128, so -128..127 becomes 0..255.
        b.push_back(static_cast<uint8_t>(q + 128));
        return;
    }
    for (int byte = 0; byte < s.bits / 8; ++byte) {
        b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(q) >> (8 * byte)));
    }
}

inline std::vector<uint8_t> FormatChunk(const WavShape& s)
{
    std::vector<uint8_t> c;
    const uint16_t block = static_cast<uint16_t>(s.channels * s.bits / 8);
    // 0xFFFE marks the extensible layout; the real format tag then moves into the sub-format GUID.
    Put16(c, s.extensible ? 0xFFFE : s.tag);
    Put16(c, s.channels);
    Put32(c, s.sampleRate);
    Put32(c, s.sampleRate * block);
    Put16(c, block);
    Put16(c, s.bits);
    if (s.extensible) {
        // Size of what follows: 2 bytes of valid bits, 4 of channel mask and 16 of GUID.
        Put16(c, 22);
        Put16(c, s.bits);
        // Speaker mask: front centre for mono, otherwise front left and front right.
        Put32(c, s.channels == 1 ? 4 : 3);
        // Sub-format GUID: the format tag, then the fixed tail of the base GUID.
        const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        Put16(c, s.tag);
        c.insert(c.end(), tail, tail + 14);
    }
    return c;
}

inline void PutChunk(std::vector<uint8_t>& b, const char* tag, const std::vector<uint8_t>& body)
{
    PutTag(b, tag);
    Put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    // Chunks start on even offsets. The pad byte is not part of the stored size: a 5-byte body is
    // stored as size 5 but takes up 6 bytes.
    if (body.size() % 2 == 1) {
        b.push_back(0);
    }
}

inline std::vector<uint8_t> Riff(const std::vector<uint8_t>& chunks)
{
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The size leaves out the 8 bytes of "RIFF" and the size itself, but counts the 4 of "WAVE".
    Put32(b, static_cast<uint32_t>(4 + chunks.size()));
    PutTag(b, "WAVE");
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}

// A whole file; samples are interleaved. An odd-sized "LIST" chunk goes first, as many writers add one.
inline std::vector<uint8_t> MakeWav(const WavShape& s, const std::vector<float>& samples)
{
    std::vector<uint8_t> chunks;
    PutChunk(chunks, "LIST", {'I', 'N', 'F', 'O', 'x'});
    PutChunk(chunks, "fmt ", FormatChunk(s));
    std::vector<uint8_t> data;
    for (float v : samples) {
        PutSample(data, s, v);
    }
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

} // namespace Trovask::Engine::Testing
