#pragma once
// Text in the world: posters, tags, engravings, the digits of a ring, a notebook's page.
//
// A TextRenderer is a SpriteRenderer whose picture is its text: it lays the text out with the
// default font, rasterises it on the CPU into a texture of its own (white glyphs, coverage in
// alpha, so `color` tints it) and sets the sprite, its size in world units and the pivot that
// puts the text block where `alignment` says relative to the object's position. Like any sprite
// it lies in the object's XY plane facing -Z.
//
// The text is rasterised again only when text, fontSize, maxWidth, alignment or pixelsPerLine
// change: when enabled, at each LateUpdate (a comparison, nothing allocated in a steady frame), or
// at once through SetText / Refresh. `size` and `pivot` are the text's and are overwritten then.
// Empty text (or a font that could not be loaded) draws nothing.
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace Trovask::Engine {

class TextRenderer : public SpriteRenderer {
public:
    // A side of the texture is at most this many pixels; text beyond is clipped, with a warning.
    static constexpr int MaxTextureSide = 2048;
    // At most this many bytes of text are laid out; the rest is clipped, with a warning.
    static constexpr size_t MaxTextBytes = 16384;

    // UTF-8; "\n" breaks a line.
    std::string text;
    // World units of one line's height.
    float fontSize = 0.2f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // World units; longer lines wrap between words (a word wider than this stays whole). 0: none.
    float maxWidth = 0;
    // Texture pixels for one line's height (8..256).
    int pixelsPerLine = 96;

    TextRenderer();

    // Sets the text and rasterises it now when it changed.
    void SetText(std::string value);
    // Rasterises the text now if anything it depends on changed since the last time.
    void Refresh();
    // How many lines the text was laid out in (after clipping).
    int LineCount() const { return builtLines; }

    // Nothing is drawn while the text has no texture.
    const Mesh* DrawnMesh() const override;

protected:
    void OnEnabled() override;
    void LateUpdate() override;

private:
    bool Changed() const;
    void Rasterise();

    std::string builtText;
    float builtFontSize = 0;
    float builtMaxWidth = 0;
    TextAnchor builtAlignment = TextAnchor::MiddleCenter;
    int builtPixelsPerLine = 0;
    bool built = false;
    int builtLines = 0;
    // Kept while the text has none, so a text of the same pixel size reuses it.
    std::shared_ptr<Texture> texture;
};

} // namespace Trovask::Engine
