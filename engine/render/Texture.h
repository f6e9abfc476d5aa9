#pragma once
// RGBA8 images for materials and sprites, made in code or decoded from PNG.
//
// PNG files are outside data: the decoder checks the signature, every chunk's length and CRC, the
// header's size against MaxDimension and MaxPixels and the file size against MaxFileBytes before
// any pixel is decoded, and reports what was wrong instead of crashing.
//
// Like meshes, every texture has a run-unique id and a version that grows with each change.
#include "engine/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

enum class TextureFilter : uint8_t { Point, Bilinear };
enum class TextureWrap : uint8_t { Clamp, Repeat };

class Texture {
public:
    static constexpr int MaxDimension = 4096;
    static constexpr size_t MaxPixels = size_t{4096} * 2048;
    static constexpr size_t MaxFileBytes = size_t{32} * 1024 * 1024;

    // Throws std::invalid_argument for sizes outside 1..MaxDimension or above MaxPixels.
    Texture(int width, int height, Color fill = Color::White());

    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Rows from the top, 4 bytes a pixel (r, g, b, a).
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // The same pixels for writers that change many at once (painting); they call Apply() after.
    uint8_t* MutablePixels() { return pixels.data(); }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    // Drawn with mipmaps (a material's tiling texture seen small keeps its average, no shimmer).
    bool mipmaps = false;

    // (0, 0) is the top-left pixel. Out-of-range coordinates throw std::out_of_range.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Replaces every pixel; the size must match Width() * Height() * 4 (else std::invalid_argument).
    void SetPixels(std::vector<uint8_t> rgba);
    void Fill(Color color);
    // Marks pixels written through SetPixel as changed for the backend (SetPixels does it itself).
    void Apply() { ++version; }

    // A decoded image, or nullptr with the reason in `error`.
    static std::shared_ptr<Texture> DecodePng(const uint8_t* data, size_t size, std::string& error);
    static std::shared_ptr<Texture> DecodePng(const std::vector<uint8_t>& bytes, std::string& error)
    {
        return DecodePng(bytes.data(), bytes.size(), error);
    }
    // Reads at most MaxFileBytes of the file; nullptr with the reason in `error`.
    static std::shared_ptr<Texture> LoadPngFile(const std::string& path, std::string& error);

private:
    uint64_t id = 0;
    uint64_t version = 1;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Checks a PNG's structure without decoding it: signature, chunk lengths, CRCs, IHDR first with a
// size inside the texture limits, IDAT present, IEND last. Empty when sound, else the reason.
std::string CheckPngStructure(const uint8_t* data, size_t size, int& width, int& height);

} // namespace Trovask::Engine
