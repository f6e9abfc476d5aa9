#pragma once
// The OpenGL ES 3.0 / WebGL2 backend: draws the engine's render state into the current context.
// Shared by the desktop (SDL2) and web (Emscripten) front-ends; the engine never sees GL.
//
// Meshes and textures are uploaded once per id and again only when their version moves; copies
// not drawn for a while are freed. Two programs: unlit (Unlit and Sprite) and lit (one
// directional light plus ambient). Opaque items draw with depth writes and back-face culling;
// transparent ones blend without depth writes; sprites and lines draw both faces. Consecutive
// sprites sharing a texture draw as one batch. While RenderState::Lighting() is off no point
// light lights anything live.
//
// Render textures (engine/render/RenderTexture.h): a framebuffer per live texture with an RGBA8
// colour texture and, with depth, a depth-stencil renderbuffer, made again when the size
// changes and freed when the texture is released. Their cameras' views draw into them first;
// materials whose _MainTex names one sample its colour texture.
//
// Then the UI: every root canvas (Canvas::AllCanvases) back to front, each as one vertex buffer
// and a draw per change of texture, clip or stencil state (see UiGeometry.h). Camera canvases
// draw right after their camera's view (into its render texture when it has one), overlay
// canvases after every view. Text comes from glyph atlases of the default font
// (Font::Default().Data()) cached per pixel size; images' sprites from the engine's sprite cache
// (engine/render/Sprites.h) unless a resolver set by the front-end provides them.
#include "engine/render/RenderState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Engine {
class Image;
class Texture;
} // namespace Trovask::Engine

namespace Trovask::App {

// The texture an Image's sprite names (Image::sprite), or nullptr for plain colour. The texture
// must live until the frame is drawn.
using SpriteResolver = std::function<const Trovask::Engine::Texture*(const Trovask::Engine::Image&)>;

class GlRenderer : public Trovask::Engine::IRenderBackend {
public:
    struct FrameStats {
        // Every draw of the last frame, and of those the sprite runs and the UI's.
        int drawCalls = 0;
        int spriteDrawCalls = 0;
        int uiDrawCalls = 0;
        int canvases = 0;
        int glyphPages = 0;
    };

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders in the current context; false with the reason in `error`.
    bool Initialise(std::string& error);
    void Draw(const Trovask::Engine::RenderState& state) override;

    // UI images find their textures in the engine's sprite cache (Sprites::Find: the catalogue's
    // PNG of that key), so authored pictures show with no setup. A resolver set here is asked
    // first, for textures made in code; keys it returns nullptr for still come from the cache.
    // An empty resolver leaves the cache alone.
    void SetSpriteResolver(SpriteResolver resolver);
    FrameStats LastFrame() const;

    // How the screen's views get antialiased edges. Window: as the screen's framebuffer is (a
    // multisampled window smooths everything drawn on it, the interface too). Samples: the views
    // draw into a multisampled buffer of `samples` a pixel, resolved onto the screen before the
    // overlay interface, which draws single-sampled. EdgePass: the views draw into a plain
    // picture, and one full-screen pass (three reads a pixel) blends across the edges it finds in
    // its brightness; the interface draws after it. The default is Window.
    enum class Antialiasing { Window, Samples, EdgePass };
    void SetAntialiasing(Antialiasing mode, int samples = 4);

    // The colour buffer as RGBA rows from the bottom, for screenshots.
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    // "OpenGL ES 3.2 Mesa ..." and the like.
    std::string Describe() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Trovask::App
