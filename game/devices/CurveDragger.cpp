/*
 * Turns mouse input into calls to CurveShapeBehaviour::SetEndPosition. Update drives everything: a
 * press casts a ray and may set the target, the drag runs every frame while a target is held, and
 * a release clears it. The pick works in flattened x and y, whereas the drag intersects the full
 * 3-D ray with a plane.
 */
#include "game/devices/CurveDragger.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <limits>

namespace Trovask::Vorn {

using namespace Engine;

namespace {
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }
} // namespace

void CurveDragger::Update()
{
    // The order lets a press start dragging in the same frame, and lets the frame of the release
    // still move the end once before letting go.
    if (Input::GetMouseButtonDown(0)) {
        TryPick();
    }
    if (isDragging) {
        Drag();
    }
    if (Input::GetMouseButtonUp(0)) {
        StopDragging();
    }
}

int CurveDragger::CastMouseRay()
{
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return 0;
    }
    const Ray ray = camera->ScreenPointToRay(Input::MousePosition());
    const Vector2 origin = Flat(ray.origin);
    const Vector2 direction = Flat(ray.direction);
    scratch.clear();
    if (direction.SqrLength() < 1e-12f) {
        // A camera looking straight along z: the flat ray is a point, and hits what lies under it.
        std::vector<Collider2D*> colliders;
        Physics2D::OverlapPoint(origin, colliders);
        for (Collider2D* collider : colliders) {
            scratch.push_back({collider, origin, {}, 0.0f, 0.0f});
        }
    } else {
        Physics2D::Raycast(origin, direction, std::numeric_limits<float>::infinity(), scratch);
    }
    // Hits beyond the buffer's eight are dropped. Entries past the returned count may be left from
    // an earlier cast, so callers must stop at the count.
    const int count = std::min(static_cast<int>(scratch.size()), HitBufferSize);
    std::copy(scratch.begin(), scratch.begin() + count, hitBuffer.begin());
    return count;
}

void CurveDragger::TryPick()
{
    const int count = CastMouseRay();
    const RaycastHit2D* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        const RaycastHit2D& hit = hitBuffer[static_cast<size_t>(i)];
        if (hit.collider == nullptr || hit.collider->Object().Tag() != DraggableTag) {
            continue;
        }
        const Vector2 position = Flat(hit.collider->Object().GetTransform().Position());
        // Squared distance is enough for comparing. On a tie the earlier hit stays, as only a
        // strictly smaller distance replaces it.
        const float distance = (hit.point - position).SqrLength();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &hit;
        }
    }
    if (best == nullptr) {
        return;
    }
    auto* shape = best->collider->Object().GetComponent<CurveShapeBehaviour>();
    if (shape == nullptr) {
        Log::Warning("[Curve Dragger] " + best->collider->Object().Name() + " is tagged Draggable but has no curve shape.");
        return;
    }
    target = *shape;
    // Keeps the gap between the grabbed point and the object: taken at (5.2, 3) with the object at
    // (5, 3), the offset is (0.2, 0), and a later plane hit at (7.2, 4) puts the end at (7, 4).
    pointerOffset = best->point - Flat(shape->Object().GetTransform().Position());
    isDragging = true;
}

void CurveDragger::Drag()
{
    CurveShapeBehaviour* shape = target.Get();
    Camera* camera = Camera::Main();
    // The target or the main camera can vanish in mid-drag; the drag then ends without moving the
    // curve.
    if (shape == nullptr || camera == nullptr) {
        StopDragging();
        return;
    }
    const Transform& own = Object().GetTransform();
    const Plane plane(own.Forward(), own.Position());
    const Ray ray = camera->ScreenPointToRay(Input::MousePosition());
    float enter = 0.0f;
    // When the ray misses the plane, the end stays where it was and the drag goes on.
    if (plane.Raycast(ray, enter)) {
        const Vector3 hit = ray.GetPoint(enter);
        shape->SetEndPosition({hit.x - pointerOffset.x, hit.y - pointerOffset.y, hit.z});
    }
}

void CurveDragger::StopDragging()
{
    isDragging = false;
    target.Reset();
}

} // namespace Trovask::Vorn
