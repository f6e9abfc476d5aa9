/*
 * Tweens the camera's world position to a target and, on reset, jumps back to the remembered start
 * without a tween. The focus component works out the target and reaches the animation through its
 * singleton instance, doing nothing without one.
 */
#include "game/exploration/CameraPositionAnimation.h"

namespace Trovask::Vorn {

using namespace Engine;

void CameraPositionAnimation::AnimateToPosition(Vector3 position, float duration, const AnimationCurve& curve)
{
    Transform& camera = Object().GetTransform();
    // A camera resting at z -10 and redirected while at -7 keeps -10 as its start.
    if (tween.IsActive()) {
        tween.Kill();
    } else {
        startPosition = camera.Position();
    }
    hasStart = true;
    // The tween's callbacks check this reference, so a step after the object is gone moves
    // nothing.
    Ref<SceneObject> object(&Object());
    tween = Tweens::To([object] { return object.IsAlive() ? object->GetTransform().Position() : Vector3{}; },
                       [object](Vector3 value) {
                           if (SceneObject* o = object.Get()) {
                               o->GetTransform().SetPosition(value);
                           }
                       },
                       position, duration)
                .SetEase(curve)
                .SetOwner(*this);
}

void CameraPositionAnimation::ResetToStartPosition()
{
    if (tween.IsActive()) {
        tween.Kill();
    }
    tween = {};
    // Before a first move startPosition is still zero, and applying it would throw the camera to
    // the origin.
    if (hasStart) {
        Object().GetTransform().SetPosition(startPosition);
    }
}

void CameraPositionAnimation::OnDestroyed()
{
    if (tween.IsActive()) {
        tween.Kill();
    }
    SingletonComponent::OnDestroyed();
}

void CameraCometFocus::AnimateToComet()
{
    CameraPositionAnimation* animation = CameraPositionAnimation::instance();
    SceneObject* target = room.Get();
    if (animation == nullptr || target == nullptr) {
        return;
    }
    animation->AnimateToPosition(target->GetTransform().Position() + CameraFokusPosition, duration, curve);
}

void CameraCometFocus::ResetCameraPosition()
{
    if (CameraPositionAnimation* animation = CameraPositionAnimation::instance()) {
        animation->ResetToStartPosition();
    }
}

} // namespace Trovask::Vorn
