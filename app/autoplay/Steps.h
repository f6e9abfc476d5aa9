#pragma once
// The vocabulary of walkthrough steps: conditions on the game's state and gestures of a finger.
// Objects are named by scene and '/' path from a root, as in the scene files:
//   TapObject("MainMenu", "MenuCanvas/Panel_MainMenu/Start")
//   TapObject("Room_Foyer", "Room_Foyer/DoorMat/Item_CheckInKey")
// Gestures aim at an object's screen point (GameState.h: a UI rect's centre, a collider's centre
// through the main camera) and first wait until a touch there would reach the object, so a fade,
// a panel on its way in or a click blocker in front simply make them wait.
//
// Distances of drags and pinches are shares of the screen's height, so a walkthrough plays the
// same at any window size: {0, 0.3} is a third of the height upwards.
#include "app/autoplay/Walkthrough.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>
#include <vector>

namespace Trovask::Engine {
class SceneObject;
}

namespace Trovask::App::Autoplay {

// What a gesture aims at: an object, looked up afresh whenever it is needed (nullptr while it
// is not there). Most are named by scene and path (At); a few are best found through the game's
// own wiring, such as the profile screen's first slot button.
struct Target {
    std::string name;
    std::function<Engine::SceneObject*()> find;
    // Where on the object to aim, as a share of its screen rect (0..1 on each axis from the
    // bottom-left); the middle unless something else lies in front of it there.
    Engine::Vector2 within{0.5f, 0.5f};
};

// The object at the '/' path in the loaded scene.
Target At(std::string scene, std::string path);
Target At(std::string scene, std::string path, Engine::Vector2 within);

// --- Conditions -----------------------------------------------------------------------------

Condition SceneLoaded(std::string scene);
Condition SceneActive(std::string scene);
Condition LoaderIdle();
// A room scene is active, the loader idle and the black fade revealed.
Condition RoomReady();
// The room of that name is active, the loader idle and the fade revealed.
Condition RoomReady(std::string room);
// The panel is registered, open and done moving.
Condition PanelOpen(std::string identifier);
// Closed (or not there at all) and done moving.
Condition PanelClosed(std::string identifier);
Condition ObjectActive(std::string scene, std::string path);
// Active, on screen, in front at its point and, for a button or other control, interactable.
Condition Tappable(Target target);
inline Condition Tappable(std::string scene, std::string path) { return Tappable(At(std::move(scene), std::move(path))); }
// The game asks for text (a keyboard is up).
Condition TextWanted();
// Nothing moving that a screenshot should not catch: loader idle, fade clear, no panel moving.
Condition ScreenSettled();
// The catalogue has the asset (a scene not built yet is not there).
Condition ContentHas(std::string key);
Condition AllOf(std::vector<Condition> conditions);
Condition AnyOf(std::vector<Condition> conditions);
Condition Not(Condition condition);

// --- Steps -------------------------------------------------------------------------------------

// Only waits.
Step WaitFor(Condition condition);
// Waits for the condition, then for `settleSeconds` more in which it keeps holding (animations
// end), and reports the checkpoint: the front-end's screenshot shows that frame.
Step Checkpoint(std::string name, Condition condition, double settleSeconds = 0.5);

// Press and release on the object, in two frames.
Step Tap(Target target);
// Press, hold still for `seconds`, release.
Step Hold(Target target, double seconds);
// Press on the object, move by `offset` (shares of the screen height) over `seconds`, release.
Step Drag(Target target, Engine::Vector2 offset, double seconds = 0.5);
// Press on one object, move onto another over `seconds`, release there.
Step DragOnto(Target from, Target to, double seconds = 0.8);

// A tap on the screen point given as shares of the screen, whatever is there ("tap anywhere").
Step TapScreen(Engine::Vector2 share);
// A tap where the object shows, whether or not it takes pointer hits itself (a text that says
// "tap to begin" to a game listening for any click); waits until it is active and on screen.
Step TapOn(Target target);

// The same, by scene and path; the step is named after the path.
Step TapObject(std::string scene, std::string path);
Step Hold(std::string scene, std::string path, double seconds);
Step Drag(std::string scene, std::string path, Engine::Vector2 offset, double seconds = 0.5);
Step DragOnto(std::string scene, std::string fromPath, std::string toScene, std::string toPath, double seconds = 0.8);
// A drag between two screen points given as shares of the screen (0..1 on each axis), for
// things without an object of their own under the finger (the item on the workbench).
Step Swipe(Engine::Vector2 from, Engine::Vector2 to, double seconds = 0.5);
// Two fingers on a horizontal line through the object's point, moving from `fromSpread` to
// `toSpread` apart (shares of the screen height); spreading them zooms in.
Step Pinch(Target target, float fromSpread, float toSpread, double seconds = 0.6);
// The same about the middle of the screen (where the workbench shows its item).
Step Pinch(float fromSpread, float toSpread, double seconds = 0.6);
// Turns a symbol ring (an object with a Rotatable) with upward swipes until the area is under
// the reading mark, then lets go; done once the ring has settled on it. A ring on the workbench's
// item is aimed at through the item's camera.
Step DragRingTo(Target ring, int area);
Step DragRingTo(std::string scene, std::string ringPath, int area);
// Turns a flat dial (a number dial facing the camera) with a finger circling its centre until the
// area is at the mark at its top, then lets go; done once it has settled on it.
Step TurnDialTo(Target dial, int area);
Step TurnDialTo(std::string scene, std::string dialPath, int area);
// The same, turning only the given way (a safe's dial, where the way counts): counter-clockwise
// raises the numbers of a dial whose numbers rise to the left.
enum class DialTurn { CounterClockwise, Clockwise };
Step TurnDialTo(Target dial, int area, DialTurn way);
// Keys Morse on a telegraph key by touch: "." a short press, "-" a long one, " " between letters.
Step KeyMorse(Target key, std::string code);
// Types the text, then Enter; waits until the game asks for text first.
Step TypeLine(std::string text);
// The platform back key (Escape on a desktop).
Step PressBack();

// The step, and after its action a wait (within the same budget) until the condition holds: a tap
// and what it must lead to, as one step.
Step ThenWaitFor(Step step, Condition after);

// Plays the step only if the condition holds when it is reached (a remark that may or may not
// be showing); otherwise it is done at once.
Step When(Condition condition, Step step);

// Fails the run at once unless the condition holds now: a check along the way.
Step Require(Condition condition);

// Plays the gesture again and again (at most `times`) until the condition holds; for "turn the
// item until the tutorial goes on". Plays it not at all when the condition holds already; fails
// when it never does.
Step RepeatUntil(Step gesture, Condition done, int times = 6);

// Stops the run here, not as a failure, unless the condition holds: the playable part of the
// content ends (a room not built yet, a different first room).
Step StopUnless(Condition condition, std::string reason);
// A step written for content that does not exist yet: stops the run here, naming the step and
// why. Replace Todo(step, "...") by the step once its content is in.
Step Todo(Step intended, std::string reason);

} // namespace Trovask::App::Autoplay
