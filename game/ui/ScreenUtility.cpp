/*
 * Converts between screen points and world positions. In the screen-to-world direction every
 * overload ends in the one that intersects a camera ray with a plane; the others only choose the
 * plane, by an object's position or by a distance in front of the camera. In the other direction,
 * points are first brought to screen space and then enclosed in one axis-aligned rectangle.
 * Nothing is kept between calls.
 */
#include "game/ui/ScreenUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <array>
#include <cmath>
#include <string>

namespace Trovask::Vorn::UI {

using namespace Engine;

namespace {
// The result can still be null when there is no main camera, so callers test it before use.
const Camera* Resolve(const Camera* camera) { return camera != nullptr ? camera : Camera::Main(); }
} // namespace

Vector3 ScreenToWorldUtility::ScreenToWorld(Vector3 screenPos, Vector3 planePosition, const Camera* camera, bool logError)
{
    const Camera* cam = Resolve(camera);
    if (cam != nullptr) {
        // The incoming depth is dropped: how far away the result lies is decided by the plane
        // alone.
        screenPos.z = 0;
        const Ray ray = cam->ScreenPointToRay(screenPos);
        const Plane plane(cam->Object().GetTransform().Forward() * -1.0f, planePosition);
        float enter = 0;
        if (plane.Raycast(ray, enter)) {
            return ray.GetPoint(enter);
        }
    }
    // Reached both without a camera and after a miss, so the two failures look the same to the
    // caller.
    if (logError) {
        Log::Error(std::string(logPrefix) + "Plane-raycast failed.");
    }
    return Vector3::Zero();
}

Vector3 ScreenToWorldUtility::ScreenToWorld(Vector3 screenPos, const SceneObject& transform, const Camera* camera)
{
    return ScreenToWorld(screenPos, transform.GetTransform().Position(), camera, true);
}

Vector3 ScreenToWorldUtility::ScreenToWorld(Vector3 screenPos, float distanceToCamera, const Camera* camera)
{
    const Camera* cam = Resolve(camera);
    if (cam == nullptr) {
        // Without a camera there is no position to build a plane from; this call only produces the
        // shared error message and zero result.
        return ScreenToWorld(screenPos, Vector3::Zero(), nullptr, true);
    }
    const Transform& t = cam->Object().GetTransform();
    // The distance is measured along the camera's forward axis, not along the ray. At distance 10,
    // a ray 60 degrees off the axis hits the plane 20 units away.
    return ScreenToWorld(screenPos, t.Position() + t.Forward() * distanceToCamera, cam, true);
}

Vector3 ScreenToWorldUtility::ScreenToLocal(Vector3 screenPos, const SceneObject& transform, const Camera* camera)
{
    // When the raycast fails, this returns the world origin expressed in the object's local space,
    // which is generally not (0, 0, 0).
    return transform.GetTransform().InverseTransformPoint(ScreenToWorld(screenPos, transform, camera));
}

Vector3 ScreenToWorldUtility::ScreenToNearClipPlane(Vector3 screenPos, float distanceToNearClipPlane, const Camera* camera)
{
    const Camera* cam = Resolve(camera);
    // The 0 only avoids reading a missing camera; the call below then reports the failure.
    const float near = cam != nullptr ? cam->nearClip : 0.0f;
    return ScreenToWorld(screenPos, near + distanceToNearClipPlane, cam);
}

Rect WorldToScreenUtility::ScreenPointsToRect(std::span<const Vector3> screenPoints)
{
    // Without this, the untouched starting bounds would give a rectangle of infinite size.
    if (screenPoints.empty()) {
        return {};
    }
    // The bounds start inverted at the float limits, so the first point replaces all four. Points
    // (10, 40) and (30, 20) give x = 10, y = 20, width 20, height 20; z is ignored.
    float xMin = 3.4028235e38f, yMin = 3.4028235e38f, xMax = -3.4028235e38f, yMax = -3.4028235e38f;
    for (const Vector3& p : screenPoints) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    return {xMin, yMin, std::abs(xMax - xMin), std::abs(yMax - yMin)};
}

Rect WorldToScreenUtility::WorldPointsToScreenRect(std::span<const Vector3> worldPoints, const Camera* camera)
{
    const Camera* cam = Resolve(camera);
    // The buffer below holds eight points, enough for the corners of a box; a longer list gives an
    // empty rectangle instead of writing past its end.
    if (cam == nullptr || worldPoints.size() > 8) {
        return {};
    }
    std::array<Vector3, 8> cornersCache8{};
    for (size_t i = 0; i < worldPoints.size(); ++i) {
        cornersCache8[i] = cam->WorldToScreenPoint(worldPoints[i]);
    }
    // Only the filled part is passed on, since the zeroed remainder would pull the rectangle
    // towards the screen origin.
    return ScreenPointsToRect(std::span<const Vector3>(cornersCache8.data(), worldPoints.size()));
}

Rect WorldToScreenUtility::LocalRectToScreenRect(const RectTransform& rectTransform, const Camera*)
{
    Vector3 cornersCache4[4];
    rectTransform.GetWorldCorners(cornersCache4);
    // For a rotated rectangle this is the upright box around its corners, which is larger than the
    // rectangle itself.
    return ScreenPointsToRect(cornersCache4);
}

} // namespace Trovask::Vorn::UI
