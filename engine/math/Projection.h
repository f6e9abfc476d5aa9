#pragma once
// Camera projection maths with no scene behind it: what the camera component uses to go between
// world, viewport and screen coordinates.
//
// Coordinates:
// - Viewport: 0..1 across the camera's viewport rect, (0, 0) bottom-left.
// - Screen: pixels, (0, 0) at the bottom-left of the whole screen.
// - In both, z is the distance along the camera's forward axis (negative behind the camera).
// The matrices follow Matrix4x4.h: ViewMatrix negates z, ProjectionMatrix maps to -1..1 clip space.
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace Trovask::Engine {

struct CameraProjection {
    Vector3 position;
    Quaternion rotation;
    bool orthographic = false;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    // Half the view height in world units.
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // Normalised part of the screen the camera draws to.
    Rect viewport = Rect{0, 0, 1, 1};
    int screenWidth = 0;
    int screenHeight = 0;

    // The viewport in pixels.
    Rect PixelRect() const;
    // Width over height of the pixel rect; 1 while the screen has no area.
    float Aspect() const;

    // World-to-camera with z negated (the camera looks down -Z in view space).
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    // Throws std::invalid_argument for degenerate clip planes or field of view.
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;

    // Rays start on the near plane; z of the input is ignored.
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    Ray ScreenPointToRay(Vector3 screen) const;
};

}  // namespace Trovask::Engine
