#pragma once
// Glyphs of a TrueType font rasterised with stb_truetype into coverage pages, cached per pixel
// size. No GL here: the backend uploads the rows a page marks dirty.
//
// A size's table is filled on first use with Latin-1 and Latin Extended-A (every letter of
// German, French, Italian and Spanish) when it is small enough for that to be cheap; any other
// code point is rasterised the first time it is drawn. Glyphs are packed on shelves, one pixel
// apart; a new page opens when one is full, and all pages are dropped at the start of a frame
// once there are more than MaxPages. Every page starts with a block of full coverage, so plain
// colour quads can sample a page and batch with the text around them.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Trovask::App {

struct Glyph {
    // Texture coordinates in the page; v grows downwards with the page's rows.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // The bitmap's box in pixels from the pen on the baseline, y up.
    float left = 0, bottom = 0, right = 0, top = 0;
    int page = -1;
    bool Empty() const { return page < 0; }
};

struct GlyphPage {
    // One byte of coverage a pixel, PageSize rows of PageSize.
    std::vector<uint8_t> coverage;
    // Rows [dirtyBegin, dirtyEnd) changed since the last upload.
    int dirtyBegin = 0;
    int dirtyEnd = 0;
    // Grows when the page is replaced, so a backend knows to make a new texture.
    uint64_t generation = 0;
};

class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxPages = 8;
    // Larger text is drawn from glyphs of this size, scaled up.
    static constexpr int MaxPixelSize = 160;
    // Sizes up to this are filled with the Latin ranges at once.
    static constexpr int PrefillMaxPixelSize = 48;
    // The middle of each page's solid block, in texture coordinates.
    static constexpr float SolidU = 2.0f / PageSize;
    static constexpr float SolidV = 2.0f / PageSize;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Starts a frame with this font's bytes (a font change drops the cache); false when they are
    // empty or stb_truetype refuses them.
    bool BeginFrame(const std::vector<unsigned char>& fontData);
    // The glyph of a code point at a pixel size (clamped to 1..MaxPixelSize).
    const Glyph& Get(uint32_t codepoint, int pixelSize);

    std::vector<GlyphPage>& Pages() { return pages; }
    size_t SizeCount() const { return sizes.size(); }

private:
    struct Size;
    void Prefill(Size& size, int pixelSize);
    Glyph Rasterise(uint32_t codepoint, int pixelSize);
    void Clear();

    struct FontInfo;
    std::unique_ptr<FontInfo> font;
    const unsigned char* fontBytes = nullptr;
    std::vector<GlyphPage> pages;
    std::unordered_map<int, std::unique_ptr<Size>> sizes;
    // The shelf being filled on the last page.
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    uint64_t generations = 0;
};

} // namespace Trovask::App
