#pragma once
// A camera: a component that looks along its object's forward axis from its object's world
// position and maps between world, viewport and screen coordinates for the current screen size
// (Screen::Width / Height). Coordinates follow engine/math/Projection.h: viewport 0..1 over the
// camera's viewport rect, screen in pixels from the bottom-left, z the distance along forward.
// A camera drawing into a render texture measures "screen" pixels in that texture.
//
// Enabled cameras register themselves; Main() is the first of them (in enable order) whose object
// is tagged "MainCamera", AllCameras() all of them by depth.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Projection.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Trovask::Engine {

class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    bool orthographic = false;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    // Half the view height in world units.
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Normalised part of the screen drawn to.
    Rect viewport = Rect{0, 0, 1, 1};
    // Cameras draw in ascending depth; a higher depth draws on top.
    float depth = 0.0f;
    Color clearColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    // Bit i set: objects on layer i are drawn.
    int cullingMask = -1;
    // 0 draws to the screen; another id names a RenderTexture the camera draws into instead. Its
    // size then stands for the screen's in the projection, pixel rect and point conversions.
    int targetTexture = 0;

    ~Camera() override;

    // The projection for the object's current pose and the current screen size.
    CameraProjection Projection() const;
    // The viewport in pixels.
    Rect PixelRect() const { return Projection().PixelRect(); }
    float Aspect() const { return Projection().Aspect(); }
    Matrix4x4 ViewMatrix() const { return Projection().ViewMatrix(); }
    Matrix4x4 CameraToWorldMatrix() const { return Projection().CameraToWorldMatrix(); }
    // Throws std::invalid_argument for degenerate clip planes or field of view.
    Matrix4x4 ProjectionMatrix() const { return Projection().ProjectionMatrix(); }

    Vector3 WorldToScreenPoint(Vector3 world) const { return Projection().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return Projection().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return Projection().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 point) const { return Projection().ViewportToWorldPoint(point); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return Projection().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 point) const { return Projection().ViewportToScreenPoint(point); }
    // Rays start on the near plane.
    Ray ScreenPointToRay(Vector3 screen) const { return Projection().ScreenPointToRay(screen); }
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(ToVector3(screen)); }
    Ray ViewportPointToRay(Vector3 point) const { return Projection().ViewportPointToRay(point); }

    // The first enabled camera whose object is tagged "MainCamera", or nullptr.
    static Camera* Main();
    // Every enabled camera, by ascending depth (enable order among equal depths). The list is
    // rebuilt by each call; do not keep it across enabling or destroying cameras.
    static const std::vector<Camera*>& AllCameras();
    static size_t CameraCount();

protected:
    // Derived cameras call these when they override them.
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace Trovask::Engine
