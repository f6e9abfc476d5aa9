#pragma once
// A one-off camera move towards a point and back: the camera position animation (one per game,
// on the camera) and the authored focus on a room object that uses it.
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/core/SingletonComponent.h"

namespace Trovask::Vorn {

class CameraPositionAnimation : public SingletonComponent<CameraPositionAnimation> {
public:
    // Moves the camera to position over duration, eased by the curve. The start position is the
    // camera's position unless a move is still running: then the first move's start is kept, so
    // a reset always returns to where the camera rested.
    void AnimateToPosition(Engine::Vector3 position, float duration, const Engine::AnimationCurve& curve);
    // Stops a running move and puts the camera back at the start position.
    void ResetToStartPosition();

    Engine::Vector3 StartPosition() const { return startPosition; }
    const Engine::Tween& RunningTween() const { return tween; }

protected:
    void OnDestroyed() override;

private:
    Engine::Tween tween;
    Engine::Vector3 startPosition{};
    bool hasStart = false;
};

// Moves the camera to a room object, offset by CameraFokusPosition, and back (authored events).
class CameraCometFocus : public Engine::Component {
public:
    Engine::Vector3 CameraFokusPosition{0, 0, -5};
    Engine::Ref<Engine::SceneObject> room;
    float duration = 1.0f;
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    void AnimateToComet();
    void ResetCameraPosition();
};

} // namespace Trovask::Vorn
