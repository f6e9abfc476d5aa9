#pragma once
// A texture that the player paints into: the pixels live on the CPU (an engine Texture, top row
// first, uv (0, 0) at the bottom-left), strokes change them, and the change reaches the backend
// once per frame through the texture's version (`Upload`), however many dabs a stroke laid.
//
// Drawings travel as PNG: `EncodePng` writes the current pixels, `LoadPng` reads a stored drawing
// back. Stored drawings are outside data (a save file): the decoder's structure check and size
// limits apply, a side above MaxSide is refused, and a refused drawing leaves the pixels as they
// were. With resizing allowed, a drawing of another size is scaled to this texture's size.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Engine {

// Pixels changed since the last upload, as a box of whole pixels (empty when width is 0).
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    void Include(int px0, int py0, int px1, int py1);
};

class PaintTexture {
public:
    // The largest side a drawing may have, in memory and in a save file.
    static constexpr int MaxSide = 4096;

    // Throws std::invalid_argument for a side <= 0 or above MaxSide. Starts filled with the clear
    // colour (for the marker: white with alpha 0).
    PaintTexture(int width, int height, Color clearColor = Color(1, 1, 1, 0));

    int Width() const { return texture->Width(); }
    int Height() const { return texture->Height(); }
    Color ClearColor() const { return clearColor; }
    // What a material samples; the same object for the whole life of the paint texture.
    const std::shared_ptr<Texture>& GetTexture() const { return texture; }

    // Direct access for brushes: rows from the top, 4 bytes a pixel. Whoever writes marks the box.
    uint8_t* Pixels() { return pixels; }
    const uint8_t* Pixels() const { return pixels; }
    void MarkChanged(int x0, int y0, int x1, int y1) { changed.Include(x0, y0, x1, y1); }
    const PixelBox& Changed() const { return changed; }

    // Hands the changed pixels to the backend (the texture's version moves) and forgets the box.
    // Nothing happens when nothing changed. Returns whether it uploaded.
    bool Upload();

    // Back to the clear colour everywhere.
    void Clear();

    // The current pixels as a PNG image (RGBA). Empty only if the encoder failed. Unchanged pixels
    // give the bytes of the last encoding without compressing again.
    std::vector<uint8_t> EncodePng() const;
    // Replaces the pixels by a stored drawing. False with the reason in `error` (and the pixels
    // unchanged) for a damaged or oversized image, or one of another size when resizing is not
    // allowed.
    bool LoadPng(const uint8_t* data, size_t size, bool allowResize, std::string& error);
    bool LoadPng(const std::vector<uint8_t>& bytes, bool allowResize, std::string& error)
    {
        return LoadPng(bytes.data(), bytes.size(), allowResize, error);
    }

private:
    std::shared_ptr<Texture> texture;
    uint8_t* pixels = nullptr;
    Color clearColor;
    PixelBox changed;
    mutable std::vector<uint8_t> encoded;
    mutable uint64_t encodedVersion = 0;
};

// Scales RGBA pixels (rows from the top) to another size; both sizes at least 1.
std::vector<uint8_t> ResizeRgba(const uint8_t* source, int width, int height, int newWidth, int newHeight);

} // namespace Trovask::Engine
