#pragma once
// Triangles for one canvas: images (simple, sliced, filled, preserveAspect), text from the glyph
// atlas and plain rects, appended to the canvas's lists under the current clip and stencil state.
#include "app/gl/UiGeometry.h"
#include "engine/math/Vector.h"

namespace Trovask::App {

class ShapeBuilder {
public:
    ShapeBuilder(UiCanvasBatch& batch, const SpriteResolver& resolver, GlyphAtlas& atlas,
                 const Trovask::Engine::Font* font, std::vector<Trovask::Engine::TextLine>& lines)
        : batch(batch), resolver(resolver), atlas(atlas), font(font), lines(lines)
    {
    }

    // The state of the shapes that follow.
    void SetState(ScissorBox scissor, StencilMode stencil, uint8_t stencilRef, bool colorWrite, bool alphaClip);

    // An Image or Text with colour * tint, alpha multiplied by the group's.
    void AddGraphic(const Trovask::Engine::Graphic& graphic, const Trovask::Engine::RectFrame& frame, float alpha);
    void AddImage(const Trovask::Engine::Image& image, const Trovask::Engine::RectFrame& frame, Trovask::Engine::Color color);
    void AddText(const Trovask::Engine::Text& text, const Trovask::Engine::RectFrame& frame, Trovask::Engine::Color color);
    void AddSolid(const Trovask::Engine::Rect& rect, Trovask::Engine::Color color);

private:
    void Use(QuadTexture texture);
    // Plain colour: a glyph page's solid block when there is one (so it batches with text),
    // else the white texture. Quads and fans then ignore their uvs.
    void UseSolid();
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
    void Sliced(const Trovask::Engine::Rect& r, const Trovask::Engine::Image& image, const Trovask::Engine::Texture& texture,
                Trovask::Engine::Vector2 scale);
    void Filled(const Trovask::Engine::Rect& r, const Trovask::Engine::Image& image);
    void Radial(const Trovask::Engine::Rect& r, Trovask::Engine::Vector2 centre, float start, float sweep);

    UiCanvasBatch& batch;
    const SpriteResolver& resolver;
    GlyphAtlas& atlas;
    const Trovask::Engine::Font* font = nullptr;
    std::vector<Trovask::Engine::TextLine>& lines;
    UiCommand state;
    uint8_t rgba[4] = {255, 255, 255, 255};
    bool solid = false;
    float solidU = 0.5f;
    float solidV = 0.5f;
};

} // namespace Trovask::App
