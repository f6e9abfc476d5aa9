/*
 * Stamps round, soft-edged dabs straight into a texture's 8-bit RGBA bytes, strings them into
 * strokes and counts the resulting coverage by dominant colour. A stroke is a row of overlapping
 * dabs, and each dab blends over what the previous ones left, so order matters and soft strokes
 * build up. Positions are in pixels with row 0 at v = 1, so UV input has to be converted first.
 */
#include "engine/paint/Brush.h"

#include "engine/paint/PaintTexture.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Engine {
namespace {

// The two early returns also keep the division valid: at hardness 1, inner equals radius and one
// of them is always taken. With radius 10 and hardness 0.5, distance 7.5 gives t = 0.5 and a
// strength of 0.5.
float Falloff(float distance, float radius, float hardness)
{
    const float inner = radius * std::clamp(hardness, 0.0f, 1.0f);
    if (distance <= inner) {
        return 1.0f;
    }
    if (distance >= radius) {
        return 0.0f;
    }
    const float t = (distance - inner) / (radius - inner);
    // Smoothstep down from 1 to 0.
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

uint8_t Mix(uint8_t from, float to, float amount)
{
    const float value = static_cast<float>(from) + (to - static_cast<float>(from)) * amount;
    // Adding 0.5 makes the truncating cast round to nearest: 100 moved halfway to 255 is 177.5,
    // stored as 178.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

} // namespace

Vector2 UvToPixel(const PaintTexture& texture, Vector2 uv)
{
    return {uv.x * static_cast<float>(texture.Width()), (1.0f - uv.y) * static_cast<float>(texture.Height())};
}

size_t PaintDab(PaintTexture& texture, Vector2 pixel, const Brush& brush)
{
    const float radius = brush.radius;
    // Written as a negated test so that a NaN radius is rejected too.
    if (!(radius > 0.0f) || !std::isfinite(pixel.x) || !std::isfinite(pixel.y)) {
        return 0;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(pixel.x - radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(pixel.y - radius)));
    // The upper bounds are exclusive, hence the + 1: centre 10 with radius 2.5 covers columns 7 to
    // 13, before clipping to the texture.
    const int x1 = std::min(texture.Width(), static_cast<int>(std::ceil(pixel.x + radius)) + 1);
    const int y1 = std::min(texture.Height(), static_cast<int>(std::ceil(pixel.y + radius)) + 1);
    if (x0 >= x1 || y0 >= y1) {
        return 0;
    }
    const float opacity = std::clamp(brush.opacity, 0.0f, 1.0f);
    const Color clear = texture.ClearColor();
    const float target[4] = {brush.color.r * 255.0f, brush.color.g * 255.0f, brush.color.b * 255.0f, 255.0f};
    const float clearTarget[4] = {clear.r * 255.0f, clear.g * 255.0f, clear.b * 255.0f, clear.a * 255.0f};
    const float inner = radius * std::clamp(brush.hardness, 0.0f, 1.0f);
    const float radius2 = radius * radius;
    const float inner2 = inner * inner;
    uint8_t* pixels = texture.Pixels();
    const size_t stride = static_cast<size_t>(texture.Width()) * 4;
    size_t touched = 0;
    for (int y = y0; y < y1; ++y) {
        // Distances are measured from pixel centres, half a pixel in from the corner.
        const float dy = (static_cast<float>(y) + 0.5f) - pixel.y;
        uint8_t* row = pixels + static_cast<size_t>(y) * stride;
        for (int x = x0; x < x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) - pixel.x;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= radius2) {
                continue;
            }
            // The square root is needed only in the soft ring between inner and radius.
            const float strength = (d2 <= inner2 ? 1.0f : Falloff(std::sqrt(d2), radius, brush.hardness)) * opacity;
            if (strength <= 0.0f) {
                continue;
            }
            uint8_t* p = row + static_cast<size_t>(x) * 4;
            if (brush.mode == BrushMode::Erase) {
                for (int c = 0; c < 4; ++c) {
                    p[c] = Mix(p[c], clearTarget[c], strength);
                }
            } else {
                // Straight-alpha "over": the colour moves toward the brush by its share of the
                // resulting alpha, the alpha grows toward 1.
                const float a = strength * std::clamp(brush.color.a, 0.0f, 1.0f);
                const float below = static_cast<float>(p[3]) / 255.0f;
                const float out = a + below * (1.0f - a);
                // Over a fully transparent pixel the share is 1, so its hidden colour does not
                // bleed in. With a = 0.5 over alpha 0.5, out is 0.75 and the share 2/3.
                const float share = out > 0.0f ? a / out : 0.0f;
                for (int c = 0; c < 3; ++c) {
                    p[c] = Mix(p[c], target[c], share);
                }
                p[3] = static_cast<uint8_t>(std::min(out, 1.0f) * 255.0f + 0.5f);
            }
            ++touched;
        }
    }
    texture.MarkChanged(x0, y0, x1, y1);
    return touched;
}

size_t PaintLine(PaintTexture& texture, Vector2 from, Vector2 to, const Brush& brush)
{
    if (!(brush.radius > 0.0f)) {
        return 0;
    }
    const float length = (to - from).Length();
    if (!std::isfinite(length)) {
        return 0;
    }
    const float spacing = std::max(0.5f, brush.radius * 0.25f);
    // Bounded: a stroke across the largest texture is a few thousand dabs.
    const int steps = std::min(65536, static_cast<int>(std::ceil(length / spacing)));
    size_t touched = PaintDab(texture, from, brush);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Pixels under several overlapping dabs are counted once per dab.
        touched += PaintDab(texture, from + (to - from) * t, brush);
    }
    return touched;
}

ChannelCounts CountChannels(const PaintTexture& texture, float threshold)
{
    const int limit = static_cast<int>(std::lround(std::clamp(threshold, 0.0f, 1.0f) * 255.0f));
    ChannelCounts counts;
    const uint8_t* p = texture.Pixels();
    const size_t total = static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height());
    for (size_t i = 0; i < total; ++i, p += 4) {
        if (p[3] < limit) {
            continue;
        }
        ++counts.painted;
        const uint8_t r = p[0];
        const uint8_t g = p[1];
        const uint8_t b = p[2];
        // The comparisons are strict, so a tie such as pure yellow counts as painted but for no
        // channel.
        if (r >= limit && r > g && r > b) {
            ++counts.red;
        } else if (g >= limit && g > r && g > b) {
            ++counts.green;
        } else if (b >= limit && b > r && b > g) {
            ++counts.blue;
        }
    }
    return counts;
}

} // namespace Trovask::Engine
