/*
 * Defines the two-, three- and four-component float vectors and their arithmetic, interpolation,
 * angle and comparison helpers. The structs hold the calculations as members and compound
 * operators; a macro then stamps out binary operators and free functions that forward to them. A
 * change to a static helper therefore reaches its free form as well. Vectors are passed by value,
 * so only the compound operators modify an existing one. Zero-length input is handled in the
 * normalising, angle and projection helpers, while plain division has no such check.
 */
#pragma once
// Small float vectors for positions, directions and sizes. The world is left-handed: +X right,
// +Y up, +Z forward. Operations exist both as static members (Vector3::Dot) and as free functions
// found by argument lookup (Dot(a, b)); angles are in degrees.
#include <algorithm>
#include <cmath>

namespace Trovask::Engine {

namespace VectorDetail {
// 180 / pi, applied to the radians that acos returns.
inline constexpr float Rad2Deg = 57.29577951308232f;
// Below this length a vector has no usable direction and normalises to zero.
inline constexpr float NormalizeEpsilon = 1e-5f;
// NaN fails both comparisons and passes through unchanged.
inline float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
// Zero counts as positive, so the signed angle between exactly opposite directions is 180 and not
// 0.
inline float SignOf(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
}  // namespace VectorDetail

// Equality is exact and the components are public, so nothing keeps a direction at unit length;
// call Normalized where that matters.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // These are functions because a struct is still incomplete inside its own body and cannot hold
    // a constexpr static member of its own type.
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    // Saves the square root where only a comparison is needed, as in ClampMagnitude.
    constexpr float SqrLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vector2 Normalized() const {
        // (3, 4) has length 5 and becomes (0.6, 0.8). The threshold avoids dividing by zero, so
        // callers must expect a zero result and not assume unit length.
        float length = Length();
        return length > VectorDetail::NormalizeEpsilon ? Vector2(x / length, y / length) : Zero();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Length(); }
    // t outside 0..1 extrapolates along the line. At t = 1 rounding can leave the result slightly
    // off b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, VectorDetail::Clamp01(t)); }
    // From (0, 0) to (3, 4) with a limit of 2, the length is 5 and the step 0.4, giving (1.2,
    // 1.6). A negative limit moves away from the target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 delta(target.x - current.x, target.y - current.y);
        float length = delta.Length();
        // Returning the target itself lets callers detect arrival with ==. The zero test matters
        // for a negative limit, where the division below would otherwise be by zero.
        if (length <= maxDistanceDelta || length == 0.0f) return target;
        float step = maxDistanceDelta / length;
        return {current.x + delta.x * step, current.y + delta.y * step};
    }
    // Unsigned angle between the two directions, 0..180.
    static float Angle(Vector2 from, Vector2 to) {
        // Dividing by both lengths at once means the inputs need not be normalised. A zero vector
        // yields an angle of 0.
        float denominator = std::sqrt(from.SqrLength() * to.SqrLength());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the quotient just past 1, where acos returns NaN.
        float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * VectorDetail::Rad2Deg;
    }
    // Positive when turning from `from` to `to` is counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the 2D cross product: Right to Up gives 1 * 1 - 0 * 0 = 1, hence
        // +90, and Up to Right gives -90.
        return Angle(from, to) * VectorDetail::SignOf(from.x * to.y - from.y * to.x);
    }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    // Only shortens, never lengthens: (3, 4) limited to 2.5 is scaled by 0.5 to (1.5, 2). Pass a
    // non-negative limit, as the squared test ignores its sign.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.SqrLength();
        if (sqr <= maxLength * maxLength) return v;
        float scale = maxLength / std::sqrt(sqr);
        return {v.x * scale, v.y * scale};
    }

    // The compound operators do the component work; the free binary operators below apply them to
    // a by-value copy of the left operand.
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
};

// Same conventions as Vector2, plus the operations that need a third axis: cross product,
// projection and reflection.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    // The named directions fix the axis convention, and code that relies on Forward or Up depends
    // on these exact values.
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vector3 Normalized() const {
        float length = Length();
        // The caller gets Zero for a vector too short to have a direction, which also avoids
        // dividing by zero.
        if (length <= VectorDetail::NormalizeEpsilon) return Zero();
        return {x / length, y / length, z / length};
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula: Cross(Right, Up) == Forward and Cross(Up, Forward) == Right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping the arguments flips the sign, and parallel inputs give zero. The length is that
        // of both inputs multiplied by the sine of their angle, so it is 1 only for perpendicular
        // unit vectors.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Length(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, VectorDetail::Clamp01(t)); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        Vector3 delta(target.x - current.x, target.y - current.y, target.z - current.z);
        float length = delta.Length();
        // The last step lands on the target exactly, with no overshoot and no rounding left over.
        if (length <= maxDistanceDelta || length == 0.0f) return target;
        float step = maxDistanceDelta / length;
        return {current.x + delta.x * step, current.y + delta.y * step, current.z + delta.z * step};
    }
    // Unsigned angle between the two directions, 0..180.
    static float Angle(Vector3 from, Vector3 to) {
        float denominator = std::sqrt(from.SqrLength() * to.SqrLength());
        if (denominator < 1e-15f) return 0.0f;
        // Clamped for the same reason as in Vector2: acos is undefined outside -1..1.
        float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * VectorDetail::Rad2Deg;
    }
    // Angle from `from` to `to`, signed by which side of `axis` the turn goes (left-hand rule).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        // Forward to Right about Up has the cross product (0, 1, 0), so the result is +90. The
        // axis decides only the sign; the inputs are not flattened onto its plane first.
        return Angle(from, to) * VectorDetail::SignOf(Dot(axis, Cross(from, to)));
    }
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sqr = v.SqrLength();
        if (sqr <= maxLength * maxLength) return v;
        float scale = maxLength / std::sqrt(sqr);
        return {v.x * scale, v.y * scale, v.z * scale};
    }
    // Dividing by the squared length lets onNormal have any usable length: (2, 3, 0) on (0, 2, 0)
    // gives a scale of 6 / 4 = 1.5 and the result (0, 3, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = onNormal.SqrLength();
        if (sqr < 1e-15f) return Zero();
        float scale = Dot(v, onNormal) / sqr;
        return {onNormal.x * scale, onNormal.y * scale, onNormal.z * scale};
    }
    // Subtracts the part along the normal, so (2, 3, 0) with normal (0, 2, 0) leaves (2, 0, 0). A
    // near-zero normal returns v unchanged, because Project then gives Zero.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // The normal must have unit length, as nothing divides by it. (1, -1, 0) against Up has a dot
    // product of -1, so twice is 2 and the result is (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        float twice = -2.0f * Dot(normal, direction);
        return {direction.x + normal.x * twice, direction.y + normal.y * twice, direction.z + normal.z * twice};
    }

    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

// Treats w as an ordinary fourth component: it counts in lengths, dot products and interpolation.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(Vector3 v, float w) : x(v.x), y(v.y), z(v.z), w(w) {}

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr float SqrLength() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vector4 Normalized() const {
        float length = Length();
        if (length <= VectorDetail::NormalizeEpsilon) return Zero();
        return {x / length, y / length, z / length, w / length};
    }
    // Drops w without dividing by it.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static float Distance(Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Length(); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, VectorDetail::Clamp01(t)); }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        Vector4 delta(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
        // The distance spans all four components, so a difference in w uses up part of the allowed
        // step.
        float length = delta.Length();
        if (length <= maxDistanceDelta || length == 0.0f) return target;
        float step = maxDistanceDelta / length;
        return {current.x + delta.x * step, current.y + delta.y * step, current.z + delta.z * step,
                current.w + delta.w * step};
    }

    constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
};

// Arithmetic, exact comparison and the free forms of the static helpers.
#define VORN_VECTOR_OPERATORS(V)                                                              \
    constexpr V operator+(V a, V b) { return a += b; }                                        \
    constexpr V operator-(V a, V b) { return a -= b; }                                        \
    constexpr V operator*(V a, float s) { return a *= s; }                                    \
    constexpr V operator*(float s, V a) { return a *= s; }                                    \
    constexpr V operator/(V a, float s) { return a /= s; }                                    \
    constexpr V operator-(V a) { return a *= -1.0f; }                                         \
    constexpr float Dot(V a, V b) { return V::Dot(a, b); }                                    \
    constexpr V Scale(V a, V b) { return V::Scale(a, b); }                                    \
    inline float Distance(V a, V b) { return V::Distance(a, b); }                             \
    inline V Lerp(V a, V b, float t) { return V::Lerp(a, b, t); }                             \
    constexpr V LerpUnclamped(V a, V b, float t) { return V::LerpUnclamped(a, b, t); }        \
    inline V MoveTowards(V current, V target, float maxDelta) {                               \
        return V::MoveTowards(current, target, maxDelta);                                     \
    }

// A type used here must supply the compound operators and the static Dot, Scale, Distance, Lerp,
// LerpUnclamped and MoveTowards. Expanding inside the namespace is what lets argument lookup find
// the results.
VORN_VECTOR_OPERATORS(Vector2)
VORN_VECTOR_OPERATORS(Vector3)
VORN_VECTOR_OPERATORS(Vector4)
#undef VORN_VECTOR_OPERATORS

constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
// Exact comparison: 0 equals -0, and a vector holding NaN does not equal even itself. Use
// ApproxEqual for computed values.
constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator==(Vector4 a, Vector4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
// Defined as the negation of == so the two cannot disagree, NaN included.
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

// Component-wise comparison within an absolute tolerance.
inline bool ApproxEqual(Vector2 a, Vector2 b, float eps = 1e-5f) {
    // The tolerance does not scale with the values. Near 1000 adjacent floats are about 6e-5
    // apart, so the default there accepts only equal components.
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}
// A difference of exactly eps still passes, and NaN in any component fails.
inline bool ApproxEqual(Vector3 a, Vector3 b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}
inline bool ApproxEqual(Vector4 a, Vector4 b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps &&
           std::fabs(a.w - b.w) <= eps;
}

// These forwards are written by hand because the macro covers only operations that all three
// vector types share.
constexpr Vector3 Cross(Vector3 a, Vector3 b) { return Vector3::Cross(a, b); }
inline float Angle(Vector2 from, Vector2 to) { return Vector2::Angle(from, to); }
inline float Angle(Vector3 from, Vector3 to) { return Vector3::Angle(from, to); }
inline float SignedAngle(Vector2 from, Vector2 to) { return Vector2::SignedAngle(from, to); }
inline float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) { return Vector3::SignedAngle(from, to, axis); }

// ToVector2 discards z, so a round trip from 2D returns the same vector, while one from 3D loses
// the depth.
constexpr Vector3 ToVector3(Vector2 v, float z = 0.0f) { return {v.x, v.y, z}; }
constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }

}  // namespace Trovask::Engine
