#pragma once
// Gesture recognizers on pointer events: a tap (a short press that barely moves) and a horizontal
// swipe.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventSystem.h"

namespace Trovask::Engine {
class Camera;
}

namespace Trovask::Vorn {

class PointerInputHandler;

class TapDetector : public Engine::Component,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IInitializePotentialDragHandler,
                    public Engine::IDragHandler {
public:
    Engine::Event<> Tapped;
    bool InputEnabled = true;
    // Screen pixels of accumulated movement (the vector sum, so away and back cancels out).
    float maxTapDistance = 40.0f;
    // Seconds of game time.
    float maxTapDuration = 0.7f;
    // A detector on an item model shown on the workbench: the item's own camera. The event system
    // aims touches through the room's camera only (and the workbench's interface lies in front),
    // so such a detector reads the workbench's touches itself (from `input`, or else the object
    // tagged "WorkbenchInput"), aims each new one through this camera at the colliders and counts
    // it when the nearest one is on its object or below. Unset in a room.
    Engine::Ref<Engine::Camera> touchCamera;
    Engine::Ref<PointerInputHandler> input;

    void OnPointerDown(Engine::PointerEventData& data) override;
    // Drags begin at the first movement, so every pixel of movement is counted.
    void OnInitializePotentialDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

protected:
    void Update() override;
    void OnDisabled() override { touchID = -1; }

private:
    PointerInputHandler* Input();
    bool TouchHitsThis(Engine::Vector2 screen) const;
    void PollTouches();

    Engine::Vector2 accumulatedDragDelta;
    double tapStartTime = 0;
    // The workbench touch being read through touchCamera; -1 for none.
    int touchID = -1;
    Engine::Vector2 touchStart;
};

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

class SwipeGesture : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    // Screen pixels; negative values are raised to 0 (SetDragThreshold, and the type's loader).
    float dragThreshold = 30.0f;
    Engine::Event<> onLeftSwipe;
    Engine::Event<> onRightSwipe;

    void SetDragThreshold(float value) { dragThreshold = value < 0 ? 0 : value; }
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    // Presses the nearest button up from target, as the last drag's submit; for authored events
    // that make a swipe press a button. Does nothing for none or a button that is not interactable.
    void ExecuteSubmit(Engine::SceneObject* target);

    bool Dragging() const { return dragging; }

protected:
    void OnCreated() override { SetDragThreshold(dragThreshold); }

private:
    bool dragging = false;
    Engine::Vector2 dragDelta;
    Engine::PointerEventData lastEventData;
};

} // namespace Trovask::Vorn::UI
