/*
 * Builds the conditions a walkthrough waits for and the targets it touches. Both pair a text for
 * messages with closures that look the game up afresh when called, so no scene, panel or object
 * found in one frame is kept for the next. A tap runs from the target through Find to PointOf for
 * a pixel, and TapProblem then gives the first reason why a finger there would fail, an empty
 * string meaning none. The Detail functions also feed touches frame by frame. AllOf, AnyOf and Not
 * build larger conditions out of smaller ones.
 */
#include "app/autoplay/GameState.h"
#include "app/autoplay/Steps.h"
#include "app/autoplay/StepsInternal.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/loading/SceneLoader.h"
#include "game/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Trovask::App::Autoplay {

using namespace Trovask::Engine;
using Vorn::UI::Panel;

namespace Detail {

float ScreenHeight() { return static_cast<float>(Screen::Height()); }

Vector2 ShareOfScreen(Vector2 share)
{
    return Vector2(share.x * static_cast<float>(Screen::Width()), share.y * ScreenHeight());
}

int FramesFor(double seconds, float frameDelta)
{
    // Rounds up, so 0.6 s at a frameDelta of 0.25 is 2.4 and becomes 3 frames. The 1e-9 keeps a
    // quotient that rounding pushed just above a whole number from costing an extra frame, and
    // zero seconds still gives 1. frameDelta must be above zero.
    return std::max(1, static_cast<int>(std::ceil(seconds / static_cast<double>(frameDelta) - 1e-9)));
}

std::string PointText(Vector2 point)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(point.x), static_cast<double>(point.y));
    return text;
}

// A target without a find function reads as not found instead of being called.
SceneObject* Find(const Target& target) { return target.find ? target.find() : nullptr; }

namespace {

bool OnScreen(Vector2 point)
{
    // The far edges count as on the screen, so x equal to the width passes.
    return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(Screen::Width()) && point.y <= ScreenHeight();
}

} // namespace

// An exact middle goes to ScreenPointOf, which can fall back on the object's position; another
// share needs a rect or collider to measure. A share of (0.08, 0.5) in a rect at (100, 200) sized
// 400 by 300 gives (132, 350). The point may be overwritten even when the result is false.
bool PointOf(const Target& target, const SceneObject& object, Vector2& point)
{
    if (target.within.x == 0.5f && target.within.y == 0.5f) {
        return ScreenPointOf(object, point);
    }
    Rect rect;
    if (!ScreenRectOf(object, rect)) {
        return false;
    }
    point = rect.Min() + Vector2::Scale(rect.Size(), target.within);
    return OnScreen(point);
}

// The order matters: later checks use the object and the point found by earlier ones, and the
// first failure is the one reported.
std::string TapProblem(const Target& target)
{
    const SceneObject* object = Find(target);
    if (object == nullptr) {
        return "not found";
    }
    if (!object->ActiveInHierarchy()) {
        return "inactive";
    }
    Vector2 point;
    if (!PointOf(target, *object, point)) {
        return "not on the screen";
    }
    // A target without a Selectable of its own skips this check, so colliders and plain UI
    // elements can be tapped too.
    if (const auto* control = object->GetComponent<Selectable>(); control != nullptr && !control->IsInteractable()) {
        if (!control->interactable) {
            return "switched off (not interactable)";
        }
        // The control's own flag is on, so the cause is sought upwards, starting at the object
        // itself. The nearest enabled group that is switched off is named.
        for (const SceneObject* o = object; o != nullptr; o = o->Parent()) {
            const auto* group = o->GetComponent<CanvasGroup>();
            if (group != nullptr && group->IsActiveAndEnabled() && !group->interactable) {
                return "not interactable: its group " + o->Path() + " is not";
            }
        }
        return "not interactable";
    }
    if (!TapReaches(*object, point)) {
        return "covered at " + PointText(point) + " by " + FrontHitName(point);
    }
    // InputBlocker gives "" while input is on, which is also this function's answer for no
    // problem.
    return InputBlocker();
}

// Checks only that a point exists. Whether the control is covered or switched off is left to
// TapProblem, and a failure leaves its reason in the frame's message.
bool Aim(const Target& target, Vector2& point, ActionFrame& frame)
{
    const SceneObject* object = Find(target);
    if (object == nullptr || !PointOf(target, *object, point)) {
        frame.message = target.name + " has no point on the screen";
        return false;
    }
    return true;
}

// Call it once per frame with frame.frame counting up from 0, or the press or release is missed.
// With frames = 3 the finger goes down at frame 0, moves a third of the way at each of frames 1 to
// 3, lifts at frame 4, and Done comes at frame 5. frames must not be negative; FramesFor gives at
// least 1.
Progress FeedDrag(ActionFrame& frame, Vector2 from, Vector2 to, int frames)
{
    if (frame.frame == 0) {
        InputFeed::TouchDown(0, from);
    } else if (frame.frame <= frames) {
        InputFeed::TouchMove(0, Vector2::LerpUnclamped(from, to, static_cast<float>(frame.frame) / static_cast<float>(frames)));
    } else if (frame.frame == frames + 1) {
        InputFeed::TouchUp(0, to);
    } else {
        return Progress::Done;
    }
    return Progress::Running;
}

// "A/B/C" gives "C", a path without a slash comes back whole, and one ending in a slash gives an
// empty string.
std::string LastPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace Detail

using namespace Detail;

// --- Conditions -----------------------------------------------------------------------------

Condition SceneLoaded(std::string scene)
{
    return {"scene " + scene + " loaded", [scene] { return World::Get().FindScene(scene) != nullptr; }, {}};
}

Condition SceneActive(std::string scene)
{
    return {"scene " + scene + " active", [scene] {
                const Scene* active = World::Get().ActiveScene();
                return active != nullptr && active->Name() == scene;
            },
            {}};
}

Condition LoaderIdle()
{
    return {"the scene loader idle", [] { return !Vorn::SceneLoader::IsLoading(); }, {}};
}

Condition RoomReady()
{
    return {"a room shown, loader idle", [] {
                const Scene* active = World::Get().ActiveScene();
                // An idle loader is not enough: the black fade may still cover the room or swallow
                // touches.
                return active != nullptr && Vorn::SceneLoader::IsRoom(active->Name()) && !Vorn::SceneLoader::IsLoading() &&
                       BlackFadeClear();
            },
            {}};
}

Condition RoomReady(std::string room)
{
    return {"room " + room + " shown, loader idle", [room] {
                const Scene* active = World::Get().ActiveScene();
                return active != nullptr && active->Name() == room && !Vorn::SceneLoader::IsLoading() && BlackFadeClear();
            },
            {}};
}

Condition PanelOpen(std::string identifier)
{
    return {"the panel " + identifier + " open", [identifier] {
                Panel* panel = nullptr;
                return Panel::TryGet(identifier, panel) && panel->IsOpen() && !panel->Transitioning();
            },
            {}};
}

// A panel that cannot be found counts as closed. While a known panel is moving, neither this nor
// PanelOpen holds, so Not(PanelOpen) is a weaker test than PanelClosed.
Condition PanelClosed(std::string identifier)
{
    return {"the panel " + identifier + " closed", [identifier] {
                Panel* panel = nullptr;
                return !Panel::TryGet(identifier, panel) || (!panel->IsOpen() && !panel->Transitioning());
            },
            {}};
}

Target At(std::string scene, std::string path)
{
    std::string name = scene + ":" + path;
    return {std::move(name), [scene, path] { return FindObject(scene, path); }};
}

Target At(std::string scene, std::string path, Vector2 within)
{
    Target target = At(std::move(scene), std::move(path));
    target.within = within;
    return target;
}

Condition ObjectActive(std::string scene, std::string path)
{
    return {scene + ":" + path + " active", [scene, path] {
                const SceneObject* object = FindObject(scene, path);
                return object != nullptr && object->ActiveInHierarchy();
            },
            {}};
}

Condition Tappable(Target target)
{
    // The explanation runs the check again, so it describes the moment of asking and not that of
    // the last failed test.
    return {target.name + " to be tappable", [target] { return TapProblem(target).empty(); },
            [target] { return TapProblem(target); }};
}

Condition TextWanted()
{
    return {"the game to ask for text", [] { return Device::TextInputRequested(); }, {}};
}

Condition ScreenSettled()
{
    return {"the screen settled", [] {
                if (Vorn::SceneLoader::IsLoading() || !BlackFadeClear()) {
                    return false;
                }
                for (const Panel* panel : Panel::OpenPanels()) {
                    if (panel->Transitioning()) {
                        return false;
                    }
                }
                return true;
            },
            {}};
}

Condition ContentHas(std::string key)
{
    return {"the content to have " + key, [key] {
                std::string error;
                // The catalog has to be there before it can be asked. If it cannot be had, the
                // condition is false, just as for a missing key.
                return Assets::EnsureCatalog(error) && Assets::Contains(key);
            },
            {}};
}

Condition AllOf(std::vector<Condition> conditions)
{
    std::string what;
    for (const Condition& c : conditions) {
        what += (what.empty() ? "" : " and ") + c.what;
    }
    // Moved only after the names were joined above, since the move empties the argument. Both
    // closures, and copies of the condition, share this one list.
    auto shared = std::make_shared<std::vector<Condition>>(std::move(conditions));
    return {what,
            [shared] {
                // A condition without a test counts as met, and an empty list holds.
                return std::all_of(shared->begin(), shared->end(), [](const Condition& c) { return !c.holds || c.holds(); });
            },
            [shared] {
                for (const Condition& c : *shared) {
                    if (c.holds && !c.holds()) {
                        return "not yet: " + c.what + (c.explain ? ", " + c.explain() : std::string());
                    }
                }
                // Reached when the last unmet condition came true between the test and this call.
                return std::string("all hold now");
            }};
}

Condition AnyOf(std::vector<Condition> conditions)
{
    std::string what;
    for (const Condition& c : conditions) {
        what += (what.empty() ? "" : " or ") + c.what;
    }
    auto shared = std::make_shared<std::vector<Condition>>(std::move(conditions));
    return {what,
            [shared] {
                // Unlike in AllOf, a condition without a test counts as unmet here, and an empty
                // list does not hold.
                return std::any_of(shared->begin(), shared->end(), [](const Condition& c) { return c.holds && c.holds(); });
            },
            {}};
}

Condition Not(Condition condition)
{
    // A condition without a test stays false when negated. The original's explanation is dropped,
    // as it would give reasons for the opposite case.
    auto holds = condition.holds;
    return {"not " + condition.what, [holds] { return holds && !holds(); }, {}};
}

} // namespace Trovask::App::Autoplay
