#pragma once
// A stand-alone mouse tool for shaping curves: pressing the primary button on a 2-D collider
// tagged "Draggable" takes that object's CurveShapeBehaviour (among up to eight hits, the one hit
// nearest its object's position in x and y); while the button is held the curve's end follows
// the mouse on the plane through the dragger facing along its forward direction, keeping where
// the object was taken; releasing the button lets go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics2d/Physics2D.h"
#include "game/devices/BezierCurve.h"

#include <array>
#include <vector>

namespace Trovask::Vorn {

class CurveDragger : public Engine::Component {
public:
    static constexpr int HitBufferSize = 8;
    static constexpr const char* DraggableTag = "Draggable";

    bool IsDragging() const { return isDragging; }
    CurveShapeBehaviour* Target() const { return target.Get(); }
    Engine::Vector2 PointerOffset() const { return pointerOffset; }

protected:
    void Update() override;

private:
    void TryPick();
    void Drag();
    void StopDragging();
    // Fills hitBuffer with the hits of the mouse ray taken into x and y; their count.
    int CastMouseRay();

    std::array<Engine::RaycastHit2D, HitBufferSize> hitBuffer{};
    std::vector<Engine::RaycastHit2D> scratch;
    Engine::Ref<CurveShapeBehaviour> target;
    bool isDragging = false;
    Engine::Vector2 pointerOffset;
};

} // namespace Trovask::Vorn
