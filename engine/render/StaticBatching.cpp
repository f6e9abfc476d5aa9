/*
 * Merges static, opaque mesh renderers that show together into one world-space mesh per layer and
 * look. A build runs BeginBuild, then Offer for the renderers, then Finish. Offer confirms a
 * renderer's place in its batch, breaks that batch if the renderer changed, or puts it on the
 * pending list; Finish keeps complete batches, dissolves incomplete ones and merges what is
 * pending. Groups last from build to build, so an unchanged batch is not merged again. A
 * renderer's batchSlot and batchMember and the group's member entry refer to each other and must
 * change together.
 */
#include "engine/render/StaticBatching.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Trovask::Engine {
namespace {

// Opaque, and drawn from an engine texture or none: what a merged mesh can stand for.
bool Mergeable(const Material& material)
{
    return !material.IsTransparent() && material.MainColor().a >= 1.0f && material.MainRenderTexture() == 0;
}

} // namespace

void StaticBatcher::SetEnabled(bool value)
{
    // Clearing also resets the renderers' slots, so none of them still points into a group after
    // the switch.
    if (enabled != value) {
        Clear();
        enabled = value;
    }
}

size_t StaticBatcher::BatchCount() const
{
    return static_cast<size_t>(std::count_if(groups.begin(), groups.end(), [](const Group& g) { return g.live; }));
}

void StaticBatcher::BeginBuild()
{
    // The number stamps the members offered in this build, which lets Dissolve tell them from
    // those last seen earlier.
    ++build;
    pending.clear();
    drawn.clear();
    drawnGroups.clear();
    for (Group& g : groups) {
        g.seen = 0;
    }
}

void StaticBatcher::Offer(Renderer& r, uint32_t index, const Mesh& mesh, const Matrix4x4& model)
{
    if (!enabled || r.Kind() != RendererKind::Mesh || r.batchRefused) {
        return;
    }
    if (!r.staticChecked) {
        r.staticChecked = true;
        r.staticGeometry = r.Object().GetComponentInParent<StaticGeometry>() != nullptr;
    }
    if (!r.staticGeometry) {
        return;
    }
    const Material& material = r.DrawnMaterial();
    // The slot is used as an index without a check, so whatever empties or reuses a group must
    // first set its members' slots to 0.
    if (r.batchSlot != 0) {
        Group& g = groups[r.batchSlot - 1];
        Member& m = g.members[r.batchMember];
        // The merged mesh has this state baked in, so any difference makes it wrong. Versions
        // catch edits made in place, which an id alone would miss.
        if (m.meshId == mesh.Id() && m.meshVersion == mesh.Version() && m.materialId == material.Id() &&
            m.materialVersion == material.Version() && m.layer == r.layer && m.model == model) {
            // The pointers and the index are renewed because Finish and Dissolve use them later in
            // this build.
            m.mesh = &mesh;
            m.material = &material;
            m.seenBuild = build;
            m.index = index;
            ++g.seen;
            return;
        }
        // It moved or changed: it draws alone from now on.
        m.renderer = nullptr;
        // The group itself is taken apart in Finish. With its renderer entry now null, Dissolve
        // passes this member over, while the other members can merge again.
        g.broken = true;
        r.batchSlot = 0;
        r.batchRefused = true;
        return;
    }
    if (Mergeable(material)) {
        pending.push_back({&r, index, &mesh, model});
    }
}

void StaticBatcher::Finish(std::vector<uint32_t>& merged)
{
    if (!enabled) {
        return;
    }
    for (uint32_t gi = 0; gi < groups.size(); ++gi) {
        Group& g = groups[gi];
        if (!g.live || (g.seen == 0 && !g.broken)) {
            continue; // free, or waiting for its members to show
        }
        // The merged mesh cannot leave out a member. If three of five show, the batch dissolves
        // and those three go back to pending, to be merged again in this same build.
        if (g.broken || g.seen < g.members.size()) {
            Dissolve(gi);
            continue;
        }
        // The batch takes the smallest index among its members, so 7, 3 and 9 give 3. Starting
        // from the largest value lets the first member always win.
        g.batch.order = UINT32_MAX;
        for (const Member& m : g.members) {
            merged.push_back(m.index);
            g.batch.order = std::min(g.batch.order, m.index);
        }
        g.batch.first = g.members.front().renderer;
        g.batch.material = g.members.front().material;
        drawnGroups.push_back(gi);
    }
    // This has to follow the loop above, because dissolving groups adds to the pending list.
    if (!pending.empty()) {
        FormGroups(merged);
    }
    // Pointers last: forming groups may have moved them.
    for (uint32_t gi : drawnGroups) {
        drawn.push_back(&groups[gi].batch);
    }
}

void StaticBatcher::FormGroups(std::vector<uint32_t>& merged)
{
    // What showed together merges together: one batch per layer and look.
    formed.clear();
    for (const Candidate& c : pending) {
        const Material& material = c.renderer->DrawnMaterial();
        uint32_t target = UINT32_MAX;
        // Only groups formed in this build are searched, so an existing batch never gains members.
        // Materials are compared by look, so separate instances that look the same can share a
        // batch.
        for (uint32_t gi : formed) {
            const Group& g = groups[gi];
            if (g.batch.layer == c.renderer->layer && g.members.front().material->SameLook(material)) {
                target = gi;
                break;
            }
        }
        if (target == UINT32_MAX) {
            target = NewGroup();
            groups[target].batch.layer = c.renderer->layer;
            formed.push_back(target);
        }
        // Taken only after NewGroup, which may grow the vector and move every group.
        Group& g = groups[target];
        // Stored as index plus one, because 0 means no batch.
        c.renderer->batchSlot = target + 1;
        c.renderer->batchMember = static_cast<uint32_t>(g.members.size());
        g.members.push_back({c.renderer, c.mesh, c.mesh->Id(), c.mesh->Version(), &material, material.Id(),
                             material.Version(), c.renderer->layer, c.model, build, c.index});
    }
    for (uint32_t gi : formed) {
        Group& g = groups[gi];
        Merge(g);
        g.batch.order = UINT32_MAX;
        for (const Member& m : g.members) {
            merged.push_back(m.index);
            g.batch.order = std::min(g.batch.order, m.index);
        }
        g.batch.first = g.members.front().renderer;
        g.batch.material = g.members.front().material;
        drawnGroups.push_back(gi);
    }
}

uint32_t StaticBatcher::NewGroup()
{
    uint32_t gi = 0;
    // Groups are reused in place and never erased singly, since the slots held by other renderers
    // are positions in this vector.
    if (!freeGroups.empty()) {
        gi = freeGroups.back();
        freeGroups.pop_back();
    } else {
        gi = static_cast<uint32_t>(groups.size());
        groups.emplace_back();
    }
    Group& g = groups[gi];
    g = Group{};
    g.live = true;
    return gi;
}

// Members still showing this build are offered again (they merge anew at once); the others
// join a batch when they show again.
void StaticBatcher::Dissolve(uint32_t gi)
{
    Group& g = groups[gi];
    for (const Member& m : g.members) {
        if (m.renderer == nullptr) {
            continue;
        }
        // Reset for hidden members too: the group is about to be emptied, and a slot left behind
        // would lead into whatever uses it next.
        m.renderer->batchSlot = 0;
        if (m.seenBuild == build) {
            pending.push_back({m.renderer, m.index, m.mesh, m.model});
        }
    }
    g = Group{};
    freeGroups.push_back(gi);
}

// The members' triangles in world space, normals under each one's inverse transpose (not
// normalised: the shader does that, as it does for a mesh drawn alone).
void StaticBatcher::Merge(Group& g)
{
    size_t vertexCount = 0, indexCount = 0;
    bool baked = false;
    for (const Member& m : g.members) {
        vertexCount += m.mesh->VertexCount();
        indexCount += m.mesh->Indices().size();
        baked = baked || !m.mesh->Colors().empty();
    }
    // Baked light carries over; a member without it (made at run time) gets a plain middle light.
    std::vector<Color> colors;
    // One member with colours is enough to require a colour for every vertex of the batch.
    if (baked) {
        colors.reserve(vertexCount);
    }
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    uvs.reserve(vertexCount);
    indices.reserve(indexCount);
    for (const Member& m : g.members) {
        const Mesh& mesh = *m.mesh;
        // Under a scale of (2, 1, 1) the normal (1, 1, 0) must become (0.5, 1, 0) to stay at right
        // angles to the stretched surface; the model matrix itself would give (2, 1, 0).
        const Matrix4x4 normalMatrix = m.model.Inverse().Transpose();
        // Indices in each mesh count from 0. If the meshes before it brought 4 vertices, its index
        // 2 becomes 6.
        const auto base = static_cast<uint32_t>(positions.size());
        const auto& p = mesh.Vertices();
        const auto& n = mesh.Normals();
        const auto& uv = mesh.Uvs();
        for (size_t v = 0; v < p.size(); ++v) {
            positions.push_back(m.model.MultiplyPoint3x4(p[v]));
            // Missing normals and texture coordinates are filled in, so the arrays stay the same
            // length and later members keep their alignment.
            normals.push_back(normalMatrix.MultiplyVector(v < n.size() ? n[v] : Vector3{}));
            uvs.push_back(v < uv.size() ? uv[v] : Vector2{});
        }
        if (baked) {
            const auto& c = mesh.Colors();
            for (size_t v = 0; v < p.size(); ++v) {
                colors.push_back(v < c.size() ? c[v] : Color(0.7f, 0.68f, 0.64f, 1.0f));
            }
        }
        for (uint32_t i : mesh.Indices()) {
            indices.push_back(base + i);
        }
    }
    g.batch.mesh = std::make_shared<Mesh>();
    g.batch.mesh->Set(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
    g.batch.mesh->SetColors(std::move(colors));
    // The vertices are already in world space, so the mesh's local bounds are the batch's world
    // bounds.
    g.batch.bounds = g.batch.mesh->LocalBounds();
}

void StaticBatcher::Forget(Renderer& r)
{
    if (r.batchSlot == 0 || r.batchSlot > groups.size()) {
        r.batchSlot = 0;
        return;
    }
    Group& g = groups[r.batchSlot - 1];
    // The entry is cleared only if it still names this renderer. Marking the group broken makes
    // the next Finish dissolve it, even if none of its members show.
    if (r.batchMember < g.members.size() && g.members[r.batchMember].renderer == &r) {
        g.members[r.batchMember].renderer = nullptr;
        g.broken = true;
    }
    r.batchSlot = 0;
}

void StaticBatcher::Clear()
{
    // Slots are reset before the groups go, or the next Offer would index an empty vector. A
    // refused renderer stays refused.
    for (Group& g : groups) {
        for (const Member& m : g.members) {
            if (m.renderer != nullptr) {
                m.renderer->batchSlot = 0;
            }
        }
    }
    groups.clear();
    freeGroups.clear();
    pending.clear();
    formed.clear();
    drawn.clear();
    drawnGroups.clear();
}

} // namespace Trovask::Engine
