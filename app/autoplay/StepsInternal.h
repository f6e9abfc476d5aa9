#pragma once
// Helpers shared by the step files of the autoplay library; not for walkthrough scripts.
#include "app/autoplay/Steps.h"
#include "app/autoplay/Walkthrough.h"
#include "engine/math/Vector.h"

#include <string>

namespace Trovask::Engine {
class SceneObject;
}

namespace Trovask::App::Autoplay::Detail {

float ScreenHeight();
// Shares of the screen (0..1 on each axis) to pixels.
Engine::Vector2 ShareOfScreen(Engine::Vector2 share);
// Whole frames covering the seconds, at least one.
int FramesFor(double seconds, float frameDelta);
std::string PointText(Engine::Vector2 point);
Engine::SceneObject* Find(const Target& target);
// The target's aim point on its object.
bool PointOf(const Target& target, const Engine::SceneObject& object, Engine::Vector2& point);
// Why a tap on the target would not work now; "" when it would.
std::string TapProblem(const Target& target);
// The point to aim at, or false with a failure message in the frame.
bool Aim(const Target& target, Engine::Vector2& point, ActionFrame& frame);
// Press at `from`, move in equal steps to `to` over `frames` frames, release there.
Progress FeedDrag(ActionFrame& frame, Engine::Vector2 from, Engine::Vector2 to, int frames);
// "a/b/c" -> "c".
std::string LastPart(const std::string& path);

} // namespace Trovask::App::Autoplay::Detail
