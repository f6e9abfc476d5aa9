/*
 * Stores only the local values and derives world ones from them through the owner's parent, so
 * writing a local field directly takes effect at the next query with nothing to notify.
 */
#pragma once
// Position, rotation and scale of a scene object, local to its parent.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Trovask::Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};

    Vector3 Position() const;
    Quaternion Rotation() const;
    // The component-wise product of the scales up the chain. Rotation between levels is ignored,
    // so it is not exact when a rotated child sits under an unevenly scaled parent.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quaternion::Euler(degrees); }

private:
    const Transform* ParentTransform() const;
    // Not owned; it must outlive the transform.
    SceneObject* owner = nullptr;
};

} // namespace Trovask::Engine
