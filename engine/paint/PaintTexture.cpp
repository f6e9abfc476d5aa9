#include "engine/paint/PaintTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

// The desktop links Debian's compiled stb; the web build compiles the writer and resizer here.
#ifdef __EMSCRIPTEN__
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#endif
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

namespace Trovask::Engine {
namespace {

void CheckSide(int width, int height)
{
    if (width <= 0 || height <= 0 || width > PaintTexture::MaxSide || height > PaintTexture::MaxSide) {
        throw std::invalid_argument("PaintTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1.." + std::to_string(PaintTexture::MaxSide));
    }
}

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

void PixelBox::Include(int px0, int py0, int px1, int py1)
{
    if (px1 <= px0 || py1 <= py0) {
        return;
    }
    if (Empty()) {
        x = px0;
        y = py0;
        width = px1 - px0;
        height = py1 - py0;
        return;
    }
    const int right = std::max(x + width, px1);
    const int bottom = std::max(y + height, py1);
    x = std::min(x, px0);
    y = std::min(y, py0);
    width = right - x;
    height = bottom - y;
}

PaintTexture::PaintTexture(int width, int height, Color clearColor) : clearColor(clearColor)
{
    CheckSide(width, height);
    texture = std::make_shared<Texture>(width, height, clearColor);
    pixels = texture->MutablePixels();
}

bool PaintTexture::Upload()
{
    if (changed.Empty()) {
        return false;
    }
    texture->Apply();
    changed = {};
    return true;
}

void PaintTexture::Clear()
{
    texture->Fill(clearColor);
    changed = {};
}

std::vector<uint8_t> PaintTexture::EncodePng() const
{
    // A drawing put away unchanged is not compressed again.
    if (!encoded.empty() && encodedVersion == texture->Version() && changed.Empty()) {
        return encoded;
    }
    std::vector<uint8_t> out;
    out.reserve(1024);
    // Without per-row filter trials: a third faster on drawings, and about as small (mostly clear).
    const int filter = stbi_write_force_png_filter;
    stbi_write_force_png_filter = 0;
    // The writer's flip is one switch for the whole program, and the screenshot writers turn it on
    // (GL's rows start at the bottom): a drawing is stored the way its rows lie, top first.
    stbi_flip_vertically_on_write(0);
    const int ok = stbi_write_png_to_func(AppendBytes, &out, Width(), Height(), 4, pixels, Width() * 4);
    stbi_write_force_png_filter = filter;
    if (ok == 0) {
        out.clear();
    }
    encoded = out;
    encodedVersion = changed.Empty() ? texture->Version() : 0;
    return out;
}

bool PaintTexture::LoadPng(const uint8_t* data, size_t size, bool allowResize, std::string& error)
{
    error.clear();
    int storedWidth = 0;
    int storedHeight = 0;
    // The structure check runs before any memory is taken for pixels; it also bounds the sides.
    if (std::string problem = CheckPngStructure(data, size, storedWidth, storedHeight); !problem.empty()) {
        error = "drawing refused: " + problem;
        return false;
    }
    if (storedWidth > MaxSide || storedHeight > MaxSide) {
        error = "drawing refused: size " + std::to_string(storedWidth) + "x" + std::to_string(storedHeight) +
                " is above " + std::to_string(MaxSide);
        return false;
    }
    if (!allowResize && (storedWidth != Width() || storedHeight != Height())) {
        error = "drawing refused: size " + std::to_string(storedWidth) + "x" + std::to_string(storedHeight) +
                " differs from the texture's " + std::to_string(Width()) + "x" + std::to_string(Height());
        return false;
    }
    std::string decodeError;
    std::shared_ptr<Texture> decoded = Texture::DecodePng(data, size, decodeError);
    if (decoded == nullptr) {
        error = "drawing refused: " + decodeError;
        return false;
    }
    const size_t bytes = static_cast<size_t>(Width()) * static_cast<size_t>(Height()) * 4;
    if (decoded->Width() == Width() && decoded->Height() == Height()) {
        std::memcpy(pixels, decoded->Pixels().data(), bytes);
    } else {
        std::vector<uint8_t> scaled =
            ResizeRgba(decoded->Pixels().data(), decoded->Width(), decoded->Height(), Width(), Height());
        std::memcpy(pixels, scaled.data(), bytes);
    }
    texture->Apply();
    changed = {};
    return true;
}

std::vector<uint8_t> ResizeRgba(const uint8_t* source, int width, int height, int newWidth, int newHeight)
{
    CheckSide(width, height);
    CheckSide(newWidth, newHeight);
    std::vector<uint8_t> out(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4);
    // Alpha-weighted, so the colour of clear pixels does not bleed into the strokes.
    const int ok = stbir_resize_uint8_generic(source, width, height, width * 4, out.data(), newWidth, newHeight,
                                              newWidth * 4, 4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                              STBIR_COLORSPACE_LINEAR, nullptr);
    if (ok == 0) {
        throw std::runtime_error("ResizeRgba: the resizer failed");
    }
    return out;
}

} // namespace Trovask::Engine
