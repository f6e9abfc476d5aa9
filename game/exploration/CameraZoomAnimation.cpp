/*
 * Moves the camera along z in two halves, started separately through the singleton: the first from
 * wherever the camera is, the second from an offset place to defaultPosition. Both go through Move
 * and share one tween, so starting either ends the other.
 */
#include "game/exploration/CameraZoomAnimation.h"

#include "engine/core/Ref.h"
#include "engine/math/MathUtil.h"

namespace Trovask::Vorn {

using namespace Engine;

void CameraZoomAnimation::OnCreated()
{
    SingletonComponent::OnCreated();
    defaultPosition = Object().GetTransform().Position();
}

float CameraZoomAnimation::ZoomOffset(int direction, float distanceRoomToCamera) const
{
    // At 4 percent and a distance of 10, direction -1 gives -0.4.
    return Math::Sign(static_cast<float>(direction)) * zoomPercentage * distanceRoomToCamera / 100.0f;
}

Tween CameraZoomAnimation::Move(Vector3 to, float duration, Ease ease)
{
    // One zoom at a time: a new half takes over from the one still running.
    if (tween.IsActive()) {
        tween.Kill();
    }
    Ref<SceneObject> camera(&Object());
    tween = Tweens::To([camera] { return camera.IsAlive() ? camera->GetTransform().Position() : Vector3{}; },
                       [camera](Vector3 position) {
                           if (SceneObject* object = camera.Get()) {
                               object->GetTransform().SetPosition(position);
                           }
                       },
                       to, duration)
                .SetEase(ease)
                .SetOwner(*this);
    return tween;
}

Tween CameraZoomAnimation::AnimateFromCurrent(int direction, float duration, float distanceRoomToCamera)
{
    CameraZoomAnimation* zoom = instance();
    if (zoom == nullptr) {
        return {};
    }
    Vector3 to = zoom->Object().GetTransform().Position();
    to.z += zoom->ZoomOffset(direction, distanceRoomToCamera);
    return zoom->Move(to, duration, Ease::InQuad);
}

Tween CameraZoomAnimation::AnimateContinuation(int direction, float duration, float distanceRoomToCamera)
{
    CameraZoomAnimation* zoom = instance();
    if (zoom == nullptr) {
        return {};
    }
    Vector3 start = zoom->defaultPosition;
    // Subtracted, so the second half travels the same way as the first: with a rest z of -10 and
    // an offset of 0.4, the first runs from -10 to -9.6 and the second from -10.4 to -10. With
    // equal durations the speed matches where they meet.
    start.z -= zoom->ZoomOffset(direction, distanceRoomToCamera);
    zoom->Object().GetTransform().SetPosition(start);
    return zoom->Move(zoom->defaultPosition, duration, Ease::OutQuad);
}

} // namespace Trovask::Vorn
