#pragma once
// Position, rotation and scale of a scene object, local to its parent.
//
// The world pose (position, rotation, lossy scale and the matrix built from them) is cached per
// transform. The local fields stay plain members that code writes directly, so a write cannot
// mark anything; instead each cache remembers the local values and the parent's cache version it
// was built from, and is rebuilt when either differs. A change therefore reaches the whole
// subtree: the changed transform gets a new version, and every child sees its parent's version
// move. Inside a ReadOnlyScope (the frame's draw-list build, a pointer raycast), where nothing
// writes transforms, each cache is checked at most once, so asking a deep object's pose costs the
// same as a shallow one's.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>

namespace Trovask::Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& /*owner*/) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};

    Vector3 Position() const { return Pose().position; }
    Quaternion Rotation() const { return Pose().rotation; }
    Vector3 LossyScale() const { return Pose().scale; }
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    // TRS of the world position, rotation and lossy scale.
    const Matrix4x4& WorldMatrix() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quaternion::Euler(degrees); }

    // While one is alive, transforms are taken not to change: each cached pose is checked once.
    // Nests; only for code that writes no transform (and runs no game code that might).
    class ReadOnlyScope {
    public:
        ReadOnlyScope();
        ~ReadOnlyScope();
        ReadOnlyScope(const ReadOnlyScope&) = delete;
        ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    };

    // Cached poses rebuilt since the start, for tests and benchmarks.
    static uint64_t RebuildCount();

private:
    friend class Scene;
    friend class SceneObject;

    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
    };
    const WorldPose& Pose() const;

    // Kept by the owner as it is parented, so a pose check never touches the scene object.
    const Transform* parent = nullptr;
    // What the cache was built from, next to what it is checked against.
    mutable Vector3 seenPosition;
    mutable Quaternion seenRotation;
    mutable Vector3 seenScale;
    mutable const Transform* seenParent = nullptr;
    mutable uint64_t seenParentVersion = 0;
    // 0 until first built; else unique across all transforms, taken at every rebuild.
    mutable uint64_t version = 0;
    mutable uint64_t checkedInScope = 0;
    mutable WorldPose pose;
    mutable bool matrixValid = false;
    mutable Matrix4x4 matrix;
};

} // namespace Trovask::Engine
