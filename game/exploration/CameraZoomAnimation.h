#pragma once
// The short camera move that goes with a close-up switch: towards the room (forward) or away
// from it (backward) while the screen goes black, then from the other side back to the resting
// place while it clears, so the two halves read as one movement through the black frame.
// One per game, on the camera.
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/core/SingletonComponent.h"

namespace Trovask::Vorn {

class CameraZoomAnimation : public SingletonComponent<CameraZoomAnimation> {
public:
    // The zoom distance in percent of the room-to-camera distance.
    float zoomPercentage = 4.0f;
    // The camera's world position when the component was created.
    Engine::Vector3 defaultPosition{};

    // Both take the sign of direction (zero and positive values zoom forward) and return the
    // started tween, or none without a zoom component.
    // From where the camera is now, zoomPercentage of the distance along z, ease in-quad.
    static Engine::Tween AnimateFromCurrent(int direction, float duration, float distanceRoomToCamera);
    // Places the camera the same amount before the resting place and glides to it, ease out-quad.
    static Engine::Tween AnimateContinuation(int direction, float duration, float distanceRoomToCamera);

    // The offset along z of one half of the zoom.
    float ZoomOffset(int direction, float distanceRoomToCamera) const;

protected:
    void OnCreated() override;

private:
    Engine::Tween Move(Engine::Vector3 to, float duration, Engine::Ease ease);
    Engine::Tween tween;
};

} // namespace Trovask::Vorn
