/*
 * Works out where an object lies on the screen, whether a finger there would reach it, and what
 * the game is busy with. UI rects are taken as screen pixels directly, while colliders and bare
 * positions go through the camera that CameraFor picks. TapReaches and FrontHitName then ask the
 * event system what is in front at that pixel, so aiming and hit testing stay separate questions.
 * DescribeGameState joins the loader, panels, fade and input into one line. Nothing is stored
 * between calls.
 */
#include "app/autoplay/GameState.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/loading/SceneLoader.h"
#include "game/loading/Transition.h"
#include "game/ui/Panel.h"
#include "game/ui/PlayerInputController.h"
#include "game/ui/TapDetector.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Trovask::App::Autoplay {

using namespace Trovask::Engine;

namespace {

bool OnScreen(Vector2 point)
{
    return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(Screen::Width()) &&
           point.y <= static_cast<float>(Screen::Height());
}

Vector2 ShapeCentre(const Shape2D& shape)
{
    // A shape without points also takes this way out, which keeps the division below from being by
    // zero.
    if (shape.circle || shape.count == 0) {
        return shape.center;
    }
    // The mean of the corners: (0,0), (4,0), (4,2) and (0,2) add up to (8,4), and a quarter of
    // that is (2,1). For a convex polygon this lies inside the shape.
    Vector2 sum;
    for (int i = 0; i < shape.count; ++i) {
        sum = sum + shape.Point(i);
    }
    return sum * (1.0f / static_cast<float>(shape.count));
}

// The collider a finger aims at: the object's own, else the first enabled one below it.
const Collider2D* AimedCollider(const SceneObject& object)
{
    std::vector<Collider2D*> colliders;
    object.GetComponentsInChildren(colliders);
    for (const Collider2D* collider : colliders) {
        if (collider->IsActiveAndEnabled()) {
            return collider;
        }
    }
    return nullptr;
}

// The camera a finger reaches the object through: the item's own camera for a tap detector on a
// model shown on the workbench, else the room's.
const Camera* CameraFor(const SceneObject& object)
{
    // The nearest detector with a living camera wins. One whose camera is gone is passed over and
    // the climb goes on.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (const auto* tap = o->GetComponent<Vorn::TapDetector>(); tap != nullptr && tap->touchCamera.IsAlive()) {
            return tap->touchCamera.Get();
        }
    }
    return Camera::Main();
}

// Leaves the point untouched on failure. A depth of zero or less is not in front of the camera, so
// its x and y would be no place to touch.
bool Project(Vector3 world, Vector2& point, const Camera* camera)
{
    if (camera == nullptr) {
        return false;
    }
    const Vector3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0) {
        return false;
    }
    point = Vector2(screen.x, screen.y);
    return true;
}

} // namespace

SceneObject* FindObject(std::string_view scene, std::string_view path)
{
    const Scene* found = World::Get().FindScene(scene);
    return found != nullptr ? found->Find(path) : nullptr;
}

bool ScreenPointOf(const SceneObject& object, Vector2& point)
{
    // An object with a RectTransform is settled here: if its centre is off the screen the answer
    // is false, without trying a collider.
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        point = rect->WorldRect().Center();
        return OnScreen(point);
    }
    // Pointer hits on colliders come from the main camera's rays (see EventSystem.h).
    if (const Collider2D* collider = AimedCollider(object)) {
        const Vector2 centre = ShapeCentre(collider->WorldShape());
        // The 2-D shape carries no depth, so z comes from the object that holds the collider,
        // which may be a descendant of the one asked for.
        const float z = collider->Object().GetTransform().Position().z;
        return Project(Vector3(centre.x, centre.y, z), point, CameraFor(object)) && OnScreen(point);
    }
    return Project(object.GetTransform().Position(), point, CameraFor(object)) && OnScreen(point);
}

// Does not test against the screen's edges, so the rect may lie partly or wholly outside; PointOf
// checks the point it picks.
bool ScreenRectOf(const SceneObject& object, Rect& rect)
{
    if (const auto* ui = object.GetComponent<RectTransform>()) {
        rect = ui->WorldRect();
        return true;
    }
    const Collider2D* collider = AimedCollider(object);
    if (collider == nullptr) {
        return false;
    }
    const Shape2D shape = collider->WorldShape();
    const float z = collider->Object().GetTransform().Position().z;
    std::vector<Vector2> corners;
    if (shape.circle) {
        // A circle is measured by the square around it: centre (3,2) and radius 1 give corners
        // from (2,1) to (4,3).
        for (Vector2 d : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
            corners.push_back(shape.center + d * shape.radius);
        }
    } else {
        for (int i = 0; i < shape.count; ++i) {
            corners.push_back(shape.Point(i));
        }
    }
    bool any = false;
    Vector2 low, high;
    for (Vector2 corner : corners) {
        Vector2 point;
        // One corner that cannot be projected fails the whole rect, since bounds from the rest
        // would be too small.
        if (!Project(Vector3(corner.x, corner.y, z), point, CameraFor(object))) {
            return false;
        }
        // The first corner sets both bounds. Starting from zero instead would stretch the rect to
        // the screen's origin.
        low = any ? Vector2(std::min(low.x, point.x), std::min(low.y, point.y)) : point;
        high = any ? Vector2(std::max(high.x, point.x), std::max(high.y, point.y)) : point;
        any = true;
    }
    rect = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    // Still false when the shape had no points; the rect then holds nothing of use.
    return any;
}

// Only the front hit counts. A hit on a button's label reaches the button through its parents, but
// a hit on the button does not reach the label.
bool TapReaches(const SceneObject& object, Vector2 point)
{
    std::vector<RaycastResult> hits;
    if (EventSystem::RaycastAll(point, hits) == 0 || !hits.front().IsValid()) {
        return false;
    }
    for (const SceneObject* o = hits.front().object.Get(); o != nullptr; o = o->Parent()) {
        if (o == &object) {
            return true;
        }
    }
    return false;
}

// Uses the same front hit as TapReaches, so a message about a covered target names what really
// stood in the way.
std::string FrontHitName(Vector2 point)
{
    std::vector<RaycastResult> hits;
    if (EventSystem::RaycastAll(point, hits) == 0 || !hits.front().IsValid()) {
        return "nothing";
    }
    const SceneObject& hit = *hits.front().object.Get();
    return hit.OwnerScene().Name() + ":" + hit.Path();
}

std::string InputBlocker()
{
    if (Vorn::PlayerInputController::InputEnabled()) {
        return "";
    }
    const auto& requests = Vorn::PlayerInputController::BlockingRequests();
    // Input can be off with no request pending, hence the separate text. With several requests
    // only the first is named.
    return requests.empty() ? std::string("input switched off") : "input blocked by " + requests.front().DebugName();
}

bool BlackFadeClear()
{
    const Vorn::SceneLoader* loader = Vorn::SceneLoader::instance();
    // No loader, no transition or one of another type all end as nullptr here and count as clear.
    const auto* fade = loader != nullptr ? dynamic_cast<const Vorn::BlackFade*>(loader->DefaultTransition.Get()) : nullptr;
    // A fade that is fully transparent can still swallow touches, so both are asked.
    return fade == nullptr || (fade->Alpha() <= 0.0f && !fade->SwallowsInput());
}

std::string DescribeGameState()
{
    const World& world = World::Get();
    const Scene* active = world.ActiveScene();
    std::string text = "active scene " + (active != nullptr ? active->Name() : std::string("(none)")) + " (loaded:";
    for (const auto& scene : world.Scenes()) {
        text += " " + scene->Name();
    }
    text += "); loader ";
    text += Vorn::SceneLoader::IsLoading() ? "busy" : "idle";
    text += "; panels open:";
    const std::vector<Vorn::UI::Panel*> open = Vorn::UI::Panel::OpenPanels();
    if (open.empty()) {
        text += " none";
    }
    for (const Vorn::UI::Panel* panel : open) {
        // The mark shows why a wait for PanelOpen goes on although the panel is listed as open.
        text += " " + panel->Identifier() + (panel->Transitioning() ? " (moving)" : "");
    }
    text += BlackFadeClear() ? "; fade clear" : "; fade covering";
    const std::string blocker = InputBlocker();
    text += blocker.empty() ? "; input on" : "; " + blocker;
    return text;
}

} // namespace Trovask::App::Autoplay
