/*
 * Turns PNG bytes into RGBA8 pixels and gives checked access to them. Loading goes in stages: a
 * size-limited file read, a walk over the chunk structure, decoding by stb, then a copy into a new
 * Texture. Each stage reports failure as an error string and a null result, while misuse of the
 * constructor and the pixel methods throws. Whole-image writes raise the version themselves;
 * single-pixel writes leave that to Apply().
 */
#include "engine/render/Texture.h"

#include "engine/files/Files.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <stdexcept>

// The desktop links Debian's compiled stb; the web build compiles the PNG decoder here.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Equal to Texture::MaxDimension, so stb refuses the same sides as the checks below; change both
// together.
#define STBI_MAX_DIMENSIONS 4096
#endif
#include <stb/stb_image.h>

namespace Trovask::Engine {
namespace {

std::atomic<uint64_t> nextTextureId{1};

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// No sound PNG chunk comes near this; a larger length means a damaged or hostile file.
constexpr uint32_t MaxChunkBytes = 0x7fffffffu;

uint32_t ReadBigEndian(const uint8_t* p)
{
    // Each byte is widened before its shift, because 0x80 or more shifted by 24 would not fit a
    // signed int. Bytes 00 00 01 02 give 258.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// CRC-32 with one table lookup per byte. The register starts inverted and is inverted again at the
// end; checksums stored in PNG files match only with both steps.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffu;
}

uint8_t ToByte(float channel)
{
    // Clamping first keeps 1.5 from wrapping in the cast; rounding turns 0.5 (127.5) into 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void CheckSize(int width, int height)
{
    // Sides and area are both limited: 4096x2048 passes, while 3000x3000 fails with 9,000,000
    // pixels against 8,388,608.
    if (width < 1 || height < 1 || width > Texture::MaxDimension || height > Texture::MaxDimension ||
        static_cast<size_t>(width) * static_cast<size_t>(height) > Texture::MaxPixels) {
        throw std::invalid_argument("Texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside the limits");
    }
}

} // namespace

Texture::Texture(int width, int height, Color fill) : id(nextTextureId++), width(width), height(height)
{
    // Runs before the resize, so a negative or oversized request throws without allocating pixels.
    CheckSize(width, height);
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Fill(fill);
}

Color Texture::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("Texture::GetPixel: outside the image");
    }
    // With width 4, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw std::out_of_range("Texture::SetPixel: outside the image");
    }
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

void Texture::SetPixels(std::vector<uint8_t> rgba)
{
    // Checked before the move, so a buffer of the wrong size leaves the old pixels and version in
    // place.
    if (rgba.size() != pixels.size()) {
        throw std::invalid_argument("Texture::SetPixels: expected " + std::to_string(pixels.size()) + " bytes");
    }
    pixels = std::move(rgba);
    ++version;
}

void Texture::Fill(Color color)
{
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < pixels.size(); i += 4) {
        std::memcpy(&pixels[i], rgba, 4);
    }
    ++version;
}

std::string CheckPngStructure(const uint8_t* data, size_t size, int& width, int& height)
{
    // Set again once IHDR passes, so both can be non-zero even when a later chunk fails.
    width = 0;
    height = 0;
    if (data == nullptr || size < sizeof(PngSignature) || std::memcmp(data, PngSignature, sizeof(PngSignature)) != 0) {
        return "not a PNG file (bad signature)";
    }
    if (size > Texture::MaxFileBytes) {
        return "file larger than " + std::to_string(Texture::MaxFileBytes) + " bytes";
    }
    size_t at = sizeof(PngSignature);
    bool first = true;
    bool sawData = false;
    while (true) {
        // Length, type and checksum take 4 bytes each besides the data. The subtraction can't
        // wrap, because the length check below keeps at within size.
        if (size - at < 12) {
            return "truncated chunk";
        }
        const uint32_t length = ReadBigEndian(data + at);
        const uint8_t* type = data + at + 4;
        // Compared with what is left instead of added to at, so a huge length can't overflow. With
        // 100 bytes left, the longest accepted data is 88.
        if (length > MaxChunkBytes || length > size - at - 12) {
            return "chunk length runs past the end of the file";
        }
        const uint32_t stored = ReadBigEndian(data + at + 8 + length);
        if (Crc32(type, size_t{length} + 4) != stored) {
            return "chunk checksum mismatch";
        }
        const bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
        // One comparison catches two cases: a first chunk that isn't IHDR, and a second IHDR later
        // on.
        if (first != isHeader) {
            return "IHDR must be the first chunk";
        }
        if (isHeader) {
            if (length != 13) {
                return "bad IHDR length";
            }
            const uint32_t w = ReadBigEndian(type + 4);
            const uint32_t h = ReadBigEndian(type + 8);
            if (w == 0 || h == 0 || w > static_cast<uint32_t>(Texture::MaxDimension) ||
                h > static_cast<uint32_t>(Texture::MaxDimension) || size_t{w} * size_t{h} > Texture::MaxPixels) {
                return "image size " + std::to_string(w) + "x" + std::to_string(h) + " is outside the limits";
            }
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        }
        if (std::memcmp(type, "IDAT", 4) == 0) {
            sawData = true;
        }
        first = false;
        at += size_t{length} + 12;
        if (std::memcmp(type, "IEND", 4) == 0) {
            return sawData ? std::string() : std::string("no image data");
        }
    }
}

std::shared_ptr<Texture> Texture::DecodePng(const uint8_t* data, size_t size, std::string& error)
{
    int w = 0;
    int h = 0;
    // Must come before stb: it caps size at 32 MiB, so the cast to int below keeps its value, and
    // it rejects oversized images before they are decoded.
    error = CheckPngStructure(data, size, w, h);
    if (!error.empty()) {
        return nullptr;
    }
    int decodedWidth = 0;
    int decodedHeight = 0;
    int channels = 0;
    // The final 4 makes stb expand every image to RGBA, whatever the file holds; the copy below
    // relies on it.
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &decodedWidth, &decodedHeight, &channels, 4);
    if (decoded == nullptr) {
        const char* reason = stbi_failure_reason();
        error = std::string("undecodable image data (") + (reason != nullptr ? reason : "unknown") + ")";
        return nullptr;
    }
    // The copy takes its length from w and h, so a smaller decoded image would be read past its
    // end.
    if (decodedWidth != w || decodedHeight != h) {
        stbi_image_free(decoded);
        error = "decoded size differs from the header";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h, Color::Clear());
    std::memcpy(texture->pixels.data(), decoded, texture->pixels.size());
    stbi_image_free(decoded);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadPngFile(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (FileResult read = Files::ReadAllBytes(path, bytes, MaxFileBytes); !read) {
        error = read.error;
        return nullptr;
    }
    auto texture = DecodePng(bytes, error);
    if (texture == nullptr) {
        error = path + ": " + error;
    }
    return texture;
}

} // namespace Trovask::Engine
