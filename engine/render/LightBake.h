#pragma once
// What the content build computes for a room's static meshes (vorn-bake): finer meshes and the
// light arriving at each of their vertices.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

#include <memory>
#include <vector>

namespace Trovask::Engine {

class Mesh;

// `mesh` with every edge longer than maxEdge (measured under `toRoot`) halved, round after round,
// until none is (or the mesh reaches maxVertices; an edge within half a millimetre of maxEdge is
// kept, so the result does not hang on the last bit of a length). An edge is split or not by its own length, so
// faces sharing it stay joined (no cracks). Deterministic: the bake and the load make the same mesh.
std::shared_ptr<Mesh> Tessellate(const Mesh& mesh, const Matrix4x4& toRoot, float maxEdge,
                                 size_t maxVertices = 60000);

struct BakeLight {
    Vector3 position;
    Color color = Color::White(); // times intensity
    float range = 6.0f;
    float radius = 0.15f;
};

struct BakeSettings {
    Color ambient = Color(0.35f, 0.33f, 0.32f);
    int occlusionRays = 24;
    float occlusionDistance = 0.8f;
    int shadowSamples = 8;
};

// Rays against every occluder's triangles (a bounding volume tree), in the room's space.
class LightBaker {
public:
    LightBaker();
    ~LightBaker();
    void AddOccluder(const Mesh& mesh, const Matrix4x4& toRoot);
    void Build();
    // Light per vertex of `mesh` (already in the root's space through toRoot).
    std::vector<Color> Light(const Mesh& mesh, const Matrix4x4& toRoot, const std::vector<BakeLight>& lights,
                             const BakeSettings& settings) const;
    // The light at one point with its normal.
    Color LightAt(Vector3 p, Vector3 n, const std::vector<BakeLight>& lights, const BakeSettings& settings) const;
    // Whether the segment from a to b hits a triangle.
    bool Occluded(Vector3 a, Vector3 b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Trovask::Engine
