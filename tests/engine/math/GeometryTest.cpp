/*
 * Checks planes, boxes and rectangles against distances worked out by hand. Rays are tested
 * through tables of named cases, including misses, parallel rays and starts inside the shape. The
 * edge rules differ by type: Bounds counts touching as contained or intersecting, while Rect
 * leaves out its maximum edges.
 */
#include "engine/math/Geometry.h"
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Trovask::Engine {
namespace {

TEST(Plane, RaycastAheadBehindAndParallel) {
    // The floor y = 2, facing up.
    Plane floor(Vector3::Up(), Vector3(5, 2, -3));
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float enter;
    };
    // Distances are in world units along a normalised direction: the slanted ray drops 2 units at
    // 45 degrees and so travels 2 * sqrt(2). A plane behind the ray is a miss but still reports
    // the signed distance, here -5.
    const Case cases[] = {
        {"down from above", Ray({0, 7, 0}, {0, -1, 0}), true, 5},
        {"slanted", Ray({0, 4, 0}, {1, -1, 0}), true, 2 * std::sqrt(2.0f)},
        {"up from below", Ray({0, 0, 0}, {0, 1, 0}), true, 2},
        {"pointing away", Ray({0, 7, 0}, {0, 1, 0}), false, -5},
        {"parallel", Ray({0, 7, 0}, {1, 0, 0}), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An impossible start value, so the check also proves that enter is written on a miss.
        float enter = -99;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
    EXPECT_NEAR(floor.GetDistanceToPoint({1, -1, 1}), -3.0f, 1e-6f);
    EXPECT_TRUE(ApproxEqual(floor.ClosestPointOnPlane({1, 9, 4}), {1, 2, 4}));
    // The winding sets the normal: (0,0,1) x (1,0,0) = (0,1,0), so the point at y = 3 is on the
    // positive side.
    EXPECT_NEAR(Plane({0, 0, 0}, {0, 0, 1}, {1, 0, 0}).GetDistanceToPoint({0, 3, 0}), 3.0f, 1e-6f);
}

TEST(Bounds, IntersectRayByEntryDistance) {
    Bounds box = Bounds::FromMinMax({-1, -1, -1}, {1, 1, 1});
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    // A start inside the box gives distance 0. The diagonal ray runs from -3 to -1 on each axis,
    // so it covers 2 * sqrt(3). A ray lying exactly in a face counts as a hit.
    const Case cases[] = {
        {"straight on", Ray({0, 0, -5}, {0, 0, 1}), true, 4},
        {"from inside", Ray({0.5f, 0, 0}, {1, 0, 0}), true, 0},
        {"diagonal to a corner", Ray({-3, -3, -3}, {1, 1, 1}), true, 2 * std::sqrt(3.0f)},
        {"pointing away", Ray({0, 0, -5}, {0, 0, -1}), false, 0},
        {"passes beside", Ray({0, 2, -5}, {0, 0, 1}), false, 0},
        {"parallel inside the slab", Ray({0.5f, 0.5f, 5}, {0, 0, -1}), true, 4},
        {"grazing a face", Ray({-5, 1, 0}, {1, 0, 0}), true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float distance = 0;
        ASSERT_EQ(box.IntersectRay(c.ray, distance), c.hit);
        // The distance is compared just for hits, so its value on a miss is left open.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-4f);
        }
    }
}

TEST(Bounds, EncapsulateContainsAndClosestPoint) {
    // Starts as a single point at (1,1,1). The next call stretches it to (1,-1,1)..(3,1,2), and
    // the cube spanning -1 to 1 then lowers the minimum to -1 on each axis.
    Bounds box{{1, 1, 1}, {0, 0, 0}};
    box.Encapsulate(Vector3(3, -1, 2));
    box.Encapsulate(Bounds::FromCenterSize({0, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.Max(), Vector3(3, 1, 2));
    EXPECT_TRUE(box.Contains({3, 1, 2}));
    EXPECT_FALSE(box.Contains({3.01f, 0, 0}));
    EXPECT_EQ(box.ClosestPoint({0, 0, 0}), Vector3(0, 0, 0));
    EXPECT_EQ(box.ClosestPoint({10, -5, 1}), Vector3(3, -1, 1));
    // The nearest point is (3,1,2), so the result is 2 * 2 + 2 * 2 = 8.
    EXPECT_FLOAT_EQ(box.SqrDistance({5, 3, 2}), 8.0f);
    // The boxes share just the corner (3,1,2), and that counts as intersecting.
    EXPECT_TRUE(box.Intersects(Bounds::FromMinMax({3, 1, 2}, {4, 4, 4})));
    EXPECT_FALSE(box.Intersects(Bounds::FromMinMax({3.5f, 0, 0}, {4, 1, 1})));
}

TEST(Rect, EdgesAndOverlap) {
    // MinMaxRect takes corners and the constructor takes a size: 4 - 1 = 3 wide and 6 - 2 = 4
    // high.
    Rect rect = Rect::MinMaxRect(1, 2, 4, 6);
    EXPECT_EQ(rect, Rect(1, 2, 3, 4));
    EXPECT_EQ(rect.Center(), Vector2(2.5f, 4));
    // Minimum edges inside, maximum edges outside.
    EXPECT_TRUE(rect.Contains({1, 2}));
    EXPECT_FALSE(rect.Contains({4, 3}));
    EXPECT_FALSE(rect.Contains({2, 6}));
    EXPECT_TRUE(rect.Overlaps(Rect(3.9f, 5.9f, 1, 1)));
    // Sharing the edge x = 4 is not an overlap, in line with the exclusive maximum.
    EXPECT_FALSE(rect.Overlaps(Rect(4, 2, 1, 1)));
    // The point in between is (1.75, 5), which floats hold exactly, so equality is fair here.
    EXPECT_EQ(rect.PointToNormalized(rect.NormalizedToPoint({0.25f, 0.75f})), Vector2(0.25f, 0.75f));
}

}  // namespace
}  // namespace Trovask::Engine
