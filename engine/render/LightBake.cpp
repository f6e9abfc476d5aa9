/*
 * Splits meshes finely and computes the light arriving at each vertex by casting rays against the
 * room's triangles. The calls have an order: AddOccluder for the meshes that cast shadows, Build
 * to arrange their triangles in a tree of boxes, then Light, which runs LightAt per vertex. Both
 * the ambient occlusion and the shadow rays end in Impl::Any; before the first Build the tree is
 * empty and nothing blocks. Rays, lights and occluders all share the root's space.
 */
#include "engine/render/LightBake.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace Trovask::Engine {
namespace {

// Takes root-space positions, so scale counts: an edge of 1 under a scale of 2 measures 2.
float EdgeLength(const std::vector<Vector3>& root, uint32_t a, uint32_t b) { return (root[a] - root[b]).Length(); }

// Authored sizes are round numbers, often the edge length itself; a length's last bits differ
// between machines (the web build rounds otherwise), so an edge splits only when clearly longer.
constexpr float SplitTolerance = 5e-4f;

// The same key whichever way the edge is walked: (5, 2) and (2, 5) both put 2 in the high half and
// 5 in the low. Neighbouring triangles with the same winding walk a shared edge in opposite
// directions.
uint64_t EdgeKey(uint32_t a, uint32_t b)
{
    return (uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

// A fixed, well spread set of directions: the bake is the same on every run.
float Halton(uint32_t i, uint32_t base)
{
    float f = 1.0f, r = 0.0f;
    // Mirrors the digits of i about the point: in base 2, the inputs 1, 2 and 3 give 0.5, 0.25 and
    // 0.75. Zero gives 0, so callers start from 1.
    for (; i > 0; i /= base) {
        f /= static_cast<float>(base);
        r += f * static_cast<float>(i % base);
    }
    return r;
}

// Needs a unit n, or b would not be one either. The helper axis changes to y when n lies close to
// x, since the cross product of parallel vectors is zero.
void Basis(Vector3 n, Vector3& t, Vector3& b)
{
    t = (std::fabs(n.x) > 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0));
    t = Vector3::Cross(n, t).Normalized();
    b = Vector3::Cross(n, t);
}

} // namespace

// Halves edges longer than maxEdge, round by round. Original vertices keep their indices and
// midpoints are appended after them. Triangles that share an edge's two vertices get the same
// answer for it, so no crack opens between them. The mesh needs a normal and a uv for each vertex.
std::shared_ptr<Mesh> Tessellate(const Mesh& mesh, const Matrix4x4& toRoot, float maxEdge, size_t maxVertices)
{
    std::vector<Vector3> p = mesh.Vertices(), n = mesh.Normals();
    std::vector<Vector2> uv = mesh.Uvs();
    std::vector<uint32_t> tri = mesh.Indices();
    std::vector<Vector3> root(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        root[i] = toRoot.MultiplyPoint3x4(p[i]);
    }
    // With maxEdge 0.25, an edge of 1 is cut to 0.5, then to 0.25, and then left alone. Twelve
    // rounds divide an edge by 4096 at most.
    for (int round = 0; round < 12; ++round) {
        std::map<uint64_t, uint32_t> mid;
        // Returns the index of the edge's midpoint, made on first request, or -1 to leave the edge
        // whole.
        const auto split = [&](uint32_t a, uint32_t b) -> int64_t {
            if (EdgeLength(root, a, b) <= maxEdge + SplitTolerance) {
                return -1;
            }
            auto [it, fresh] = mid.try_emplace(EdgeKey(a, b), 0);
            if (fresh) {
                if (p.size() >= maxVertices) {
                    // Otherwise the placeholder 0 would stay, and the next triangle on this edge
                    // would take vertex 0 as its midpoint.
                    mid.erase(it);
                    return -1;
                }
                // The index is taken before the push. The four arrays grow together, so one index
                // serves them all.
                it->second = static_cast<uint32_t>(p.size());
                p.push_back((p[a] + p[b]) * 0.5f);
                root.push_back((root[a] + root[b]) * 0.5f);
                n.push_back((n[a] + n[b]).Normalized());
                uv.push_back((uv[a] + uv[b]) * 0.5f);
            }
            return it->second;
        };
        std::vector<uint32_t> out;
        out.reserve(tri.size() * 2);
        bool any = false;
        for (size_t t = 0; t + 2 < tri.size(); t += 3) {
            const uint32_t v[3] = {tri[t], tri[t + 1], tri[t + 2]};
            const int64_t m[3] = {split(v[0], v[1]), split(v[1], v[2]), split(v[2], v[0])};
            const int count = (m[0] >= 0) + (m[1] >= 0) + (m[2] >= 0);
            const auto add = [&](uint32_t a, uint32_t b, uint32_t c) { out.insert(out.end(), {a, b, c}); };
            if (count == 0) {
                add(v[0], v[1], v[2]);
                continue;
            }
            any = true;
            if (count == 3) {
                // Three corner triangles and the middle one, all wound like the original.
                const auto a = static_cast<uint32_t>(m[0]), b = static_cast<uint32_t>(m[1]), c = static_cast<uint32_t>(m[2]);
                add(v[0], a, c);
                add(a, v[1], b);
                add(c, b, v[2]);
                add(a, b, c);
                continue;
            }
            // Rotate so the first split edge is edge 0 (v0 -> v1), keeping the winding.
            int k = m[0] >= 0 ? 0 : (m[1] >= 0 ? 1 : 2);
            if (count == 2 && m[0] >= 0 && m[2] >= 0) {
                k = 2; // edges 2 and 0 split: start at edge 2 so they come as 0 and 1
            }
            const uint32_t a = v[k], b = v[(k + 1) % 3], c = v[(k + 2) % 3];
            const auto mab = static_cast<uint32_t>(m[k]);
            if (count == 1) {
                add(a, mab, c);
                add(mab, b, c);
            } else {
                // The corner at b is cut off, and the quad left over (a, mab, mbc, c) is divided
                // along a to mbc.
                const auto mbc = static_cast<uint32_t>(m[(k + 1) % 3]);
                add(mab, b, mbc);
                add(a, mab, mbc);
                add(a, mbc, c);
            }
        }
        tri = std::move(out);
        if (!any) {
            break;
        }
    }
    auto fine = std::make_shared<Mesh>();
    fine->Set(std::move(p), std::move(n), std::move(uv), std::move(tri));
    return fine;
}

struct LightBaker::Impl {
    // One corner and the two edges leaving it, the form the ray test uses.
    struct Triangle {
        Vector3 a, e1, e2;
    };
    struct Node {
        Vector3 min, max;
        uint32_t first = 0, count = 0; // leaf when count > 0; else children at first, first + 1
    };
    std::vector<Triangle> triangles;
    // One centroid per triangle, at the same index; whatever reorders one array must reorder the
    // other.
    std::vector<Vector3> centres;
    std::vector<Node> nodes;

    void Bounds(uint32_t first, uint32_t count, Vector3& lo, Vector3& hi) const
    {
        // Starts inside out, so the first corner sets both ends.
        lo = Vector3(1e30f, 1e30f, 1e30f), hi = Vector3(-1e30f, -1e30f, -1e30f);
        for (uint32_t i = first; i < first + count; ++i) {
            const Triangle& t = triangles[i];
            for (Vector3 q : {t.a, t.a + t.e1, t.a + t.e2}) {
                lo = Vector3(std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z));
                hi = Vector3(std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z));
            }
        }
    }

    // Reorders its range of triangles, so that a leaf can name its own by a start and a count. Up
    // to four stay together in one leaf.
    uint32_t BuildNode(uint32_t first, uint32_t count)
    {
        // Kept as an index because the recursion appends to nodes and may move its storage, which
        // would leave a reference dangling.
        const auto index = static_cast<uint32_t>(nodes.size());
        nodes.emplace_back();
        Vector3 lo, hi;
        Bounds(first, count, lo, hi);
        nodes[index].min = lo, nodes[index].max = hi;
        if (count <= 4) {
            nodes[index].first = first, nodes[index].count = count;
            return index;
        }
        const Vector3 size = hi - lo;
        // The longest side: a box of 4 by 2 by 3 is cut along x. On a tie for longest the later
        // axis wins, so 2 by 2 by 1 is cut along y.
        const int axis = size.x > size.y && size.x > size.z ? 0 : (size.y > size.z ? 1 : 2);
        const auto key = [axis](Vector3 v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
        std::vector<uint32_t> order(count);
        for (uint32_t i = 0; i < count; ++i) {
            order[i] = first + i;
        }
        const uint32_t half = count / 2;
        // Only the split matters, not the order within each half. Cutting by count (9 triangles
        // into 4 and 5) ends the recursion even where many centres coincide.
        std::nth_element(order.begin(), order.begin() + half, order.end(),
                         [&](uint32_t x, uint32_t y) { return key(centres[x]) < key(centres[y]); });
        // Gathered in copies first, as writing in place would overwrite triangles not yet moved.
        std::vector<Triangle> t(count);
        std::vector<Vector3> c(count);
        for (uint32_t i = 0; i < count; ++i) {
            t[i] = triangles[order[i]], c[i] = centres[order[i]];
        }
        std::copy(t.begin(), t.end(), triangles.begin() + first);
        std::copy(c.begin(), c.end(), centres.begin() + first);
        const uint32_t left = BuildNode(first, half);
        const uint32_t right = BuildNode(first + half, count - half);
        (void)right;
        nodes[index].first = left, nodes[index].count = 0;
        return index;
    }

    // Narrows the stretch from 0 to tmax to the part between each pair of box planes, and misses
    // once nothing is left. Equal ends still count as a hit, which the flat box of an axis-aligned
    // triangle needs.
    static bool HitsBox(const Node& node, Vector3 o, Vector3 inv, float tmax)
    {
        float t0 = 0.0f, t1 = tmax;
        const float lo[3] = {node.min.x, node.min.y, node.min.z}, hi[3] = {node.max.x, node.max.y, node.max.z};
        const float oo[3] = {o.x, o.y, o.z}, ii[3] = {inv.x, inv.y, inv.z};
        for (int a = 0; a < 3; ++a) {
            // For a box from 2 to 4, origin 0 and inverse direction 2, the ray is inside from 4 to
            // 8. A negative direction yields the two in reverse, hence the swap.
            float near = (lo[a] - oo[a]) * ii[a], far = (hi[a] - oo[a]) * ii[a];
            if (near > far) {
                std::swap(near, far);
            }
            t0 = std::max(t0, near);
            t1 = std::min(t1, far);
            if (t0 > t1) {
                return false;
            }
        }
        return true;
    }

    // Stops at the first blocking triangle it meets, which need not be the nearest. Distances
    // count in lengths of d, so callers pass a unit vector.
    bool Any(Vector3 o, Vector3 d, float tmax) const
    {
        if (nodes.empty()) {
            return false;
        }
        // A zero component is replaced by a tiny one: with an infinite inverse, an origin lying
        // exactly on a box plane would give 0 times infinity, a NaN.
        const Vector3 inv(1.0f / (d.x != 0 ? d.x : 1e-12f), 1.0f / (d.y != 0 ? d.y : 1e-12f),
                          1.0f / (d.z != 0 ? d.z : 1e-12f));
        std::array<uint32_t, 64> stack{};
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes[stack[--top]];
            if (!HitsBox(node, o, inv, tmax)) {
                continue;
            }
            if (node.count == 0) {
                if (top + 2 <= static_cast<int>(stack.size())) {
                    stack[top++] = node.first;
                    stack[top++] = node.first + 1;
                }
                continue;
            }
            for (uint32_t i = node.first; i < node.first + node.count; ++i) {
                const Triangle& t = triangles[i];
                const Vector3 pv = Vector3::Cross(d, t.e2);
                const float det = Vector3::Dot(t.e1, pv);
                // The ray runs parallel to the triangle, or the triangle has no area. The sign of
                // det is ignored, so both faces block.
                if (std::fabs(det) < 1e-9f) {
                    continue;
                }
                const float invDet = 1.0f / det;
                const Vector3 tv = o - t.a;
                const float u = Vector3::Dot(tv, pv) * invDet;
                if (u < 0.0f || u > 1.0f) {
                    continue;
                }
                const Vector3 qv = Vector3::Cross(tv, t.e1);
                const float v = Vector3::Dot(d, qv) * invDet;
                if (v < 0.0f || u + v > 1.0f) {
                    continue;
                }
                const float hit = Vector3::Dot(t.e2, qv) * invDet;
                // The lower bound skips a surface at the ray's very start, the upper one whatever
                // lies at or past the target.
                if (hit > 1e-4f && hit < tmax) {
                    return true;
                }
            }
        }
        return false;
    }
};

LightBaker::LightBaker() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
LightBaker::~LightBaker() = default;

// Triangles added after Build take part only once Build has run again.
void LightBaker::AddOccluder(const Mesh& mesh, const Matrix4x4& toRoot)
{
    const auto& p = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector3 a = toRoot.MultiplyPoint3x4(p[idx[t]]);
        const Vector3 b = toRoot.MultiplyPoint3x4(p[idx[t + 1]]);
        const Vector3 c = toRoot.MultiplyPoint3x4(p[idx[t + 2]]);
        impl->triangles.push_back({a, b - a, c - a});
        impl->centres.push_back((a + b + c) * (1.0f / 3.0f));
    }
}

void LightBaker::Build()
{
    impl->nodes.clear();
    if (!impl->triangles.empty()) {
        impl->BuildNode(0, static_cast<uint32_t>(impl->triangles.size()));
    }
}

bool LightBaker::Occluded(Vector3 a, Vector3 b) const
{
    const Vector3 d = b - a;
    const float length = d.Length();
    // Testing the length first makes coinciding points count as clear and avoids dividing by zero.
    return length > 0 && impl->Any(a, d / length, length);
}

Color LightBaker::LightAt(Vector3 p, Vector3 n, const std::vector<BakeLight>& lights, const BakeSettings& s) const
{
    n = n.Normalized();
    // Lifted off the surface, so that rays do not hit the triangles p itself lies on.
    const Vector3 o = p + n * 0.004f;
    Vector3 t, b;
    Basis(n, t, b);
    // Ambient occlusion: cosine-weighted rays over the hemisphere, nearer hits darker.
    float open = 0.0f;
    for (int i = 0; i < s.occlusionRays; ++i) {
        const float u1 = Halton(static_cast<uint32_t>(i) + 1, 2), u2 = Halton(static_cast<uint32_t>(i) + 1, 3);
        // The square root gives the cosine weighting. The first ray has u1 = 0.5 and u2 = 1/3, so
        // it leans 45 degrees from n, a third of the way around it.
        const float r = std::sqrt(u1), phi = 6.2831853f * u2;
        const Vector3 d = (t * (r * std::cos(phi)) + b * (r * std::sin(phi)) + n * std::sqrt(std::max(0.0f, 1.0f - u1)))
                              .Normalized();
        // A ray counts as wholly open or wholly blocked: 48 open out of 64 give an ao of 0.75.
        open += impl->Any(o, d, s.occlusionDistance) ? 0.0f : 1.0f;
    }
    const float ao = s.occlusionRays > 0 ? open / static_cast<float>(s.occlusionRays) : 1.0f;
    Color sum(s.ambient.r * ao, s.ambient.g * ao, s.ambient.b * ao, 1.0f);
    for (const BakeLight& light : lights) {
        const Vector3 toLight = light.position - p;
        const float dist = toLight.Length();
        if (dist >= light.range || dist < 1e-4f) {
            continue;
        }
        const float ndl = Vector3::Dot(n, toLight / dist);
        if (ndl <= 0.0f) {
            continue;
        }
        // Falls to zero at the range, so the light ends without a visible edge. At distance 3 and
        // range 6, f is 0.75 and falloff is 0.5625 / 2.35, about 0.24.
        const float f = 1.0f - (dist / light.range) * (dist / light.range);
        const float falloff = f * f / (1.0f + dist * dist * 0.15f);
        // Soft shadows: rays to points spread over the light's ball.
        int seen = 0;
        const int samples = std::max(1, s.shadowSamples);
        for (int i = 0; i < samples; ++i) {
            // Even steps in z spread the points evenly over the ball's surface. With a radius of 0
            // they all fall on the light's position, which gives a hard shadow.
            const float z = 1.0f - 2.0f * Halton(static_cast<uint32_t>(i) + 1, 2);
            const float phi = 6.2831853f * Halton(static_cast<uint32_t>(i) + 1, 3);
            const float rr = std::sqrt(std::max(0.0f, 1.0f - z * z));
            const Vector3 q = light.position + Vector3(rr * std::cos(phi), z, rr * std::sin(phi)) * light.radius;
            seen += Occluded(o, q) ? 0 : 1;
        }
        const float k = ndl * falloff * static_cast<float>(seen) / static_cast<float>(samples);
        sum.r += light.color.r * k, sum.g += light.color.g * k, sum.b += light.color.b * k;
    }
    // Not clamped, so several lights together can exceed 1.
    return sum;
}

// Returns one colour per vertex, in the mesh's own order. The mesh is not split here, so it has to
// come in already as fine as the light should be.
std::vector<Color> LightBaker::Light(const Mesh& mesh, const Matrix4x4& toRoot, const std::vector<BakeLight>& lights,
                                     const BakeSettings& settings) const
{
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0). LightAt restores the length.
    const Matrix4x4 normalMatrix = toRoot.Inverse().Transpose();
    const auto& p = mesh.Vertices();
    const auto& n = mesh.Normals();
    std::vector<Color> out(p.size());
    for (size_t v = 0; v < p.size(); ++v) {
        out[v] = LightAt(toRoot.MultiplyPoint3x4(p[v]), normalMatrix.MultiplyVector(n[v]), lights, settings);
    }
    return out;
}

} // namespace Trovask::Engine
