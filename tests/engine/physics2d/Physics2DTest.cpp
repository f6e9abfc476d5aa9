/*
 * Checks the Physics2D queries and the trigger callbacks against colliders placed in a test world.
 * The Add helper puts one collider on a new object and hands it back, so each test sets its shape
 * afterwards. Queries fill a vector owned by the caller and see the current transforms straight
 * away, without a world step. Trigger callbacks arrive while the world is stepped, so those tests
 * move or switch an object, call Step and then read a shared log.
 */
#include "engine/physics2d/Physics2D.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

using Testing::TestWorld;

class Physics2DTest : public TestWorld {
protected:
    // Places the object at z = 0 and returns the collider; its object is reached through Object()
    // when a test needs depth or the active flag.
    template <typename T>
    T& Add(const std::string& name, Vector2 at, float zDegrees = 0, Vector3 scale = {1, 1, 1})
    {
        SceneObject& o = CreateObject(name);
        o.GetTransform().localPosition = {at.x, at.y, 0};
        o.GetTransform().localRotation = Quaternion::Euler(0, 0, zDegrees);
        o.GetTransform().localScale = scale;
        return o.AddComponent<T>();
    }

    static std::string Names(const std::vector<Collider2D*>& found)
    {
        // Names are joined in the order found, so one string comparison checks both the set of
        // hits and their order. No hits give an empty string.
        std::string out;
        for (const Collider2D* c : found) {
            out += (out.empty() ? "" : ",") + c->Object().Name();
        }
        return out;
    }
};

TEST_F(Physics2DTest, OverlapQueriesFollowPoseAndShapeInCreationOrder)
{
    // A diamond (box turned 45 degrees), a circle stretched by scale, a concave L and a box on layer 3.
    Add<BoxCollider2D>("diamond", {0, 0}, 45).size = {2, 2};
    Add<CircleCollider2D>("circle", {4, 0}, 0, {2, 0.5f, 1}).radius = 1; // world radius 2
    auto& l = Add<PolygonCollider2D>("ell", {0, 5});
    // The object stands at (0, 5), so the point (2, 7) is (2, 2) in these coordinates, inside the
    // bounds of the L but in its notch.
    l.points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    auto& far = Add<BoxCollider2D>("layer3", {10, 0});
    far.layer = 3;
    far.offset = {0, 2}; // centred at (10, 2)

    struct Case {
        const char* what;
        int kind; // 0 point, 1 circle, 2 box
        Vector2 at;
        float size;
        // Bit n admits colliders on layer n; -1 has every bit set and so admits all layers.
        int mask;
        const char* expected;
    };
    // The turned box reaches sqrt(2), about 1.414, along each axis, so (1.35, 0) is inside. The
    // point (0.9, 0.9) would be inside the unturned box, but 0.9 + 0.9 is more than 1.414. The
    // last box spans y from 1.2 to 5.2, catching the diamond's top tip and the bottom of the L at
    // y = 5.
    const Case cases[] = {
        {"diamond tip inside", 0, {1.35f, 0}, 0, -1, "diamond"},
        {"diamond corner region outside", 0, {0.9f, 0.9f}, 0, -1, ""},
        {"circle grown by the larger scale", 0, {5.9f, 0}, 0, -1, "circle"},
        {"inside the L's arm", 0, {0.5f, 7.5f}, 0, -1, "ell"},
        {"the L's notch is outside", 0, {2, 7}, 0, -1, ""},
        {"offset box", 0, {10, 2.4f}, 0, -1, "layer3"},
        {"layer mask without layer 3", 0, {10, 2.4f}, 0, ~(1 << 3), ""},
        {"circle touching diamond and circle", 1, {2.0f, 0}, 0.8f, -1, "diamond,circle"},
        {"circle reaching into the notch misses", 1, {2.2f, 7.2f}, 0.3f, -1, ""},
        {"box over diamond and ell", 2, {0, 3.2f}, 4.0f, -1, "diamond,ell"},
    };
    // Shared by all cases, so each query has to replace the earlier results; rows expecting no
    // hits would fail otherwise.
    std::vector<Collider2D*> found;
    for (const Case& c : cases) {
        if (c.kind == 0) {
            Physics2D::OverlapPoint(c.at, found, c.mask);
        } else if (c.kind == 1) {
            Physics2D::OverlapCircle(c.at, c.size, found, c.mask);
        } else {
            Physics2D::OverlapBox(c.at, {c.size, c.size}, 0, found, c.mask);
        }
        EXPECT_EQ(Names(found), c.expected) << c.what;
    }
}

TEST_F(Physics2DTest, RaycastHitsByDistanceThenCreation)
{
    Add<BoxCollider2D>("far", {8, 0});
    Add<CircleCollider2D>("near", {3, 0});
    Add<BoxCollider2D>("twinA", {5, 1}).size = {1, 3}; // both entered at x = 4.5
    Add<BoxCollider2D>("twinB", {5, -1}).size = {1, 3};
    Add<CircleCollider2D>("start", {0, 0});

    std::vector<RaycastHit2D> hits;
    // The direction has length 2, yet distances are in world units: near is entered at 3 - 0.5 =
    // 2.5 and far at 8 - 0.5 = 7.5. The circle around the ray's origin counts as a hit at distance
    // 0.
    ASSERT_EQ(Physics2D::Raycast({0, 0}, {2, 0}, 100, hits), 5);
    // far was created first but comes last, so distance decides; creation order only settles the
    // tie between the twins.
    const char* order[] = {"start", "near", "twinA", "twinB", "far"};
    const float distance[] = {0, 2.5f, 4.5f, 4.5f, 7.5f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(hits[i].collider->Object().Name(), order[i]);
        EXPECT_NEAR(hits[i].distance, distance[i], 1e-4f) << order[i];
    }
    EXPECT_NEAR(hits[1].normal.x, -1, 1e-4f);
    // The fraction is distance over the ray's maximum length: 7.5 / 100.
    EXPECT_NEAR(hits[4].fraction, 0.075f, 1e-5f);

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 4, hits), 2); // the twins begin beyond 4
    // A zero direction gives the ray no heading and is refused.
    EXPECT_THROW(Physics2D::Raycast({0, 0}, {0, 0}, 1, hits), std::invalid_argument);
}

TEST_F(Physics2DTest, RayIntersectionUsesEachCollidersPlane)
{
    auto& back = Add<BoxCollider2D>("back", {0, 0});
    back.Object().GetTransform().localPosition.z = 5;
    Add<BoxCollider2D>("front", {0.4f, 0}).Object().GetTransform().localPosition.z = 1;
    Add<BoxCollider2D>("behindRay", {0, 0}).Object().GetTransform().localPosition.z = -20;

    const Ray ray({0.2f, 0, -10}, {0, 0, 1});
    std::vector<RayIntersection2D> hits;
    // From z = -10 the ray meets front's plane at z = 1 after 11 units and back's at z = 5 after
    // 15. The plane at z = -20 lies behind the origin, so it is no hit.
    ASSERT_EQ(Physics2D::GetRayIntersectionAll(ray, hits), 2);
    EXPECT_EQ(hits[0].collider->Object().Name(), "front");
    EXPECT_NEAR(hits[0].distance, 11, 1e-4f);
    EXPECT_EQ(hits[1].collider->Object().Name(), "back");
    RayIntersection2D nearest;
    ASSERT_TRUE(Physics2D::GetRayIntersection(ray, nearest));
    EXPECT_EQ(nearest.collider->Object().Name(), "front");
    EXPECT_FALSE(Physics2D::GetRayIntersection(ray, nearest, 5)); // both planes lie beyond 5

    // Deactivating the object takes its collider out of the next query with no step in between.
    back.Object().SetActive(false);
    EXPECT_EQ(Physics2D::GetRayIntersectionAll(ray, hits), 1);
}

// Writes "own+other" on enter and "own-other" on exit. Several objects share one list, so it also
// shows which side was told first. log must point at a list before the first callback runs.
struct TriggerLog : Component, ITriggerHandler2D {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override { log->push_back(Object().Name() + "+" + other.Object().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { log->push_back(Object().Name() + "-" + other.Object().Name()); }
};

TEST_F(Physics2DTest, TriggersReportEnterAndExitOnBothSides)
{
    std::vector<std::string> log;
    auto& zone = Add<BoxCollider2D>("zone", {0, 0});
    zone.isTrigger = true;
    zone.Object().AddComponent<TriggerLog>().log = &log;
    auto& ball = Add<CircleCollider2D>("ball", {5, 0});
    ball.Object().AddComponent<TriggerLog>().log = &log;
    Add<BoxCollider2D>("solidA", {20, 0});
    Add<BoxCollider2D>("solidB", {20, 0}); // two solids overlapping: no trigger pair

    Step(3);
    EXPECT_TRUE(log.empty());
    // The ball's left edge is now at 0.8 - 0.5 = 0.3, inside the zone's right edge at 0.5.
    ball.Object().GetTransform().localPosition = {0.8f, 0, 0};
    Step(3);
    // The ball stays inside for all three frames, so the exact match also shows that enter is
    // reported once, not on each step.
    EXPECT_EQ(log, (std::vector<std::string>{"zone+ball", "ball+zone"}));
    // Fixed steps run at their own rate: three frames hold at least one.
    log.clear();
    ball.Object().SetActive(false);
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"zone-ball"})); // the inactive side hears nothing

    log.clear();
    ball.Object().SetActive(true);
    Step(3);
    // Reactivating the ball while it still overlaps starts a new pair, and both sides hear of it.
    ASSERT_EQ(log.size(), 2u);
    log.clear();
    // Destroyed outright: the pair ends without a call naming the dead collider.
    World::Get().DestroyImmediate(ball.Object());
    Step(3);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace Trovask::Engine
