/*
 * Polls the engine's input state to sort the primary button and touches into down, hold and up,
 * and switches listed colliders back on for SelectiveInput.
 */
#include "game/ui/InputHelper.h"



namespace Trovask::Vorn {

using namespace Engine;

bool InputHelper::IsMouseDown() { return Input::GetMouseButtonDown(MousePointerID); }
bool InputHelper::IsMouseUp() { return Input::GetMouseButtonUp(MousePointerID); }
bool InputHelper::IsMouseHold() { return Input::GetMouseButton(MousePointerID) && !Input::GetMouseButtonDown(MousePointerID); }

bool InputHelper::IsTouchDown(const Touch& touch) { return touch.phase == TouchPhase::Began; }
// A cancelled touch counts as up, so code waiting for a release still gets one.
bool InputHelper::IsTouchUp(const Touch& touch)
{
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}
bool InputHelper::IsTouchHold(const Touch& touch)
{
    return touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
}

bool InputHelper::GetTouch(int touchID, Touch& touch)
{
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const Touch current = Input::GetTouch(i);
        if (current.fingerId == touchID) {
            touch = current;
            return true;
        }
    }
    // Overwrites what the caller passed in, so a failed lookup leaves no earlier touch behind.
    // Finger id 0 can also belong to a real touch, so only the return value tells the two apart.
    touch = Touch{};
    touch.fingerId = 0;
    touch.pressure = 0;
    touch.tapCount = 0;
    return false;
}

void SelectiveInput::Enable()
{
    for (const Ref<Collider2D>& collider : enableOnTutorialStart) {
        if (Collider2D* c = collider.Get()) {
            c->SetEnabled(true);
        }
    }
}

} // namespace Trovask::Vorn
