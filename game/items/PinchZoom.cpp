/*
 * Turns two touches, or the mouse in the desktop mode, into camera movement around an item, and
 * derives from the camera's depth whether the title shows. Each frame Update passes the pointers
 * to Step, which starts, continues or ends a gesture. PinchZoom hands these steps to its core with
 * a copy of the camera projection and writes the resulting position back to its own transform. The
 * core keeps a world focal point under a screen anchor, so a gesture must be started before it is
 * updated. Outside a gesture the mouse mode is tried first, then the spring back.
 */
#include "game/items/PinchZoom.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Geometry.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "game/tools/ToolBehaviour.h"

#include <cmath>

namespace Trovask::Vorn {

using Engine::CameraProjection;
using Engine::Vector2;
using Engine::Vector3;

// Casts a ray through the screen point and meets it with a plane facing the camera. A ray that
// misses the plane gives the zero vector, which callers can't tell from a real hit at the origin.
Vector3 ScreenToWorldUtility::ScreenToWorld(const CameraProjection& camera, Vector2 screenPoint, Vector3 planePoint)
{
    const Engine::Ray ray = camera.ScreenPointToRay(Engine::ToVector3(screenPoint));
    const Vector3 forward = camera.rotation * Vector3::Forward();
    const Engine::Plane plane(-forward, planePoint);
    float enter = 0;
    if (!plane.Raycast(ray, enter)) {
        return {};
    }
    return ray.GetPoint(enter);
}

// Maps the cosine between the two movements onto 1 to 0. With an allowance of 0.9, opposite
// fingers give |-1 - 0.9| / 1.9 = 1, perpendicular ones 0.9 / 1.9 = 0.47, and a cosine of 0.9 or
// more gives 0.
float PinchZoomMath::ZoomStrength(Vector2 movement0, Vector2 movement1, float allowance)
{
    const float d = Engine::Math::Clamp(Engine::Dot(movement0.Normalized(), movement1.Normalized()), -1.0f, allowance);
    return std::fabs((d - allowance) / (allowance + 1.0f));
}

// The counterpart of ZoomStrength: perpendicular or opposing fingers give 0, so a pure pinch
// doesn't pan. A multiplier above 1 reaches full panning before the fingers are quite parallel.
float PinchZoomMath::PanFactor(Vector2 movement0, Vector2 movement1, float panDotMultiplier)
{
    return Engine::Math::Clamp01(Engine::Dot(movement0.Normalized(), movement1.Normalized()) * panDotMultiplier);
}

// The stretch grows with the logarithm of the overshoot: with a tweak of 1, an overshoot of 9
// draws the camera out by log10(10) = 1. The overshoot is measured in three dimensions, but the
// direction comes from x and y alone.
Vector3 PinchZoomMath::RubberBand(Vector3 constrained, Vector3 wanted, float tweak)
{
    const float stretch = std::log10(Engine::Distance(constrained, wanted) + 1.0f) * tweak;
    const Vector2 direction = Vector2(wanted.x - constrained.x, wanted.y - constrained.y).Normalized();
    return constrained + Engine::ToVector3(direction) * stretch;
}

float PinchZoomMath::EaseTowardsLimit(float from, float wanted, float zone)
{
    from = Engine::Math::Clamp01(from);
    // Room is measured towards the end being approached, so moving away from a near limit isn't
    // slowed by it. From 0.9 towards 1.0 with a zone of 0.2, the room is 0.1, the ease 0.5 and the
    // result 0.95.
    const float room = wanted > from ? 1.0f - from : from;
    // A zone of about zero would divide by zero; it means no easing, and just the final clamp
    // holds the step.
    const float ease = zone > 1e-6f ? Engine::Math::Clamp01(room / zone) : 1.0f;
    return Engine::Math::Clamp01(from + (wanted - from) * ease);
}

// --- Core --------------------------------------------------------------------------------------

void PinchZoomCore::Initialize(Vector3 cameraPosition)
{
    // The constrained point is where the spring pulls the camera, so it has to start at the
    // camera's own position. Otherwise the first idle frame in rubber mode would drag the camera
    // elsewhere.
    constrainedPoint = cameraPosition;
    defaultCameraPos = cameraPosition;
    velocity = {};
}

// Pins the world point under the middle of the fingers. Samples of the previous gesture are
// dropped so that its averages don't leak into the first steps of this one.
void PinchZoomCore::StartGesture(const CameraProjection& camera, Vector3 itemPosition, Vector2 touch0, Vector2 touch1)
{
    screenPos = (touch0 + touch1) * 0.5f;
    focalPoint = ScreenToWorldUtility::ScreenToWorld(camera, screenPos, itemPosition);
    deltaScaleBuffer.Clear();
    panDeltaBuffer.Clear();
}

void PinchZoomCore::UpdateGesture(CameraProjection& camera, const ConeShape& cone, Vector3 itemPosition, Vector2 touch0,
                                  Vector2 touch1, Vector2 previous0, Vector2 previous1)
{
    const Vector2 movement0 = touch0 - previous0;
    const Vector2 movement1 = touch1 - previous1;

    const Vector2 delta = (movement0 + movement1) * 0.5f;
    panDeltaBuffer.Add(Engine::ToVector3(delta));
    const float panFactor = PinchZoomMath::PanFactor(movement0, movement1, settings.panDotMultiplier);
    // The pan moves the screen anchor, not the camera. ApplyCameraPosition then shifts the camera
    // until the focal point lies under the anchor again.
    screenPos += Engine::ToVector2(panDeltaBuffer.GetAverage()) * panFactor;

    const float strength = PinchZoomMath::ZoomStrength(movement0, movement1, settings.maxZoomDotAllowance);
    const float previousDistance = Engine::Distance(previous0, previous1);
    const float distance = Engine::Distance(touch0, touch1);
    float scale = 1.0f;
    // Both distances are checked because one is a divisor here and the other makes the ratio that
    // later divides the camera distance. In either case the scale stays 1 and no sample is stored.
    if (previousDistance <= 1e-6f) {
        Engine::Log::Warning("PreviousTouchDistance was zero.");
    } else if (distance <= 1e-6f) {
        Engine::Log::Warning("TouchDistance was zero.");
    } else {
        // Fingers going from 200 to 220 pixels apart at full strength give a sample of 1.1. If the
        // average is also 1.1, a camera 11 units away ends up 10 units away.
        deltaScaleBuffer.Add(Engine::Math::LerpUnclamped(1.0f, distance / previousDistance, strength));
        scale = deltaScaleBuffer.GetAverage();
        if (settings.clampingType == ClampingType::Rubber) {
            // (Smooth clamping eases the step itself when the position is applied.)
            const float resistance = Engine::Math::Clamp01(
                std::log10(Engine::Distance(constrainedPoint, camera.position) * settings.tweakLogRubberZoom + 1.0f) * 0.5f);
            // Resistance rises with the distance by which the camera already overshoots: none at
            // 0, half at 0.045 and full at 0.495 with a tweak of 200. At full resistance the scale
            // becomes 1 and the zoom stops.
            scale = Engine::Math::LerpUnclamped(scale, 1.0f, resistance);
        }
    }
    const Vector3 toCamera = camera.position - itemPosition;
    const float cameraDistance = toCamera.Length();
    const Vector3 offset = toCamera.Normalized() * (scale > 1e-6f ? cameraDistance / scale : cameraDistance);
    ApplyCameraPosition(camera, cone, itemPosition, itemPosition + offset);
}

// Places the camera, restores the focal point under the anchor, then applies the clamping type.
// The order matters: the shift for the focal point can itself push the camera out of the cone, so
// limits come after it.
void PinchZoomCore::ApplyCameraPosition(CameraProjection& camera, const ConeShape& cone, Vector3 itemPosition,
                                        Vector3 position)
{
    const Vector3 from = camera.position;
    camera.position = position;
    // Measures from the new position which world point lies under the anchor and moves the camera
    // by the difference to the focal point.
    camera.position += focalPoint - ScreenToWorldUtility::ScreenToWorld(camera, screenPos, itemPosition);
    Vector3 wanted = camera.position;
    if (settings.clampingType == ClampingType::Disabled) {
        return;
    }
    if (settings.clampingType == ClampingType::Smooth) {
        // The depth eases onto the cone's end; across, the camera keeps to the slice's circle.
        const float length = cone.pointAtItem.z - cone.pointAtCamera.z;
        // A cone whose ends share the same depth has no length to normalise by, so easing is
        // skipped and ConstrainPoint alone sets the limit.
        if (std::fabs(length) > 1e-6f) {
            // Eases in normalised depth and converts back. With ends at z -10 and -2, a step from
            // 0.9 to a wanted z of -2 (1.0) becomes 0.95 with a zone of 0.2, which is z -2.4.
            const float t = PinchZoomMath::EaseTowardsLimit(cone.NormalizedDistance(from),
                                                            (wanted.z - cone.pointAtCamera.z) / length,
                                                            settings.smoothZone);
            wanted.z = cone.pointAtCamera.z + length * t;
        }
    }
    // Kept as a member because UpdateNoGesture later uses it as the spring's target.
    constrainedPoint = cone.ConstrainPoint(wanted);
    if (settings.clampingType == ClampingType::Hard || settings.clampingType == ClampingType::Smooth) {
        camera.position = constrainedPoint;
    }
    // Removes the overshoot towards smaller z when the band may not stretch there; overshoot in
    // other directions remains.
    if (!settings.rubberBandAtDefaultPosition && wanted.z < constrainedPoint.z) {
        wanted.z = constrainedPoint.z;
    }
    // Moves the anchor to match a camera held back by the limits, so the next step doesn't pull
    // from a stale screen position. This precedes the rubber stretch, which therefore doesn't
    // enter the anchor.
    const Vector3 focalWorld = ScreenToWorldUtility::ScreenToWorld(camera, screenPos, itemPosition) -
                               (camera.position - wanted);
    screenPos = Engine::ToVector2(camera.WorldToScreenPoint(focalWorld));
    if (settings.clampingType == ClampingType::Rubber) {
        camera.position = cone.ContainsSlice(wanted)
                              ? wanted
                              : PinchZoomMath::RubberBand(constrainedPoint, wanted, settings.tweakLogRubberBand);
    }
}

// With hard or smooth clamping and no return, nothing moves here and the camera rests where it was
// left. With the return on, the target itself travels to the default position (0.1 units in 0.02 s
// at speed 5) and the camera follows it damped.
void PinchZoomCore::UpdateNoGesture(CameraProjection& camera, float deltaTime)
{
    if (settings.returnToDefaultOnGestureStop) {
        constrainedPoint = Engine::MoveTowards(constrainedPoint, defaultCameraPos, settings.returnSpeed * deltaTime);
    }
    if (settings.clampingType == ClampingType::Rubber || settings.returnToDefaultOnGestureStop) {
        camera.position = Engine::Math::SmoothDamp(camera.position, constrainedPoint, velocity,
                                                   settings.rubberBandSmoothTime, Engine::Math::Infinity, deltaTime);
    }
}

void PinchZoomCore::BeginMouseMode(const CameraProjection& camera, Vector3 itemPosition, Vector2 mouse)
{
    screenPos = mouse;
    focalPoint = ScreenToWorldUtility::ScreenToWorld(camera, screenPos, itemPosition);
    // Clears the spring's speed so that it doesn't carry over once the mode key is released.
    velocity = {};
}

void PinchZoomCore::UpdateMouseMode(CameraProjection& camera, const ConeShape& cone, Vector3 itemPosition,
                                    Vector2 focalDrag, float wheel)
{
    screenPos += focalDrag;
    const Vector3 towardsItem = (itemPosition - camera.position).Normalized();
    // The wheel is a distance in world units: 2 moves the camera two units closer, a negative
    // value backs it away. The point is constrained beforehand, so the focal shift starts from
    // inside the limits.
    ApplyCameraPosition(camera, cone, itemPosition, cone.ConstrainPoint(camera.position + towardsItem * wheel));
}

// --- Gesture base ------------------------------------------------------------------------------

void PinchZoomBase::OnCreated()
{
    if (!cam) {
        cam = Object().GetComponent<Engine::Camera>();
    }
}

void PinchZoomBase::OnEnabled()
{
    // The active camera is shared by all instances, and the last one enabled wins. It is set
    // before the event so that listeners reading ActiveItemCamera see the new value.
    activeItemCamera = cam;
    ActiveItemCameraChanged.Raise(cam.Get());
}

void PinchZoomBase::OnDisabled()
{
    // Another instance may have been enabled in the meantime; clearing without this comparison
    // would drop its camera.
    if (activeItemCamera.Get() != nullptr && activeItemCamera == cam) {
        activeItemCamera.Reset();
        ActiveItemCameraChanged.Raise(nullptr);
    }
}

// Searches from the parent, so the cone may sit on a sibling of the camera; an object without a
// parent searches itself. The result may be null and is looked up anew on each call.
ConeVolume* PinchZoomBase::bounds() const
{
    const Engine::SceneObject* root = Object().Parent();
    return (root != nullptr ? *root : Object()).GetComponentInChildren<ConeVolume>(true);
}

// Overrides have to call this, or Step would restart the gesture every frame.
void PinchZoomBase::StartGesture(Vector2, Vector2) { gestureStarted = true; }

void PinchZoomBase::Step(int validPointers, Vector2 touch0, Vector2 touch1)
{
    if (validPointers < 2) {
        UpdateNoGesture();
        return;
    }
    // On the first frame the previous positions equal the current ones, so the first update sees
    // no finger movement and the camera doesn't jump.
    if (!gestureStarted) {
        previousTouch0Pos = touch0;
        previousTouch1Pos = touch1;
        StartGesture(touch0, touch1);
    }
    // Coinciding previous touches give no distance to scale from. The step is skipped, but the
    // current positions are stored as the base for the next frame.
    if ((previousTouch0Pos - previousTouch1Pos).SqrLength() < 1e-10f) {
        previousTouch0Pos = touch0;
        previousTouch1Pos = touch1;
        Engine::Log::Error("Two touch positions should never be exactly the same.");
        return;
    }
    UpdateGesture(touch0, touch1, previousTouch0Pos, previousTouch1Pos);
    previousTouch0Pos = touch0;
    previousTouch1Pos = touch1;
}

void PinchZoomBase::Update()
{
    // Returning before Step also holds back UpdateNoGesture, so the spring pauses while a tool is
    // active.
    if (ToolBehaviour::AnyToolActive()) {
        return;
    }
    PointerInputHandler* pointers = input();
    const int count = pointers != nullptr ? pointers->ValidPointerCount() : 0;
    if (count < 2) {
        Step(count, {}, {});
        return;
    }
    pointers->GetValidPointerIDs(std::span<int>(pointerIDs, 2));
    Step(count, Engine::ToVector2(pointers->GetPointerPosition(pointerIDs[0])),
         Engine::ToVector2(pointers->GetPointerPosition(pointerIDs[1])));
}

// --- Pinch zoom --------------------------------------------------------------------------------

void PinchZoom::Start()
{
    // The core works on a copy taken here, so settings assigned later don't reach it.
    if (settings) {
        core.settings = *settings;
    }
    Initialize();
}

void PinchZoom::Initialize() { core.Initialize(Object().GetTransform().Position()); }

Vector3 PinchZoom::ItemPosition() const
{
    const Engine::SceneObject* root = Object().Parent();
    return root != nullptr ? root->GetTransform().Position() : Vector3{};
}

void PinchZoom::StartGesture(Vector2 touch0, Vector2 touch1)
{
    PinchZoomBase::StartGesture(touch0, touch1);
    if (const Engine::Camera* camera = cam.Get()) {
        core.StartGesture(camera->Projection(), ItemPosition(), touch0, touch1);
    }
}

void PinchZoom::UpdateGesture(Vector2 touch0, Vector2 touch1, Vector2 previous0, Vector2 previous1)
{
    const Engine::Camera* camera = cam.Get();
    const ConeVolume* cone = bounds();
    if (camera == nullptr || cone == nullptr) {
        return;
    }
    CameraProjection projection = camera->Projection();
    core.UpdateGesture(projection, cone->Shape(), ItemPosition(), touch0, touch1, previous0, previous1);
    Object().GetTransform().SetPosition(projection.position);
}

void PinchZoom::UpdateNoGesture()
{
    PinchZoomBase::UpdateNoGesture();
    const Engine::Camera* camera = cam.Get();
    if (camera == nullptr || UpdateMouseMode(*camera)) {
        return;
    }
    // The core changes just this copy; the camera moves when the position is written to the
    // transform.
    CameraProjection projection = camera->Projection();
    core.UpdateNoGesture(projection, Engine::Time::DeltaTime());
    Object().GetTransform().SetPosition(projection.position);
}

// False hands the frame to the spring. The held state is stored before the early return, so that a
// release is noticed and the next press counts as new.
bool PinchZoom::UpdateMouseMode(const Engine::Camera& camera)
{
    const bool held = !Engine::Device::IsMobile() && MouseModeKeyHeld != nullptr && MouseModeKeyHeld();
    const bool pressed = held && !mouseModeHeld;
    mouseModeHeld = held;
    if (!held) {
        return false;
    }
    const ConeVolume* cone = bounds();
    if (cone == nullptr) {
        return false;
    }
    using Engine::Input;
    const Vector2 mouse = Input::MousePosition();
    CameraProjection projection = camera.Projection();
    if (pressed) {
        core.BeginMouseMode(projection, ItemPosition(), mouse);
        previousEditorMousePosition = mouse;
    }
    const bool dragging = Input::GetMouseButton(1) || Input::GetMouseButton(2);
    const Vector2 drag = dragging ? mouse - previousEditorMousePosition : Vector2{};
    // Updated even without a button down, so a drag begins with a zero step instead of the
    // distance moved since the last one.
    previousEditorMousePosition = mouse;
    core.UpdateMouseMode(projection, cone->Shape(), ItemPosition(), drag, Input::MouseScrollDelta().y);
    Object().GetTransform().SetPosition(projection.position);
    return true;
}

// --- Title detector ----------------------------------------------------------------------------

void PinchZoomDetector::Start()
{
    if (!coneVolume) {
        coneVolume = Object().GetComponentInChildren<ConeVolume>(true);
    }
    if (!itemCamera) {
        itemCamera = Object().GetComponentInChildren<Engine::Camera>(true);
    }
}

// The gap between the thresholds prevents flicker: zooming in to 0.2 keeps the title, 0.35 hides
// it, and coming back to 0.2 leaves it hidden until the distance falls below 0.15.
void PinchZoomDetector::Evaluate(float normalizedDistance)
{
    if (normalizedDistance < titleEnabledPercentage) {
        titleShouldShow = true;
    } else if (normalizedDistance > titleDisabledPercentage) {
        titleShouldShow = false;
    }
}

void PinchZoomDetector::Update()
{
    const ConeVolume* cone = coneVolume.Get();
    const Engine::Camera* camera = itemCamera.Get();
    // Without a cone or camera the last answer stands, which is true at the start.
    if (cone != nullptr && camera != nullptr) {
        Evaluate(cone->NormalizedDistance(camera->Object().GetTransform().Position()));
    }
}

} // namespace Trovask::Vorn
