/*
 * Computes world-space values on demand by walking up the parent chain; nothing is cached, so a
 * query sees the latest local fields and costs more the deeper the object sits. The setters go the
 * other way, turning a world value into a local one through the parent, or storing it as it is for
 * a root.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace Trovask::Engine {

namespace {
// A zero scale flattens an axis and cannot be undone; giving 0 keeps the division from producing
// infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0.0f : a / b; }
Vector3 SafeDiv(const Vector3& a, const Vector3& b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }
} // namespace

const Transform* Transform::ParentTransform() const
{
    const SceneObject* parent = owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const
{
    const Transform* p = ParentTransform();
    return p != nullptr ? p->TransformPoint(localPosition) : localPosition;
}

Quaternion Transform::Rotation() const
{
    const Transform* p = ParentTransform();
    return p != nullptr ? p->Rotation() * localRotation : localRotation;
}

Vector3 Transform::LossyScale() const
{
    const Transform* p = ParentTransform();
    return p != nullptr ? Scale(p->LossyScale(), localScale) : localScale;
}

void Transform::SetPosition(const Vector3& world)
{
    const Transform* p = ParentTransform();
    localPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quaternion& world)
{
    const Transform* p = ParentTransform();
    localRotation = p != nullptr ? Inverse(p->Rotation()) * world : world;
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    // Scale first, then rotate, then translate: with no rotation, scale 2 and position (10, 0, 0),
    // local (3, 0, 0) becomes (16, 0, 0). InverseTransformPoint undoes these steps in reverse
    // order.
    return Rotation() * Scale(LossyScale(), local) + Position();
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    return SafeDiv(Inverse(Rotation()) * (world - Position()), LossyScale());
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return Inverse(Rotation()) * world; }
Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward(); }
Vector3 Transform::Right() const { return Rotation() * Vector3::Right(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up(); }

} // namespace Trovask::Engine
