/*
 * Checks that CameraProjection's conversions between world, viewport, screen and ray space agree
 * with one another, in perspective and in orthographic mode. One parameterised fixture builds a
 * tilted, off-centre camera and derives world points from chosen viewport positions. The tests
 * then send those points through the direct conversions, through screen rays and through the
 * matrices, and compare the results. A last plain test pins the mapping to numbers worked out by
 * hand, which agreement between the functions alone could not do.
 */
#include "engine/math/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Trovask::Engine {
namespace {

// Cameras off the origin, turned, drawing to part of a non-square screen.
class CameraProjectionTest : public testing::TestWithParam<bool> {
protected:
    CameraProjection MakeCamera() const {
        CameraProjection camera;
        camera.position = {1, 2, -10};
        camera.rotation = Quaternion::Euler(10, 20, 5);
        camera.orthographic = GetParam();
        camera.orthographicSize = 3;
        camera.fieldOfView = 50;
        camera.nearClip = 0.5f;
        camera.farClip = 200;
        // The rect is in fractions of the screen: 0.25 x 800 = 200 and 0.1 x 600 = 60 give the
        // bottom-left pixel, and adding 0.5 x 800 and 0.6 x 600 gives (600, 420). The round-trip
        // test has those pixels written in, so a change here must be made there too.
        camera.viewport = Rect{0.25f, 0.1f, 0.5f, 0.6f};
        camera.screenWidth = 800;
        camera.screenHeight = 600;
        return camera;
    }

    // A few points in front of the camera, spread across the view.
    std::vector<Vector3> WorldPoints(const CameraProjection& camera) const {
        std::vector<Vector3> points;
        // z is a distance in world units, kept between the near and far clip. The last point lies
        // outside the 0 to 1 range, so a conversion that clamped to the view would fail.
        for (Vector3 viewport : {Vector3(0.5f, 0.5f, 5), Vector3(0, 0, 1), Vector3(1, 1, 40), Vector3(0.2f, 0.9f, 12),
                                 Vector3(-0.3f, 1.4f, 3)}) {
            points.push_back(camera.ViewportToWorldPoint(viewport));
        }
        return points;
    }
};

TEST_P(CameraProjectionTest, ScreenAndWorldRoundTrip) {
    CameraProjection camera = MakeCamera();
    for (Vector3 world : WorldPoints(camera)) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_TRUE(ApproxEqual(camera.ScreenToWorldPoint(screen), world, 1e-3f));
        Vector3 viewport = camera.WorldToViewportPoint(world);
        EXPECT_TRUE(ApproxEqual(camera.ViewportToScreenPoint(viewport), screen, 1e-3f));
        EXPECT_TRUE(ApproxEqual(camera.ScreenToViewportPoint(screen), viewport, 1e-5f));
    }
    // The viewport rect's corners in pixels, bottom-left origin.
    EXPECT_TRUE(ApproxEqual(camera.ViewportToScreenPoint({0, 0, 0}), Vector3(200, 60, 0)));
    EXPECT_TRUE(ApproxEqual(camera.ViewportToScreenPoint({1, 1, 0}), Vector3(600, 420, 0)));
    // z is distance along the view axis.
    Vector3 ahead = camera.position + camera.rotation * Vector3(0, 0, 7);
    // Built from position and rotation alone, without ViewportToWorldPoint, so it checks the
    // mapping independently.
    EXPECT_TRUE(ApproxEqual(camera.WorldToViewportPoint(ahead), Vector3(0.5f, 0.5f, 7), 1e-4f));
}

TEST_P(CameraProjectionTest, ScreenRayPassesThroughThePoint) {
    CameraProjection camera = MakeCamera();
    for (Vector3 world : WorldPoints(camera)) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        // screen.z holds the point's own depth, yet the ray must still begin on the near plane.
        Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        // The ray starts on the near plane, under the same pixel, and reaches the point ahead.
        Vector3 start = camera.WorldToScreenPoint(ray.origin);
        EXPECT_NEAR(start.z, camera.nearClip, 1e-4f);
        EXPECT_NEAR(start.x, screen.x, 1e-2f);
        EXPECT_NEAR(start.y, screen.y, 1e-2f);
        // With a unit direction this dot product is the distance to the spot on the ray closest to
        // world. The two coincide only if the ray really passes through the point.
        float along = Dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_TRUE(ApproxEqual(ray.GetPoint(along), world, 1e-3f));
    }
}

TEST_P(CameraProjectionTest, MatricesAgreeWithDirectMapping) {
    CameraProjection camera = MakeCamera();
    Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    EXPECT_TRUE(ApproxEqual(camera.ViewMatrix() * camera.CameraToWorldMatrix(), Matrix4x4::Identity(), 1e-5f));
    for (Vector3 world : WorldPoints(camera)) {
        Vector3 ndc = viewProjection.MultiplyPoint(world);
        Vector3 viewport = camera.WorldToViewportPoint(world);
        // Normalised device coordinates run from -1 to 1 and viewport coordinates from 0 to 1, so
        // -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
        // The view matrix negates z: points ahead have negative view-space z.
        EXPECT_NEAR(camera.ViewMatrix().MultiplyPoint3x4(world).z, -viewport.z, 1e-4f);
    }
    Vector3 nearCentre = camera.ViewportToWorldPoint({0.5f, 0.5f, camera.nearClip});
    Vector3 farCentre = camera.ViewportToWorldPoint({0.5f, 0.5f, camera.farClip});
    // Depth must map the near plane to -1 and the far plane to 1, in both modes.
    EXPECT_NEAR(viewProjection.MultiplyPoint(nearCentre).z, -1.0f, 1e-3f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(farCentre).z, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraProjectionTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names.
                             return info.param ? "Orthographic" : "Perspective";
                         });

TEST(CameraProjection, KnownPerspectiveValues) {
    // Camera at the origin facing +Z, 90 degree vertical view on a square screen.
    CameraProjection camera;
    camera.fieldOfView = 90;
    camera.screenWidth = 100;
    camera.screenHeight = 100;
    EXPECT_TRUE(ApproxEqual(camera.WorldToScreenPoint({0, 0, 10}), {50, 50, 10}, 1e-4f));
    // At 90 degrees the half height of the view equals the depth, so x = 10 at depth 10 reaches
    // the right edge, pixel 100. In the next line x = -5 is half way to the left edge: 50 - 25 =
    // 25.
    EXPECT_TRUE(ApproxEqual(camera.WorldToScreenPoint({10, 10, 10}), {100, 100, 10}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(camera.WorldToScreenPoint({-5, 0, 10}), {25, 50, 10}, 1e-3f));
    EXPECT_TRUE(ApproxEqual(camera.ScreenPointToRay({50, 50, 0}).direction, Vector3::Forward()));
    // A behind-the-camera point reports a negative distance.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -4}).z, 0.0f);

    // An empty screen still gives finite numbers.
    CameraProjection unsized;
    Vector3 screen = unsized.WorldToScreenPoint({1, 1, 5});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    // The aspect must fall back to 1 when there is no size to divide by.
    EXPECT_EQ(unsized.Aspect(), 1.0f);
}

}  // namespace
}  // namespace Trovask::Engine
