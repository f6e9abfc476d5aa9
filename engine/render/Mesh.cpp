/*
 * Stores triangle meshes and generates the basic shapes. A shape function checks its arguments,
 * collects vertices and triangles in a Builder, and Build hands them to Mesh::Set, which validates
 * the arrays, fills in missing uvs and normals and stores them. Edits to a mesh end in Changed,
 * which raises the version and refits the bounds. Cylinder is a two-point Lathe, and Extrude gets
 * its caps from TriangulatePolygon, which clips ears off a simple polygon.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Trovask::Engine {
namespace {

constexpr float Pi = 3.14159265358979f;

std::atomic<uint64_t> nextMeshId{1};

// The pieces a shape is assembled from before it is handed to Mesh::Set.
struct Builder {
    // The three vertex arrays run in parallel: entry i of each belongs to vertex i, and Add is
    // what keeps them the same length.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv)
    {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }

    // A triangle turned, if needed, to face the way its vertex normals point; one without area
    // (where a lathe or a sphere closes at the axis) is left out.
    void Triangle(uint32_t a, uint32_t b, uint32_t c)
    {
        const Vector3 ab = positions[b] - positions[a];
        const Vector3 ac = positions[c] - positions[a];
        const Vector3 face = Cross(ab, ac);
        // Degenerate: the sine of the angle at a is (nearly) zero, whatever the mesh's scale.
        if (face.SqrLength() <= 1e-10f * ab.SqrLength() * ac.SqrLength()) {
            return;
        }
        // Only the direction of the sum matters, so it is not normalised.
        const Vector3 normal = normals[a] + normals[b] + normals[c];
        if (Dot(face, normal) < 0.0f) {
            std::swap(b, c);
        }
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }

    // Corners go round the outline, and the split runs from a to c. Each half is tested on its
    // own, so a quad with two corners at one point still yields its one real triangle.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat rectangle facing `normal` with `up` along its height; uvs run left to right and
    // bottom to top as seen from its front.
    void Face(Vector3 center, Vector3 normal, Vector3 up, float halfWidth, float halfHeight)
    {
        // Expects unit vectors at right angles; otherwise the half sizes would be scaled. Normal
        // (0, 0, -1) with up (0, 1, 0) gives right (1, 0, 0).
        const Vector3 right = Cross(normal, up);
        const Vector3 r = right * halfWidth;
        const Vector3 u = up * halfHeight;
        const uint32_t bl = Add(center - r - u, normal, {0, 0});
        const uint32_t br = Add(center + r - u, normal, {1, 0});
        const uint32_t tr = Add(center + r + u, normal, {1, 1});
        const uint32_t tl = Add(center - r + u, normal, {0, 1});
        Quad(bl, tl, tr, br);
    }

    std::shared_ptr<Mesh> Build()
    {
        auto mesh = std::make_shared<Mesh>();
        // Moves the arrays out, so a Builder serves for one mesh.
        mesh->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
        return mesh;
    }
};

void RequirePositive(float value, const char* what)
{
    // Written as a negated test so that NaN, which fails every comparison, is refused as well.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        throw std::invalid_argument(std::string("Mesh: ") + what + " must be positive");
    }
}

void RequireAtLeast(int value, int minimum, const char* what)
{
    if (value < minimum) {
        throw std::invalid_argument(std::string("Mesh: ") + what + " must be at least " + std::to_string(minimum));
    }
}

// Shoelace sum: positive for counter-clockwise points, negative for clockwise. The unit square
// (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0, halved to 1.
float SignedArea(const std::vector<Vector2>& polygon)
{
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of o, a, b: above 0 when the path turns left at a, 0 when the three are in
// line.
float Cross2(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise. The border counts as inside, so a point lying on an edge also
// blocks an ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c)
{
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

} // namespace

Mesh::Mesh() : id(nextMeshId++), version(1) {}

// The bounds can be copied because the vertices are the same; the version starts over since the
// copy has its own id.
Mesh::Mesh(const Mesh& other)
    : id(nextMeshId++), version(1), vertices(other.vertices), normals(other.normals), uvs(other.uvs),
      indices(other.indices), colors(other.colors), bounds(other.bounds)
{
}

// Keeps this mesh's id; Changed raises the version so that anything caching by id and version
// notices.
Mesh& Mesh::operator=(const Mesh& other)
{
    if (this != &other) {
        vertices = other.vertices;
        normals = other.normals;
        uvs = other.uvs;
        indices = other.indices;
        colors = other.colors;
        Changed();
    }
    return *this;
}

// All checks come before the first member is touched, so a throw leaves the mesh as it was.
// Missing normals are computed, missing uvs become zero.
void Mesh::Set(std::vector<Vector3> positions, std::vector<Vector3> vertexNormals, std::vector<Vector2> vertexUvs,
               std::vector<uint32_t> triangleIndices)
{
    const size_t count = positions.size();
    if (!vertexNormals.empty() && vertexNormals.size() != count) {
        throw std::invalid_argument("Mesh: one normal per vertex, or none");
    }
    if (!vertexUvs.empty() && vertexUvs.size() != count) {
        throw std::invalid_argument("Mesh: one uv per vertex, or none");
    }
    if (triangleIndices.size() % 3 != 0) {
        throw std::invalid_argument("Mesh: indices come in threes");
    }
    for (uint32_t index : triangleIndices) {
        if (index >= count) {
            throw std::invalid_argument("Mesh: index " + std::to_string(index) + " names no vertex");
        }
    }
    // Asked before the move below, which empties the parameter.
    const bool computeNormals = vertexNormals.empty();
    vertices = std::move(positions);
    normals = std::move(vertexNormals);
    uvs = std::move(vertexUvs);
    indices = std::move(triangleIndices);
    // Colours belong to the old vertices, so callers set them again after Set.
    colors.clear();
    // Keeps uvs as long as vertices, which lets ProjectUvs write uvs[i] without a check.
    if (uvs.empty()) {
        uvs.assign(count, Vector2{});
    }
    // Has to follow the stores above, as it reads vertices and indices.
    if (computeNormals) {
        RecalculateNormals();
    }
    Changed();
}

// An empty list removes the colours.
void Mesh::SetColors(std::vector<Color> vertexColors)
{
    if (!vertexColors.empty() && vertexColors.size() != vertices.size()) {
        throw std::invalid_argument("Mesh: one colour per vertex, or none");
    }
    colors = std::move(vertexColors);
    Changed();
}

void Mesh::SetUvs(std::vector<Vector2> vertexUvs)
{
    if (vertexUvs.size() != vertices.size()) {
        throw std::invalid_argument("Mesh: one uv per vertex");
    }
    uvs = std::move(vertexUvs);
    Changed();
}

// Projects each vertex along the axis its scaled normal is closest to, so a texture repeats at the
// same size whatever the object's scale.
void Mesh::ProjectUvs(Vector3 scale, float unitsPerRepeat)
{
    if (!(unitsPerRepeat > 0.0f)) {
        throw std::invalid_argument("Mesh: units per repeat must be above 0");
    }
    const float k = 1.0f / unitsPerRepeat;
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Texture repeats are counted in scaled units: x = 1 under scale 3 with 2 units per repeat
        // gives 1.5.
        const Vector3 p(vertices[i].x * scale.x * k, vertices[i].y * scale.y * k, vertices[i].z * scale.z * k);
        // Normals scale by the inverse of each axis; multiplying by the other two scales gives the
        // same direction without dividing. Normal (0.6, 0.8, 0) under scale (1, 4, 1) becomes
        // (2.4, 0.8, 0), so x wins though y was larger before.
        const Vector3 n(std::fabs(normals[i].x * scale.y * scale.z), std::fabs(normals[i].y * scale.x * scale.z),
                        std::fabs(normals[i].z * scale.x * scale.y));
        // Ties go to x, then y. The axis is chosen per vertex, so the corners of a triangle with
        // differing normals may be projected along different axes.
        if (n.x >= n.y && n.x >= n.z) {
            uvs[i] = Vector2(p.z, p.y);
        } else if (n.y >= n.z) {
            uvs[i] = Vector2(p.x, p.z);
        } else {
            uvs[i] = Vector2(p.x, p.y);
        }
    }
    Changed();
}

void Mesh::Clear()
{
    colors.clear();
    vertices.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
    Changed();
}

// Triangles sharing a vertex are blended into one smooth normal; a hard edge needs separate
// vertices on each side.
void Mesh::RecalculateNormals()
{
    // Starts from zero because the loop below adds up the faces at each vertex.
    normals.assign(vertices.size(), Vector3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // Not normalised: longer for larger triangles, which weights them by area.
        const Vector3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) {
        n = n.Normalized();
    }
    Changed();
}

// Must run after every edit of the vertices, or the bounds go stale.
void Mesh::Changed()
{
    ++version;
    if (vertices.empty()) {
        bounds = Bounds{};
        return;
    }
    // Starts at a real vertex, not at zero, so the origin is not pulled in: x values 5 and 7 give
    // 5..7 rather than 0..7.
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

// Each side has four vertices of its own, 24 in all, so the normals stay flat at the edges.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size)
{
    RequirePositive(size.x, "box width");
    RequirePositive(size.y, "box height");
    RequirePositive(size.z, "box depth");
    const Vector3 h = size * 0.5f;
    Builder b;
    b.Face({0, 0, -h.z}, Vector3::Back(), Vector3::Up(), h.x, h.y);
    b.Face({0, 0, h.z}, Vector3::Forward(), Vector3::Up(), h.x, h.y);
    b.Face({-h.x, 0, 0}, Vector3::Left(), Vector3::Up(), h.z, h.y);
    b.Face({h.x, 0, 0}, Vector3::Right(), Vector3::Up(), h.z, h.y);
    // The top and bottom need a different up vector, since one parallel to the normal would make
    // Face's cross product zero.
    b.Face({0, h.y, 0}, Vector3::Up(), Vector3::Forward(), h.x, h.z);
    b.Face({0, -h.y, 0}, Vector3::Down(), Vector3::Back(), h.x, h.z);
    return b.Build();
}

// One face in the xy plane, centred on the origin, with its front towards -z.
std::shared_ptr<Mesh> Mesh::Quad(Vector2 size)
{
    RequirePositive(size.x, "quad width");
    RequirePositive(size.y, "quad height");
    Builder b;
    b.Face({}, Vector3::Back(), Vector3::Up(), size.x * 0.5f, size.y * 0.5f);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments)
{
    RequirePositive(radius, "cylinder radius");
    RequirePositive(height, "cylinder height");
    // Running the profile upwards makes the wall normals point outwards; both radii are above 0,
    // so Lathe closes both ends.
    return Lathe({{radius, -height * 0.5f}, {radius, height * 0.5f}}, segments);
}

// Turns the (radius, height) profile about the y axis. List the points bottom to top for an outer
// surface: the normals depend on that direction, and the first end is capped facing down, the last
// facing up.
std::shared_ptr<Mesh> Mesh::Lathe(const std::vector<Vector2>& profile, int segments)
{
    RequireAtLeast(segments, 3, "lathe segments");
    RequireAtLeast(static_cast<int>(profile.size()), 2, "lathe profile points");
    for (const Vector2& p : profile) {
        if (p.x < 0.0f || !std::isfinite(p.x) || !std::isfinite(p.y)) {
            throw std::invalid_argument("Mesh: lathe radii must be finite and not negative");
        }
    }
    const size_t n = profile.size();
    // Outward normals in the (radius, height) plane: per segment, then averaged at each point.
    std::vector<Vector2> segmentNormals(n - 1);
    std::vector<float> along(n, 0.0f);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector2 d = profile[i + 1] - profile[i];
        // The segment turned a quarter: going straight up, (0, 2), gives (2, 0), which points away
        // from the axis.
        segmentNormals[i] = Vector2(d.y, -d.x).Normalized();
        along[i + 1] = along[i] + d.Length();
    }
    // If all points coincide the length is 0, and 1 keeps the division for v defined.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    Builder b;
    // One extra column repeats the first position with u = 1; without it the last strip would run
    // the texture backwards to u = 0.
    const uint32_t columns = static_cast<uint32_t>(segments) + 1;
    for (size_t i = 0; i < n; ++i) {
        // An end point has one segment, inner points average two: a wall (1, 0) meeting a ledge
        // (0, 1) gives about (0.71, 0.71), so corners are shaded smooth.
        Vector2 pn = (i == 0) ? segmentNormals[0]
                   : (i == n - 1) ? segmentNormals[n - 2]
                                  : (segmentNormals[i - 1] + segmentNormals[i]).Normalized();
        for (uint32_t s = 0; s < columns; ++s) {
            const float angle = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle), sn = std::sin(angle);
            b.Add({profile[i].x * c, profile[i].y, profile[i].x * sn}, Vector3(pn.x * c, pn.y, pn.x * sn).Normalized(),
                  {static_cast<float>(s) / static_cast<float>(segments), along[i] / total});
        }
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // Vertices lie row by row: with 8 segments (9 columns), i = 1 and s = 2 give a = 11
            // and c = 20.
            const uint32_t a = i * columns + s;
            const uint32_t c = (i + 1) * columns + s;
            b.Quad(a, a + 1, c + 1, c);
        }
    }
    // Flat caps where the profile ends away from the axis.
    const auto cap = [&](const Vector2& end, Vector3 normal) {
        if (end.x <= 0.0f) {
            return;
        }
        // The cap does not reuse the wall's rim vertices, because it needs flat normals and a disc
        // of uvs around (0.5, 0.5).
        const uint32_t center = b.Add({0, end.y, 0}, normal, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (uint32_t s = 0; s < columns; ++s) {
            const float angle = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle), sn = std::sin(angle);
            b.Add({end.x * c, end.y, end.x * sn}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            b.Triangle(center, first + s, first + s + 1);
        }
    };
    cap(profile.front(), Vector3::Down());
    cap(profile.back(), Vector3::Up());
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings)
{
    RequirePositive(radius, "sphere radius");
    RequireAtLeast(segments, 3, "sphere segments");
    RequireAtLeast(rings, 2, "sphere rings");
    Builder b;
    const uint32_t columns = static_cast<uint32_t>(segments) + 1;
    // Rows run from pole to pole inclusive. Two rings give polar angles 0, Pi/2 and Pi, so heights
    // -radius, 0 and radius.
    for (int r = 0; r <= rings; ++r) {
        const float polar = Pi * static_cast<float>(r) / static_cast<float>(rings);
        for (uint32_t s = 0; s < columns; ++s) {
            const float angle = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            // From the south pole up, so v grows with height.
            const Vector3 n(std::sin(polar) * std::cos(angle), -std::cos(polar), std::sin(polar) * std::sin(angle));
            // The unit direction from the centre serves as the normal too. A pole is a whole row
            // of vertices at one place, each with its own u.
            b.Add(n * radius, n, {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * columns + s;
            const uint32_t c = (r + 1) * columns + s;
            // At the poles one of the two collapses and is left out.
            b.Quad(a, a + 1, c + 1, c);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Torus(float majorRadius, float minorRadius, int segments, int sides)
{
    RequirePositive(majorRadius, "torus major radius");
    RequirePositive(minorRadius, "torus minor radius");
    RequireAtLeast(segments, 3, "torus segments");
    RequireAtLeast(sides, 3, "torus sides");
    Builder b;
    // Both loops repeat their first position at the end, so the texture closes around the ring and
    // around the tube.
    const uint32_t columns = static_cast<uint32_t>(sides) + 1;
    for (int s = 0; s <= segments; ++s) {
        const float u = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 ring(std::cos(u), 0, std::sin(u));
        for (uint32_t t = 0; t < columns; ++t) {
            const float v = 2.0f * Pi * static_cast<float>(t) / static_cast<float>(sides);
            // ring and up are perpendicular unit vectors, so n has length 1. At v = 0 the point
            // lies at majorRadius + minorRadius from the axis, half a turn on at majorRadius -
            // minorRadius.
            const Vector3 n = ring * std::cos(v) + Vector3::Up() * std::sin(v);
            b.Add(ring * majorRadius + n * minorRadius, n,
                  {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(t) / static_cast<float>(sides)});
        }
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        for (uint32_t t = 0; t < static_cast<uint32_t>(sides); ++t) {
            const uint32_t a = s * columns + t;
            const uint32_t c = (s + 1) * columns + t;
            b.Quad(a, a + 1, c + 1, c);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Extrude(const std::vector<Vector2>& polygon, float depth)
{
    RequirePositive(depth, "extrusion depth");
    // Comes first because it refuses fewer than 3 points or no area, so front() below has a point
    // to return.
    const std::vector<uint32_t> cap = TriangulatePolygon(polygon);
    // Lets the outline be given in either winding: the sign turns the wall normals outwards for
    // clockwise points.
    const float orientation = SignedArea(polygon) > 0.0f ? 1.0f : -1.0f;
    const float h = depth * 0.5f;
    const size_t n = polygon.size();

    Vector2 lo = polygon.front(), hi = polygon.front();
    for (const Vector2& p : polygon) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    const Vector2 span(std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f));

    Builder b;
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 normal(0, 0, side);
        const uint32_t first = static_cast<uint32_t>(b.positions.size());
        for (const Vector2& p : polygon) {
            b.Add({p.x, p.y, h * side}, normal, {(p.x - lo.x) / span.x, (p.y - lo.y) / span.y});
        }
        for (size_t i = 0; i < cap.size(); i += 3) {
            // Both caps use the same index list; Triangle flips the winding for the one facing the
            // other way.
            b.Triangle(first + cap[i], first + cap[i + 1], first + cap[i + 2]);
        }
    }
    // Side walls, flat shaded: each edge its own four vertices.
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = polygon[i];
        const Vector2 q = polygon[(i + 1) % n];
        const Vector2 e = q - p;
        // For a counter-clockwise square the bottom edge (1, 0) gives (0, -1), which is outwards.
        const Vector2 out = Vector2(e.y, -e.x).Normalized() * orientation;
        const Vector3 normal(out.x, out.y, 0);
        // Along the walls u is the running edge length in polygon units, not 0..1: a unit square
        // ends at 4.
        const float next = along + e.Length();
        const uint32_t a = b.Add({p.x, p.y, -h}, normal, {along, 0});
        const uint32_t c = b.Add({q.x, q.y, -h}, normal, {next, 0});
        const uint32_t d = b.Add({q.x, q.y, h}, normal, {next, 1});
        const uint32_t f = b.Add({p.x, p.y, h}, normal, {along, 1});
        b.Quad(a, c, d, f);
        along = next;
    }
    return b.Build();
}

// Returns indices into the polygon, three for each of its n - 2 triangles. No points are added.
std::vector<uint32_t> TriangulatePolygon(const std::vector<Vector2>& polygon)
{
    const size_t n = polygon.size();
    if (n < 3) {
        throw std::invalid_argument("TriangulatePolygon: at least 3 points");
    }
    const float area = SignedArea(polygon);
    // The negated test also refuses an area of NaN.
    if (!(std::fabs(area) > 1e-12f)) {
        throw std::invalid_argument("TriangulatePolygon: the polygon has no area");
    }
    // Clip ears from a counter-clockwise list; emit them in the polygon's own winding.
    std::vector<uint32_t> ring(n);
    for (size_t i = 0; i < n; ++i) {
        // A clockwise polygon is walked backwards, 3, 2, 1, 0 for four points, so the ear tests
        // need to handle one turning direction only.
        ring[i] = static_cast<uint32_t>(area > 0 ? i : n - 1 - i);
    }
    std::vector<uint32_t> out;
    out.reserve((n - 2) * 3);
    const auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
        out.push_back(a);
        // Swapping the last two undoes that reversal: ear 3, 2, 1 goes out as 3, 1, 2, clockwise
        // like the input.
        if (area > 0) {
            out.push_back(b);
            out.push_back(c);
        } else {
            out.push_back(c);
            out.push_back(b);
        }
    };
    // Each pass clips a corner or moves on, and a full round without an ear means there is none,
    // so n * n passes are enough. The limit ends the loop for outlines that cross themselves.
    size_t guard = n * n + 8;
    size_t i = 0;
    while (ring.size() > 3 && guard-- > 0) {
        const size_t m = ring.size();
        // Previous, tip and next corner. i is never wrapped itself, hence the remainders; adding m
        // keeps i - 1 from underflowing at 0.
        const uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        const Vector2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
        // Only a corner turning left can be an ear, and no other remaining point may lie in its
        // triangle.
        bool ear = Cross2(a, b, c) > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            const uint32_t other = ring[k];
            if (other != ia && other != ib && other != ic && InTriangle(polygon[other], a, b, c)) {
                ear = false;
            }
        }
        if (ear) {
            emit(ia, ib, ic);
            // i stays put, so the next pass tries the corner that moved into this place.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
        } else {
            ++i;
        }
    }
    if (ring.size() > 3) {
        throw std::invalid_argument("TriangulatePolygon: the polygon is not simple");
    }
    // The last three points are the final triangle and need no ear test.
    emit(ring[0], ring[1], ring[2]);
    return out;
}

} // namespace Trovask::Engine
