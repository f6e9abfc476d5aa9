#pragma once
// Screen points to world positions on a plane facing the camera, and rectangles to their screen
// extent. An absent camera means the main camera.
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <span>
#include <string_view>

namespace Trovask::Engine {
class Camera;
class RectTransform;
class SceneObject;
} // namespace Trovask::Engine

namespace Trovask::Vorn::UI {

class ScreenToWorldUtility {
public:
    static constexpr std::string_view logPrefix = "[StW-Utility] ";

    // The point under screenPos on the plane through planePosition whose normal points back at
    // the camera; (0, 0, 0), with "[StW-Utility] Plane-raycast failed." when logError, without
    // a camera or when the ray misses.
    static Engine::Vector3 ScreenToWorld(Engine::Vector3 screenPos, Engine::Vector3 planePosition, const Engine::Camera* camera,
                                         bool logError);
    static Engine::Vector3 ScreenToWorld(Engine::Vector3 screenPos, const Engine::SceneObject& transform,
                                         const Engine::Camera* camera = nullptr);
    static Engine::Vector3 ScreenToWorld(Engine::Vector3 screenPos, float distanceToCamera, const Engine::Camera* camera = nullptr);
    static Engine::Vector3 ScreenToLocal(Engine::Vector3 screenPos, const Engine::SceneObject& transform,
                                         const Engine::Camera* camera = nullptr);
    static Engine::Vector3 ScreenToNearClipPlane(Engine::Vector3 screenPos, float distanceToNearClipPlane,
                                                 const Engine::Camera* camera = nullptr);
};

class WorldToScreenUtility {
public:
    // UI rectangles are laid out in screen pixels, so their corners need no camera; the camera
    // argument is kept for callers that pass one.
    static Engine::Rect LocalRectToScreenRect(const Engine::RectTransform& rectTransform, const Engine::Camera* camera = nullptr);
    // World points through the camera (the main camera when none) into one screen rectangle;
    // an empty rectangle without a camera.
    static Engine::Rect WorldPointsToScreenRect(std::span<const Engine::Vector3> worldPoints, const Engine::Camera* camera);
    static Engine::Rect ScreenPointsToRect(std::span<const Engine::Vector3> screenPoints);
};

} // namespace Trovask::Vorn::UI
