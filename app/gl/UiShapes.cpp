/*
 * Converts single UI graphics into coloured, textured triangles appended to a canvas batch. A
 * shape sets its colour in rgba and picks its texture through Use or UseSolid, which opens a draw
 * command or continues the last one. Quad and Radial then add the geometry and count its indices
 * into that last command, so they must not run before a Use, and SetState must come before the
 * shapes it applies to. The solid flag, set along with the texture, decides whether texture
 * coordinates come from the shape or point at one fully covered spot.
 */
#include "app/gl/UiShapes.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace Trovask::App {
namespace {

using namespace Trovask::Engine;

constexpr float Pi = 3.14159265358979f;

// Clamps first, so tints above 1 do not wrap around; 0.5 gives 127.5 and rounds to 128.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// The largest rect of the given width / height ratio centred in r.
Rect Fit(const Rect& r, float aspect)
{
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) {
        return r;
    }
    // A 200 by 100 rect with ratio 1 is too wide: the width becomes 100 and x moves in by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
    }
    const float h = r.width / aspect;
    return Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
}

// Where a ray from c (inside or on the edge of the unit square) along angle leaves the square.
Vector2 Exit(Vector2 c, float angle)
{
    const Vector2 d(std::cos(angle), std::sin(angle));
    // The distance along the ray to the nearest side it heads for. A direction component near zero
    // does not meet its pair of sides and is left out, which avoids a division by zero. From (0.5,
    // 0.5) at angle 0 only the right side counts: t is 0.5 and the exit is (1, 0.5).
    float t = 1e9f;
    constexpr float eps = 1e-6f;
    if (d.x > eps) {
        t = std::min(t, (1 - c.x) / d.x);
    } else if (d.x < -eps) {
        t = std::min(t, -c.x / d.x);
    }
    if (d.y > eps) {
        t = std::min(t, (1 - c.y) / d.y);
    } else if (d.y < -eps) {
        t = std::min(t, -c.y / d.y);
    }
    t = std::max(t, 0.0f);
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

} // namespace

void ShapeBuilder::SetState(ScissorBox scissor, StencilMode stencil, uint8_t stencilRef, bool colorWrite, bool alphaClip)
{
    state.scissor = scissor;
    state.stencil = stencil;
    state.stencilRef = stencilRef;
    state.colorWrite = colorWrite;
    state.alphaClip = alphaClip;
}

// Continues the last command only when the texture and all the state agree. Earlier commands are
// not considered, since joining one of them would change the drawing order.
void ShapeBuilder::Use(QuadTexture texture)
{
    if (!batch.commands.empty()) {
        const UiCommand& last = batch.commands.back();
        if (last.texture == texture && last.scissor == state.scissor && last.stencil == state.stencil &&
            last.stencilRef == state.stencilRef && last.colorWrite == state.colorWrite &&
            last.alphaClip == state.alphaClip) {
            return;
        }
    }
    UiCommand command = state;
    command.texture = texture;
    command.firstIndex = static_cast<uint32_t>(batch.indices.size());
    command.indexCount = 0;
    batch.commands.push_back(command);
}

void ShapeBuilder::UseSolid()
{
    solid = true;
    if (atlas.Pages().empty()) {
        solidU = solidV = 0.5f;
        Use({});
        return;
    }
    // Stays on the page of the last command, so a rect between texts needs no new draw: after text
    // on page 2 it uses page 2's solid block. After an engine texture, or at the start, it takes
    // page 0.
    const int current = batch.commands.empty() ? -1 : batch.commands.back().texture.glyphPage;
    solidU = GlyphAtlas::SolidU;
    solidV = GlyphAtlas::SolidV;
    Use({nullptr, current >= 0 ? current : 0});
}

void ShapeBuilder::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
{
    // Skips empty and inverted quads, so callers need not check; Sliced relies on this for borders
    // of 0.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    const float corners[4][4] = {{x0, y0, u0, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}, {x1, y0, u1, v0}};
    for (const auto& c : corners) {
        QuadVertex v;
        v.x = c[0], v.y = c[1];
        v.u = solid ? solidU : c[2], v.v = solid ? solidV : c[3];
        std::copy(rgba, rgba + 4, v.rgba);
        batch.vertices.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        batch.indices.push_back(base + i);
    }
    batch.commands.back().indexCount += 6;
}

void ShapeBuilder::AddGraphic(const Graphic& graphic, const RectFrame& frame, float alpha)
{
    Color color = graphic.color * graphic.tint;
    color.a *= alpha;
    // Invisible colour draws nothing, unless it is shaping the stencil.
    const bool stencilWrite = state.stencil == StencilMode::Increment || state.stencil == StencilMode::Decrement;
    if (color.a <= 0.0f && !stencilWrite) {
        return;
    }
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        AddImage(*image, frame, color);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        AddText(*text, frame, color);
    }
}

void ShapeBuilder::AddSolid(const Rect& r, Color color)
{
    rgba[0] = ToByte(color.r), rgba[1] = ToByte(color.g), rgba[2] = ToByte(color.b), rgba[3] = ToByte(color.a);
    UseSolid();
    Quad(r.XMin(), r.YMin(), r.XMax(), r.YMax(), 0, 0, 1, 1);
}

void ShapeBuilder::AddImage(const Image& image, const RectFrame& frame, Color color)
{
    const Texture* texture = resolver ? resolver(image) : nullptr;
    rgba[0] = ToByte(color.r), rgba[1] = ToByte(color.g), rgba[2] = ToByte(color.b), rgba[3] = ToByte(color.a);
    if (texture != nullptr) {
        solid = false;
        Use({texture, -1});
    } else {
        UseSolid();
    }
    Rect r = frame.WorldRect();
    // Sliced images ignore preserveAspect, and without a texture there is no ratio to keep.
    if (image.preserveAspect && texture != nullptr && image.type != ImageType::Sliced) {
        r = Fit(r, static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
    }
    switch (image.type) {
    case ImageType::Sliced:
        if (texture != nullptr) {
            Sliced(r, image, *texture, {std::fabs(frame.scale.x), std::fabs(frame.scale.y)});
            return;
        }
        break;
    case ImageType::Filled: Filled(r, image); return;
    case ImageType::Simple: break;
    }
    Quad(r.XMin(), r.YMin(), r.XMax(), r.YMax(), 0, 0, 1, 1);
}

// Nine quads: corners keep their size (one canvas unit of border is one texture pixel), edges
// stretch along, the centre both ways; borders wider than the rect shrink in proportion.
void ShapeBuilder::Sliced(const Rect& r, const Image& image, const Texture& texture, Vector2 scale)
{
    const Vector4 b = image.border;
    const float tw = static_cast<float>(texture.Width());
    const float th = static_cast<float>(texture.Height());
    float left = std::max(0.0f, b.x) * scale.x, right = std::max(0.0f, b.z) * scale.x;
    float bottom = std::max(0.0f, b.y) * scale.y, top = std::max(0.0f, b.w) * scale.y;
    // Borders of 30 and 30 on a rect 40 wide shrink by 40 / 60 to 20 each, leaving the middle
    // column empty. Without this the outer columns would overlap.
    if (left + right > r.width && left + right > 0) {
        const float f = r.width / (left + right);
        left *= f, right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float f = r.height / (bottom + top);
        bottom *= f, top *= f;
    }
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    // Taken from the unscaled border, so shrunken corners still show their whole picture: borders
    // of 8 on a 32 pixel texture give 0, 0.25, 0.75 and 1.
    const float us[4] = {0, std::clamp(b.x / tw, 0.0f, 1.0f), std::clamp(1 - b.z / tw, 0.0f, 1.0f), 1};
    const float vs[4] = {0, std::clamp(b.y / th, 0.0f, 1.0f), std::clamp(1 - b.w / th, 0.0f, 1.0f), 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
        }
    }
}

// Horizontal and vertical fills cut the rect (origin 0: from the left / bottom, 1: from the right
// / top). Radial fills sweep about a pivot: Radial90 a corner (0 bottom-left, 1 top-left,
// 2 top-right, 3 bottom-right), Radial180 an edge's middle (0 bottom, 1 left, 2 top, 3 right),
// Radial360 the centre starting at (0 bottom, 1 right, 2 top, 3 left).
void ShapeBuilder::Filled(const Rect& r, const Image& image)
{
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) {
        return;
    }
    // Brings any value into 0 to 3, negative ones too (-1 becomes 3), because it indexes the
    // corner and edge tables below.
    const int origin = ((image.fillOrigin % 4) + 4) % 4;
    const float turn = image.fillClockwise ? -1.0f : 1.0f;
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
        // Position and texture coordinate are cut by the same share, so the picture is uncovered,
        // not squeezed. Amount 0.25 from the right keeps u from 0.75 to 1.
        if (origin % 2 == 0) {
            Quad(r.XMin(), r.YMin(), r.XMin() + r.width * amount, r.YMax(), 0, 0, amount, 1);
        } else {
            Quad(r.XMax() - r.width * amount, r.YMin(), r.XMax(), r.YMax(), 1 - amount, 0, 1, 1);
        }
        return;
    case FillMethod::Vertical:
        if (origin % 2 == 0) {
            Quad(r.XMin(), r.YMin(), r.XMax(), r.YMin() + r.height * amount, 0, 0, 1, amount);
        } else {
            Quad(r.XMin(), r.YMax() - r.height * amount, r.XMax(), r.YMax(), 0, 1 - amount, 1, 1);
        }
        return;
    case FillMethod::Radial90: {
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The angle from the corner to the rect's middle: 45 degrees at the bottom-left, 90 less
        // for each further origin. The sweep starts 45 degrees to one side of it. Origin 0
        // clockwise starts at 90 degrees, and amount 0.5 stops it at 45.
        const float inward = Pi * 0.25f - static_cast<float>(origin) * Pi * 0.5f;
        Radial(r, corners[origin], inward - turn * Pi * 0.25f, turn * amount * Pi * 0.5f);
        return;
    }
    case FillMethod::Radial180: {
        const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // The same from an edge's middle with a half turn: origin 0 clockwise starts at 180
        // degrees and runs over the top to 0.
        const float inward = Pi * 0.5f - static_cast<float>(origin) * Pi * 0.5f;
        Radial(r, edges[origin], inward - turn * Pi * 0.5f, turn * amount * Pi);
        return;
    }
    case FillMethod::Radial360: {
        const float start = -Pi * 0.5f + static_cast<float>(origin) * Pi * 0.5f;
        Radial(r, {0.5f, 0.5f}, start, turn * amount * 2 * Pi);
        return;
    }
    }
}

// A fan about `centre` (unit square of r, also its uv) from angle `start` over `sweep` radians
// (negative: clockwise), through the square's corners on the way.
void ShapeBuilder::Radial(const Rect& r, Vector2 centre, float start, float sweep)
{
    struct Point {
        float along;
        Vector2 at;
    };
    Point points[6];
    int count = 0;
    const float sign = sweep < 0 ? -1.0f : 1.0f;
    const float total = std::fabs(sweep);
    points[count++] = {0, Exit(centre, start)};
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Corners inside the sweep must be ring points, or the fan would cut straight across them.
    // Half a turn clockwise about the middle from 90 degrees finds (1, 1) at 45 along and (1, 0)
    // at 135, while (0, 0) at 225 and (0, 1) at 315 lie past 180 and are dropped. The ring is then
    // (0.5, 1), (1, 1), (1, 0), (0.5, 0).
    for (const Vector2& corner : corners) {
        const Vector2 d = corner - centre;
        // The pivot itself, as in Radial90, has no direction from the centre.
        if (std::fabs(d.x) + std::fabs(d.y) < 1e-6f) {
            continue;
        }
        float along = std::fmod((std::atan2(d.y, d.x) - start) * sign, 2 * Pi);
        along = along < 0 ? along + 2 * Pi : along;
        // The margins drop a corner that coincides with either end, which would only add a
        // triangle without area.
        if (along > 1e-4f && along < total - 1e-4f) {
            points[count++] = {along, corner};
        }
    }
    points[count++] = {total, Exit(centre, start + sweep)};
    // Insertion sort: at most six points.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && points[j].along < points[j - 1].along; --j) {
            std::swap(points[j], points[j - 1]);
        }
    }

    const auto toVertex = [&](Vector2 unit) {
        QuadVertex v;
        v.x = r.x + unit.x * r.width, v.y = r.y + unit.y * r.height;
        v.u = solid ? solidU : unit.x, v.v = solid ? solidV : unit.y;
        std::copy(rgba, rgba + 4, v.rgba);
        return v;
    };
    // The centre is vertex base and ring point i is base + 1 + i, so count points make count - 1
    // triangles.
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    batch.vertices.push_back(toVertex(centre));
    for (int i = 0; i < count; ++i) {
        batch.vertices.push_back(toVertex(points[i].at));
    }
    for (int i = 0; i + 1 < count; ++i) {
        batch.indices.push_back(base);
        batch.indices.push_back(base + 1 + static_cast<uint32_t>(i));
        batch.indices.push_back(base + 2 + static_cast<uint32_t>(i));
        batch.commands.back().indexCount += 3;
    }
}

// Lines from the engine's layout (Text::GetLines at the rect's width), placed by the alignment;
// pens advance in canvas units like the engine's measurement and glyphs snap to whole pixels.
void ShapeBuilder::AddText(const Text& text, const RectFrame& frame, Color color)
{
    if (font == nullptr || text.text.empty() || text.fontSize <= 0) {
        return;
    }
    rgba[0] = ToByte(color.r), rgba[1] = ToByte(color.g), rgba[2] = ToByte(color.b), rgba[3] = ToByte(color.a);
    const Rect local = frame.local;
    const float size = text.fontSize;
    const float pixels = size * std::fabs(frame.scale.y);
    // Glyphs exist at whole pixel sizes up to the atlas limit, and kx and ky stretch them to the
    // exact size. Font size 200 at scale 1 uses 160 pixel glyphs with ky 1.25.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(pixels)), 1, GlyphAtlas::MaxPixelSize);
    const float ky = pixels / static_cast<float>(pixelSize);
    const float kx = size * std::fabs(frame.scale.x) / static_cast<float>(pixelSize);

    text.GetLines(local.width, lines);
    const float lineHeight = text.LineHeight();
    const float ascent = font->Ascent(size);
    const float block = lineHeight * static_cast<float>(lines.size());
    // The alignment value counts a 3 by 3 grid row by row from the top left: 5 is row 1, column 2,
    // so middle right.
    const int row = static_cast<int>(text.alignment) / 3;
    const int column = static_cast<int>(text.alignment) % 3;
    const float top = row == 0 ? local.YMax() : row == 1 ? local.Center().y + block * 0.5f : local.YMin() + block;

    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        // Cut only at the end, so line.begin and at stay byte offsets into the whole text.
        const std::string_view view = std::string_view(text.text).substr(0, line.end);
        const float baseline = top - ascent - lineHeight * static_cast<float>(i);
        const float baseY = std::round(frame.pivot.y + frame.scale.y * baseline);
        float pen = column == 0 ? local.XMin() : column == 1 ? local.Center().x - line.width * 0.5f : local.XMax() - line.width;
        // Starts afresh on each line, so no kerning is applied across a line break.
        uint32_t previous = 0;
        for (size_t at = line.begin; at < view.size();) {
            // Moves at past the character it reads; the loop has no other step.
            const uint32_t cp = Font::NextCodepoint(view, at);
            if (previous != 0) {
                pen += font->Kerning(previous, cp, size);
            }
            const Glyph& glyph = atlas.Get(cp, pixelSize);
            if (!glyph.Empty()) {
                // Only the drawn position is rounded. pen keeps its fraction, so rounding errors
                // do not add up along the line.
                const float x = std::round(frame.pivot.x + frame.scale.x * pen);
                solid = false;
                // Chosen per glyph, because neighbours can sit on different pages.
                Use({nullptr, glyph.page});
                // v1 goes with the lower edge, as page rows run downwards while y runs up.
                Quad(x + glyph.left * kx, baseY + glyph.bottom * ky, x + glyph.right * kx, baseY + glyph.top * ky, glyph.u0,
                     glyph.v1, glyph.u1, glyph.v0);
            }
            // Empty glyphs such as spaces still move the pen.
            pen += font->Advance(cp, size);
            previous = cp;
        }
    }
}

} // namespace Trovask::App
