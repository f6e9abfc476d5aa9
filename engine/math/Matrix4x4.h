#pragma once
// Column-major 4x4 float matrix acting on column vectors: (a * b) * v applies b first.
//
// Projection conventions (as the renderer expects, OpenGL style):
// - World and object space are left-handed (+X right, +Y up, +Z forward).
// - A view (world-to-camera) matrix negates z, so the camera looks down -Z in view space.
// - Perspective and Ortho map that view space to clip space with x, y, z all in -1..1 after the
//   divide; z = -1 at the near plane and +1 at the far plane.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Trovask::Engine {

struct Matrix4x4 {
    // Element (row, col) lives at m[col * 4 + row].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        Matrix4x4 zero;
        for (float& value : zero.m) value = 0.0f;
        return zero;
    }

    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vector4 v) {
        m[col * 4] = v.x; m[col * 4 + 1] = v.y; m[col * 4 + 2] = v.z; m[col * 4 + 3] = v.w;
    }
    constexpr void SetRow(int row, Vector4 v) { m[row] = v.x; m[4 + row] = v.y; m[8 + row] = v.z; m[12 + row] = v.w; }

    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Object-to-world matrix at `from` whose +Z faces `to` (not a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::Up());

    // Throws std::invalid_argument when near == far, aspect == 0 or the fov is outside (0, 180).
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // Throws std::invalid_argument for an empty box.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearClip, float farClip);

    // A singular matrix inverts to Zero().
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Full transform with the perspective divide (w == 0 leaves the result undivided).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform, ignoring the bottom row: faster, right for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: rotation and scale only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    // Decomposition of a TRS matrix.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    Vector3 LossyScale() const;
    Quaternion Rotation() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& matrix, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);

}  // namespace Trovask::Engine
