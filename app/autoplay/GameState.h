#pragma once
// What the walkthrough reads of the running game: where an object is on the screen, whether a
// finger put there would reach it, and a one-line picture of the game for failure messages.
// Everything here only reads.
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <string>
#include <string_view>

namespace Trovask::Engine {
class SceneObject;
}

namespace Trovask::App::Autoplay {

// The object at the '/' path in the loaded scene of that name; nullptr when either is missing.
Engine::SceneObject* FindObject(std::string_view scene, std::string_view path);

// Where a finger touches the object, in screen pixels: the centre of its UI rect; else the centre
// of its (or its first active descendant's) 2-D collider as the main camera projects it; else its
// position so projected. False when the point is not on the screen or no camera shows it.
bool ScreenPointOf(const Engine::SceneObject& object, Engine::Vector2& point);

// The screen pixels the object covers: its UI rect, else the bounds of its aimed collider as the
// main camera projects them. False when there is neither.
bool ScreenRectOf(const Engine::SceneObject& object, Engine::Rect& rect);

// Whether a touch at the point would land on the object: the front UI element or collider
// there is the object or lies below it (pointer events climb from the hit to its parents).
bool TapReaches(const Engine::SceneObject& object, Engine::Vector2 point);

// The path of the front hit at the point ("scene:path"), or "nothing".
std::string FrontHitName(Engine::Vector2 point);

// What holds the game's input off right now (a panel opening, a close-up changing), or "" while
// input is on.
std::string InputBlocker();

// The loader's black fade is fully revealed (true when there is none).
bool BlackFadeClear();

// "active scene MainMenu (loaded: Loading, MainMenu); loader idle; panels open: MainMenu_UI;
// fade clear" and the like.
std::string DescribeGameState();

} // namespace Trovask::App::Autoplay
