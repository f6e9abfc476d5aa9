/*
 * Tests PNG decoding and the pixel bounds of Texture. A small valid PNG is encoded in memory, and
 * the damage cases patch a fresh copy of it using helpers that find a chunk, overwrite a 32-bit
 * field and recompute the chunk's checksum. Repairing the checksum lets a damaged file get past
 * that check and reach the later one under test.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

// A 3x2 RGBA image, encoded by stb's writer.
std::vector<uint8_t> SmallPng()
{
    // All the values in the second row differ, alpha included, so swapped rows, pixels or channels
    // would show.
    const uint8_t pixels[3 * 2 * 4] = {
        255, 0, 0, 255,   0, 255, 0, 255,   0, 0, 255, 255,
        10, 20, 30, 40,   50, 60, 70, 80,   90, 100, 110, 120,
    };
    std::vector<uint8_t> bytes;
    // The writer hands over its output through the callback, which appends to bytes. The last
    // argument is the row stride, 3 pixels of 4 bytes.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* b = static_cast<std::vector<uint8_t>*>(out);
            b->insert(b->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &bytes, 3, 2, 4, pixels, 3 * 4);
    return bytes;
}

// The CRC-32 that PNG uses, worked out bit by bit with the lowest bit first, starting from all
// ones and inverted at the end.
uint32_t Crc(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1u) ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return crc ^ 0xffffffffu;
}

// PNG numbers are big-endian: 300 is written as 00 00 01 2c. The four bytes must already exist, as
// the vector is not grown.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v >> 24);
    b[at + 1] = static_cast<uint8_t>(v >> 16);
    b[at + 2] = static_cast<uint8_t>(v >> 8);
    b[at + 3] = static_cast<uint8_t>(v);
}

// Offset of a chunk's length field.
size_t FindChunk(const std::vector<uint8_t>& b, const char* type)
{
    // Chunks start after the 8-byte signature. The condition keeps the length and type fields
    // readable.
    for (size_t at = 8; at + 8 <= b.size();) {
        const uint32_t length = (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
        if (std::memcmp(&b[at + 4], type, 4) == 0) {
            return at;
        }
        // Beyond its data a chunk has 12 bytes: length, type and CRC, four each. IHDR at 8 holds
        // 13 bytes, so the next chunk is at 33.
        at += length + 12;
    }
    return std::string::npos;
}

// Rewrites a chunk's CRC after its contents were changed on purpose.
void FixCrc(std::vector<uint8_t>& b, size_t chunk)
{
    const uint32_t length = (uint32_t{b[chunk]} << 24) | (uint32_t{b[chunk + 1]} << 16) | (uint32_t{b[chunk + 2]} << 8) | b[chunk + 3];
    // The CRC covers the type and the data but not the length field, hence the start at chunk + 4
    // and the size length + 4. It is stored right after the data.
    Put32(b, chunk + 8 + length, Crc(&b[chunk + 4], length + 4));
}

TEST(TextureTest, DecodesAValidPngToTopDownRgba)
{
    std::string error;
    auto texture = Texture::DecodePng(SmallPng(), error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), Color::Red());
    EXPECT_EQ(texture->GetPixel(2, 0), Color::Blue());
    // The colour comes back as stored, not multiplied by its alpha of 80 / 255.
    EXPECT_TRUE(ApproxEqual(texture->GetPixel(1, 1), Color(50 / 255.0f, 60 / 255.0f, 70 / 255.0f, 80 / 255.0f)));
}

TEST(TextureTest, RefusesDamagedAndHostilePngsWithAReason)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    // Each reason is a piece of the expected error text, so a file refused by the wrong check
    // fails the test. Cases that skip FixCrc are caught by the signature, chunk layout or checksum
    // checks.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "signature"},
        {"not a png", [](auto& b) { b[1] = 'Q'; }, "signature"},
        {"truncated in the data", [](auto& b) { b.resize(FindChunk(b, "IDAT") + 12); }, "past the end"},
        {"no end chunk", [](auto& b) { b.resize(FindChunk(b, "IEND")); }, "truncated"},
        {"flipped bit in the data", [](auto& b) { b[FindChunk(b, "IDAT") + 9] ^= 0x10; }, "checksum"},
        {"chunk length past the end", [](auto& b) { Put32(b, FindChunk(b, "IDAT"), 0x7ffffff0u); }, "past the end"},
        {"huge size in the header", [](auto& b) {
             // In IHDR the width is at h + 8 and the height at h + 12, just after length and type.
             const size_t h = FindChunk(b, "IHDR");
             Put32(b, h + 8, 100000);
             Put32(b, h + 12, 100000);
             FixCrc(b, h);
         }, "outside the limits"},
        {"zero width", [](auto& b) {
             const size_t h = FindChunk(b, "IHDR");
             Put32(b, h + 8, 0);
             FixCrc(b, h);
         }, "outside the limits"},
        {"size disagreeing with the data", [](auto& b) {
             // A width of 300 is within the limits, but the data holds only 3 pixels a row, so the
             // fault shows only on decoding.
             const size_t h = FindChunk(b, "IHDR");
             Put32(b, h + 8, 300);
             FixCrc(b, h);
         }, "undecodable"},
        {"broken compressed stream", [](auto& b) {
             const size_t d = FindChunk(b, "IDAT");
             b[d + 8] = 0xff; // no such compression method
             FixCrc(b, d);
         }, "undecodable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = SmallPng();
        c.damage(bytes);
        std::string error;
        EXPECT_EQ(Texture::DecodePng(bytes, error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(TextureTest, MissingOrOversizedFilesAreRefusedAndPixelsAreBounded)
{
    std::string error;
    EXPECT_EQ(Texture::LoadPngFile("/nonexistent/vorn.png", error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture(Texture::MaxDimension + 1, 1), std::invalid_argument);
    // Valid coordinates are 0 and 1 on both axes, and a full set of pixels is 2 * 2 * 4 = 16
    // bytes.
    Texture t(2, 2, Color::Black());
    EXPECT_THROW(t.GetPixel(2, 0), std::out_of_range);
    EXPECT_THROW(t.SetPixel(0, -1, Color::White()), std::out_of_range);
    EXPECT_THROW(t.SetPixels(std::vector<uint8_t>(3)), std::invalid_argument);
    const uint64_t version = t.Version();
    t.SetPixel(1, 1, Color::White());
    t.Apply();
    // Checks only that the version grows, not by how much.
    EXPECT_GT(t.Version(), version);
    EXPECT_EQ(t.GetPixel(1, 1), Color::White());
}

} // namespace
} // namespace Trovask::Engine
