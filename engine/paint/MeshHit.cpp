/*
 * Finds the nearest triangle a world ray crosses by carrying the ray into the mesh's local space
 * and testing the triangles one after another. Each accepted hit lowers the distance limit for the
 * triangles after it, so the last one accepted is the nearest. The hit's position is taken from
 * the world ray, its weights from the local solution.
 */
#include "engine/paint/MeshHit.h"

#include "engine/render/Mesh.h"

#include <cmath>

namespace Trovask::Engine {

std::optional<MeshHit> RaycastMesh(const Ray& worldRay, const Mesh& mesh, const Matrix4x4& localToWorld,
                                   float maxDistance)
{
    const Matrix4x4 toLocal = localToWorld.Inverse();
    const Vector3 origin = toLocal.MultiplyPoint3x4(worldRay.origin);
    // Not normalised: the local parameter t is then the world distance along the unit world ray.
    const Vector3 direction = toLocal.MultiplyVector(worldRay.direction);
    if (!std::isfinite(origin.x) || !std::isfinite(direction.x) || direction.SqrLength() == 0.0f) {
        return std::nullopt;
    }
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    const auto& uvs = mesh.Uvs();
    std::optional<MeshHit> best;
    float bestT = maxDistance;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = vertices[indices[i]];
        const Vector3 b = vertices[indices[i + 1]];
        const Vector3 c = vertices[indices[i + 2]];
        // Moller-Trumbore.
        const Vector3 e1 = b - a;
        const Vector3 e2 = c - a;
        const Vector3 p = Cross(direction, e2);
        const float det = Vector3::Dot(e1, p);
        // A determinant near 0 means the ray runs parallel to the triangle or the triangle has no
        // area, and the division below would blow up. Taking the absolute value keeps both
        // windings.
        if (std::fabs(det) < 1e-12f) {
            continue;
        }
        const float inv = 1.0f / det;
        const Vector3 s = origin - a;
        const float u = Vector3::Dot(s, p) * inv;
        if (u < 0.0f || u > 1.0f) {
            continue;
        }
        const Vector3 q = Cross(s, e1);
        const float v = Vector3::Dot(direction, q) * inv;
        if (v < 0.0f || u + v > 1.0f) {
            continue;
        }
        const float t = Vector3::Dot(e2, q) * inv;
        // An equal t passes, so a hit exactly at maxDistance counts and the later of two tied
        // triangles wins.
        if (t < 0.0f || t > bestT) {
            continue;
        }
        bestT = t;
        MeshHit hit;
        hit.distance = t;
        hit.point = worldRay.GetPoint(t);
        // u weighs corner b, v corner c, and a gets the rest: u = 0.25, v = 0.5 gives (0.25, 0.25,
        // 0.5).
        hit.barycentric = Vector3(1.0f - u - v, u, v);
        hit.triangle = static_cast<uint32_t>(i / 3);
        if (uvs.size() == vertices.size()) {
            const Vector2 ua = uvs[indices[i]];
            const Vector2 ub = uvs[indices[i + 1]];
            const Vector2 uc = uvs[indices[i + 2]];
            hit.uv = ua * hit.barycentric.x + ub * hit.barycentric.y + uc * hit.barycentric.z;
        }
        best = hit;
    }
    return best;
}

} // namespace Trovask::Engine
