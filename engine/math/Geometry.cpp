/*
 * Answers hit, overlap and nearest-point questions for planes and axis-aligned boxes. Box methods
 * derive their corners from centre and half-size on each call, and those that grow the box write
 * back through SetMinMax. Ray results are distances along the ray's normalised direction.
 */
#include "engine/math/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Trovask::Engine {

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) {
    // The points must not lie on one line, or the cross product is zero and gives no normal.
    normal = Vector3::Cross(b - a, c - a).Normalized();
    distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    // Solves the plane equation for a point on the ray. With the plane y = 0 facing up and a ray
    // going straight down from height 4, along is -1, toPlane is -4 and enter is 4.
    float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    // A ray that starts on the plane gives 0 and does not count as a hit.
    return enter > 0.0f;
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 min = Min(), max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 min = Min(), max = Max(), otherMin = other.Min(), otherMax = other.Max();
    // Boxes that only touch do intersect; a gap on a single axis is enough to separate them.
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

// Never shrinks the box: a range of 0 to 2 given 5 becomes 0 to 5, stored as centre 2.5 and
// half-size 2.5.
void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    Vector3 min = Min(), max = Max();
    // std::clamp needs min <= max, so the extents must not be negative.
    return {std::clamp(point.x, min.x, max.x), std::clamp(point.y, min.y, max.y), std::clamp(point.z, min.z, max.z)};
}

// On a miss, distance is left as the caller had it.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter range with each pair of faces.
    float nearest = 0.0f;
    float farthest = std::numeric_limits<float>::infinity();
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const Vector3 minCorner = Min(), maxCorner = Max();
    const float low[3] = {minCorner.x, minCorner.y, minCorner.z};
    const float high[3] = {maxCorner.x, maxCorner.y, maxCorner.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces, so there is nothing to divide by: the ray is between
        // them for its whole length or misses the box.
        if (std::fabs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
            continue;
        }
        float t1 = (low[axis] - origin[axis]) / direction[axis];
        float t2 = (high[axis] - origin[axis]) / direction[axis];
        // A ray heading in the negative direction meets the high face first.
        if (t1 > t2) std::swap(t1, t2);
        nearest = std::max(nearest, t1);
        farthest = std::min(farthest, t2);
        // The ray must be inside all the slabs at once. If it is within x from 2 to 4 but within y
        // only from 5 to 6, nearest is 5, farthest is 4, and it misses.
        if (nearest > farthest) return false;
    }
    distance = nearest;
    return true;
}

}  // namespace Trovask::Engine
