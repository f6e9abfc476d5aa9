#pragma once
// Triangle meshes: positions, normals, uvs and indices, and the procedural shapes the game's
// content is built from.
//
// Winding: a triangle (a, b, c) faces the way Cross(b - a, c - a) points, which on screen is
// clockwise when seen from its front (the world is left-handed). Backends cull the back faces.
//
// Every mesh has an id unique for the run and a version that grows with each change, so a backend
// can keep one uploaded copy per id and upload again only when the version moves.
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Trovask::Engine {

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }

    const std::vector<Vector3>& Vertices() const { return vertices; }
    const std::vector<Vector3>& Normals() const { return normals; }
    const std::vector<Vector2>& Uvs() const { return uvs; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    // Baked light, one per vertex (rgb: the light arriving there, a: 1), or empty: lit live.
    const std::vector<Color>& Colors() const { return colors; }
    size_t VertexCount() const { return vertices.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    // Local-space box around every vertex (empty at the origin for an empty mesh).
    const Bounds& LocalBounds() const { return bounds; }

    // Replaces the whole mesh. Normals and uvs are either empty (normals are then computed, uvs
    // zero) or one per vertex; indices come in threes and name existing vertices. Anything else
    // throws std::invalid_argument and leaves the mesh as it was.
    void Set(std::vector<Vector3> positions, std::vector<Vector3> vertexNormals, std::vector<Vector2> vertexUvs,
             std::vector<uint32_t> triangleIndices);
    void Clear();
    // Sets the baked light: one colour per vertex, or empty to drop it (else std::invalid_argument).
    void SetColors(std::vector<Color> vertexColors);
    // Replaces the uvs: one per vertex (else std::invalid_argument).
    void SetUvs(std::vector<Vector2> vertexUvs);
    // Uvs projected from the positions for a tiling texture: each vertex takes the two axes
    // across its normal's largest one, `scale` (the object's world scale) times the position,
    // divided by `unitsPerRepeat`, so a texture keeps one size on every face of every object.
    void ProjectUvs(Vector3 scale, float unitsPerRepeat);
    // Smooth normals from the triangles, area weighted.
    void RecalculateNormals();

    // Procedural shapes, centred on the origin unless said otherwise. Segment counts below their
    // minimum and non-positive sizes throw std::invalid_argument.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
    // Upright along Y, capped at both ends; at least 3 segments.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // At least 3 segments around and 2 rings from pole to pole.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Lies in the XZ plane around Y; at least 3 segments and 3 sides.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 32,
                                       int sides = 16);
    // In the XY plane facing -Z (towards a camera looking along +Z), uvs 0..1.
    static std::shared_ptr<Mesh> Quad(Vector2 size = Vector2::One());
    // Turns a profile of (radius, height) points, bottom to top, around Y. Radii must not be
    // negative; a zero radius closes the shape at that point. At least 2 points and 3 segments.
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 24);
    // A simple polygon in the XY plane (either winding, no holes, at least 3 points) pushed along
    // +Z by depth, from z = -depth/2 to +depth/2, capped at both ends.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& polygon, float depth);

private:
    void Changed();

    uint64_t id = 0;
    uint64_t version = 0;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    std::vector<Color> colors;
    Bounds bounds{};
};

// Triangulates a simple polygon by ear clipping: index triples into `polygon`, each triangle
// wound like the polygon. Throws std::invalid_argument below 3 points or for a polygon without area.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& polygon);

} // namespace Trovask::Engine
