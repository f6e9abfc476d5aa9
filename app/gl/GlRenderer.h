#pragma once
// The OpenGL ES 3.0 / WebGL2 backend: draws the engine's render state into the current context.
// Shared by the desktop (SDL2) and web (Emscripten) front-ends; the engine never sees GL.
//
// Meshes and textures are uploaded once per id and again only when their version moves; copies
// not drawn for a while are freed. Two programs: unlit (Unlit and Sprite) and lit (one
// directional light plus ambient). Opaque items draw with depth writes and back-face culling;
// transparent ones blend without depth writes; sprites and lines draw both faces.
#include "engine/render/RenderState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::App {

class GlRenderer : public Trovask::Engine::IRenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders in the current context; false with the reason in `error`.
    bool Initialise(std::string& error);
    void Draw(const Trovask::Engine::RenderState& state) override;

    // The colour buffer as RGBA rows from the bottom, for screenshots.
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    // "OpenGL ES 3.2 Mesa ..." and the like.
    std::string Describe() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Trovask::App
