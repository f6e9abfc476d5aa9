/*
 * Turns whole gestures into raw input events and engine frames. Each method feeds the events of
 * one frame, then steps the world so the engine sees them before the next ones arrive. A touch is
 * always released and that frame run before the method returns, so gestures can follow one
 * another.
 */
#include "tests/support/TestInput.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace Trovask::Engine::Testing {
namespace {

// Throws before any touch is fed, so a bad count leaves no finger down.
void RequireFrames(int frames, const char* what)
{
    if (frames < 1) {
        throw std::invalid_argument(std::string(what) + ": needs at least one frame of movement");
    }
}

} // namespace

void TestInput::Tap(Vector2 pos)
{
    InputFeed::TouchDown(0, pos);
    world.Step();
    InputFeed::TouchUp(0, pos);
    world.Step();
}

void TestInput::Drag(Vector2 from, Vector2 to, int frames)
{
    RequireFrames(frames, "TestInput::Drag");
    InputFeed::TouchDown(0, from);
    world.Step();
    for (int i = 1; i <= frames; ++i) {
        // Each point is computed from the start, so no error adds up: four frames give 1/4, 2/4,
        // 3/4 and exactly 1.
        InputFeed::TouchMove(0, LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        world.Step();
    }
    InputFeed::TouchUp(0, to);
    world.Step();
}

void TestInput::Hold(Vector2 pos, double seconds)
{
    // With frames of 1/64 s, 0.1 s is 6.4 frames and becomes 7. The 1e-9 keeps rounding noise
    // above a whole number from adding a frame, and zero seconds still hold for one.
    const int held = std::max(1, static_cast<int>(std::ceil(seconds / TestWorld::FrameDelta - 1e-9)));
    InputFeed::TouchDown(0, pos);
    world.Step(held);
    InputFeed::TouchUp(0, pos);
    world.Step();
}

void TestInput::Pinch(Vector2 center, float startDistance, float endDistance, int frames)
{
    RequireFrames(frames, "TestInput::Pinch");
    auto place = [center](float distance) {
        const Vector2 half(distance * 0.5f, 0.0f);
        return std::pair<Vector2, Vector2>(center - half, center + half);
    };
    auto [left, right] = place(startDistance);
    InputFeed::TouchDown(0, left);
    InputFeed::TouchDown(1, right);
    world.Step();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // Both fingers are placed anew around the fixed centre, so it never drifts. The final pair
        // is reused for the release.
        std::tie(left, right) = place(startDistance + (endDistance - startDistance) * t);
        InputFeed::TouchMove(0, left);
        InputFeed::TouchMove(1, right);
        world.Step();
    }
    InputFeed::TouchUp(0, left);
    InputFeed::TouchUp(1, right);
    world.Step();
}

void TestInput::PressBack()
{
    InputFeed::Key(KeyCode::Back, true);
    world.Step();
    InputFeed::Key(KeyCode::Back, false);
    world.Step();
}

void TestInput::TypeText(std::string_view text)
{
    InputFeed::Text(text);
    world.Step();
}

} // namespace Trovask::Engine::Testing
