/*
 * Turns the screen size and, if asked, the safe area into an orthographic size and a camera
 * position, which Fit writes to the camera. The static functions do the arithmetic and the members
 * feed them the current screen. A second component scales its object with the extent of a camera's
 * view.
 */
#include "game/exploration/CameraAspectFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace Trovask::Vorn {

using namespace Engine;

Camera* CameraAspectFitter::TargetCamera()
{
    if (targetCamera.IsNull()) {
        targetCamera = Object().GetComponent<Camera>();
    }
    return targetCamera.Get();
}

// The size is half the visible height in world units: a 1000 by 2000 screen gives 2000 * 10 / 1000
// * 0.5 = 10.
float CameraAspectFitter::FittedOrthographicSize(float screenHeight, float width)
{
    return width > 0.0f ? screenHeight * GameplayWidth / width * 0.5f : 0.0f;
}

Vector2 CameraAspectFitter::FittedOffset(float screenWidth, float screenHeight, const Rect& safeArea)
{
    const float size = FittedOrthographicSize(screenHeight, safeArea.width);
    // World units per pixel. On that screen, with a full-width safe area centred at y 900, f is
    // 0.01 and the camera's y becomes 0.01 * (1000 - 900) = 1.
    const float f = screenHeight > 0.0f ? 2.0f * size / screenHeight : 0.0f;
    const Vector2 centre = safeArea.Center();
    return {f * (screenWidth * 0.5f - centre.x), f * (screenHeight * 0.5f - centre.y)};
}

float CameraAspectFitter::FittingWidth() const
{
    const float screenWidth = static_cast<float>(Screen::Width());
    // An empty safe area (a front-end that has not reported one) falls back to the screen.
    if (useSafeArea && Screen::SafeArea().width > 0.0f) {
        return Screen::SafeArea().width;
    }
    return screenWidth;
}

float CameraAspectFitter::FittedOrthographicSize() const
{
    return FittedOrthographicSize(static_cast<float>(Screen::Height()), FittingWidth());
}

Vector3 CameraAspectFitter::FittedPosition() const
{
    Vector3 position = Object().GetTransform().Position();
    Vector2 offset{};
    // The same test as in FittingWidth, so size and offset come from the same rectangle.
    if (useSafeArea && Screen::SafeArea().width > 0.0f) {
        offset = FittedOffset(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), Screen::SafeArea());
    }
    return {offset.x, offset.y, position.z};
}

void CameraAspectFitter::Fit()
{
    Camera* camera = TargetCamera();
    if (camera == nullptr) {
        return;
    }
    camera->orthographicSize = FittedOrthographicSize();
    camera->Object().GetTransform().SetPosition(FittedPosition());
}

void CameraAspectFitter::Update()
{
    if (updateEveryFrame) {
        Fit();
    }
}

float ScaleWithCamera::ScaleFor(const Camera& camera, float multiplier)
{
    // Half the diagonal of the view: half extents of 3 and 4 give 5 before the multiplier.
    const Vector3 corner = camera.ViewportToWorldPoint(Vector3{0, 0, 1});
    const Vector3 centre = camera.Object().GetTransform().Position() + Vector3{0, 0, 1};
    return (corner - centre).Length() * multiplier;
}

void ScaleWithCamera::Update()
{
    if (const Camera* camera = cam.Get()) {
        const float scale = ScaleFor(*camera, multiplier);
        Object().GetTransform().localScale = Vector3{scale, scale, scale};
    }
}

} // namespace Trovask::Vorn
