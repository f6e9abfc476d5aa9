/*
 * Checks how cameras map points between world, viewport and screen, how they cast rays, and how
 * the list of enabled cameras is ordered. The mapping tests set a pose, convert a point forwards
 * and back, and compare the result with rays and matrices that must agree with it. The list test
 * changes enabled, active and destroyed state and reads the static Camera functions after each
 * change, so its steps depend on their order.
 */
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

using Testing::TestWorld;

class CameraTest : public TestWorld {
protected:
    Camera& MakeCamera(const std::string& name, const std::string& tag = "Untagged")
    {
        SceneObject& object = CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }

    // Projects the point onto the ray's line and measures the gap that is left. The dot product is
    // a length along the ray only if the direction has unit length. It is not clamped at 0, so a
    // point behind the origin can also give 0.
    static float DistanceToRay(const Ray& ray, Vector3 point)
    {
        const Vector3 along = ray.origin + ray.direction * Dot(point - ray.origin, ray.direction);
        return Distance(along, point);
    }
};

TEST_F(CameraTest, PerspectiveRoundTripThroughAMovedRotatedChildCamera)
{
    // The camera's pose comes from its world transform, parent included.
    SceneObject& rig = CreateObject("Rig");
    rig.GetTransform().localPosition = {3, 2, -10};
    rig.GetTransform().localRotation = Quaternion::Euler(0, 30, 0);
    SceneObject& head = CreateObject("Head", &rig);
    head.GetTransform().localRotation = Quaternion::Euler(10, 0, 0);
    Camera& camera = head.AddComponent<Camera>();
    camera.fieldOfView = 50;

    const Vector3 world(6, 0.5f, 5);
    const Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_GT(screen.x, 0);
    EXPECT_LT(screen.x, Screen::Width());
    EXPECT_GT(screen.y, 0);
    EXPECT_LT(screen.y, Screen::Height());
    // z is the depth along the camera's forward axis.
    const Vector3 forward = head.GetTransform().Forward();
    EXPECT_NEAR(screen.z, Dot(world - head.GetTransform().Position(), forward), 1e-3f);

    EXPECT_TRUE(ApproxEqual(camera.ScreenToWorldPoint(screen), world, 1e-3f));
    const Ray ray = camera.ScreenPointToRay(Vector2(screen.x, screen.y));
    EXPECT_LT(DistanceToRay(ray, world), 1e-3f);
    // The ray starts on the near plane, not at the camera's position, so its origin is nearClip
    // deep along forward.
    EXPECT_NEAR(Dot(ray.origin - head.GetTransform().Position(), forward), camera.nearClip, 1e-4f);
    EXPECT_TRUE(ApproxEqual(camera.ViewportToScreenPoint(camera.WorldToViewportPoint(world)), screen, 1e-2f));

    // The matrices agree with the point mapping: clip space x, y back to the viewport.
    const Vector3 ndc = (camera.ProjectionMatrix() * camera.ViewMatrix()).MultiplyPoint(world);
    const Vector3 viewport = camera.WorldToViewportPoint(world);
    // Clip space runs from -1 to 1 and the viewport from 0 to 1, so -1 becomes 0 and 1 stays 1.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
}

TEST_F(CameraTest, OrthographicViewportConversionsFollowTheScreenSize)
{
    Camera& camera = MakeCamera("Ortho");
    camera.Object().GetTransform().localPosition = {1, 2, -10};
    camera.orthographic = true;
    camera.orthographicSize = 5;
    InputFeed::ScreenSize(1000, 500);
    Step();
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);

    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // The view reaches 5 up and 5 * 2 = 10 sideways from (1, 2), so (11, 7) is the top right
    // corner, at depth 5 + 10 = 15. The last point lies behind the camera: its depth is -10 and it
    // must still map back.
    const Case cases[] = {
        {{1, 2, 0}, {0.5f, 0.5f, 10}},
        {{11, 7, 5}, {1, 1, 15}},
        {{-9, -3, -20}, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ApproxEqual(camera.WorldToViewportPoint(c.world), c.viewport, 1e-4f));
        EXPECT_TRUE(ApproxEqual(camera.ViewportToWorldPoint(c.viewport), c.world, 1e-4f));
    }

    // Every ray of an orthographic camera runs along forward, from the matching near-plane point.
    const Ray ray = camera.ViewportPointToRay({1, 0, 0});
    EXPECT_TRUE(ApproxEqual(ray.direction, Vector3::Forward()));
    EXPECT_TRUE(ApproxEqual(ray.origin, Vector3(11, -3, -10 + camera.nearClip), 1e-4f));

    // A camera drawing to the right half of the screen.
    camera.viewport = Rect(0.5f, 0, 0.5f, 1);
    EXPECT_EQ(camera.PixelRect(), Rect(500, 0, 500, 500));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    // x is 500 + 0.5 * 500 = 750 inside the pixel rect; z passes through unchanged.
    EXPECT_TRUE(ApproxEqual(camera.ViewportToScreenPoint({0.5f, 0.5f, 3}), {750, 250, 3}));
    EXPECT_TRUE(ApproxEqual(camera.ScreenToViewportPoint({500, 500, 3}), {0, 1, 3}));
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraAndAllCamerasSortByDepth)
{
    Camera& overlay = MakeCamera("Overlay");
    overlay.depth = 5;
    Camera& main = MakeCamera("Main", Camera::MainCameraTag);
    main.depth = -1;
    Camera& second = MakeCamera("Second", Camera::MainCameraTag);
    second.depth = 5;

    EXPECT_EQ(Camera::Main(), &main);
    // Overlay and Second tie at depth 5, so the one enabled first comes first.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&main, &overlay, &second}));

    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    EXPECT_EQ(Camera::CameraCount(), 2u);
    main.SetEnabled(true); // re-enabled cameras go to the back of the enable order
    // Main has the lower depth, but Second now leads the enable order, and that order decides.
    EXPECT_EQ(Camera::Main(), &second);

    second.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), &main);
    Ref<Camera> held(main);
    main.Object().Destroy();
    Step();
    EXPECT_FALSE(held);
    // Second is still inactive and Overlay lacks the tag, so no camera qualifies.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&overlay}));

    Loop::ResetEngine();
    EXPECT_EQ(Camera::CameraCount(), 0u);
}

TEST_F(CameraTest, DegenerateClipPlanesThrow)
{
    Camera& camera = MakeCamera("Bad");
    // Equal planes leave a depth range of zero, which a projection would have to divide by.
    camera.nearClip = camera.farClip = 10;
    EXPECT_THROW(camera.ProjectionMatrix(), std::invalid_argument);
}

} // namespace
} // namespace Trovask::Engine
