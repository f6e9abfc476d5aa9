#pragma once
// Render textures: pictures a camera draws into instead of the screen, for a material to sample
// in the same frame (a monitor in a room, a canvas shown on a mesh).
//
// The engine keeps only the description (size, depth flag, id); the backend owns the pixels, a
// colour texture and, with depth, a depth and stencil buffer, made again when the size changes.
// Ids start at 1 and are never reused within a run, so a camera or material still naming a
// released texture cannot reach a later one: it is skipped instead. The registry empties with the
// engine's statics (Loop::ResetEngine).
#include <cstdint>
#include <vector>

namespace Trovask::Engine {

class RenderTexture {
public:
    static constexpr int MaxDimension = 4096;

    // Registers a texture and returns it; it lives until released or the engine is reset.
    // Throws std::invalid_argument for sizes outside 1..MaxDimension.
    static RenderTexture& Create(int width, int height, bool depth = true);
    // The live texture of that id, or nullptr (0, released, never made).
    static RenderTexture* Find(int id);
    // Frees the texture; false when no live texture has that id.
    static bool Release(int id);
    // Live textures, in creation order.
    static const std::vector<RenderTexture*>& All();

    int Id() const { return id; }
    int Width() const { return width; }
    int Height() const { return height; }
    // With a depth (and stencil) buffer: meshes sort by depth, UI masks use the stencil.
    bool HasDepth() const { return depth; }
    // Grows with every change of size, for backends that cache per texture.
    uint64_t Version() const { return version; }
    // Throws std::invalid_argument for sizes outside 1..MaxDimension.
    void Resize(int newWidth, int newHeight);

    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

private:
    RenderTexture(int id, int width, int height, bool depth) : id(id), width(width), height(height), depth(depth) {}

    int id = 0;
    int width = 0;
    int height = 0;
    bool depth = true;
    uint64_t version = 1;
};

} // namespace Trovask::Engine
