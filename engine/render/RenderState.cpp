/*
 * Builds the per-frame draw lists from the enabled cameras and renderers and passes them to an
 * attached backend. Build first prepares each renderer's mesh, matrix and world box once and lets
 * the batcher claim some of them, then BuildView culls those prepared entries per camera and
 * appends a sorted run of items. The prepared entries and the batcher's indices both refer to
 * positions in Renderer::AllRenderers, so that list has to stay unchanged during a build. A single
 * hook, added by Attach and removed by Detach, drives this in the Render phase.
 */
#include "engine/render/RenderState.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace Trovask::Engine {
namespace {

// The normal is not unit length, so Dot(normal, p) + d gives the side of the plane by its sign but
// not a true distance.
struct FramePlane {
    Vector3 normal;
    float d = 0;
};

// The six planes of the view volume from a view-projection matrix (inside: Dot(n, p) + d >= 0).
void FrustumPlanes(const Matrix4x4& m, FramePlane (&planes)[6])
{
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A clip position's x is Dot(r0, p) and its w is Dot(r3, p), so -w <= x <= w becomes (r3 + r0)
    // and (r3 - r0) both giving at least 0. Rows 1 and 2 do the same for y and z.
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        planes[i] = {rows[i].XYZ(), rows[i].w};
    }
}

// One corner per plane is enough: if the farthest one is behind, the whole box is. With normal (1,
// 0, 0), d = 5 and a box at x = -7 with extent 1, the corner is at -6 and -6 + 5 < 0 rejects it. A
// box outside the volume near an edge can still pass, which costs a draw but loses nothing
// visible.
bool Touches(const FramePlane (&planes)[6], const Bounds& box)
{
    for (const FramePlane& p : planes) {
        // The box corner farthest along the plane's normal.
        const Vector3 corner(box.center.x + (p.normal.x >= 0 ? box.extents.x : -box.extents.x),
                             box.center.y + (p.normal.y >= 0 ? box.extents.y : -box.extents.y),
                             box.center.z + (p.normal.z >= 0 ? box.extents.z : -box.extents.z));
        if (Dot(p.normal, corner) + p.d < 0.0f) {
            return false;
        }
    }
    return true;
}

bool DrawsBefore(const DrawItem& a, const DrawItem& b)
{
    if (a.transparent != b.transparent) {
        return !a.transparent;
    }
    if (a.transparent) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;
        }
    } else if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    // std::sort does not keep equal items in place, so without this tie-break they could swap from
    // frame to frame and flicker.
    return a.order < b.order;
}

class RenderHook : public IFrameHook {
public:
    void RunPhase(FramePhase) override
    {
        RenderState& state = RenderState::Get();
        state.Build();
        if (backend != nullptr) {
            try {
                // Only the draw is guarded: a std::exception from the backend is logged and the
                // hook stays attached, so the next frame tries again.
                backend->Draw(state);
            } catch (const std::exception& e) {
                Log::Exception(std::string("render backend: ") + e.what());
            }
        }
    }

    IRenderBackend* backend = nullptr;
    bool attached = false;
};

RenderHook& Hook()
{
    static RenderHook hook;
    return hook;
}

} // namespace

RenderState& RenderState::Get()
{
    // Allocated once and never deleted, so the pointer captured by the reset callback stays valid
    // for the whole run.
    static RenderState* state = [] {
        auto* s = new RenderState();
        s->views.reserve(4);
        s->items.reserve(256);
        s->prepared.reserve(256);
        // The lists point into scene objects: nothing may survive a reset of the world.
        Statics::RegisterReset([s] {
            s->views.clear();
            s->items.clear();
            s->prepared.clear();
            s->merged.clear();
            s->batcher.Clear();
            s->warnedTargets.clear();
            // The build count is not reset, so BuildCount keeps growing across a reset of the
            // world.
            s->lighting = true;
        });
        return s;
    }();
    return *state;
}

void RenderState::Build()
{
    ++builds;
    views.clear();
    items.clear();
    // Nothing below writes a transform: each world pose is checked once for the whole build.
    const Transform::ReadOnlyScope frozen;
    // Every renderer's mesh, model matrix and world box, once for all the cameras.
    const auto& renderers = Renderer::AllRenderers();
    prepared.resize(renderers.size());
    batcher.BeginBuild();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer& r = *renderers[i];
        Prepared& p = prepared[i];
        // resize keeps entries from the last build, so mesh is written for every renderer; model
        // and bounds may be stale whenever mesh is null.
        p.mesh = r.DrawnMesh();
        if (p.mesh == nullptr || p.mesh->TriangleCount() == 0) {
            p.mesh = nullptr;
            continue;
        }
        p.model = r.ModelMatrix();
        p.bounds = Renderer::BoundsUnder(p.model, r.DrawnLocalBounds(*p.mesh));
        batcher.Offer(r, static_cast<uint32_t>(i), *p.mesh, p.model);
    }
    // Renderers a static batch draws are not drawn alone.
    merged.clear();
    batcher.Finish(merged);
    for (uint32_t i : merged) {
        // BuildView skips null meshes, so this keeps a merged renderer from being drawn twice.
        prepared[i].mesh = nullptr;
    }
    const std::vector<Camera*>& cameras = Camera::AllCameras();
    for (const Camera* camera : cameras) {
        if (camera->targetTexture != 0 && TargetExists(*camera)) {
            BuildView(*camera);
        }
    }
    for (const Camera* camera : cameras) {
        if (camera->targetTexture == 0) {
            BuildView(*camera);
        }
    }
}

bool RenderState::TargetExists(const Camera& camera)
{
    const int id = camera.targetTexture;
    if (RenderTexture::Find(id) != nullptr) {
        return true;
    }
    // Ids stay listed until a reset, so a texture that is created and then goes missing again is
    // not reported a second time.
    if (std::find(warnedTargets.begin(), warnedTargets.end(), id) == warnedTargets.end()) {
        warnedTargets.push_back(id);
        Log::Warning("[Render] camera \"" + camera.Object().Name() + "\" draws into render texture " +
                     std::to_string(id) + ", which does not exist: cameras drawing into it are skipped");
    }
    return false;
}

void RenderState::BuildView(const Camera& camera)
{
    CameraView view;
    try {
        const CameraProjection p = camera.Projection();
        view.pixelRect = p.PixelRect();
        if (view.pixelRect.width <= 0 || view.pixelRect.height <= 0) {
            // Returning before the view is stored means this camera does not count as the first
            // into its target, so the next one still clears it.
            return;
        }
        view.view = p.ViewMatrix();
        view.projection = p.ProjectionMatrix();
        view.position = p.position;
    } catch (const std::invalid_argument&) {
        return; // degenerate clip planes or field of view: the camera sees nothing
    }
    view.camera = &camera;
    view.targetTexture = camera.targetTexture;
    view.clearColor = camera.clearColor;
    // The first view into its target clears it.
    view.clearsColor = std::none_of(views.begin(), views.end(),
                                    [&view](const CameraView& v) { return v.targetTexture == view.targetTexture; });
    view.firstItem = items.size();

    FramePlane planes[6];
    // Projection times view maps world space to clip space, so the planes come out in world space
    // like the boxes tested against them.
    FrustumPlanes(view.projection * view.view, planes);
    const auto& renderers = Renderer::AllRenderers();
    for (size_t i = 0; i < renderers.size(); ++i) {
        const Renderer& r = *renderers[i];
        // The range test comes first because shifting a 32-bit value by a negative amount or by 32
        // and more is undefined. Layer 3 with mask 8 gives (8 >> 3) & 1 = 1, so it is drawn.
        if (r.layer < 0 || r.layer > 31 || ((static_cast<unsigned>(camera.cullingMask) >> r.layer) & 1u) == 0) {
            continue;
        }
        const Prepared& p = prepared[i];
        const Mesh* mesh = p.mesh;
        if (mesh == nullptr) {
            continue;
        }
        const Bounds& bounds = p.bounds;
        if (!Touches(planes, bounds)) {
            continue;
        }
        items.push_back(MakeItem(r, r.DrawnMaterial(), *mesh, p.model, bounds, static_cast<uint32_t>(i), camera, view));
    }
    for (const StaticBatcher::Batch* batch : batcher.Drawn()) {
        if (batch->layer < 0 || batch->layer > 31 ||
            ((static_cast<unsigned>(camera.cullingMask) >> batch->layer) & 1u) == 0 ||
            !Touches(planes, batch->bounds)) {
            continue;
        }
        // The identity matrix means the batch's vertices are used as world positions.
        items.push_back(MakeItem(*batch->first, *batch->material, *batch->mesh, Matrix4x4::Identity(), batch->bounds,
                                 batch->order, camera, view));
    }
    view.itemCount = items.size() - view.firstItem;
    // Sorts only this view's run. After a first view with 5 items, a second with 3 has firstItem 5
    // and sorts items 5 to 7.
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(view.firstItem), items.end(), DrawsBefore);
    views.push_back(view);
}

// One draw item: a renderer's, or a batch's drawn with its first member's renderer and material.
DrawItem RenderState::MakeItem(const Renderer& r, const Material& material, const Mesh& mesh, const Matrix4x4& model,
                               const Bounds& bounds, uint32_t order, const Camera& camera, const CameraView& view)
{
    DrawItem item;
    item.renderer = &r;
    item.kind = r.Kind();
    item.shader = material.Kind();
    item.mesh = &mesh;
    item.material = &material;
    item.texture = material.MainTexture().get();
    const int sampled = material.MainRenderTexture();
    if (sampled != 0 && sampled != camera.targetTexture && RenderTexture::Find(sampled) != nullptr) {
        item.renderTexture = sampled;
    }
    item.model = model;
    item.color = material.MainColor();
    r.TintDrawn(item.color, item.texture, item.renderTexture);
    // Read after TintDrawn, so the alpha tested is that of the colour actually drawn.
    item.transparent = r.Kind() != RendererKind::Mesh || material.IsTransparent() || item.color.a < 1.0f;
    item.sortingOrder = r.sortingOrder;
    // Measured to the box's centre, so a large object sorts by its middle even when its near side
    // is closer to the camera.
    item.distance = Distance(bounds.center, view.position);
    item.order = order;
    return item;
}

void RenderState::Attach(IRenderBackend* backend)
{
    RenderHook& hook = Hook();
    // Set before the attached test, so a second call swaps the backend without adding the hook
    // twice. The pointer is not owned and must stay valid until it is replaced or detached.
    hook.backend = backend;
    if (!hook.attached) {
        Loop::AddHook(FramePhase::Render, 0, &hook);
        hook.attached = true;
    }
}

void RenderState::Detach()
{
    RenderHook& hook = Hook();
    if (hook.attached) {
        Loop::RemoveHook(FramePhase::Render, &hook);
        hook.attached = false;
    }
    hook.backend = nullptr;
}

bool RenderState::IsAttached()
{
    return Hook().attached;
}

void RenderState::SetStaticBatching(bool enabled)
{
    // Get() creates the state on first use, so this can be called before Attach or any build.
    Get().batcher.SetEnabled(enabled);
}

bool RenderState::StaticBatching()
{
    return Get().batcher.Enabled();
}

} // namespace Trovask::Engine
