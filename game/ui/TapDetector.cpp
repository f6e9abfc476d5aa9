/*
 * Turns pointer callbacks into tap and swipe events. For a tap, press resets the movement sum and
 * start time, drags add to the sum, and release compares both with their limits. For a swipe, the
 * decision falls during the drag, so the event is raised before the finger lifts.
 */
#include "game/ui/TapDetector.h"

#include "engine/loop/Time.h"
#include "engine/ui/Selectable.h"

#include <cmath>

namespace Trovask::Vorn {

using namespace Engine;

void TapDetector::OnPointerDown(PointerEventData&)
{
    accumulatedDragDelta = Vector2::Zero();
    tapStartTime = Time::TimeSinceStart();
}

void TapDetector::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void TapDetector::OnDrag(PointerEventData& data) { accumulatedDragDelta += data.delta; }

void TapDetector::OnPointerUp(PointerEventData&)
{
    const double held = Time::TimeSinceStart() - tapStartTime;
    if (InputEnabled && accumulatedDragDelta.Length() <= maxTapDistance && held <= static_cast<double>(maxTapDuration)) {
        Tapped.Raise();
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

void SwipeGesture::OnDrag(PointerEventData& data)
{
    if (!dragging) {
        return;
    }
    dragDelta += data.delta;
    // Vertical movement wins ties: a sum of (40, 40) keeps waiting, while (41, 40) passes and, at
    // the default threshold of 30, is a right swipe.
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
    // Ends the drag before raising, so one drag gives at most one swipe and listeners see
    // Dragging() as false.
    dragging = false;
    if (right) {
        onRightSwipe.Raise();
    } else {
        onLeftSwipe.Raise();
    }
}

void SwipeGesture::OnEndDrag(PointerEventData&) { dragging = false; }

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
