#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "game/devices/CurveDragger.h"
#include "tests/game/devices/DeviceWorld.h"

#include <string>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

// A dragger at the origin facing +z (so it drags on the plane z = 0) and wire ends to take: each
// a curve from (0, 0, 0) whose end sits at a plug with a box collider. The camera is orthographic,
// so the flat mouse ray is the point under the mouse.
class CurveDraggerTest : public DeviceWorld {
protected:
    CurveDraggerTest()
    {
        Camera::Main()->orthographic = true;
        dragger = &CreateObject("Dragger").AddComponent<CurveDragger>();
    }
    CurveShapeBehaviour& AddPlug(const std::string& name, Vector3 position, const std::string& tag = "Draggable",
                                 Vector2 size = {1, 1})
    {
        SceneObject& plug = CreateObject(name);
        plug.SetTag(tag);
        plug.GetTransform().localPosition = position;
        plug.AddComponent<BoxCollider2D>().size = size;
        BezierCurve& curve = plug.AddComponent<BezierCurve>();
        curve.points = {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{2, 1, 0}, position};
        CurveShapeBehaviour& shape = plug.AddComponent<CurveShapeBehaviour>();
        shape.curve = curve;
        shape.Initialize(position);
        return shape;
    }
    void Mouse(Vector3 world, bool down)
    {
        InputFeed::MouseMove(Screen(world));
        InputFeed::MouseButton(0, down);
        Step();
    }
    static Vector3 End(const CurveShapeBehaviour& shape) { return shape.curve->GetPoint(3); }

    CurveDragger* dragger = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(CurveDraggerTest, TheEndFollowsTheMouseKeepingWhereItWasTakenUntilRelease)
{
    CurveShapeBehaviour& plug = AddPlug("Plug", {2, 0, 0});
    Mouse({2.2f, 0.1f, 0}, true);
    ASSERT_TRUE(dragger->IsDragging());
    EXPECT_EQ(dragger->Target(), &plug);
    EXPECT_NEAR(dragger->PointerOffset().x, 0.2f, 1e-3f);
    EXPECT_NEAR(dragger->PointerOffset().y, 0.1f, 1e-3f);
    ExpectNear(End(plug), {2, 0, 0});

    Mouse({4.2f, 1.1f, 0}, true);
    ExpectNear(End(plug), {4, 1, 0});

    // Released: the target is let go in the same frame, and later moves change nothing.
    Mouse({5.2f, 2.1f, 0}, false);
    EXPECT_FALSE(dragger->IsDragging());
    EXPECT_EQ(dragger->Target(), nullptr);
    Mouse({-3, -3, 0}, false);
    ExpectNear(End(plug), {5, 2, 0});
}

TEST_F(CurveDraggerTest, OnlyTaggedCurvesAreTakenAndTheHitNearestItsObjectWins)
{
    struct Case {
        const char* name;
        Vector3 press;
        const char* expected; // nullptr: nothing taken
    };
    // Two overlapping tagged plugs (the wide one created first) and an untagged one on its own.
    AddPlug("Wide", {0, 3, 0}, "Draggable", {4, 1});
    AddPlug("Small", {1.5f, 3, 0}, "Draggable", {2, 1});
    AddPlug("Untagged", {-4, 0, 0}, "Untagged");
    const Case cases[] = {
        {"on both, nearer the small plug's centre", {1.4f, 3, 0}, "Small"},
        {"on both, nearer the wide plug's centre", {0.6f, 3, 0}, "Wide"},
        {"only the wide plug", {-1.5f, 3, 0}, "Wide"},
        {"untagged", {-4, 0, 0}, nullptr},
        {"empty space", {0, -3, 0}, nullptr},
    };
    for (const Case& c : cases) {
        Mouse(c.press, true);
        if (c.expected == nullptr) {
            EXPECT_FALSE(dragger->IsDragging()) << c.name;
        } else {
            ASSERT_NE(dragger->Target(), nullptr) << c.name;
            EXPECT_EQ(dragger->Target()->Object().Name(), c.expected) << c.name;
        }
        Mouse(c.press, false);
    }
}

TEST_F(CurveDraggerTest, ATaggedObjectWithoutACurveOrATargetDestroyedMidDragIsHandled)
{
    SceneObject& bare = CreateObject("Bare");
    bare.SetTag("Draggable");
    bare.AddComponent<BoxCollider2D>();
    Mouse({0, 0, 0}, true);
    EXPECT_FALSE(dragger->IsDragging());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Curve Dragger] Bare is tagged Draggable but has no curve shape."));
    Mouse({0, 0, 0}, false);

    CurveShapeBehaviour& plug = AddPlug("Plug", {3, 3, 0});
    Mouse({3, 3, 0}, true);
    ASSERT_TRUE(dragger->IsDragging());
    plug.Object().Destroy();
    Step();
    Mouse({4, 4, 0}, true);
    EXPECT_FALSE(dragger->IsDragging());
}

TEST_F(CurveDraggerTest, WithAPerspectiveCameraTheFlatRayTakesThePlugWhereItEntersIt)
{
    Camera::Main()->orthographic = false;
    // The flat ray runs from the camera's (0, 0) towards the mouse and enters the plug at x = 1.5.
    CurveShapeBehaviour& plug = AddPlug("Plug", {2, 0, 0});
    Mouse({2.2f, 0, 0}, true);
    ASSERT_EQ(dragger->Target(), &plug);
    EXPECT_NEAR(dragger->PointerOffset().x, -0.5f, 1e-3f);
    EXPECT_NEAR(dragger->PointerOffset().y, 0.0f, 1e-3f);
    ExpectNear(End(plug), {2.7f, 0, 0});
}

} // namespace
