#pragma once
// Paints where fingers touch the screen: each frame the fingers fed in are cast from the camera
// onto the enabled paintables, and the brush is drawn from the finger's previous point to the
// new one on the surface it hits. A finger that lifts, leaves the surface or moves onto another
// surface starts a new stroke. Who feeds the fingers decides which ones paint (the game feeds at
// most one, the first valid one).
#include "engine/math/Vector.h"
#include "engine/paint/Brush.h"

#include <vector>

namespace Trovask::Engine {

class Camera;
class Paintable;

class ScreenPainter {
public:
    struct Finger {
        int id = 0;
        Vector2 screen;
        float pressure = 1;
        bool up = false;
    };

    const Camera* camera = nullptr;
    Brush brush;

    void AddFinger(int id, Vector2 screen, float pressure, bool up);
    // Forgets the strokes of fingers not fed since the last Paint.
    void DiscardOldFingers();
    // Forgets every finger and stroke.
    void ClearInput();

    // Paints the fingers fed since the last call; returns the pixels touched.
    size_t Paint();

private:
    struct Stroke {
        int id = 0;
        const Paintable* surface = nullptr;
        Vector2 pixel;
        bool seen = false;
    };
    std::vector<Finger> fed;
    std::vector<Stroke> strokes;
};

} // namespace Trovask::Engine
