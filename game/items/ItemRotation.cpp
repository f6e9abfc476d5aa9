/*
 * Turns an item model from a dragging finger, from leftover spin and from tweens. The motion
 * object holds the angles and velocity as plain numbers. Once per frame Update picks a drag step
 * or a coasting step and writes the resulting rotation to the model, while FixedUpdate wears the
 * velocity down. The tweens write the same local rotation, so Update stands aside while one is
 * active. Start has to run first, because it records the resting rotation that the animations
 * return to and passes the tuning values to the motion.
 */
#include "game/items/ItemRotation.h"

#include "engine/loop/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "game/items/ReadMode.h"
#include "game/tools/ToolBehaviour.h"
#include "game/ui/PlayerInputController.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// fmod keeps the sign of its input, so the result lies between -360 and 360, both excluded: 370
// gives 10 and -370 gives -10.
float WrapSigned(float degrees) { return std::fmod(degrees, 360.0f); }

// Maps a tilt into -180..180 so that it can be compared with the signed limits: 350 becomes -10
// and -200 becomes 160.
float ToSignedTilt(float degrees)
{
    float x = WrapSigned(degrees);
    if (x > 180.0f) {
        x -= 360.0f;
    } else if (x < -180.0f) {
        x += 360.0f;
    }
    return x;
}

// Depth-first search that tests the object itself before its children, so the outermost match on a
// branch wins. The match is case-sensitive, and the result is null when no name fits.
Engine::SceneObject* FindModel(Engine::SceneObject& object)
{
    if (object.Name().find("Model") != std::string::npos) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (Engine::SceneObject* found = FindModel(*child)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Clears velocity and samples so that an earlier flick can't carry on from the new pose. The tilt
// is mapped before it is clamped: with the default limits 350 becomes -10 and is kept, whereas
// clamping 350 directly would give 60. The limits must already be set.
void ItemRotationMotion::Reset(Vector3 eulerAngles)
{
    angularVelocity = {};
    lastAppliedDelta = {};
    angularVelocityBuffer.Clear();
    targetEulerAngles = eulerAngles;
    targetEulerAngles.x = std::clamp(ToSignedTilt(eulerAngles.x), -rotationConstraintDown, rotationConstraintUp);
    previousAngle = targetEulerAngles;
}

// With an upper limit of 60, a tilt of 55 plus 10 ends at 60 and the applied delta is 5. A turn of
// 355 plus 10 wraps to 5, and the applied delta is still 10.
Quaternion ItemRotationMotion::Step(Vector3 delta)
{
    const Vector3 before = targetEulerAngles;
    Vector3 next(WrapSigned(before.x + delta.x), WrapSigned(before.y + delta.y), WrapSigned(before.z + delta.z));
    float x = ToSignedTilt(next.x);
    if (x > rotationConstraintUp) {
        x -= x - rotationConstraintUp;
    }
    if (x < -rotationConstraintDown) {
        x += -rotationConstraintDown - x;
    }
    next.x = x;
    targetEulerAngles = next;
    lastAppliedDelta = {Engine::Math::DeltaAngle(before.x, next.x), Engine::Math::DeltaAngle(before.y, next.y),
                        Engine::Math::DeltaAngle(before.z, next.z)};
    return CurrentRotation();
}

// The turn about the up axis acts on the model first and the tilt second, so the tilt axis stays
// fixed however far the model has been turned.
Quaternion ItemRotationMotion::CurrentRotation() const
{
    return Quaternion::AngleAxis(targetEulerAngles.x, Vector3::Right()) *
           Quaternion::AngleAxis(targetEulerAngles.y, Vector3::Up());
}

// At speed 0.1, a move from (100, 100) to (120, 110) tilts by 1 degree and turns by -2. The sample
// is buffered before the release check, so the average includes the last frame's movement.
Quaternion ItemRotationMotion::Drag(Vector2 previous, Vector2 current, bool released)
{
    const Quaternion rotation = Step({(current.y - previous.y) * speed, -(current.x - previous.x) * speed, 0.0f});
    angularVelocity = Vector3::ClampMagnitude(lastAppliedDelta, MaxAngularVelocity);
    angularVelocityBuffer.Add(angularVelocity);
    if (released) {
        angularVelocity = angularVelocityBuffer.GetAverage();
    }
    previousAngle = targetEulerAngles;
    return rotation;
}

Quaternion ItemRotationMotion::Coast()
{
    const Quaternion rotation = Step(angularVelocity);
    // A tilt stopped by its clamp keeps no speed along it.
    angularVelocity.x = lastAppliedDelta.x;
    previousAngle = targetEulerAngles;
    return rotation;
}

// With smoothTime 0.3 and a 0.02 s step the factor is 0.994. Clamping the product to 0..1 keeps a
// large value from reversing the spin.
void ItemRotationMotion::Decay(float smoothTime, float fixedDeltaTime)
{
    angularVelocity = angularVelocity * (1.0f - Engine::Math::Clamp01(smoothTime * fixedDeltaTime));
}

// --- Component ---------------------------------------------------------------------------------

void ItemRotation::OnCreated()
{
    if (!targetTransform) {
        targetTransform = FindModel(Object());
    }
}

void ItemRotation::Start()
{
    // The limits are copied before Reset, which clamps with them. Later changes to the component's
    // own fields don't reach the motion.
    motion.speed = speed;
    motion.rotationConstraintUp = rotationConstraintUp;
    motion.rotationConstraintDown = rotationConstraintDown;
    Engine::SceneObject* target = TargetTransform();
    originalRotation = target != nullptr ? target->GetTransform().localRotation : Quaternion::Identity();
    motion.Reset(originalRotation.EulerAngles());
    // A zero step writes the clamped starting pose to the model straight away.
    RotationStep({});
    if (Engine::SceneObject* root = Object().Parent()) {
        readMode = root->GetComponentInChildren<ReadModeZoom>(true);
    } else {
        readMode = Object().GetComponentInChildren<ReadModeZoom>(true);
    }
}

void ItemRotation::RotationStep(Vector3 delta)
{
    const Quaternion rotation = motion.Step(delta);
    if (Engine::SceneObject* target = TargetTransform()) {
        target->GetTransform().localRotation = rotation;
    }
}

bool ItemRotation::InReadMode() const
{
    const ReadModeZoom* zoom = readMode.Get();
    return zoom != nullptr && zoom->InReadMode;
}

void ItemRotation::Update()
{
    // The drag and coasting steps are both skipped here, so neither overwrites what a running
    // tween writes to the model.
    if (ToolBehaviour::AnyToolActive() || rotationTween.IsActive() || !PlayerInputController::InputEnabled()) {
        return;
    }
    Engine::SceneObject* target = TargetTransform();
    PointerInputHandler* pointers = input();
    if (pointers == nullptr || pointers->ValidPointerCount() != 1 || InReadMode()) {
        // Forgetting the finger ends the drag. After a second finger or read mode has interrupted
        // it, a new press is needed before the model follows again.
        fingerID = invalidID;
        const Quaternion rotation = motion.Coast();
        if (target != nullptr) {
            target->GetTransform().localRotation = rotation;
        }
        return;
    }
    const int pointer = pointers->GetValidPointerID();
    Vector3 position;
    if (pointers->GetPointerDown(pointer, position)) {
        fingerID = pointer;
        touchPreviousPosition = Engine::ToVector2(position);
        // Samples from the previous drag would otherwise count towards this one's release
        // velocity.
        motion.angularVelocityBuffer.Clear();
    }
    // A finger whose press was not seen here doesn't turn the model.
    if (fingerID == invalidID || fingerID != pointer) {
        return;
    }
    const Vector2 current = Engine::ToVector2(pointers->GetPointerPosition(pointer));
    Vector3 upPosition;
    const bool released = pointers->GetPointerUp(pointer, upPosition);
    const Quaternion rotation = motion.Drag(touchPreviousPosition, current, released);
    touchPreviousPosition = current;
    if (target != nullptr) {
        target->GetTransform().localRotation = rotation;
    }
}

void ItemRotation::FixedUpdate() { motion.Decay(smoothTime, Engine::Time::FixedDeltaTime()); }

// The motion is reset to the destination before the tween starts, so later drags continue from
// there and not from the old angles. Without a model an empty tween is returned.
Engine::Tween ItemRotation::AnimateTo(Quaternion targetRotation, float duration)
{
    rotationTween.Kill();
    motion.Reset(targetRotation.EulerAngles());
    Engine::SceneObject* target = TargetTransform();
    if (target == nullptr) {
        return {};
    }
    Engine::Ref<Engine::SceneObject> ref(target);
    rotationTween = Engine::Tweens::To(
                        [ref] { return ref ? ref->GetTransform().localRotation : Quaternion::Identity(); },
                        [ref](Quaternion value) {
                            if (ref) {
                                ref->GetTransform().localRotation = value;
                            }
                        },
                        targetRotation, duration)
                        .SetOwner(*this);
    return rotationTween;
}

Engine::Tween ItemRotation::AnimateToDefaultRotation_Duration(float duration)
{
    return AnimateTo(originalRotation, duration);
}

// The duration follows the largest current angle, measured the short way from zero: angles of (0,
// 350, 20) give 20, which at 40 degrees per second takes 0.5 s. A speed of zero or less gives
// duration 0 and avoids the division.
Engine::Tween ItemRotation::AnimateToDefaultRotation_Speed(float speedDegreesPerSecond)
{
    const Engine::SceneObject* target = TargetTransform();
    const Vector3 euler = target != nullptr ? target->GetTransform().LocalEulerAngles() : Vector3{};
    const float largest = std::max({std::fabs(Engine::Math::DeltaAngle(0.0f, euler.x)),
                                    std::fabs(Engine::Math::DeltaAngle(0.0f, euler.y)),
                                    std::fabs(Engine::Math::DeltaAngle(0.0f, euler.z))});
    const float duration = speedDegreesPerSecond > 0.0f ? largest / speedDegreesPerSecond : 0.0f;
    return AnimateTo(originalRotation, duration);
}

Engine::Tween ItemRotation::AnimateToReadModeRotation()
{
    Quaternion target = originalRotation;
    const Engine::SceneObject* model = TargetTransform();
    // The model's camera: the nearest one at or below this object or one of its parents, so a
    // rotation on the model's root finds it as well as one on a part of the model.
    const Engine::Camera* camera = nullptr;
    for (const Engine::SceneObject* level = &Object(); level != nullptr && camera == nullptr; level = level->Parent()) {
        camera = level->GetComponentInChildren<Engine::Camera>(true);
    }
    if (model != nullptr && camera != nullptr) {
        // The model's forward seen from its resting rotation, against the camera's view.
        const Quaternion relative = Quaternion::Inverse(originalRotation) * model->GetTransform().localRotation;
        const Vector3 forward = model->Parent() != nullptr
                                    ? model->Parent()->GetTransform().Rotation() * (originalRotation * (relative * Vector3::Forward()))
                                    : originalRotation * (relative * Vector3::Forward());
        // A negative dot product means the model's forward points against the camera's view, so
        // the target becomes the resting rotation with a half turn about the up axis. Without a
        // model or camera the resting rotation is used.
        if (Engine::Dot(forward, camera->Object().GetTransform().Forward()) < 0.0f) {
            target = originalRotation * Quaternion::AngleAxis(180.0f, Vector3::Up());
        }
    }
    return AnimateTo(target, 1.0f);
}

} // namespace Trovask::Vorn
