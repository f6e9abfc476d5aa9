#pragma once
// Two-finger zoom and pan of an item model's own camera, inside the model's zoom cone.
//
// PinchZoomCore holds the maths on a plain camera projection and cone, so it runs headless and
// without allocating: spreading the fingers moves the camera towards the item by the ratio of
// the finger distances (only as far as the fingers move apart: fingers moving the same way pan
// instead). At the cone's ends the camera slows and comes to rest on the limit (the workbench's
// way: it never passes the limit and never springs back), or stops hard, or stretches on a
// logarithmic rubber band that springs back once the fingers lift.
//
// PinchZoomBase delivers the two-finger steps from the workbench pointers to its kinds (PinchZoom
// here, ReadModeZoom for read mode); all of it stays idle while a tool is active.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/event/Event.h"
#include "engine/math/Projection.h"
#include "engine/math/Vector.h"
#include "game/exploration/ConeVolume.h"
#include "game/items/ITitleFadeProvider.h"
#include "game/items/ItemInputBase.h"
#include "game/core/RollingBuffer.h"

#include <memory>

namespace Trovask::Vorn {

// Smooth: in the last `smoothZone` of the cone's length before an end, each zoom step shrinks with
// the room left, so the camera eases onto the end and stays inside the cone.
enum class ClampingType { Disabled = 0, Hard = 1, Rubber = 2, Smooth = 3 };

struct PinchZoomSettings {
    float panDotMultiplier = 1.0f;
    float maxZoomDotAllowance = 0.9f;
    ClampingType clampingType = ClampingType::Smooth;
    float smoothZone = 0.2f;
    float tweakLogRubberBand = 1.0f;
    float tweakLogRubberZoom = 200.0f;
    float rubberBandSmoothTime = 0.18f;
    bool rubberBandAtDefaultPosition = true;
    // Off: the camera stays where the fingers left it (zoom back out with the fingers).
    bool returnToDefaultOnGestureStop = false;
    float returnSpeed = 5.0f;
};

struct ScreenToWorldUtility {
    // The screen point on the plane facing the camera through planePoint; (0, 0, 0) on failure.
    static Engine::Vector3 ScreenToWorld(const Engine::CameraProjection& camera, Engine::Vector2 screenPoint,
                                         Engine::Vector3 planePoint);
};

struct PinchZoomMath {
    // 1 for fingers moving in opposite directions, 0 from the allowance up.
    static float ZoomStrength(Engine::Vector2 movement0, Engine::Vector2 movement1, float maxZoomDotAllowance);
    static float PanFactor(Engine::Vector2 movement0, Engine::Vector2 movement1, float panDotMultiplier);
    // How far a camera outside its constrained point is drawn out: log10(overshoot + 1) x tweak.
    static Engine::Vector3 RubberBand(Engine::Vector3 constrained, Engine::Vector3 wanted, float tweak);
    // The normalised cone distance a zoom step from `from` towards `wanted` reaches: the step
    // shrinks in proportion to the room left once less than `zone` is left, and never passes 0 or 1.
    static float EaseTowardsLimit(float from, float wanted, float zone);
};

class PinchZoomCore {
public:
    static constexpr int ScaleSamples = 10;
    static constexpr int PanSamples = 5;

    PinchZoomSettings settings;
    Engine::Vector3 velocity;
    Engine::Vector3 constrainedPoint;
    Engine::Vector3 focalPoint;
    Engine::Vector2 screenPos;
    Engine::Vector3 defaultCameraPos;
    FloatRollingBuffer deltaScaleBuffer{ScaleSamples};
    Vector3RollingBuffer panDeltaBuffer{PanSamples};

    void Initialize(Engine::Vector3 cameraPosition);
    void StartGesture(const Engine::CameraProjection& camera, Engine::Vector3 itemPosition, Engine::Vector2 touch0,
                      Engine::Vector2 touch1);
    // Moves camera.position.
    void UpdateGesture(Engine::CameraProjection& camera, const ConeShape& cone, Engine::Vector3 itemPosition,
                       Engine::Vector2 touch0, Engine::Vector2 touch1, Engine::Vector2 previous0,
                       Engine::Vector2 previous1);
    void UpdateNoGesture(Engine::CameraProjection& camera, float deltaTime);
    // Desktop mouse mode: the focal point goes under the mouse when the mode key is pressed;
    // then a right or middle drag moves it and the wheel moves the camera towards the item.
    void BeginMouseMode(const Engine::CameraProjection& camera, Engine::Vector3 itemPosition, Engine::Vector2 mouse);
    void UpdateMouseMode(Engine::CameraProjection& camera, const ConeShape& cone, Engine::Vector3 itemPosition,
                         Engine::Vector2 focalDrag, float wheel);
    void ApplyCameraPosition(Engine::CameraProjection& camera, const ConeShape& cone, Engine::Vector3 itemPosition,
                             Engine::Vector3 position);
};

class PinchZoomBase : public ItemInputBase {
public:
    static inline Engine::Event<Engine::Camera*> ActiveItemCameraChanged{Engine::StaticEvent};
    static Engine::Camera* ActiveItemCamera() { return activeItemCamera.Get(); }

    // Authoring default: the camera on the same object.
    Engine::Ref<Engine::Camera> cam;

    ConeVolume* bounds() const;
    bool GestureStarted() const { return gestureStarted; }

    virtual void StartGesture(Engine::Vector2 touch0, Engine::Vector2 touch1);
    virtual void UpdateGesture(Engine::Vector2 touch0, Engine::Vector2 touch1, Engine::Vector2 previous0,
                               Engine::Vector2 previous1) = 0;
    virtual void UpdateNoGesture() { gestureStarted = false; }
    virtual void Initialize() {}

    // One frame of the gesture from two touch positions (what Update does with the pointers).
    void Step(int validPointers, Engine::Vector2 touch0, Engine::Vector2 touch1);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

    int pointerIDs[2] = {-1, -1};
    Engine::Vector2 previousTouch0Pos;
    Engine::Vector2 previousTouch1Pos;
    bool gestureStarted = false;

private:
    static inline Engine::Ref<Engine::Camera> activeItemCamera;
};

class PinchZoom : public PinchZoomBase {
public:
    // Whether the mouse-mode key (Left Alt) is held. The engine's input has no modifier keys, so
    // the desktop front-end (or a test) supplies it; unset, the mouse mode stays off.
    using KeyHeldSource = bool (*)();
    static inline KeyHeldSource MouseModeKeyHeld = nullptr;

    std::shared_ptr<const PinchZoomSettings> settings;

    Engine::Vector3 DefaultCameraPosition() const { return core.defaultCameraPos; }
    const PinchZoomCore& Core() const { return core; }

    void Initialize() override;
    void StartGesture(Engine::Vector2 touch0, Engine::Vector2 touch1) override;
    void UpdateGesture(Engine::Vector2 touch0, Engine::Vector2 touch1, Engine::Vector2 previous0,
                       Engine::Vector2 previous1) override;
    void UpdateNoGesture() override;

protected:
    void Start() override;

private:
    Engine::Vector3 ItemPosition() const;
    // True while the mouse mode drives the camera this frame.
    bool UpdateMouseMode(const Engine::Camera& camera);

    PinchZoomCore core;
    Engine::Vector2 previousEditorMousePosition;
    bool mouseModeHeld = false;
};

// Hides the item title while the camera is zoomed in: shown below 15 % of the cone, hidden above
// 30 %, unchanged in between.
class PinchZoomDetector : public Engine::Component, public ITitleFadeProvider {
public:
    static constexpr float titleEnabledPercentage = 0.15f;
    static constexpr float titleDisabledPercentage = 0.3f;

    bool titleShouldShow = true;
    bool TitleShouldShow() const override { return titleShouldShow; }
    Engine::Ref<ConeVolume> coneVolume;
    Engine::Ref<Engine::Camera> itemCamera;

    void Evaluate(float normalizedDistance);

protected:
    void Start() override;
    void Update() override;
};

} // namespace Trovask::Vorn
