#pragma once
// Fitting an orthographic camera to a gameplay width of 10 world units inside the screen's safe
// area, and scaling an object with a camera's field of view.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace Trovask::Vorn {

class CameraAspectFitter : public Engine::Component {
public:
    static constexpr float GameplayWidth = 10.0f;

    bool updateEveryFrame = false;
    bool useSafeArea = false;
    // Default: the camera on the same object, taken on first use.
    Engine::Ref<Engine::Camera> targetCamera;

    bool UpdateEveryFrame() const { return updateEveryFrame; }
    void SetUpdateEveryFrame(bool value) { updateEveryFrame = value; }
    Engine::Camera* TargetCamera();

    // For the current screen and safe area.
    float FittedOrthographicSize() const;
    // x and y of the camera; z is the object's own.
    Engine::Vector3 FittedPosition() const;
    void Fit();

    // The same, for any screen size and safe area.
    static float FittedOrthographicSize(float screenHeight, float width);
    static Engine::Vector2 FittedOffset(float screenWidth, float screenHeight, const Engine::Rect& safeArea);

protected:
    void OnCreated() override { Fit(); }
    void Update() override;

private:
    float FittingWidth() const;
};

class ScaleWithCamera : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> cam;
    float multiplier = 1.0f;

    // The scale for the camera as it is now.
    static float ScaleFor(const Engine::Camera& camera, float multiplier);

protected:
    void Update() override;
};

} // namespace Trovask::Vorn
