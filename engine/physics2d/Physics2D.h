#pragma once
// 2-D colliders and queries.
//
// A collider lives in the plane z = (its object's world z), facing the z axis. Its shape follows
// the object's world position (x, y), its rotation about z and its lossy scale (x, y): a box or
// polygon scales per axis, a circle by the larger of |x| and |y|.
//
// Every query fills a caller's vector (cleared first, reused without allocating once it has grown)
// in a deterministic order: overlaps by creation id, hits by distance and then creation id.
// Queries see enabled colliders on active objects; layerMask bit i admits colliders on layer i.
//
// Triggers: after each fixed step, pairs of overlapping colliders of which at least one is a
// trigger are compared with the previous step's pairs; components implementing ITriggerHandler2D
// on both objects hear OnTriggerEnter2D for a new pair and OnTriggerExit2D for a pair that ended
// (also when one side was disabled: its enabled partner hears it). A pair whose collider was
// destroyed ends silently, so no handler ever sees a dead collider.
#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace Trovask::Engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    // Distance over the query's maximum distance (0 when the ray was unbounded).
    float fraction = 0;
};

// A hit of a 3-D ray (a pointer through a camera) on a collider's plane.
struct RayIntersection2D {
    Collider2D* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

// The world shape of a collider at the moment of a query: a circle or a polygon (a box is a
// four-point polygon), counter-clockwise or clockwise alike.
struct Shape2D {
    bool circle = false;
    Vector2 center;
    float radius = 0;
    Vector2 points[8]{};
    // Polygons beyond eight points keep theirs here.
    const std::vector<Vector2>* many = nullptr;
    int count = 0;

    Vector2 Point(int i) const { return many != nullptr ? (*many)[static_cast<size_t>(i)] : points[i]; }
};

class Collider2D : public Component {
public:
    Vector2 offset;
    bool isTrigger = false;
    // 0..31; queries filter by layer mask.
    int layer = 0;

    Collider2D();
    ~Collider2D() override;

    // Unique and increasing in creation order; breaks distance ties in query results.
    uint64_t CreationId() const { return creationId; }
    // World shape for the object's current pose.
    virtual Shape2D WorldShape() const = 0;
    virtual bool OverlapPoint(Vector2 point) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // World position, the unit x axis after rotation and the lossy scale, in the xy plane.
    struct Pose {
        Vector2 position;
        Vector2 axisX{1, 0};
        Vector2 axisY{0, 1};
        Vector2 scale{1, 1};
        Vector2 Apply(Vector2 local) const;
    };
    Pose WorldPose() const;

private:
    uint64_t creationId = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    Shape2D WorldShape() const override;
    // In the box's own frame: the pointer raycast's hot path.
    bool OverlapPoint(Vector2 point) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Shape2D WorldShape() const override;
};

// A simple polygon (convex or not) of at least three local points.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    Shape2D WorldShape() const override;

private:
    mutable std::vector<Vector2> worldPoints;
};

class Physics2D {
public:
    static constexpr int AllLayers = -1;

    static int OverlapPoint(Vector2 point, std::vector<Collider2D*>& results, int layerMask = AllLayers);
    static int OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results,
                             int layerMask = AllLayers);
    // A box of the given full size turned by angleDegrees about its centre (counter-clockwise).
    static int OverlapBox(Vector2 center, Vector2 size, float angleDegrees, std::vector<Collider2D*>& results,
                          int layerMask = AllLayers);
    // Every collider the segment from origin along direction (normalised here) meets within
    // distance; a ray starting inside a collider hits it at distance 0. A zero direction throws
    // std::invalid_argument.
    static int Raycast(Vector2 origin, Vector2 direction, float distance, std::vector<RaycastHit2D>& hits,
                       int layerMask = AllLayers);
    // The nearest collider a 3-D ray meets on its plane; false when none.
    static bool GetRayIntersection(const Ray& ray, RayIntersection2D& hit, float distance = 1e30f,
                                   int layerMask = AllLayers);
    static int GetRayIntersectionAll(const Ray& ray, std::vector<RayIntersection2D>& hits, float distance = 1e30f,
                                     int layerMask = AllLayers);
    // Enabled colliders in creation order.
    static const std::vector<Collider2D*>& Colliders();
};

namespace Shape2DMath {
bool Contains(const Shape2D& shape, Vector2 point);
bool Overlaps(const Shape2D& a, const Shape2D& b);
// Entry distance along a unit direction within maxDistance; false when missed.
bool RayEnter(const Shape2D& shape, Vector2 origin, Vector2 direction, float maxDistance, float& distance,
              Vector2& normal);
} // namespace Shape2DMath

} // namespace Trovask::Engine
