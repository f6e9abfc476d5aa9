#pragma once
// Unit quaternions for rotations in the left-handed world (+X right, +Y up, +Z forward). Positive
// angles turn clockwise seen from the tip of the axis (left-hand rule), so Euler(0, 90, 0) turns
// Forward into Right and Euler(90, 0, 0) turns Forward into Down.
// Euler angles are in degrees and apply Z first, then X, then Y (roll, pitch, yaw).
#include "engine/math/Vector.h"

namespace Trovask::Engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Angles that rebuild this rotation through Euler, each in [0, 360). Near straight up or down
    // (pitch of +-90) the yaw carries the whole turn and z is 0.
    Vector3 EulerAngles() const;

    // A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // Turns Forward onto `forward` with Up as close to `up` as possible. A zero forward gives the
    // identity; an `up` parallel to `forward` falls back to the shortest turn from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest turn taking direction `from` onto direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // A zero quaternion inverts and normalises to the identity.
    static Quaternion Inverse(Quaternion q);
    Quaternion Normalized() const;
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between the two orientations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc, t clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta, never past `to`.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

// a * b applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates the vector by the (unit) quaternion.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(q x v) + 2 q x (q x v), with t = 2 (q x v).
    Vector3 axis(q.x, q.y, q.z);
    Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(axis, t);
}

constexpr bool operator==(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

// Same orientation within `degrees` (q and -q count as equal).
inline bool ApproxEqual(Quaternion a, Quaternion b, float degrees = 1e-3f) {
    return Quaternion::Angle(a, b) <= degrees;
}

constexpr float Dot(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b); }
inline Quaternion Inverse(Quaternion q) { return Quaternion::Inverse(q); }
inline float Angle(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
inline Quaternion Slerp(Quaternion a, Quaternion b, float t) { return Quaternion::Slerp(a, b, t); }

}  // namespace Trovask::Engine
