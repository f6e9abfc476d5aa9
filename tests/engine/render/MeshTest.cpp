#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace Trovask::Engine {
namespace {

constexpr float Pi = 3.14159265358979f;

// Volume by the divergence theorem: right only when every triangle faces outwards and the
// surface is closed, so it catches flipped, missing and doubled faces at once.
float SignedVolume(const Mesh& mesh)
{
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    float volume = 0;
    for (size_t i = 0; i < idx.size(); i += 3) {
        volume += Dot(v[idx[i]], Cross(v[idx[i + 1]], v[idx[i + 2]])) / 6.0f;
    }
    return volume;
}

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    size_t vertices;
    size_t triangles;
    float volume;          // 0 for an open surface
    float volumeTolerance; // relative
    // Where "outwards" is measured from, for each vertex; null for shapes that are not convex.
    std::function<Vector3(Vector3)> inside;
};

Vector3 Origin(Vector3) { return {}; }

const ShapeCase Shapes[] = {
    {"box", [] { return Mesh::Box({2, 3, 4}); }, 24, 12, 24.0f, 1e-5f, Origin},
    {"quad", [] { return Mesh::Quad({2, 1}); }, 4, 2, 0.0f, 0.0f, nullptr},
    // A 12-gon prism: area 3 r^2 for 12 sides.
    {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, 4 * 12 + 6, 4 * 12, 3 * 0.25f * 2.0f, 1e-4f, Origin},
    {"sphere", [] { return Mesh::Sphere(1.0f, 48, 32); }, 33 * 49, 2 * 48 * 31, 4.0f / 3.0f * Pi, 0.01f, Origin},
    {"torus", [] { return Mesh::Torus(1.0f, 0.25f, 64, 32); }, 65 * 33, 2 * 64 * 32, 2 * Pi * Pi * 0.0625f, 0.01f,
     [](Vector3 p) { return Vector3(p.x, 0, p.z).Normalized(); }},
    // A cone: the tip closes the lathe, the base gets a cap. Volume of a 16-gon pyramid.
    {"lathe cone", [] { return Mesh::Lathe({{1, 0}, {0, 2}}, 16); }, 2 * 17 + 18, 16 + 16,
     0.5f * 16 * std::sin(2 * Pi / 16) * 2.0f / 3.0f, 1e-4f, [](Vector3) { return Vector3(0, 0.5f, 0); }},
    // An L of area 3, 0.5 deep: concave, so the cap needs real ear clipping.
    {"extruded L", [] { return Mesh::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.5f); }, 6 * 2 + 6 * 4,
     4 * 2 + 6 * 2, 1.5f, 1e-5f, nullptr},
    // The same L wound the other way must give the same solid.
    {"extruded L, clockwise", [] { return Mesh::Extrude({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 0.5f); },
     6 * 2 + 6 * 4, 4 * 2 + 6 * 2, 1.5f, 1e-5f, nullptr},
};

TEST(MeshTest, ProceduralShapesAreClosedOutwardFacingAndCounted)
{
    for (const ShapeCase& c : Shapes) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        EXPECT_EQ(mesh->VertexCount(), c.vertices);
        EXPECT_EQ(mesh->TriangleCount(), c.triangles);
        ASSERT_EQ(mesh->Normals().size(), mesh->VertexCount());
        ASSERT_EQ(mesh->Uvs().size(), mesh->VertexCount());
        if (c.volume > 0) {
            EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * c.volumeTolerance);
        }
        const auto& v = mesh->Vertices();
        const auto& n = mesh->Normals();
        for (size_t i = 0; i < v.size(); ++i) {
            ASSERT_NEAR(n[i].Length(), 1.0f, 1e-4f) << "vertex " << i;
            if (c.inside) {
                ASSERT_GT(Dot(n[i], v[i] - c.inside(v[i])), 0.0f) << "vertex " << i;
            }
            ASSERT_GE(mesh->Uvs()[i].x, 0.0f);
            ASSERT_LE(mesh->Uvs()[i].y, 1.0f);
        }
        // Each triangle winds towards its vertices' normals (what back-face culling relies on).
        const auto& idx = mesh->Indices();
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 face = Cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]]);
            ASSERT_GT(Dot(face, n[idx[i]] + n[idx[i + 1]] + n[idx[i + 2]]), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshTest, QuadFacesACameraLookingAlongForwardWithUvsReadingLeftToRight)
{
    const auto quad = Mesh::Quad({2, 2});
    for (size_t i = 0; i < quad->VertexCount(); ++i) {
        EXPECT_EQ(quad->Normals()[i], Vector3::Back());
        // Seen from -Z looking along +Z, screen right is +X and up is +Y.
        EXPECT_FLOAT_EQ(quad->Uvs()[i].x, (quad->Vertices()[i].x + 1) / 2);
        EXPECT_FLOAT_EQ(quad->Uvs()[i].y, (quad->Vertices()[i].y + 1) / 2);
    }
    EXPECT_EQ(quad->LocalBounds(), Bounds::FromMinMax({-1, -1, 0}, {1, 1, 0}));
}

TEST(MeshTest, BadShapeArgumentsThrow)
{
    const std::function<void()> bad[] = {
        [] { Mesh::Box({0, 1, 1}); },
        [] { Mesh::Cylinder(0.5f, 1, 2); },
        [] { Mesh::Sphere(-1); },
        [] { Mesh::Sphere(1, 8, 1); },
        [] { Mesh::Torus(1, 0.2f, 2, 8); },
        [] { Mesh::Lathe({{1, 0}}); },
        [] { Mesh::Lathe({{-1, 0}, {1, 1}}); },
        [] { Mesh::Extrude({{0, 0}, {1, 1}, {2, 2}}, 1); }, // no area
        [] { Mesh::Extrude({{0, 0}, {1, 0}, {0, 1}}, 0); },
        [] { Mesh::Quad({1, std::nanf("")}); },
    };
    for (size_t i = 0; i < std::size(bad); ++i) {
        EXPECT_THROW(bad[i](), std::invalid_argument) << "case " << i;
    }
}

TEST(MeshTest, SetValidatesAndVersionsAndComputesNormals)
{
    Mesh mesh;
    const uint64_t before = mesh.Version();
    // One triangle facing -Z (clockwise seen from -Z), normals left to the mesh.
    mesh.Set({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {}, {0, 1, 2});
    EXPECT_GT(mesh.Version(), before);
    for (const Vector3& n : mesh.Normals()) {
        EXPECT_TRUE(ApproxEqual(n, Vector3::Back()));
    }
    EXPECT_EQ(mesh.LocalBounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 0}));

    const uint64_t good = mesh.Version();
    EXPECT_THROW(mesh.Set({{0, 0, 0}}, {}, {}, {0, 0, 1}), std::invalid_argument);    // no vertex 1
    EXPECT_THROW(mesh.Set({{0, 0, 0}}, {}, {}, {0, 0}), std::invalid_argument);       // not in threes
    EXPECT_THROW(mesh.Set({{0, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}, {}, {}), std::invalid_argument);
    EXPECT_EQ(mesh.Version(), good);
    EXPECT_EQ(mesh.VertexCount(), 3u);

    const Mesh copy(mesh);
    EXPECT_NE(copy.Id(), mesh.Id());
    EXPECT_EQ(copy.Indices(), mesh.Indices());
}

TEST(MeshTest, TriangulationCoversConcavePolygonsInTheirOwnWinding)
{
    const std::vector<Vector2> arrow = {{0, 0}, {4, 2}, {0, 4}, {1, 2}}; // concave at (1, 2)
    for (bool reversed : {false, true}) {
        std::vector<Vector2> polygon = arrow;
        if (reversed) {
            std::reverse(polygon.begin(), polygon.end());
        }
        const auto tris = TriangulatePolygon(polygon);
        ASSERT_EQ(tris.size(), (polygon.size() - 2) * 3);
        float area = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            const Vector2 a = polygon[tris[i]], b = polygon[tris[i + 1]], c = polygon[tris[i + 2]];
            const float signedArea = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
            EXPECT_EQ(signedArea > 0, !reversed);
            area += std::fabs(signedArea);
        }
        EXPECT_FLOAT_EQ(area, 6.0f);
    }
    EXPECT_THROW(TriangulatePolygon({{0, 0}, {1, 0}}), std::invalid_argument);
}

} // namespace
} // namespace Trovask::Engine
