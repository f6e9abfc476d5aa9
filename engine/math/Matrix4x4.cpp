/*
 * Builds, combines, inverts and applies 4x4 transforms. The factories start from the identity or
 * zero matrix and fill in only the elements they need; the product operators chain them and the
 * Multiply methods apply them to points and directions. TRS, LookAt and Rotation rely on the
 * quaternion code for orientation, and LossyScale and Rotation read a TRS matrix back from its
 * columns. Inverse and Determinant work in double and narrow to float at the end. No method
 * changes the matrix it is called on.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathUtil.h"

namespace Trovask::Engine {

// Elements 12 to 14 are the top of the last column, which a point's w of 1 picks up and a
// direction ignores.
Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 result;
    result.m[12] = offset.x;
    result.m[13] = offset.y;
    result.m[14] = offset.z;
    return result;
}

// Expects a unit quaternion, since nothing is normalised here; another length would distort the
// axes. A quarter turn about Y, (0, 0.7071, 0, 0.7071), gives r(0, 2) = 1 and r(2, 0) = -1, so +Z
// turns to +X.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = 1 - 2 * (yy + zz); r(0, 1) = 2 * (xy - wz);     r(0, 2) = 2 * (xz + wy);
    r(1, 0) = 2 * (xy + wz);     r(1, 1) = 1 - 2 * (xx + zz); r(1, 2) = 2 * (yz - wx);
    r(2, 0) = 2 * (xz - wy);     r(2, 1) = 2 * (yz + wx);     r(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 result;
    result.m[0] = scale.x;
    result.m[5] = scale.y;
    result.m[10] = scale.z;
    return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 result = Rotate(rotation);
    // Multiplying each rotation column by one scale factor equals Rotate * Scale without a full
    // matrix product. The translation goes in afterwards, so it is neither rotated nor scaled.
    for (int row = 0; row < 3; ++row) {
        result(row, 0) *= scale.x;
        result(row, 1) *= scale.y;
        result(row, 2) *= scale.z;
    }
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    return result;
}

// When from equals to there is no direction to face, and LookRotation falls back to the identity
// rotation.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
    // The negated range test also rejects a NaN field of view, which plain out-of-range
    // comparisons would let through.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || aspect == 0.0f || nearClip == farClip) {
        throw std::invalid_argument("Matrix4x4::Perspective: degenerate frustum");
    }
    float f = 1.0f / std::tan(fovYDegrees * Math::Deg2Rad * 0.5f);
    // Starts from zero rather than identity because element (3, 3) has to be 0: w must come from
    // depth alone.
    Matrix4x4 p = Zero();
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    // These two depth terms work together with the divide by w. With near 1 and far 3 they are -2
    // and -3: view z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    p(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    p(2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
    // Sets w to -z, the positive distance ahead of the camera, so the divide shrinks distant
    // things.
    p(3, 2) = -1.0f;
    return p;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearClip, float farClip) {
    if (left == right || bottom == top || nearClip == farClip) {
        throw std::invalid_argument("Matrix4x4::Ortho: empty view box");
    }
    // The identity's bottom row stays, so w remains 1 and the divide changes nothing. For left 0
    // and right 10 the x scale is 0.2 and the offset -1, taking 0 to -1 and 10 to 1.
    Matrix4x4 o;
    o(0, 0) = 2.0f / (right - left);
    o(1, 1) = 2.0f / (top - bottom);
    o(2, 2) = -2.0f / (farClip - nearClip);
    o(0, 3) = -(right + left) / (right - left);
    o(1, 3) = -(top + bottom) / (top - bottom);
    o(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return o;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion in double: perspective matrices lose too much in float.
    double a[16], inv[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    // inv collects the signed 3x3 cofactors already transposed (the adjugate), so dividing by the
    // determinant is all that remains. Each entry depends on its exact index pattern and signs;
    // check any edit by multiplying the result with the original matrix.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Column 0 of the matrix times row 0 of the adjugate gives the determinant, reusing cofactors
    // that are already computed.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero or a non-finite determinant counts as singular. A merely tiny one is
    // still divided by and gives very large elements.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 result;
    for (int i = 0; i < 16; ++i) result.m[i] = static_cast<float>(inv[i] / det);
    return result;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = (*this)(col, row);
    }
    return result;
}

float Matrix4x4::Determinant() const {
    // Laplace expansion along the first row, using 2x2 minors of the bottom two rows.
    const Matrix4x4& a = *this;
    // s0 to s5 take the column pairs 01, 02, 03, 12, 13 and 23 in that order. Casting the first
    // factor makes each product a double.
    double s0 = double(a(2, 0)) * a(3, 1) - double(a(2, 1)) * a(3, 0);
    double s1 = double(a(2, 0)) * a(3, 2) - double(a(2, 2)) * a(3, 0);
    double s2 = double(a(2, 0)) * a(3, 3) - double(a(2, 3)) * a(3, 0);
    double s3 = double(a(2, 1)) * a(3, 2) - double(a(2, 2)) * a(3, 1);
    double s4 = double(a(2, 1)) * a(3, 3) - double(a(2, 3)) * a(3, 1);
    double s5 = double(a(2, 2)) * a(3, 3) - double(a(2, 3)) * a(3, 2);
    // c0 to c3 are the 3x3 minors left after dropping the first row and the column of that number;
    // the return line adds the alternating signs. For a diagonal of 2, 3, 4, 1, s5 is 4, c0 is 12
    // and the result is 24.
    double c0 = a(1, 1) * s5 - a(1, 2) * s4 + a(1, 3) * s3;
    double c1 = a(1, 0) * s5 - a(1, 2) * s2 + a(1, 3) * s1;
    double c2 = a(1, 0) * s4 - a(1, 1) * s2 + a(1, 3) * s0;
    double c3 = a(1, 0) * s3 - a(1, 1) * s1 + a(1, 2) * s0;
    return static_cast<float>(a(0, 0) * c0 - a(0, 1) * c1 + a(0, 2) * c2 - a(0, 3) * c3);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    if (r.w == 0.0f) return r.XYZ();
    return r.XYZ() / r.w;
}

// Matches MultiplyPoint only while the bottom row is 0, 0, 0, 1; a projection matrix needs the
// divide done there.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// The result is not renormalised: a uniform scale of 2 doubles the length of the vector.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

// Column lengths carry no sign, so a scale of -2 reads back as 2.
Vector3 Matrix4x4::LossyScale() const {
    return {GetColumn(0).XYZ().Length(), GetColumn(1).XYZ().Length(), GetColumn(2).XYZ().Length()};
}

// LookRotation normalises the Z column and uses Y only as an up hint, so positive scale drops out.
// The X column is not consulted, and a mirror along X therefore goes unnoticed.
Quaternion Matrix4x4::Rotation() const {
    return Quaternion::LookRotation(GetColumn(2).XYZ(), GetColumn(1).XYZ());
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Filling a separate result keeps both operands intact while they are read, so m = m * b
    // works.
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            result(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Exact comparison: a matrix holding a NaN is not even equal to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) return false;
    }
    return true;
}

// The tolerance is absolute per element. Near 1000, neighbouring floats are about 6e-5 apart, so
// the default 1e-5 demands an exact match there.
bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > eps) return false;
    }
    return true;
}

}  // namespace Trovask::Engine
