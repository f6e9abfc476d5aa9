/*
 * Converts between world, viewport and screen coordinates for one camera and builds its matrices.
 * Point conversions skip the matrices and work in camera-local space with +Z forward; screen
 * conversions go through viewport coordinates, and rays are built from ViewportToWorldPoint.
 * Everything is recomputed from the public fields on each call, so field changes take effect at
 * once.
 */
#include "engine/math/Projection.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace Trovask::Engine {
namespace {

// Keeps the perspective divide finite for points on the camera plane.
float SafeDepth(float z) {
    constexpr float tiny = 1e-7f;
    if (std::fabs(z) >= tiny) return z;
    // Keeps the sign, so a point just behind the camera still counts as behind; exact zero goes to
    // the positive side.
    return z < 0.0f ? -tiny : tiny;
}

}  // namespace

Rect CameraProjection::PixelRect() const {
    float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // A right-half viewport {0.5, 0, 0.5, 1} on a 1920x1080 screen gives {960, 0, 960, 1080}, an
    // aspect of about 0.89.
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float CameraProjection::Aspect() const {
    Rect pixels = PixelRect();
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 CameraProjection::ViewMatrix() const {
    // Read from right to left: move the camera to the origin, undo its rotation, then flip z.
    // CameraToWorldMatrix undoes these in reverse order, and the flip is its own inverse.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(Quaternion::Inverse(rotation)) *
           Matrix4x4::Translate(-position);
}

Matrix4x4 CameraProjection::CameraToWorldMatrix() const {
    return Matrix4x4::TRS(position, rotation, Vector3::One()) * Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 CameraProjection::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                orthographicSize, nearClip, farClip);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClip, farClip);
}

Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = Quaternion::Inverse(rotation) * (world - position);
    // Half extents of the view at unit depth (perspective) or at any depth (orthographic).
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
    float halfWidth = halfHeight * Aspect();
    // A negative depth mirrors x and y, so callers must check the returned z, which is the
    // unadjusted distance. With a 90 degree field of view, local y = 5 at z = 10 gives 0.5, then
    // viewport y 0.75.
    float depth = orthographic ? 1.0f : SafeDepth(local.z);
    float ndcX = local.x / (depth * halfWidth);
    float ndcY = local.y / (depth * halfHeight);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z};
}

// Reverses WorldToViewportPoint: viewport y 0.75 at z = 10 with a 90 degree field of view returns
// local y = 5. In perspective, z = 0 collapses every input to the camera position.
Vector3 CameraProjection::ViewportToWorldPoint(Vector3 viewportPoint) const {
    float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
    float halfWidth = halfHeight * Aspect();
    float depth = orthographic ? 1.0f : viewportPoint.z;
    Vector3 local((viewportPoint.x * 2.0f - 1.0f) * halfWidth * depth,
                  (viewportPoint.y * 2.0f - 1.0f) * halfHeight * depth, viewportPoint.z);
    return position + rotation * local;
}

Vector3 CameraProjection::ScreenToViewportPoint(Vector3 screen) const {
    Rect pixels = PixelRect();
    // An empty pixel rect yields 0 instead of a division by zero.
    float x = pixels.width != 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    float y = pixels.height != 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

Vector3 CameraProjection::ViewportToScreenPoint(Vector3 viewportPoint) const {
    Rect pixels = PixelRect();
    return {pixels.x + viewportPoint.x * pixels.width, pixels.y + viewportPoint.y * pixels.height, viewportPoint.z};
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 CameraProjection::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraProjection::ViewportPointToRay(Vector3 viewportPoint) const {
    Vector3 origin = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClip});
    // Perspective rays fan out from the camera position, while orthographic rays all run parallel
    // to forward.
    Vector3 direction = orthographic ? rotation * Vector3::Forward() : origin - position;
    return Ray(origin, direction);
}

Ray CameraProjection::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace Trovask::Engine
