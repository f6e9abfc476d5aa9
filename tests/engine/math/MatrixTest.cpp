/*
 * Checks the 4x4 matrix by identities and by points with known images. Inverses are multiplied
 * back to the identity, and a composed transform is compared with its separate factors and taken
 * apart again. Projections are checked at the corners and centres of their clip planes, with
 * invalid ranges expected to throw.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Trovask::Engine {
namespace {

TEST(Matrix4x4, InverseUndoesTheMatrix) {
    struct Case {
        const char* name;
        Matrix4x4 matrix;
    };
    const Case cases[] = {
        {"identity", Matrix4x4::Identity()},
        {"trs", Matrix4x4::TRS({3, -2, 7}, Quaternion::Euler(30, 60, -15), {2, 0.5f, 3})},
        {"negative scale", Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 90, 0), {-1, 1, 1})},
        {"perspective", Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000)},
        {"narrow perspective", Matrix4x4::Perspective(5, 0.5f, 0.01f, 5000)},
        {"ortho", Matrix4x4::Ortho(-4, 6, -3, 2, 0.1f, 100)},
        {"view projection", Matrix4x4::Perspective(45, 1.5f, 1, 50) *
                                Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 1, -1}).Inverse()},
    };
    // Both products are checked, since the perspective and combined matrices have a last row other
    // than 0, 0, 0, 1 and exercise the full inverse.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4x4 inverse = c.matrix.Inverse();
        EXPECT_TRUE(ApproxEqual(inverse * c.matrix, Matrix4x4::Identity(), 1e-4f));
        EXPECT_TRUE(ApproxEqual(c.matrix * inverse, Matrix4x4::Identity(), 1e-4f));
    }
    // A zero scale on y makes the determinant 0. Inverse reports this by returning the zero
    // matrix, so callers have to compare against it.
    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(singular.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, TrsTransformsAndDecomposes) {
    Vector3 position(3, -2, 7), scale(2, 0.5f, 3);
    Quaternion rotation = Quaternion::Euler(30, 60, -15);
    Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    // Factors apply from right to left: scale first, then rotation, then translation. Swapping
    // them would scale or rotate the position as well.
    Matrix4x4 composed = Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(ApproxEqual(trs, composed));

    Vector3 p(1, 2, -1);
    Vector3 expected = rotation * Vector3::Scale(scale, p) + position;
    EXPECT_TRUE(ApproxEqual(trs.MultiplyPoint3x4(p), expected, 1e-4f));
    EXPECT_TRUE(ApproxEqual(trs.MultiplyPoint(p), expected, 1e-4f));
    // Directions ignore translation, so the position is subtracted from the expected point.
    EXPECT_TRUE(ApproxEqual(trs.MultiplyVector(p), expected - position, 1e-4f));

    EXPECT_EQ(trs.GetPosition(), position);
    EXPECT_TRUE(ApproxEqual(trs.LossyScale(), scale, 1e-5f));
    // The scale is not uniform, so it has to be removed from the axes before the rotation can be
    // recovered.
    EXPECT_LT(Quaternion::Angle(trs.Rotation(), rotation), 0.01f);
    // Rotation and translation do not change the determinant, which leaves the scale product 2 *
    // 0.5 * 3 = 3.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-4f);
    EXPECT_TRUE(ApproxEqual(trs.Transpose().Transpose(), trs, 0));
    // Element (row 0, col 3) is the x translation in column-major storage.
    EXPECT_EQ(trs(0, 3), trs.m[12]);
}

TEST(Matrix4x4, ProjectionsMapClipPlanesToMinusOneAndOne) {
    // View space looks down -Z.
    Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 11);
    // With a 90 degree field of view and near distance 1, the near plane reaches 1 unit up and, at
    // aspect 2, 2 units sideways. The corner (2, 1, -1) therefore maps to (1, 1, -1).
    EXPECT_TRUE(ApproxEqual(perspective.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(ApproxEqual(perspective.MultiplyPoint({0, 0, -11}), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(ApproxEqual(perspective.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 6, -3, 2, 1, 11);
    // The box is off centre, from -4 to 6 and -3 to 2, so opposite corners reach -1 and 1 just
    // when the offset is right too.
    EXPECT_TRUE(ApproxEqual(ortho.MultiplyPoint({-4, -3, -1}), {-1, -1, -1}));
    EXPECT_TRUE(ApproxEqual(ortho.MultiplyPoint({6, 2, -11}), {1, 1, 1}));

    // Equal near and far, a zero field of view and equal left and right would each lead to a
    // division by zero, so they throw.
    EXPECT_THROW(Matrix4x4::Perspective(60, 1, 5, 5), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(0, 1, 0.1f, 5), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), std::invalid_argument);
}

TEST(Matrix4x4, LookAtPointsForwardAtTarget) {
    Matrix4x4 look = Matrix4x4::LookAt({1, 1, 1}, {4, 5, 1});
    // The offset to the target is (3,4,0) with length 5, giving the direction (0.6, 0.8, 0). The
    // matrix places an object at the eye and turns its forward axis, so it is not a view matrix.
    EXPECT_TRUE(ApproxEqual(look.MultiplyVector(Vector3::Forward()), Vector3(0.6f, 0.8f, 0), 1e-5f));
    EXPECT_EQ(look.GetPosition(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace Trovask::Engine
