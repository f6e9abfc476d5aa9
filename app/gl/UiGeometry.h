#pragma once
// The UI pass's geometry, built without GL: each root canvas becomes one vertex and index list
// (screen pixels) and a list of draw commands, merged while texture, clip and stencil agree.
//
// Canvases go back to front, the reverse of the pointer's raycast order: camera canvases before
// overlay ones, lower sortingOrder first, earlier in the hierarchy first; inside a canvas parents
// before children and earlier siblings first. Each active object's enabled Graphic is drawn in its
// RectTransform's world rect with colour * tint * the CanvasGroup alpha.
//
// Clipping: RectMask2D narrows a scissor rect for its children; Mask writes its graphic into the
// stencil (one level deeper per nested mask, fragments of alpha near 0 discarded, so a sprite's
// shape masks) and removes it again after its children. Without a stencil buffer a Mask clips to
// its rect like RectMask2D.
//
// A camera canvas whose camera draws into a render texture lays out and clips in that texture's
// pixels (the camera's pixel rect is measured there); in a texture without depth (and so without
// stencil) its masks are rectangular.
#include "app/gl/GlRenderer.h"
#include "app/gl/GlyphAtlas.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace Trovask::Engine {
class Camera;
class Texture;
} // namespace Trovask::Engine

namespace Trovask::App {

struct QuadVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    uint8_t rgba[4] = {255, 255, 255, 255};
};

// What a command samples: a texture of the engine, a glyph page, or (neither) white.
struct QuadTexture {
    const Trovask::Engine::Texture* texture = nullptr;
    int glyphPage = -1;
    bool operator==(const QuadTexture& o) const { return texture == o.texture && glyphPage == o.glyphPage; }
};

enum class StencilMode : uint8_t { Off, Test, Increment, Decrement };

struct ScissorBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScissorBox& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

struct UiCommand {
    QuadTexture texture;
    ScissorBox scissor;
    StencilMode stencil = StencilMode::Off;
    // Test and Increment compare with this value; Decrement runs inside it.
    uint8_t stencilRef = 0;
    bool colorWrite = true;
    bool alphaClip = false;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiCanvasBatch {
    const Trovask::Engine::Canvas* canvas = nullptr;
    // Camera canvases draw after their camera's view; nullptr: after every view.
    const Trovask::Engine::Camera* camera = nullptr;
    // The render texture the canvas's camera draws into (pixels are then the texture's), else 0.
    // Such a canvas is drawn only into that texture, never on the screen.
    int targetTexture = 0;
    std::vector<QuadVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiCommand> commands;
    bool usesStencil = false;
};

class UiGeometry {
public:
    // Rebuilds every root canvas; `stencilBits` 0 makes masks rectangular.
    void Build(const SpriteResolver& resolver, GlyphAtlas& atlas, int stencilBits);
    // The first BatchCount() entries are this frame's, back to front.
    const std::vector<UiCanvasBatch>& Batches() const { return batches; }
    size_t BatchCount() const { return used; }

private:
    struct Clip;
    struct Walker;

    std::vector<UiCanvasBatch> batches;
    std::vector<const Trovask::Engine::Canvas*> order;
    std::vector<const Trovask::Engine::SceneObject*> switchedOff; // objects whose canvas is off
    std::vector<Trovask::Engine::TextLine> lines;
    size_t used = 0;
    bool warnedFallbackFont = false;
};

} // namespace Trovask::App
