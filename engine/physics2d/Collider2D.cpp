/*
 * Builds world-space shapes from colliders and tests them against points, rays and each other.
 * WorldPose reduces the object's transform to 2D, each WorldShape pushes its local geometry
 * through that pose, and Shape2DMath works on the resulting circle or polygon alone. Shapes are
 * rebuilt on each call, so they reflect the transform at that moment. Large polygons are the
 * exception to self-contained shapes: they point into a buffer owned by the collider.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Engine {
namespace {

// Starts at 1 and grows with each construction, so a smaller id means an earlier collider.
uint64_t nextCreationId = 1;

// Positive when b lies counter-clockwise of a, zero when they are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p)
{
    const Vector2 ab = b - a;
    const float len2 = Vector2::Dot(ab, ab);
    // Clamping keeps the point on the segment: for (0, 0) to (4, 0) and p = (6, 3), t is 24 / 16 =
    // 1.5, cut to 1. A zero-length segment uses a.
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d)
{
    // d1 and d2 tell which side of line ab the points c and d lie on; d3 and d4 do the same for a
    // and b against line cd.
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    // The bounding-box test is enough only because it is used once r is known to lie on the line
    // pq.
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
           (d4 == 0 && onSegment(c, d, b));
}

bool PolygonContains(const Shape2D& s, Vector2 p)
{
    // Crossing number; points on an edge count as inside.
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included.
    for (int i = 0, j = s.count - 1; i < s.count; j = i++) {
        const Vector2 a = s.Point(i);
        const Vector2 b = s.Point(j);
        // A squared distance of 1e-12 is a tolerance of 1e-6 units.
        if ((ClosestOnSegment(a, b, p) - p).SqrLength() <= 1e-12f) {
            return true;
        }
        // The uneven comparison counts a shared vertex once and skips horizontal edges, which
        // would divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool CirclePolygon(const Shape2D& circle, const Shape2D& poly)
{
    // Catches a circle lying wholly inside, whose edges may all be farther away than the radius.
    if (PolygonContains(poly, circle.center)) {
        return true;
    }
    const float r2 = circle.radius * circle.radius;
    for (int i = 0, j = poly.count - 1; i < poly.count; j = i++) {
        if ((ClosestOnSegment(poly.Point(j), poly.Point(i), circle.center) - circle.center).SqrLength() <= r2) {
            return true;
        }
    }
    return false;
}

bool PolygonPolygon(const Shape2D& a, const Shape2D& b)
{
    // Point(0) below needs at least one point.
    if (a.count == 0 || b.count == 0) {
        return false;
    }
    // Covers one polygon enclosing the other, where no edges cross. One vertex each is enough, as
    // partial overlap shows up in the edge tests.
    if (PolygonContains(b, a.Point(0)) || PolygonContains(a, b.Point(0))) {
        return true;
    }
    for (int i = 0, j = a.count - 1; i < a.count; j = i++) {
        for (int k = 0, l = b.count - 1; k < b.count; l = k++) {
            if (SegmentsCross(a.Point(j), a.Point(i), b.Point(l), b.Point(k))) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

namespace Shape2DMath {

bool Contains(const Shape2D& shape, Vector2 point)
{
    if (shape.circle) {
        return (point - shape.center).SqrLength() <= shape.radius * shape.radius;
    }
    // Fewer than three points enclose no area and contain nothing.
    return shape.count >= 3 && PolygonContains(shape, point);
}

bool Overlaps(const Shape2D& a, const Shape2D& b)
{
    if (a.circle && b.circle) {
        const float r = a.radius + b.radius;
        return (a.center - b.center).SqrLength() <= r * r;
    }
    if (a.circle) {
        return b.count >= 3 && CirclePolygon(a, b);
    }
    if (b.circle) {
        return a.count >= 3 && CirclePolygon(b, a);
    }
    return a.count >= 3 && b.count >= 3 && PolygonPolygon(a, b);
}

// direction must have unit length, as the circle formula assumes it. distance and normal are
// written only on a hit.
bool RayEnter(const Shape2D& shape, Vector2 origin, Vector2 direction, float maxDistance, float& distance,
              Vector2& normal)
{
    if (Contains(shape, origin)) {
        distance = 0;
        normal = -direction;
        return true;
    }
    if (shape.circle) {
        // With a unit circle at the origin and a ray from (-3, 0) along +X, b = -3, c = 8 and disc
        // = 1, so t = 3 - 1 = 2. Since the origin is outside, b > 0 means the ray is moving away.
        const Vector2 m = origin - shape.center;
        const float b = Vector2::Dot(m, direction);
        const float c = Vector2::Dot(m, m) - shape.radius * shape.radius;
        const float disc = b * b - c;
        if (b > 0 || disc < 0) {
            return false;
        }
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) {
            return false;
        }
        distance = t;
        normal = (origin + direction * t - shape.center).Normalized();
        return true;
    }
    if (shape.count < 3) {
        return false;
    }
    bool found = false;
    for (int i = 0, j = shape.count - 1; i < shape.count; j = i++) {
        const Vector2 a = shape.Point(j);
        const Vector2 e = shape.Point(i) - a;
        const float denom = Cross(direction, e);
        if (denom == 0) {
            continue;
        }
        // Solves origin + direction * t = a + e * u; u within 0..1 keeps the hit on the edge.
        const float t = Cross(a - origin, e) / denom;
        const float u = Cross(a - origin, direction) / denom;
        if (t >= 0 && t <= maxDistance && u >= 0 && u <= 1 && (!found || t < distance)) {
            found = true;
            distance = t;
            Vector2 n(e.y, -e.x);
            n = n.Normalized();
            // Flipped to face against the ray, so the winding of the points does not matter.
            normal = Vector2::Dot(n, direction) > 0 ? -n : n;
        }
    }
    return found;
}

} // namespace Shape2DMath

Vector2 Collider2D::Pose::Apply(Vector2 local) const
{
    // Scale comes before rotation and translation, so it acts along the collider's own axes.
    const Vector2 scaled(local.x * scale.x, local.y * scale.y);
    return position + axisX * scaled.x + axisY * scaled.y;
}

Collider2D::Collider2D() : creationId(nextCreationId++) {}

Collider2D::~Collider2D() = default;

Collider2D::Pose Collider2D::WorldPose() const
{
    const Transform& t = Object().GetTransform();
    Pose pose;
    const Vector3 p = t.Position();
    pose.position = {p.x, p.y};
    const Vector3 right = t.Rotation() * Vector3::Right();
    const float len = std::sqrt(right.x * right.x + right.y * right.y);
    // When the right axis points almost straight along Z it has no usable 2D direction, and the
    // pose keeps its initial axes.
    if (len > 1e-6f) {
        pose.axisX = {right.x / len, right.y / len};
        pose.axisY = {-pose.axisX.y, pose.axisX.x};
    }
    const Vector3 s = t.LossyScale();
    pose.scale = {s.x, s.y};
    return pose;
}

bool Collider2D::OverlapPoint(Vector2 point) const { return Shape2DMath::Contains(WorldShape(), point); }

Shape2D BoxCollider2D::WorldShape() const
{
    const Pose pose = WorldPose();
    const Vector2 h = size * 0.5f;
    Shape2D s;
    s.count = 4;
    s.points[0] = pose.Apply(offset + Vector2(-h.x, -h.y));
    s.points[1] = pose.Apply(offset + Vector2(h.x, -h.y));
    s.points[2] = pose.Apply(offset + Vector2(h.x, h.y));
    s.points[3] = pose.Apply(offset + Vector2(-h.x, h.y));
    return s;
}

// Undoes Pose::Apply on the point instead of building corners: subtract the position, project on
// the axes, divide by scale, remove the offset.
bool BoxCollider2D::OverlapPoint(Vector2 point) const
{
    const Pose pose = WorldPose();
    // A flattened box has no area, and the divisions below need a non-zero scale.
    if (pose.scale.x == 0 || pose.scale.y == 0) {
        return false;
    }
    const Vector2 d = point - pose.position;
    const float x = Vector2::Dot(d, pose.axisX) / pose.scale.x - offset.x;
    const float y = Vector2::Dot(d, pose.axisY) / pose.scale.y - offset.y;
    // The same small tolerance as the polygon test's edges.
    constexpr float edge = 1e-6f;
    return std::fabs(x) <= std::fabs(size.x) * 0.5f + edge && std::fabs(y) <= std::fabs(size.y) * 0.5f + edge;
}

Shape2D CircleCollider2D::WorldShape() const
{
    const Pose pose = WorldPose();
    Shape2D s;
    s.circle = true;
    s.center = pose.Apply(offset);
    // The shape stays a circle under uneven scale by taking the larger factor: radius 0.5 with
    // scale (2, -3) gives 1.5.
    s.radius = std::fabs(radius) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    return s;
}

Shape2D PolygonCollider2D::WorldShape() const
{
    const Pose pose = WorldPose();
    Shape2D s;
    s.count = static_cast<int>(points.size());
    if (points.size() <= 8) {
        for (size_t i = 0; i < points.size(); ++i) {
            s.points[i] = pose.Apply(offset + points[i]);
        }
        return s;
    }
    // Beyond eight points the shape refers to this collider's buffer. It is valid only while the
    // collider lives, and the next WorldShape call overwrites its points.
    worldPoints.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        worldPoints[i] = pose.Apply(offset + points[i]);
    }
    s.many = &worldPoints;
    return s;
}

} // namespace Trovask::Engine
