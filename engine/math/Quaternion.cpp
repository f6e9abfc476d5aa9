/*
 * Creates, converts and blends rotations stored as quaternions. Euler angles, an axis with an
 * angle, or direction vectors go in, and LookRotation passes through FromBasis or, when up is no
 * help, FromToRotation. Normalized underlies most of it and turns a near-zero quaternion into the
 * identity, so degenerate input becomes no rotation instead of a division by zero. Because q and
 * -q are the same rotation, the angle and blending methods correct the sign before measuring or
 * mixing.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace Trovask::Engine {
namespace {

// Below this the quaternion or vector is treated as zero.
constexpr float TinyLength = 1e-6f;
constexpr double PiDouble = 3.14159265358979323846;

// The three vectors must be unit length and mutually perpendicular, as LookRotation supplies them.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Rotation matrix columns are right, up, forward; m[row][col].
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the square root for a component that is large enough to divide by; s is
    // four times that component. A half turn about Y has trace -1 and m11 = 1, so the third branch
    // runs with s = 4 and gives (0, 1, 0, 0).
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 on the next line.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    // fmod of a tiny negative value plus 360 can round to exactly 360.
    return wrapped >= 360.0 ? 0.0f : static_cast<float>(wrapped);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Quaternions hold half angles, hence 360 rather than 180: a y of 90 gives (0, 0.7071, 0,
    // 0.7071).
    constexpr double halfRadians = PiDouble / 360.0;
    double hx = xDegrees * halfRadians, hy = yDegrees * halfRadians, hz = zDegrees * halfRadians;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz: Z applies first, then X, then Y.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Entries of R = Ry * Rx * Rz: m12 = -sin(pitch), m02/m22 carry yaw, m10/m11 carry roll.
    double m12 = 2.0 * (qy * qz - qw * qx);
    // Rounding can push the value slightly past 1, where asin would return NaN. Pitch comes out
    // between -90 and 90 before wrapping, so Euler(120, 0, 0) reads back as the equivalent (60,
    // 180, 180).
    double sinPitch = std::clamp(-m12, -1.0, 1.0);
    double pitch = std::asin(sinPitch);
    double yaw = 0.0, roll = 0.0;
    // The limit is reached about 0.06 degrees from vertical, where both atan2 arguments shrink
    // towards zero and stop being reliable.
    if (std::fabs(sinPitch) < 0.9999995) {
        yaw = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        roll = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Looking straight up or down: yaw and roll share one axis, so yaw takes it all.
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
    }
    constexpr double toDegrees = 180.0 / PiDouble;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees), WrapDegrees(roll * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    double half = degrees * (PiDouble / 360.0);
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalized();
    // Flipping to a non-negative w keeps the angle within 0..180: 270 degrees about +Y is reported
    // as 90 about -Y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    degrees = 2.0f * std::acos(std::min(q.w, 1.0f)) * Math::Rad2Deg;
    // With almost no rotation the axis is undefined, so X stands in for it.
    axis = s < TinyLength ? Vector3::Right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    // A zero up, or one parallel to forward, cannot fix the roll, so the shortest turn from +Z is
    // used.
    if (right.SqrLength() < TinyLength * TinyLength) return FromToRotation(Vector3::Forward(), f);
    right = right.Normalized();
    // Up is rebuilt from f and right, so the caller's up need not be perpendicular to forward.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float cosine = Vector3::Dot(a, b);
    // Here the cross product and 1 + cosine both vanish, leaving the general formula below nothing
    // to normalise.
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: turn half way round any axis perpendicular to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // If `from` lies along X the first cross product is nearly zero, so Y is tried instead.
        if (axis.SqrLength() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        axis = axis.Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which is the half-angle quaternion times
    // a common factor that normalising removes. No trigonometric calls are needed.
    return Quaternion(c.x, c.y, c.z, 1.0f + cosine).Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float sqr = Dot(q, q);
    if (sqr < TinyLength * TinyLength) return Identity();
    // Dividing by the squared length gives the true inverse for non-unit input too: (0, 0, 0, 2)
    // becomes (0, 0, 0, 0.5).
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion Quaternion::Normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    if (length < TinyLength) return Identity();
    return {x / length, y / length, z / length, w / length};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float la = std::sqrt(Dot(a, a)), lb = std::sqrt(Dot(b, b));
    if (la < TinyLength || lb < TinyLength) return 0.0f;
    float cosine = std::min(std::fabs(Dot(a, b)) / (la * lb), 1.0f);
    // acos is very steep near 1: a single float step below it would already read as about 0.04
    // degrees, so such noise is reported as 0.
    return cosine > 1.0f - 1e-7f ? 0.0f : 2.0f * std::acos(cosine) * Math::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    float cosine = Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t, wb = t;
    // Nearly equal: plain lerp avoids dividing by a vanishing sine.
    if (cosine < 0.9995f) {
        float theta = std::acos(cosine);
        float sine = std::sin(theta);
        // Sine weights give constant turning speed. Halfway through a 90 degree turn theta is 45
        // degrees and both weights are about 0.541. A t outside 0..1 carries on along the same
        // arc.
        wa = std::sin((1.0f - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Math::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Math::Clamp01(t);
    // Takes the short way like Slerp, but the straight blend does not turn at constant speed.
    // Inputs are not normalised first, so a longer quaternion weighs more.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t, wb = t * sign;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Returning `to` itself lands exactly on the target and, for a step of zero or more, keeps a
    // zero angle out of the division. With 90 degrees to go and a step of 30, t is 1/3.
    if (angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace Trovask::Engine
