// Feeds arbitrary bytes to the engine's bounded PNG reading: the structure check the content lint
// uses and the decoder behind every sprite and icon. Either may refuse, with a reason, never crash
// or hang; an image the decoder accepts fits the texture limits, holds exactly its pixels, and
// passes the structure check with the same size. Each input is tried as it is and again with every
// chunk's CRC made right, so that mutations get past the checksums into the decoder itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

using namespace Trovask::Engine;

namespace {

uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Rewrites the CRC of every whole chunk after the signature.
std::vector<uint8_t> WithRightCrcs(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const size_t length = (size_t{bytes[at]} << 24) | (size_t{bytes[at + 1]} << 16) | (size_t{bytes[at + 2]} << 8) |
                              size_t{bytes[at + 3]};
        if (length > bytes.size() - at - 12) {
            break;
        }
        const uint32_t crc = Crc32(bytes.data() + at + 4, length + 4);
        uint8_t* out = bytes.data() + at + 8 + length;
        out[0] = static_cast<uint8_t>(crc >> 24);
        out[1] = static_cast<uint8_t>(crc >> 16);
        out[2] = static_cast<uint8_t>(crc >> 8);
        out[3] = static_cast<uint8_t>(crc);
        at += length + 12;
    }
    return bytes;
}

void Check(const uint8_t* data, size_t size)
{
    int width = 0;
    int height = 0;
    const std::string structure = CheckPngStructure(data, size, width, height);

    std::string error;
    const auto texture = Texture::DecodePng(data, size, error);
    if (texture == nullptr) {
        if (error.empty()) {
            std::abort();
        }
        return;
    }
    const auto w = static_cast<size_t>(texture->Width());
    const auto h = static_cast<size_t>(texture->Height());
    if (w < 1 || h < 1 || w > Texture::MaxDimension || h > Texture::MaxDimension || w * h > Texture::MaxPixels ||
        texture->Pixels().size() != w * h * 4) {
        std::abort();
    }
    if (!structure.empty() || width != texture->Width() || height != texture->Height()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Check(data, size);
    const std::vector<uint8_t> repaired = WithRightCrcs(data, size);
    Check(repaired.data(), repaired.size());
    return 0;
}
