#pragma once
// What a canvas shows: images and text labels. The state is plain so a renderer can walk a
// canvas's hierarchy and draw each Graphic in its RectTransform's WorldRect():
// colour = color * tint * CanvasGroup::EffectiveAlpha (tint is set by widget transitions).
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

class Graphic : public UIBehaviour {
public:
    Graphic() : UIBehaviour(UIRole::Graphic) {}

    Color color = Color::White();
    // Set by a Selectable's colour transition; white when none.
    Color tint = Color::White();
    // Receives pointer raycasts (its whole rect, whatever is drawn).
    bool raycastTarget = true;

    RectTransform* Rect() const;
};

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    // The sprite's asset key and the texture id a renderer resolved for it (0: plain colour).
    std::string sprite;
    int textureId = 0;
    ImageType type = ImageType::Simple;
    // Sliced: the unstretched border in canvas units, (left, bottom, right, top).
    Vector4 border;
    // Filled: how much is drawn (0..1), from which side (0: left / bottom / the method's first
    // corner), and which way radial fills turn.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// One laid-out line: bytes [begin, end) of its text and its width, in the units of the size it
// was laid out at (canvas units for a Text).
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
};

// A TrueType font for measuring (and, for a renderer, rasterising) text. The default font is
// loaded on first use from the path a front-end sets; when it cannot be read, measurement falls
// back to a fixed advance of half the font size per character, with one warning.
class Font {
public:
    // At most this many bytes are read from a font file.
    static constexpr size_t MaxFileBytes = 32u << 20;

    static void SetDefaultPath(std::string path);
    static const std::string& DefaultPath();
    // Loads (or reloads after a new path) on first call.
    static Font& Default();

    bool IsFallback() const { return fallback; }
    // True when the font has a glyph of its own for the code point (never for the fallback).
    bool HasGlyph(uint32_t codepoint) const;
    // In pixels for a font of `size` pixels (ascent to descent).
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;
    float LineHeight(float size) const;
    float Ascent(float size) const;
    float MeasureWidth(std::string_view utf8, float size) const;
    // Lines broken at '\n' and, when wrapping, at spaces before maxWidth (a word wider than the
    // line stays whole). The vector is cleared first.
    void LayOut(std::string_view utf8, float size, float maxWidth, bool wrap, std::vector<TextLine>& lines) const;
    // Adds one line's glyph coverage (0..255, the larger value wins where glyphs overlap) to an
    // 8-bit image of width * height, rows from the top, the pen starting at (x, baseline) in
    // pixels. What falls outside the image is clipped; code points the font lacks are skipped.
    // Draws nothing with the fallback.
    void DrawLine(std::string_view utf8, float size, float x, float baseline, uint8_t* coverage, int width,
                  int height) const;
    // The raw font file, for a renderer's rasteriser; empty for the fallback.
    const std::vector<unsigned char>& Data() const { return data; }

    // Decodes one UTF-8 code point at `at`, advancing it; bad bytes give U+FFFD.
    static uint32_t NextCodepoint(std::string_view text, size_t& at);

    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    bool Load(const std::string& path);
    void DrawGlyph(int glyph, float scale, float x, int baseline, uint8_t* coverage, int width, int height) const;

    std::vector<unsigned char> data;
    void* info = nullptr; // stbtt_fontinfo
    float unitsPerPixelHeight = 0;
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    bool fallback = true;
    // One glyph's bitmap while drawing.
    mutable std::vector<uint8_t> glyphPixels;
};

class Text : public Graphic {
public:
    Text() { color = Color(0.2f, 0.2f, 0.2f, 1.0f); }

    std::string text;
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap at the rect's width (else lines overflow it).
    bool wrap = true;

    // Unwrapped: the widest line (lines split at '\n').
    float PreferredWidth() const;
    // Wrapped at the rect's current width when wrap is on.
    float PreferredHeight() const;
    float LineHeight() const;
    // Lines broken at '\n' and, when wrapping, at spaces before maxWidth (a word wider than the
    // line stays whole). The vector is cleared first.
    void GetLines(float maxWidth, std::vector<TextLine>& lines) const;

    // Marks the layout around this label for rebuild after a text change.
    void SetText(std::string value);

private:
    mutable std::vector<TextLine> scratch;
};

} // namespace Trovask::Engine
