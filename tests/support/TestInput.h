#pragma once
// Gestures for tests, fed through InputFeed and run through TestWorld::Step. Each helper runs all
// the frames of its gesture and returns after the release frame; "frame 1" below is the first
// frame the helper steps. Fingers are 0 (and 1 for the second finger of a pinch).
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

#include <string_view>

namespace Trovask::Engine::Testing {

class TestInput {
public:
    explicit TestInput(TestWorld& world) : world(world) {}

    // Frame 1: Began at pos (mouse button 0 down). Frame 2: Ended (button 0 up). 2 frames.
    void Tap(Vector2 pos);
    // Frame 1: Began at from. Frames 2..frames+1: Moved in equal steps, reaching `to` in frame
    // frames+1. Frame frames+2: Ended at `to`. frames must be at least 1.
    void Drag(Vector2 from, Vector2 to, int frames);
    // Frame 1: Began. Then Stationary until frame n+1, which is Ended, where n is the number of
    // whole frames covering `seconds` (at least 1), so the touch lasts at least `seconds`.
    void Hold(Vector2 pos, double seconds);
    // Two fingers on a horizontal line through center. Frame 1: both Began, startDistance apart.
    // Frames 2..frames+1: both Moved, the distance reaching endDistance in frame frames+1.
    // Frame frames+2: both Ended. frames must be at least 1.
    void Pinch(Vector2 center, float startDistance, float endDistance, int frames);
    // Frame 1: GetKeyDown(KeyCode::Back). Frame 2: GetKeyUp(KeyCode::Back).
    void PressBack();
    // Frame 1: InputString() is the text. One frame.
    void TypeText(std::string_view text);

private:
    TestWorld& world;
};

} // namespace Trovask::Engine::Testing
