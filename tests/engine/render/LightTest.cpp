/*
 * Checks the byte format of baked light files and the mesh splitting that bake and load both run.
 * The format tests encode one small two-record file, then either read it back or damage it at a
 * known offset and expect a matching error text. The splitting tests count edge uses by position
 * to see that no cracks open, and measure edges after the matrix is applied, because the length
 * limit holds in that space. They also pin the case where an edge equals the limit, so that
 * rounding cannot change the result.
 */
#include "engine/render/Light.h"
#include "engine/render/LightBake.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace Trovask::Engine {
namespace {

using Bytes = std::vector<uint8_t>;

// The offsets below are worked out from exactly this content. Changing a path length or a colour
// count here moves the later fields, and the damage cases would then overwrite the wrong bytes.
BakedLightFile TwoRecords()
{
    BakedLightFile f;
    f.sceneHash = BakedLightFile::SceneHash("{\"name\":\"Room\"}");
    f.maxEdge = 0.9f;
    // Two source vertices but nine colour bytes, so three baked vertices: the baked count may
    // exceed the source count, since splitting adds vertices.
    f.records.push_back({{0, 3}, 2, {10, 20, 30, 40, 50, 60, 70, 80, 90}});
    f.records.push_back({{1}, 1, {1, 2, 3}});
    return f;
}

// Offsets in TwoRecords().Encode(): header 24 bytes, then record 0 (path count, 2 steps, source
// and baked vertex counts, 9 colour bytes), then record 1.
constexpr size_t VersionAt = 4, EdgeAt = 16, CountAt = 20, Record0 = 24, Record0Vertices = Record0 + 10,
                 Record1 = Record0 + 14 + 9;

// T decides how many bytes are overwritten, so callers spell out the width of integer fields. A
// plain 0 for the path count would be a four-byte int and would wipe the first path step as well.
template <typename T> Bytes With(size_t at, T value)
{
    Bytes b = TwoRecords().Encode();
    std::memcpy(b.data() + at, &value, sizeof(T));
    return b;
}

TEST(BakedLightFileTest, RoundTripsWithItsSceneHash)
{
    const BakedLightFile f = TwoRecords();
    const Bytes bytes = f.Encode();
    // Record 1 starts at 24 + 14 + 9 = 47 and takes a 2-byte path count, one 2-byte step, two
    // 4-byte vertex counts and 3 colour bytes, 62 bytes in all.
    ASSERT_EQ(bytes.size(), Record1 + 2 + 2 + 8 + 3);
    BakedLightFile read;
    std::string error;
    ASSERT_TRUE(BakedLightFile::Decode(bytes, read, error)) << error;
    EXPECT_EQ(read.sceneHash, f.sceneHash);
    EXPECT_EQ(read.maxEdge, f.maxEdge);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].path, (std::vector<uint16_t>{0, 3}));
    EXPECT_EQ(read.records[0].sourceVertices, 2u);
    EXPECT_EQ(read.records[0].rgb, f.records[0].rgb);
    EXPECT_EQ(read.records[1].rgb, f.records[1].rgb);
    // The hash tells scenes apart by any byte.
    EXPECT_NE(BakedLightFile::SceneHash("{\"name\":\"Room\"}"), BakedLightFile::SceneHash("{\"name\":\"Roon\"}"));
}

TEST(BakedLightFileTest, DamagedFilesFailWithAClearReason)
{
    const Bytes good = TwoRecords().Encode();
    const struct {
        const char* what;
        // A function rather than ready bytes, so the buffer of just over 64 MiB exists only while
        // its own case runs.
        std::function<Bytes()> bytes;
        const char* error;
    } cases[] = {
        {"empty", [] { return Bytes{}; }, "not a baked light file"},
        {"another file", [] { return Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; },
         "not a baked light file"},
        {"header cut short", [&] { return Bytes(good.begin(), good.begin() + 20); }, "not a baked light file"},
        {"older format", [] { return With<uint32_t>(VersionAt, 1); }, "format version 1, expected 2"},
        {"edge not a number", [] { return With(EdgeAt, std::numeric_limits<float>::quiet_NaN()); }, "bad edge length"},
        {"edge zero", [] { return With(EdgeAt, 0.0f); }, "bad edge length"},
        {"record count huge", [] { return With<uint32_t>(CountAt, 0xFFFFFFFF); }, "does not fit the file"},
        {"more records than bytes", [] { return With<uint32_t>(CountAt, 5); }, "does not fit the file"},
        {"path of no steps", [] { return With<uint16_t>(Record0, 0); }, "record 0: bad path"},
        {"path too deep", [] { return With<uint16_t>(Record0, 65); }, "record 0: bad path"},
        {"vertex count huge", [] { return With<uint32_t>(Record0Vertices, 0x7FFFFFFF); }, "record 0: bad vertex count"},
        {"fewer baked than source vertices", [] { return With<uint32_t>(Record0Vertices, 1); },
         "record 0: bad vertex count 1"},
        {"colours past the end", [] { return With<uint32_t>(Record0Vertices, 9); }, "cut short"},
        {"last record cut short", [&] { return Bytes(good.begin(), good.end() - 1); }, "record 1: cut short"},
        {"path cut short", [&] { return Bytes(good.begin(), good.begin() + Record1 + 3); }, "record 1: cut short"},
        {"trailing bytes", [&] {
             Bytes b = good;
             b.push_back(0);
             return b;
         },
         "bytes after the last record"},
        {"over 64 MiB", [&] {
             Bytes b = good;
             // One byte over the limit. The two valid records are still at the front, so the
             // expected message also shows that the size is checked before trailing bytes are
             // reported.
             b.resize((size_t{64} << 20) + 1);
             return b;
         },
         "larger than 64 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts out filled, so the final check shows that a failed Decode clears old records and
        // does not merely leave an empty result empty.
        BakedLightFile read = TwoRecords();
        std::string error;
        EXPECT_FALSE(BakedLightFile::Decode(c.bytes(), read, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(read.records.empty()) << "nothing half-read is kept";
    }
}

// Edges by their two corner positions (rounded), however the vertices are shared.
using Corner = std::tuple<long, long, long>;
// Rounds to a grid of 0.0001 units, so that vertices duplicated for different faces compare equal
// despite tiny float differences: 0.50001 and 0.5 both give 5000.
Corner At(Vector3 p)
{
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

std::map<std::pair<Corner, Corner>, int> EdgeUses(const Mesh& mesh)
{
    std::map<std::pair<Corner, Corner>, int> uses;
    const auto& p = mesh.Vertices();
    const auto& idx = mesh.Indices();
    // Written as t + 2 < size because size is unsigned: size - 2 would wrap to a huge number on an
    // empty mesh.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            Corner a = At(p[idx[t + k]]), b = At(p[idx[t + (k + 1) % 3]]);
            // Neighbouring triangles run along their common edge in opposite directions; ordering
            // the ends makes both count under one key.
            if (b < a) {
                std::swap(a, b);
            }
            ++uses[{a, b}];
        }
    }
    return uses;
}

// A closed mesh stays closed: every edge (by position) is shared by exactly two triangles, so no
// face was split where its neighbour was not (a crack, or a T-junction that shows as one).
TEST(TessellateTest, ClosedMeshesStayClosedAndEdgesGetShort)
{
    const struct {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 toRoot;
    } cases[] = {
        {"box, own vertices per face", Mesh::Box({3.0f, 1.0f, 2.0f}), Matrix4x4::Identity()},
        {"sphere, shared vertices", Mesh::Sphere(1.5f, 8, 6), Matrix4x4::Identity()},
        {"cylinder under a stretching matrix", Mesh::Cylinder(0.5f, 1.0f, 6),
         Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {4.0f, 1.0f, 2.5f})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Checked first, because an open source mesh would make the same check on the split mesh
        // meaningless.
        for (const auto& [edge, uses] : EdgeUses(*c.mesh)) {
            ASSERT_EQ(uses, 2) << "the source mesh is closed";
        }
        const auto fine = Tessellate(*c.mesh, c.toRoot, 0.4f);
        EXPECT_GT(fine->VertexCount(), c.mesh->VertexCount());
        for (const auto& [edge, uses] : EdgeUses(*fine)) {
            EXPECT_EQ(uses, 2);
        }
        const auto& p = fine->Vertices();
        const auto& idx = fine->Indices();
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            for (int k = 0; k < 3; ++k) {
                // Measured after toRoot, as the limit is: with an x scale of 4, a local edge of
                // 0.1 along x is already 0.4 long.
                const float length = (c.toRoot.MultiplyPoint3x4(p[idx[t + k]]) -
                                      c.toRoot.MultiplyPoint3x4(p[idx[t + (k + 1) % 3]]))
                                         .Length();
                ASSERT_LE(length, 0.4f + 1e-4f);
            }
        }
        // The load makes the same mesh as the bake did.
        const auto again = Tessellate(*c.mesh, c.toRoot, 0.4f);
        EXPECT_EQ(again->Vertices().size(), p.size());
        EXPECT_EQ(again->Indices(), idx);
    }
}

// Authored sizes are round numbers, often the edge length itself: such an edge must not be split
// on one machine and kept on another by the last bit of a rotated length (the web build then
// found its meshes changed since the bake).
TEST(TessellateTest, AnEdgeOfExactlyTheLimitIsKeptUnderAnyTurn)
{
    const auto seat = Mesh::Box({1.0f, 0.6f, 0.9f});
    // Turns 0, 7, up to 357 degrees, 52 in all, with a second tilt mixed in. The scale stays 1, so
    // the true lengths never change and only their rounding does.
    for (int degrees = 0; degrees < 360; degrees += 7) {
        SCOPED_TRACE(degrees);
        const Matrix4x4 toRoot = Matrix4x4::TRS({-2.781f, -1.2f, 0.7f},
                                                Quaternion::Euler(static_cast<float>(degrees) * 0.37f,
                                                                  static_cast<float>(degrees), 0.0f),
                                                {1, 1, 1});
        const auto fine = Tessellate(*seat, toRoot, 0.9f);
        // 0.91 is clear of any rounding around 0.9, so this mesh surely keeps the 0.9 edges, while
        // the 1.0 edges exceed both limits. A 0.9 edge split in the other mesh would show as extra
        // vertices.
        const auto above = Tessellate(*seat, toRoot, 0.91f);
        ASSERT_EQ(fine->VertexCount(), above->VertexCount()) << "the 0.9 edges are kept at either limit";
    }
}

} // namespace
} // namespace Trovask::Engine
