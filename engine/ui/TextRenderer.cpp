/*
 * Draws text as a single textured sprite: Rasterise lays out the lines, draws their coverage into
 * a texture, and sets the sprite, size and pivot that SpriteRenderer works with. Refresh rebuilds
 * only when an input differs from the copy kept at the last build. It runs on enabling, on SetText
 * while active, and in each LateUpdate, so inputs changed without SetText are picked up too.
 */
#include "engine/ui/TextRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Trovask::Engine {
namespace {

constexpr int MinPixelsPerLine = 8;
constexpr int MaxPixelsPerLine = 256;

// Equal, counting two NaNs as equal, so a bad authored size is not rasterised every frame.
bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Where the text block sits against the object's position: 0, 0.5 or 1 across (left to right)
// and up (bottom to top). Values outside the enum count as MiddleCenter.
Vector2 AnchorFractions(TextAnchor anchor)
{
    // A negative value turns into a huge unsigned one, so the single comparison rejects both ends.
    // Index 5, for example, gives 5 % 3 = 2 and 5 / 3 = 1, hence {1, 0.5}.
    const auto index = static_cast<unsigned>(anchor);
    if (index > static_cast<unsigned>(TextAnchor::LowerRight)) {
        return {0.5f, 0.5f};
    }
    return {0.5f * static_cast<float>(index % 3), 1.0f - 0.5f * static_cast<float>(index / 3)};
}

// The first `limit` bytes of text, cut back to the start of a UTF-8 sequence.
std::string_view Head(std::string_view text, size_t limit)
{
    if (text.size() <= limit) {
        return text;
    }
    size_t end = limit;
    // text[end] is the first byte dropped; if it continues a character, the cut falls inside one.
    // With limit 4 and a three-byte character at 3 to 5, end steps back to 3.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

} // namespace

TextRenderer::TextRenderer() { size = Vector2::Zero(); }

void TextRenderer::SetText(std::string value)
{
    text = std::move(value);
    // While inactive the text is only stored, and OnEnabled builds it later.
    if (IsActiveAndEnabled()) {
        Refresh();
    }
}

void TextRenderer::Refresh()
{
    if (Changed()) {
        Rasterise();
    }
}

const Mesh* TextRenderer::DrawnMesh() const { return sprite != nullptr ? SpriteRenderer::DrawnMesh() : nullptr; }

void TextRenderer::OnEnabled()
{
    SpriteRenderer::OnEnabled();
    Refresh();
}

void TextRenderer::LateUpdate() { Refresh(); }

bool TextRenderer::Changed() const
{
    return !built || text != builtText || !Same(fontSize, builtFontSize) || !Same(maxWidth, builtMaxWidth) ||
           alignment != builtAlignment || pixelsPerLine != builtPixelsPerLine;
}

void TextRenderer::Rasterise()
{
    // The inputs are recorded before the early returns, so a bad fontSize is warned about once
    // rather than every frame.
    built = true;
    builtText = text;
    builtFontSize = fontSize;
    builtMaxWidth = maxWidth;
    builtAlignment = alignment;
    builtPixelsPerLine = pixelsPerLine;
    builtLines = 0;
    // Only sprite is cleared; texture stays, so a rebuild of the same dimensions can reuse it.
    sprite = nullptr;
    size = Vector2::Zero();

    const Font& font = Font::Default();
    if (!std::isfinite(fontSize) || fontSize <= 0) {
        Log::Warning("TextRenderer '" + Object().Path() + "': fontSize must be above 0; nothing is drawn");
        return;
    }
    if (text.empty() || font.IsFallback()) {
        return;
    }
    std::string clipped;
    const std::string_view shown = Head(text, MaxTextBytes);
    if (shown.size() < text.size()) {
        clipped = std::to_string(MaxTextBytes) + " bytes";
    }

    // One line is pixelsPerLine texture pixels and fontSize world units high.
    const int line = std::clamp(pixelsPerLine, MinPixelsPerLine, MaxPixelsPerLine);
    // Chosen so that a line comes out `line` pixels high: with 64 pixels and a line height of 1.25
    // at size 1, the glyph size is 51.2. At fontSize 0.5, pixelsPerUnit is 64 / 0.5 = 128.
    const float glyphSize = static_cast<float>(line) / font.LineHeight(1.0f);
    const float pixelsPerUnit = static_cast<float>(line) / fontSize;
    const bool wrap = std::isfinite(maxWidth) && maxWidth > 0;
    std::vector<TextLine> lines;
    font.LayOut(shown, glyphSize, wrap ? maxWidth * pixelsPerUnit : 0, wrap, lines);

    // A margin for bilinear filtering and strokes that reach past their advance.
    const int pad = std::max(2, line / 16);
    const int room = MaxTextureSide - 2 * pad;
    float widest = 0;
    for (const TextLine& l : lines) {
        widest = std::max(widest, l.width);
    }
    // Limited before the cast, because converting a float too large for int is undefined.
    int blockWidth = static_cast<int>(std::ceil(std::min(widest, static_cast<float>(MaxTextureSide))));
    if (blockWidth > room) {
        blockWidth = room;
        clipped += (clipped.empty() ? "" : ", ") + std::to_string(MaxTextureSide) + " pixels across";
    }
    // Only whole lines are kept, so no line is cut through at the bottom.
    if (lines.size() > static_cast<size_t>(room / line)) {
        lines.resize(static_cast<size_t>(room / line));
        clipped += (clipped.empty() ? "" : ", ") + std::to_string(lines.size()) + " lines";
    }
    if (!clipped.empty()) {
        Log::Warning("TextRenderer '" + Object().Path() + "': text clipped at " + clipped);
    }
    const int blockHeight = static_cast<int>(lines.size()) * line;
    const int width = blockWidth + 2 * pad;
    const int height = blockHeight + 2 * pad;

    const Vector2 anchor = AnchorFractions(alignment);
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const float ascent = font.Ascent(glyphSize);
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        const float x = static_cast<float>(pad) + (static_cast<float>(blockWidth) - l.width) * anchor.x;
        const float baseline = static_cast<float>(pad) + static_cast<float>(i) * static_cast<float>(line) + ascent;
        font.DrawLine(shown.substr(l.begin, l.end - l.begin), glyphSize, x, baseline, coverage.data(), width, height);
    }

    // White everywhere, so filtering never darkens the edges; the glyphs are in alpha.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) {
        rgba[i * 4 + 3] = coverage[i];
    }
    if (texture == nullptr || texture->Width() != width || texture->Height() != height) {
        texture = std::make_shared<Texture>(width, height);
    }
    texture->SetPixels(std::move(rgba));
    sprite = texture;
    builtLines = static_cast<int>(lines.size());
    // The margin is part of the size, so the glyphs keep their scale when the texture is stretched
    // over it.
    size = Vector2(static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit);
    // Anchors the text block rather than the padded texture: with a margin of 4 and a block 200
    // wide, left alignment gives 4 / 208, which puts the block's own left edge at the object's
    // position.
    pivot = Vector2((static_cast<float>(pad) + static_cast<float>(blockWidth) * anchor.x) / static_cast<float>(width),
                    (static_cast<float>(pad) + static_cast<float>(blockHeight) * anchor.y) / static_cast<float>(height));
}

} // namespace Trovask::Engine
