#pragma once
// Turning an item model with one finger, with inertia and a tilt clamp.
//
// ItemRotationMotion is the maths on plain numbers: a drag upwards tilts the model back about the
// right axis (clamped to -rotationConstraintDown..rotationConstraintUp), a drag to the right turns
// it about the up axis. Inertia uses the delta the step actually applied, so a turn across the
// 0/360 wrap keeps its direction and a tilt held at its clamp does not coast on.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/items/ItemInputBase.h"
#include "game/items/ReadMode.h"
#include "game/core/RollingBuffer.h"

namespace Trovask::Vorn {

struct ItemRotationMotion {
    static constexpr float MaxAngularVelocity = 60.0f;
    static constexpr int VelocitySamples = 3;

    float speed = 0.1f;
    float rotationConstraintUp = 60.0f;
    float rotationConstraintDown = 30.0f;

    Engine::Vector3 targetEulerAngles;
    Engine::Vector3 previousAngle;
    // Degrees per frame.
    Engine::Vector3 angularVelocity;
    Engine::Vector3 lastAppliedDelta;
    Vector3RollingBuffer angularVelocityBuffer{VelocitySamples};

    // Starts from the given angles (the tilt mapped into -180..180 and clamped).
    void Reset(Engine::Vector3 eulerAngles);
    // Adds the delta, wraps, clamps the tilt; returns the local rotation to apply.
    Engine::Quaternion Step(Engine::Vector3 delta);
    // One frame of a finger moving from previous to current (pixels); released: the finger went up
    // in this frame, so the velocity becomes the average of the buffered samples.
    Engine::Quaternion Drag(Engine::Vector2 previous, Engine::Vector2 current, bool released);
    // One frame without a finger: coast with the current velocity.
    Engine::Quaternion Coast();
    void Decay(float smoothTime, float fixedDeltaTime);
    Engine::Quaternion CurrentRotation() const;
};

class ItemRotation : public ItemInputBase {
public:
    // Authoring default: the first object at or below this one whose name contains "Model".
    Engine::Ref<Engine::SceneObject> targetTransform;
    float speed = 0.1f;
    float rotationConstraintUp = 60.0f;
    float rotationConstraintDown = 30.0f;
    float smoothTime = 0.3f;

    Engine::SceneObject* TargetTransform() const { return targetTransform.Get(); }
    const ItemRotationMotion& Motion() const { return motion; }
    int FingerID() const { return fingerID; }

    Engine::Tween AnimateToDefaultRotation_Duration(float duration);
    Engine::Tween AnimateToDefaultRotation_Speed(float speedDegreesPerSecond);
    Engine::Tween AnimateToReadModeRotation();
    void RotationStep(Engine::Vector3 delta);

protected:
    void OnCreated() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool InReadMode() const;
    Engine::Tween AnimateTo(Engine::Quaternion target, float duration);

    ItemRotationMotion motion;
    Engine::Quaternion originalRotation;
    Engine::Tween rotationTween;
    Engine::Ref<ReadModeZoom> readMode;
    int fingerID = invalidID;
    Engine::Vector2 touchPreviousPosition;
};

} // namespace Trovask::Vorn
