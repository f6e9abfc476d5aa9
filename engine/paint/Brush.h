#pragma once
// Round brushes and the strokes they lay into a paint texture.
//
// A dab covers the pixels whose centres lie within `radius` pixels of its centre. Inside
// `hardness` x radius it lays its full strength; from there to the rim the strength falls off
// smoothly to 0 (hardness 1: a hard edge; 0: soft from the centre). Painting lays the brush
// colour over the pixel (alpha "over", strength x colour alpha); erasing moves the pixel toward
// the texture's clear colour by the strength. A stroke joins two points with dabs a quarter of a
// radius apart, so fast fingers leave no gaps.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstddef>

namespace Trovask::Engine {

class PaintTexture;

enum class BrushMode { Paint, Erase };

struct Brush {
    Color color = Color(1, 0, 0, 1);
    // Pixels of the texture painted into.
    float radius = 6.0f;
    // 0..1: the part of the radius painted at full strength.
    float hardness = 0.8f;
    // 0..1: the strength at the centre.
    float opacity = 1.0f;
    BrushMode mode = BrushMode::Paint;
};

// Texture coordinates (0..1, v up) to pixel coordinates (x right, y down from the top row).
Vector2 UvToPixel(const PaintTexture& texture, Vector2 uv);

// One dab at a pixel position; returns the number of pixels it touched.
size_t PaintDab(PaintTexture& texture, Vector2 pixel, const Brush& brush);
// Dabs from `from` to `to` (pixel positions), the first at `from`. Returns the pixels touched.
size_t PaintLine(PaintTexture& texture, Vector2 from, Vector2 to, const Brush& brush);

// Pixels per colour channel, for monitors that watch what the player painted: a pixel counts for
// a channel when its alpha and that channel are both at least `threshold` (0..1) and the channel
// is the largest of the three (so white paint counts nowhere, orange counts as red).
struct ChannelCounts {
    size_t red = 0;
    size_t green = 0;
    size_t blue = 0;
    // Pixels with alpha at least the threshold, whatever their colour.
    size_t painted = 0;
};
ChannelCounts CountChannels(const PaintTexture& texture, float threshold = 0.5f);

} // namespace Trovask::Engine
