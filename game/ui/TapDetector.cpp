/*
 * Recognises taps and horizontal swipes. A tap comes either from pointer events or, while
 * touchCamera is alive, from touches polled each frame; both ways apply the same distance and time
 * limits, use tapStartTime and end in Tapped. Swipes are summed from drag events and reported at
 * most once per drag.
 */
#include "game/ui/TapDetector.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "game/ui/PointerInputHandler.h"

#include <string>
#include <vector>

#include <cmath>

namespace Trovask::Vorn {

using namespace Engine;

void TapDetector::OnPointerDown(PointerEventData&)
{
    accumulatedDragDelta = Vector2::Zero();
    tapStartTime = Time::TimeSinceStart();
}

// Lets small movements arrive as drags too, so they count towards the tap distance.
void TapDetector::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

// Adds vectors, so this measures net movement: 30 to the right and 30 back leave a length of 0.
void TapDetector::OnDrag(PointerEventData& data) { accumulatedDragDelta += data.delta; }

void TapDetector::OnPointerUp(PointerEventData&)
{
    const double held = Time::TimeSinceStart() - tapStartTime;
    if (InputEnabled && accumulatedDragDelta.Length() <= maxTapDistance && held <= static_cast<double>(maxTapDuration)) {
        Tapped.Raise();
    }
}

namespace {

// Depth first, the object before its children; gives the first active object with the tag.
SceneObject* FindTagged(SceneObject& object, const std::string& tag)
{
    if (object.ActiveInHierarchy() && object.Tag() == tag) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (SceneObject* found = FindTagged(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// The handler found is remembered, and the scenes are searched again only once that reference is
// empty. A tagged object without a handler does not end the search; it goes on with the next root.
PointerInputHandler* TapDetector::Input()
{
    if (PointerInputHandler* handler = input.Get()) {
        return handler;
    }
    const std::string tag = "WorkbenchInput";
    for (const auto& scene : World::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (SceneObject* found = FindTagged(*root, tag)) {
                if (auto* handler = found->GetComponent<PointerInputHandler>()) {
                    input = handler;
                    return handler;
                }
            }
        }
    }
    return nullptr;
}

bool TapDetector::TouchHitsThis(Vector2 screen) const
{
    const Camera* camera = touchCamera.Get();
    if (camera == nullptr) {
        return false;
    }
    std::vector<RayIntersection2D> hits;
    Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(ToVector3(screen)), hits, camera->farClip);
    // Only the nearest enabled collider counts, so one in front that belongs to another object
    // blocks the touch.
    const RayIntersection2D* nearest = nullptr;
    for (const RayIntersection2D& hit : hits) {
        if (hit.collider != nullptr && hit.collider->IsActiveAndEnabled() && (nearest == nullptr || hit.distance < nearest->distance)) {
            nearest = &hit;
        }
    }
    // Walks up the parents, so a collider on a child counts as a hit on this object.
    for (const SceneObject* o = nearest != nullptr ? &nearest->collider->Object() : nullptr; o != nullptr; o = o->Parent()) {
        if (o == &Object()) {
            return true;
        }
    }
    return false;
}

// touchID is -1 while no touch is followed. Losing the handler drops the followed touch without a
// tap.
void TapDetector::PollTouches()
{
    PointerInputHandler* handler = Input();
    if (handler == nullptr) {
        touchID = -1;
        return;
    }
    Vector3 position;
    // A followed touch excludes all others until it is released or becomes invalid; a new one is
    // looked for on the next call at the earliest.
    if (touchID >= 0) {
        if (handler->GetPointerUp(touchID, position)) {
            const double held = Time::TimeSinceStart() - tapStartTime;
            // Straight distance from the first contact to the release; a detour in between is not
            // counted.
            const float moved = (Vector2{position.x, position.y} - touchStart).Length();
            touchID = -1;
            if (InputEnabled && moved <= maxTapDistance && held <= static_cast<double>(maxTapDuration)) {
                Tapped.Raise();
            }
        } else if (!handler->PointerValid(touchID)) {
            touchID = -1;
        }
        return;
    }
    const int count = handler->ValidPointerCount();
    for (int i = 0; i < count; ++i) {
        const int id = handler->Pointers().GetPointerIDAt(i);
        // The order matters: GetPointerDown supplies the position that TouchHitsThis tests.
        if (handler->GetPointerDown(id, position) && TouchHitsThis({position.x, position.y})) {
            touchID = id;
            touchStart = {position.x, position.y};
            tapStartTime = Time::TimeSinceStart();
            return;
        }
    }
}

void TapDetector::Update()
{
    if (touchCamera.IsAlive()) {
        PollTouches();
    }
}

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

using namespace Engine;

void SwipeGesture::OnBeginDrag(PointerEventData& data)
{
    dragDelta = Vector2::Zero();
    dragging = true;
    lastEventData = data;
}

// With a dragThreshold of 50, a sum of (60, 20) is a right swipe, while (60, 70) is mostly
// vertical and only waits: later movement can still tip it.
void SwipeGesture::OnDrag(PointerEventData& data)
{
    if (!dragging) {
        return;
    }
    dragDelta += data.delta;
    if (std::abs(dragDelta.x) <= std::abs(dragDelta.y)) {
        return;
    }
    const bool right = dragDelta.x > dragThreshold;
    const bool left = !right && dragDelta.x < -dragThreshold;
    if (!right && !left) {
        return;
    }
    // The release must not press whatever is under the finger.
    data.eligibleForClick = false;
    // Cleared before the event is raised; further movement is ignored until the next OnBeginDrag.
    dragging = false;
    if (right) {
        onRightSwipe.Raise();
    } else {
        onLeftSwipe.Raise();
    }
}

void SwipeGesture::OnEndDrag(PointerEventData&) { dragging = false; }

// Raises the click directly, without a pointer event, and leaves a button that is not interactable
// alone.
void SwipeGesture::ExecuteSubmit(SceneObject* target)
{
    SceneObject* handler = ExecuteEvents::GetEventHandler<Button>(target);
    if (handler == nullptr) {
        return;
    }
    if (Button* button = handler->GetComponent<Button>(); button != nullptr && button->IsInteractable()) {
        button->onClick.Raise();
    }
}

} // namespace Trovask::Vorn::UI
