// stb_truetype compiled static here, apart from the engine's copy (which measures text), so the
// two never clash.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "app/gl/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace Trovask::App {

namespace {

// The solid block's side in pixels, at the page's top-left.
constexpr int SolidBlock = 4;

} // namespace

struct GlyphAtlas::FontInfo {
    stbtt_fontinfo info{};
    // Kept with the data pointer so that BeginFrame can tell whether it is handed the same font
    // again.
    size_t byteCount = 0;
};

struct GlyphAtlas::Size {
    std::unordered_map<uint32_t, Glyph> glyphs;
};

GlyphAtlas::GlyphAtlas() = default;

// Defined here because the unique_ptr members need FontInfo and Size complete to destroy them.
GlyphAtlas::~GlyphAtlas() = default;

// Pages and size tables go together, since a cached Glyph holds an index into pages. The
// generations counter runs on, so a page made afterwards does not carry an old page's number.
void GlyphAtlas::Clear()
{
    pages.clear();
    sizes.clear();
    shelfX = shelfY = shelfHeight = 0;
}

bool GlyphAtlas::BeginFrame(const std::vector<unsigned char>& fontData)
{
    if (fontData.empty()) {
        return false;
    }
    // The font is recognised by address and length, not by content. stbtt_fontinfo keeps a pointer
    // into these bytes rather than a copy, so they must stay in place for as long as glyphs are
    // rasterised.
    if (font == nullptr || fontBytes != fontData.data() || font->byteCount != fontData.size()) {
        Clear();
        font.reset();
        fontBytes = nullptr;
        auto made = std::make_unique<FontInfo>();
        const int offset = stbtt_GetFontOffsetForIndex(fontData.data(), 0);
        if (offset < 0 || static_cast<size_t>(offset) >= fontData.size() ||
            stbtt_InitFont(&made->info, fontData.data(), offset) == 0) {
            // font is null here, so Rasterise returns empty glyphs and the next BeginFrame tries
            // again.
            return false;
        }
        made->byteCount = fontData.size();
        font = std::move(made);
        fontBytes = fontData.data();
    }
    // Dropping pages only between frames keeps the page indices handed out during a frame valid. A
    // ninth page may therefore open and stay until the next call here.
    if (pages.size() > static_cast<size_t>(MaxPages)) {
        Clear();
    }
    return true;
}

// The reference stays good while later calls add glyphs, as unordered_map does not move its
// elements; the next Clear ends it.
const Glyph& GlyphAtlas::Get(uint32_t codepoint, int pixelSize)
{
    pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    auto& slot = sizes[pixelSize];
    if (slot == nullptr) {
        slot = std::make_unique<Size>();
        if (pixelSize <= PrefillMaxPixelSize) {
            Prefill(*slot, pixelSize);
        }
    }
    auto found = slot->glyphs.find(codepoint);
    if (found != slot->glyphs.end()) {
        return found->second;
    }
    return slot->glyphs.emplace(codepoint, Rasterise(codepoint, pixelSize)).first->second;
}

void GlyphAtlas::Prefill(Size& size, int pixelSize)
{
    // Printable ASCII, then Latin-1's letters and signs (from U+00A0) and Latin Extended-A.
    for (uint32_t cp = 0x20; cp < 0x7F; ++cp) {
        size.glyphs.emplace(cp, Rasterise(cp, pixelSize));
    }
    for (uint32_t cp = 0xA0; cp < 0x180; ++cp) {
        size.glyphs.emplace(cp, Rasterise(cp, pixelSize));
    }
}

// Puts the bitmap on the last page and returns its box and texture coordinates. Empty results are
// cached by the callers too, so a space is not rasterised again.
Glyph GlyphAtlas::Rasterise(uint32_t codepoint, int pixelSize)
{
    Glyph glyph;
    if (font == nullptr) {
        return glyph;
    }
    stbtt_fontinfo* info = &font->info;
    // A code point the font lacks draws its "missing" glyph (index 0), so it shows as a box.
    const int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    const float scale = stbtt_ScaleForPixelHeight(info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w <= 0 || h <= 0 || w > PageSize - 2 || h > PageSize - 2) {
        return glyph; // a space, or nothing to draw
    }
    if (shelfX + w + 1 > PageSize) {
        shelfX = 0;
        shelfY += shelfHeight + 1;
        shelfHeight = 0;
    }
    // Only the last page is filled. A new one begins with shelfX at 4, right of the solid block,
    // and a shelf already 4 high, so the next shelf starts below the block.
    if (pages.empty() || shelfY + h + 1 > PageSize) {
        GlyphPage page;
        page.coverage.assign(static_cast<size_t>(PageSize) * PageSize, 0);
        page.generation = ++generations;
        for (int y = 0; y < SolidBlock; ++y) {
            std::fill_n(&page.coverage[static_cast<size_t>(y) * PageSize], SolidBlock, uint8_t{255});
        }
        page.dirtyEnd = SolidBlock;
        pages.push_back(std::move(page));
        shelfX = SolidBlock;
        shelfY = 0;
        shelfHeight = SolidBlock;
    }
    GlyphPage& page = pages.back();
    const int px = shelfX + 1;
    const int py = shelfY + 1;
    stbtt_MakeGlyphBitmap(info, &page.coverage[static_cast<size_t>(py) * PageSize + static_cast<size_t>(px)], w, h,
                          PageSize, scale, scale, index);
    if (page.dirtyBegin == page.dirtyEnd) {
        page.dirtyBegin = py;
        page.dirtyEnd = py + h;
    } else {
        page.dirtyBegin = std::min(page.dirtyBegin, py);
        page.dirtyEnd = std::max(page.dirtyEnd, py + h);
    }
    shelfX = px + w;
    shelfHeight = std::max(shelfHeight, h + 1);

    const float size = static_cast<float>(PageSize);
    glyph.u0 = static_cast<float>(px) / size;
    glyph.v0 = static_cast<float>(py) / size;
    glyph.u1 = static_cast<float>(px + w) / size;
    glyph.v1 = static_cast<float>(py + h) / size;
    glyph.left = static_cast<float>(x0);
    glyph.right = static_cast<float>(x1);
    // stb_truetype's y grows downwards, so the signs flip: a box from y0 = -12 to y1 = 3 gives top
    // 12 and bottom -3.
    glyph.top = static_cast<float>(-y0);
    glyph.bottom = static_cast<float>(-y1);
    glyph.page = static_cast<int>(pages.size()) - 1;
    return glyph;
}

} // namespace Trovask::App
