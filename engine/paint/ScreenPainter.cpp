/*
 * Turns queued finger positions into dabs and lines on the paintables under them. AddFinger fills
 * the queue and Paint empties it, keeping per finger id the last surface and pixel so the next
 * position can be joined to it. DiscardOldFingers belongs between two Paint calls: it drops
 * strokes that Paint has not marked since the previous discard, then clears the marks, so a second
 * discard in a row would drop them all.
 */
#include "engine/paint/ScreenPainter.h"

#include "engine/paint/Paintable.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Trovask::Engine {

void ScreenPainter::AddFinger(int id, Vector2 screen, float pressure, bool up)
{
    fed.push_back({id, screen, pressure, up});
}

void ScreenPainter::DiscardOldFingers()
{
    strokes.erase(std::remove_if(strokes.begin(), strokes.end(), [](const Stroke& s) { return !s.seen; }),
                  strokes.end());
    for (Stroke& stroke : strokes) {
        stroke.seen = false;
    }
}

void ScreenPainter::ClearInput()
{
    fed.clear();
    strokes.clear();
}

size_t ScreenPainter::Paint()
{
    size_t touched = 0;
    for (const Finger& finger : fed) {
        auto stroke = std::find_if(strokes.begin(), strokes.end(), [&](const Stroke& s) { return s.id == finger.id; });
        std::optional<Paintable::Hit> hit;
        if (camera != nullptr) {
            hit = Paintable::RaycastAll(camera->ScreenPointToRay(finger.screen), camera->cullingMask);
        }
        // Without a camera every finger counts as a miss. Ending the stroke here makes a returning
        // finger start with a dab instead of a line across the gap.
        if (!hit) {
            if (stroke != strokes.end()) {
                strokes.erase(stroke);
            }
            continue;
        }
        PaintTexture& texture = hit->paintable->Texture();
        const Vector2 pixel = UvToPixel(texture, hit->hit.uv);
        if (stroke != strokes.end() && stroke->surface == hit->paintable) {
            touched += PaintLine(texture, stroke->pixel, pixel, brush);
        } else {
            touched += PaintDab(texture, pixel, brush);
        }
        // A lifting finger has already painted its final position above; only its stroke is
        // dropped.
        if (finger.up) {
            if (stroke != strokes.end()) {
                strokes.erase(stroke);
            }
        } else if (stroke != strokes.end()) {
            *stroke = {finger.id, hit->paintable, pixel, true};
        } else {
            strokes.push_back({finger.id, hit->paintable, pixel, true});
        }
    }
    fed.clear();
    return touched;
}

} // namespace Trovask::Engine
