/*
 * World-space queries go through Pose(), which first brings the parent chain up to date and then
 * compares this transform's inputs with those of its last build. WorldMatrix() adds a second lazy
 * step on top, and the setters write only local fields, leaving the next query to notice. The
 * counters below are plain globals shared by all transforms, so queries must not run on several
 * threads at once.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <cstring>

namespace Trovask::Engine {

namespace {
// A zero divisor gives 0, so inverting through a parent flattened on one axis yields local 0 there
// instead of infinity or NaN.
float SafeDiv(float a, float b) { return b == 0 ? 0.0f : a / b; }
Vector3 SafeDiv(const Vector3& a, const Vector3& b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }

uint64_t nextVersion = 0;
uint64_t rebuilds = 0;
int scopeDepth = 0;
// Ids are not reused, so a mark left by an earlier scope cannot match a later one.
uint64_t scopeCounter = 0;
// The id of the outermost live ReadOnlyScope, 0 when none.
uint64_t currentScope = 0;

// Bitwise, so that a NaN written twice still counts as unchanged and -0 as a change.
template <typename T>
bool Same(const T& a, const T& b)
{
    // Compares every byte, so T must have no padding.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

Transform::ReadOnlyScope::ReadOnlyScope()
{
    if (scopeDepth++ == 0) {
        currentScope = ++scopeCounter;
    }
}

Transform::ReadOnlyScope::~ReadOnlyScope()
{
    if (--scopeDepth == 0) {
        currentScope = 0;
    }
}

uint64_t Transform::RebuildCount() { return rebuilds; }

const Transform::WorldPose& Transform::Pose() const
{
    // Outside a scope both ids can be 0, and equality alone would then return a stale pose.
    if (currentScope != 0 && checkedInScope == currentScope) {
        return pose;
    }
    const Transform* p = parent;
    // Must run before the parent's version is read, because this call may change it.
    const WorldPose* parentPose = p != nullptr ? &p->Pose() : nullptr;
    const uint64_t parentVersion = p != nullptr ? p->version : 0;
    if (version == 0 || p != seenParent || parentVersion != seenParentVersion || !Same(localPosition, seenPosition) ||
        !Same(localRotation, seenRotation) || !Same(localScale, seenScale)) {
        if (parentPose != nullptr) {
            // Parent at x 10 with scale 2 and no rotation: local x 1 becomes 1 * 2 + 10 = 12.
            pose.position = parentPose->rotation * Scale(parentPose->scale, localPosition) + parentPose->position;
            pose.rotation = parentPose->rotation * localRotation;
            pose.scale = Scale(parentPose->scale, localScale);
        } else {
            pose = {localPosition, localRotation, localScale};
        }
        seenPosition = localPosition;
        seenRotation = localRotation;
        seenScale = localScale;
        seenParent = p;
        seenParentVersion = parentVersion;
        // Drawn from one shared counter, so a different parent reusing the old one's address still
        // shows a different version.
        version = ++nextVersion;
        matrixValid = false;
        ++rebuilds;
    }
    checkedInScope = currentScope;
    return pose;
}

const Matrix4x4& Transform::WorldMatrix() const
{
    const WorldPose& w = Pose();
    if (!matrixValid) {
        matrix = Matrix4x4::TRS(w.position, w.rotation, w.scale);
        matrixValid = true;
    }
    return matrix;
}

void Transform::SetPosition(const Vector3& world)
{
    const Transform* p = parent;
    localPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quaternion& world)
{
    const Transform* p = parent;
    // The inverse goes on the left because Pose() computes world as parent * local.
    localRotation = p != nullptr ? Inverse(p->Rotation()) * world : world;
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    const WorldPose& w = Pose();
    return w.rotation * Scale(w.scale, local) + w.position;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    const WorldPose& w = Pose();
    return SafeDiv(Inverse(w.rotation) * (world - w.position), w.scale);
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const { return Inverse(Rotation()) * world; }
Vector3 Transform::Forward() const { return Rotation() * Vector3::Forward(); }
Vector3 Transform::Right() const { return Rotation() * Vector3::Right(); }
Vector3 Transform::Up() const { return Rotation() * Vector3::Up(); }

} // namespace Trovask::Engine
