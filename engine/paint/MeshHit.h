#pragma once
// Where a ray meets a mesh: the nearest triangle hit in front of the ray's origin, with the
// barycentric weights of the hit point and the texture coordinates they give.
//
// The ray is in world space; the mesh is placed by a local-to-world matrix (for a renderer: its
// transform's cached world matrix). The test runs in the mesh's local space, so a scaled or
// rotated model needs no transformed copy of its vertices; distances come back in world units.
// Both faces of a triangle count (a page is painted on whichever side the camera sees).
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace Trovask::Engine {

class Mesh;

struct MeshHit {
    float distance = 0;  // world units from the ray's origin
    Vector3 point;       // world space
    Vector3 barycentric; // weights of the triangle's three corners
    Vector2 uv;
    uint32_t triangle = 0;
};

std::optional<MeshHit> RaycastMesh(const Ray& worldRay, const Mesh& mesh, const Matrix4x4& localToWorld,
                                   float maxDistance = std::numeric_limits<float>::infinity());

} // namespace Trovask::Engine
