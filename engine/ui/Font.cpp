// The one place stb_truetype's implementation is compiled; static, so it never clashes with a
// system copy of stb linked elsewhere.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace Trovask::Engine {
namespace {

// Loads a TrueType font through stb_truetype, then measures, breaks into lines and rasterises
// UTF-8 text with it. Until a load succeeds the font stays in fallback: measuring uses fixed
// ratios of the size and drawing does nothing. MeasureWidth and DrawLine step through text the
// same way, with NextCodepoint, then Kerning, then Advance, so drawn glyphs land where LayOut
// measured them. The default font lives in one process-wide slot, filled by the first Default()
// after a path change.
struct FontSlot {
    std::string path;
    std::unique_ptr<Font> font;
    // True once a load was tried for this path, even a failed one, so the file is read and the
    // warning logged once per path.
    bool loadedForPath = false;
};

FontSlot& Slot()
{
    static FontSlot slot;
    return slot;
}

// Multiplied by the font size: at size 20 a character advances 10 and a line takes 24.
constexpr float FallbackAdvance = 0.5f;
constexpr float FallbackLineHeight = 1.2f;
// A glyph box wider or taller than this (a damaged font) is not drawn.
constexpr int MaxGlyphSide = 2048;

} // namespace

void Font::SetDefaultPath(std::string path)
{
    FontSlot& s = Slot();
    if (path != s.path) {
        // The old font object stays in the slot until the next Default() call replaces it.
        s.path = std::move(path);
        s.loadedForPath = false;
    }
}

const std::string& Font::DefaultPath() { return Slot().path; }

Font& Font::Default()
{
    FontSlot& s = Slot();
    if (!s.loadedForPath) {
        auto font = std::make_unique<Font>();
        if (!font->Load(s.path)) {
            Log::Warning("font: cannot load '" + s.path + "'; text is measured with a fixed advance");
        }
        // Destroys the previous font, so references taken before a path change end here. A font
        // that failed to load is stored too and serves as the fallback.
        s.font = std::move(font);
        s.loadedForPath = true;
    }
    return *s.font;
}

// The cast restores the real type, since deleting through a void pointer would be undefined.
Font::~Font() { delete static_cast<stbtt_fontinfo*>(info); }

bool Font::Load(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    if (!Files::ReadAllBytes(path, data, MaxFileBytes) || data.size() <= 12) {
        // Emptied on each failure so that Data() is empty for a fallback font.
        data.clear();
        return false;
    }
    const auto size = static_cast<std::ptrdiff_t>(data.size());
    auto fontInfo = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    // stbtt_InitFont keeps a pointer into data rather than a copy, so data must stay unchanged for
    // as long as info is used.
    if (offset < 0 || offset >= size || stbtt_InitFont(fontInfo.get(), data.data(), offset) == 0) {
        data.clear();
        return false;
    }
    stbtt_GetFontVMetrics(fontInfo.get(), &ascent, &descent, &lineGap);
    // The scale below divides by this height, so it has to be positive; descent is normally
    // negative.
    if (ascent - descent <= 0) {
        data.clear();
        return false;
    }
    // Scale for a one-pixel font, later multiplied by the size. With ascent 800 and descent -200
    // it is 0.001, so at size 20 an advance of 500 units is 10 pixels.
    unitsPerPixelHeight = stbtt_ScaleForPixelHeight(fontInfo.get(), 1.0f);
    info = fontInfo.release();
    fallback = false;
    return true;
}

bool Font::HasGlyph(uint32_t codepoint) const
{
    // Index 0 is the font's missing-glyph entry.
    return !fallback && info != nullptr &&
           stbtt_FindGlyphIndex(static_cast<const stbtt_fontinfo*>(info), static_cast<int>(codepoint)) != 0;
}

float Font::Advance(uint32_t codepoint, float size) const
{
    if (fallback) {
        return size * FallbackAdvance;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(static_cast<stbtt_fontinfo*>(info), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * unitsPerPixelHeight * size;
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const
{
    if (fallback) {
        return 0;
    }
    const int k = stbtt_GetCodepointKernAdvance(static_cast<stbtt_fontinfo*>(info), static_cast<int>(left),
                                                static_cast<int>(right));
    return static_cast<float>(k) * unitsPerPixelHeight * size;
}

float Font::LineHeight(float size) const
{
    if (fallback) {
        return size * FallbackLineHeight;
    }
    // Subtracting the negative descent adds it: 800, -200 and a gap of 100 give 1100 units, or 22
    // pixels at size 20.
    return static_cast<float>(ascent - descent + lineGap) * unitsPerPixelHeight * size;
}

float Font::Ascent(float size) const
{
    if (fallback) {
        return size;
    }
    return static_cast<float>(ascent) * unitsPerPixelHeight * size;
}

float Font::MeasureWidth(std::string_view utf8, float size) const
{
    float width = 0;
    uint32_t previous = 0;
    for (size_t at = 0; at < utf8.size();) {
        const uint32_t cp = NextCodepoint(utf8, at);
        // Zero means there is no left neighbour yet, so the first character gets no kerning.
        if (previous != 0) {
            width += Kerning(previous, cp, size);
        }
        width += Advance(cp, size);
        previous = cp;
    }
    return width;
}

void Font::LayOut(std::string_view utf8, float size, float maxWidth, bool wrap, std::vector<TextLine>& lines) const
{
    lines.clear();
    if (utf8.empty()) {
        return;
    }
    size_t lineStart = 0;
    // The <= lets a trailing newline produce a final empty line: "a\n" gives [0,1) and [2,2).
    while (lineStart <= utf8.size()) {
        size_t lineEnd = utf8.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = utf8.size();
        }
        // Greedy wrapping at spaces inside [lineStart, lineEnd).
        size_t begin = lineStart;
        while (true) {
            const std::string_view rest = utf8.substr(begin, lineEnd - begin);
            const float full = MeasureWidth(rest, size);
            if (!wrap || full <= maxWidth) {
                lines.push_back({begin, lineEnd, full});
                break;
            }
            // Offset from begin of the last space whose preceding text still fits. With 5 units
            // per character and maxWidth 25, "aa bb cc" cuts at 5, giving lines [0,5) and [6,8).
            size_t cut = std::string_view::npos;
            for (size_t space = rest.find(' '); space != std::string_view::npos; space = rest.find(' ', space + 1)) {
                if (MeasureWidth(rest.substr(0, space), size) > maxWidth) {
                    break;
                }
                cut = space;
            }
            if (cut == std::string_view::npos) {
                // The first word is wider than the line: it stays whole.
                cut = rest.find(' ');
                if (cut == std::string_view::npos) {
                    lines.push_back({begin, lineEnd, full});
                    break;
                }
            }
            lines.push_back({begin, begin + cut, MeasureWidth(rest.substr(0, cut), size)});
            // Skips the one space at the break, which belongs to neither line.
            begin += cut + 1;
        }
        lineStart = lineEnd + 1;
    }
}

void Font::DrawLine(std::string_view utf8, float size, float x, float baseline, uint8_t* coverage, int width,
                    int height) const
{
    if (fallback || coverage == nullptr || width <= 0 || height <= 0 || !std::isfinite(x) || !std::isfinite(baseline)) {
        return;
    }
    const auto* font = static_cast<const stbtt_fontinfo*>(info);
    const float scale = unitsPerPixelHeight * size;
    // The clamp keeps the rounded value within int. The baseline snaps to a whole pixel, while the
    // pen keeps its fraction.
    const int line = static_cast<int>(std::lround(std::clamp(baseline, -1e6f, 1e6f)));
    float pen = x;
    uint32_t previous = 0;
    for (size_t at = 0; at < utf8.size();) {
        const uint32_t cp = NextCodepoint(utf8, at);
        if (previous != 0) {
            pen += Kerning(previous, cp, size);
        }
        const int glyph = stbtt_FindGlyphIndex(font, static_cast<int>(cp));
        if (glyph != 0 && pen < static_cast<float>(width)) {
            DrawGlyph(glyph, scale, pen, line, coverage, width, height);
        }
        // Moves the pen for skipped glyphs too, so the drawn positions match MeasureWidth.
        pen += Advance(cp, size);
        previous = cp;
    }
}

void Font::DrawGlyph(int glyph, float scale, float x, int baseline, uint8_t* coverage, int width, int height) const
{
    const auto* font = static_cast<const stbtt_fontinfo*>(info);
    // Splits the pen into a whole pixel and a fraction: 12.75 is rasterised with a shift of 0.75
    // and placed from column 12.
    const float origin = std::floor(x);
    const float shift = x - origin;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(font, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    // The limit on origin also protects the int conversion below; DrawLine has already bounded the
    // pen on the right.
    if (w <= 0 || h <= 0 || w > MaxGlyphSide || h > MaxGlyphSide || origin < -1e6f) {
        return; // a space, or a box no line could hold
    }
    const int left = static_cast<int>(origin) + x0;
    // y0 counts downwards from the baseline, so it is negative for parts above it: baseline 20 and
    // y0 -14 give top 6.
    const int top = baseline + y0;
    if (left >= width || top >= height || left + w <= 0 || top + h <= 0) {
        return;
    }
    glyphPixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    stbtt_MakeGlyphBitmapSubpixel(font, glyphPixels.data(), w, h, w, scale, scale, shift, 0, glyph);
    // Overlapping neighbours (kerned pairs, overhanging strokes) keep the stronger coverage.
    for (int row = std::max(0, -top); row < h && top + row < height; ++row) {
        const uint8_t* from = &glyphPixels[static_cast<size_t>(row) * static_cast<size_t>(w)];
        uint8_t* to = coverage + static_cast<size_t>(top + row) * static_cast<size_t>(width);
        for (int col = std::max(0, -left); col < w && left + col < width; ++col) {
            to[left + col] = std::max(to[left + col], from[col]);
        }
    }
}

// Needs at < text.size(). Each call moves at forward by at least one byte, which is what ends the
// callers' loops.
uint32_t Font::NextCodepoint(std::string_view text, size_t& at)
{
    constexpr uint32_t Replacement = 0xFFFD;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
    } else {
        ++at;
        return Replacement;
    }
    // A sequence cut off by the end of the text gives one replacement and consumes the rest.
    if (at + static_cast<size_t>(extra) >= text.size()) {
        at = text.size();
        return Replacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(at + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Stops on the offending byte so it is decoded next: C3 41 gives U+FFFD, then 'A'.
            at += static_cast<size_t>(i);
            return Replacement;
        }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    at += static_cast<size_t>(extra) + 1;
    // Four-byte forms can encode values up to 0x1FFFFF, beyond Unicode's last code point.
    return cp > 0x10FFFF ? Replacement : cp;
}

} // namespace Trovask::Engine
