/*
 * Turns a finger's movement into rotation or scroll progress, and reports the areas passed and the
 * one chosen. Touches arrive from the event system or, with a touch camera, from polling, and both
 * go through OnPointerDown. While a finger is down, Update turns the control each frame by the
 * angle since the previous frame. Release then confirms the nearest area and starts a snap that
 * can be interrupted by a new touch. The base class works on local rotation through stored area
 * directions, while the one-dimensional ring replaces those steps with a progress counted in
 * areas.
 */
#include "game/devices/Rotatable.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "game/ui/ScreenUtility.h"

#include <cmath>
#include <string>

namespace Trovask::Vorn {

using namespace Engine;

namespace {

// Halves go to the even neighbour, as the ring's reading mark does.
double RoundHalfToEven(double value)
{
    // For 2.5 the floor gives 3, which is odd and exactly a half away, so the result is 2; 3.5
    // gives 4 and stays.
    double rounded = std::floor(value + 0.5);
    if (rounded - value == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
        rounded -= 1.0;
    }
    return rounded;
}

// Wraps a whole number into 0 to count - 1, negative ones included: -1 with 10 areas gives 9. The
// count must be positive, which the callers check first.
int ModArea(double wholeValue, int count)
{
    double m = std::fmod(wholeValue, static_cast<double>(count));
    if (m < 0) {
        m += count;
    }
    const int area = static_cast<int>(m);
    return area >= count ? 0 : area;
}

// Searches the scenes in order and takes the first handler whose object has the tag; null when
// there is none.
PointerInputHandler* WorkbenchInput()
{
    for (const auto& scene : World::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            std::vector<PointerInputHandler*> found;
            root->GetComponentsInChildren(found, true);
            for (PointerInputHandler* handler : found) {
                if (handler->Object().Tag() == "WorkbenchInput") {
                    return handler;
                }
            }
        }
    }
    return nullptr;
}

} // namespace

// --- Rotatable --------------------------------------------------------------------------------

float Rotatable::AreaSize() const
{
    if (areaCount <= 0) {
        return 0.0f;
    }
    // Ten areas give 36 degrees, or -36 with inverseAreas. The sign sets which way round the
    // indices run.
    const float size = 360.0f / static_cast<float>(areaCount);
    return inverseAreas ? -size : size;
}

// Runs once, from whichever entry point comes first, since SetArea may be called before the
// control is enabled. Later changes to areaCount or inverseAreas do not rebuild the directions.
void Rotatable::EnsureInitialized()
{
    if (initialized) {
        return;
    }
    if (input.IsNull()) {
        input = WorkbenchInput();
    }
    if (!snapeAnimationEaseKeys.empty()) {
        std::vector<Keyframe> keys;
        for (const Vector4& k : snapeAnimationEaseKeys) {
            // Time and value must be finite, while the tangents only must not be NaN.
            if (std::isfinite(k.x) && std::isfinite(k.y) && !std::isnan(k.z) && !std::isnan(k.w)) {
                keys.push_back({k.x, k.y, k.z, k.w});
            }
        }
        // If no key is usable, the curve already set stays.
        if (!keys.empty()) {
            snapeAnimationEase = AnimationCurve(std::move(keys));
        }
    }
    localAreaDirections.clear();
    const int count = areaCount > 0 ? areaCount : 0;
    // Area 0 starts at the reading mark and each further area lies one step on. With ten inverse
    // areas, area 3 lies at -108 degrees.
    Vector3 direction = InputArrowDirection();
    const Quaternion step = Quaternion::AngleAxis(AreaSize(), RotationAxis());
    for (int i = 0; i < count; ++i) {
        localAreaDirections.push_back(direction);
        direction = step * direction;
    }
    initialized = true;
}

// Carries the stored direction through the present rotation and measures from there to the mark.
// At rest, area 3 at -108 degrees gives +108, and turning by that much puts it under the mark.
float Rotatable::AngleToArea(int index) const
{
    if (index < 0 || index >= static_cast<int>(localAreaDirections.size())) {
        return 0.0f;
    }
    const Vector3 current = Object().GetTransform().localRotation * localAreaDirections[static_cast<size_t>(index)];
    return Vector3::SignedAngle(current, InputArrowDirection(), RotationAxis());
}

int Rotatable::GetNearestAreaIndex() const
{
    int nearest = -1;
    float best = 0;
    for (int i = 0; i < static_cast<int>(localAreaDirections.size()); ++i) {
        const float angle = std::fabs(AngleToArea(i));
        // The strict comparison lets the lower index win when two areas are equally near.
        if (nearest < 0 || angle < best) {
            nearest = i;
            best = angle;
        }
    }
    return nearest;
}

void Rotatable::SetArea(int index, bool recordInput)
{
    EnsureInitialized();
    SetAreaInstant(index);
    if (recordInput) {
        InputConfirmed.Raise(index);
    }
    // Set after the event, so a listener to InputConfirmed still reads the previous index here.
    // Storing it also keeps Update from reporting this area as newly passed.
    lastVisitedAreaIndex = index;
}

// The last visited index is left alone, so areas crossed during the snap are reported by Update as
// they come up.
void Rotatable::SetAreaAnimated(int index)
{
    EnsureInitialized();
    InputConfirmed.Raise(index);
    StartSnap(index);
}

void Rotatable::SetAreaInstant(int index)
{
    Transform& transform = Object().GetTransform();
    transform.localRotation = transform.localRotation * Quaternion::AngleAxis(AngleToArea(index), RotationAxis());
}

Sequence Rotatable::BuildSnapAnimation(int index)
{
    Transform* transform = &Object().GetTransform();
    // The target is worked out once from the rotation at the start; the tween then moves towards
    // that fixed pose.
    const Quaternion target = transform->localRotation * Quaternion::AngleAxis(AngleToArea(index), RotationAxis());
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::To([transform] { return transform->localRotation; },
                               [transform](Quaternion q) { transform->localRotation = q; }, target,
                               snapAnimationDuration));
    return sequence;
}

void Rotatable::StartSnap(int index)
{
    // The old snap has to end first, or two animations would write the same rotation.
    snapAnimation.Kill();
    Sequence sequence = BuildSnapAnimation(index);
    sequence.SetEase(snapeAnimationEase);
    sequence.OnComplete([this] { OnSnapAnimationFinished(); });
    sequence.SetOwner(*this);
    snapAnimation = sequence;
}

void Rotatable::OnSnapAnimationFinished() { SnapAnimationFinished.Raise(); }

void Rotatable::StopInput()
{
    inputActive = false;
    pointerID = -1;
}

// A touch is accepted only while the control is enabled, no other finger holds it, and the handler
// knows the pointer as valid.
void Rotatable::OnPointerDown(PointerEventData& data)
{
    if (input.IsNull()) {
        input = Object().GetComponentInParent<PointerInputHandler>();
    }
    const int id = PointerInputHandler::ConvertEventDataPointerID(data.pointerId);
    PointerInputHandler* handler = input.Get();
    if (!IsActiveAndEnabled() || inputActive || handler == nullptr || !handler->PointerValid(id)) {
        return;
    }
    EnsureInitialized();
    // Stops the snap where it is, so the finger takes over from the visible pose without a fight
    // over the rotation.
    snapAnimation.Kill();
    pointerID = id;
    inputActive = true;
    // The subclass notes its starting direction before listeners hear of the touch.
    OnValidPointerDown(data);
    InputReceived.Raise(*this);
}

void Rotatable::OnPointerUp(PointerEventData& data)
{
    // A finger that did not start the turn cannot end it.
    if (!IsActiveAndEnabled() || !inputActive ||
        PointerInputHandler::ConvertEventDataPointerID(data.pointerId) != pointerID) {
        return;
    }
    Release();
}

void Rotatable::Release()
{
    // Input is ended first, so listeners to InputConfirmed already see the control as let go. The
    // call is virtual and also clears the drag state of rings and dials.
    StopInput();
    const int area = GetNearestAreaIndex();
    // A control without areas has nothing to confirm or snap to.
    if (area < 0) {
        return;
    }
    // Stored before the event and the snap, so settling onto this area does not report it as
    // passed again.
    lastVisitedAreaIndex = area;
    InputConfirmed.Raise(area);
    StartSnap(area);
}

// Raised on a change only. A quick turn from area 2 to area 5 between two updates reports 5 once
// and leaves out 3 and 4.
void Rotatable::ReportNearestArea()
{
    const int area = GetNearestAreaIndex();
    if (area != lastVisitedAreaIndex && area >= 0) {
        lastVisitedAreaIndex = area;
        AreaChanged.Raise(area);
        AreaChangedAdvanced.Raise(area, *this);
    }
}

bool Rotatable::TouchHitsThis(Vector2 screen) const
{
    const Camera* camera = touchCamera.Get();
    if (camera == nullptr) {
        return false;
    }
    std::vector<RayIntersection2D> hits;
    // Hits are looked for no further than the camera's far clip distance.
    Physics2D::GetRayIntersectionAll(camera->ScreenPointToRay(ToVector3(screen)), hits, camera->farClip);
    // The nearest collider of an active object decides; it must be this control's or below it.
    const RayIntersection2D* nearest = nullptr;
    for (const RayIntersection2D& hit : hits) {
        if (hit.collider != nullptr && hit.collider->IsActiveAndEnabled() && (nearest == nullptr || hit.distance < nearest->distance)) {
            nearest = &hit;
        }
    }
    // Walks up from the collider's object, so a collider on a child counts as this control. With
    // no hit the loop does not run and the answer is false.
    for (const SceneObject* o = nearest != nullptr ? &nearest->collider->Object() : nullptr; o != nullptr; o = o->Parent()) {
        if (o == &Object()) {
            return true;
        }
    }
    return false;
}

void Rotatable::PollTouches()
{
    EnsureInitialized();
    PointerInputHandler* handler = input.Get();
    if (handler == nullptr) {
        return;
    }
    Vector3 position;
    // While a finger holds the control only its lifting matters, so new touches are not examined.
    if (inputActive) {
        if (handler->GetPointerUp(pointerID, position)) {
            Release();
        }
        return;
    }
    const int count = handler->ValidPointerCount();
    for (int i = 0; i < count; ++i) {
        const int id = handler->Pointers().GetPointerIDAt(i);
        if (handler->GetPointerDown(id, position) && TouchHitsThis({position.x, position.y})) {
            PointerEventData data;
            data.pointerId = id;
            data.position = {position.x, position.y};
            // Uses the same entry as the event system, so the checks there hold for polled touches
            // too.
            OnPointerDown(data);
            return;
        }
    }
}

// The order matters: touches are polled first, then a lost pointer is released, and only a finger
// still held turns the control. The nearest area is read last, from this frame's pose.
void Rotatable::Update()
{
    if (touchCamera.IsAlive() && IsActiveAndEnabled()) {
        PollTouches();
    }
    if (inputActive) {
        PointerInputHandler* handler = input.Get();
        // A lost pointer is handled like a lifted finger, so the nearest area is still confirmed
        // and snapped to.
        if (handler == nullptr || !handler->PointerValid(pointerID)) {
            Log::Warning(std::string(logPrefix) +
                         "Active pointer went missing without PointerUp event. Input is canceled as response.");
            Release();
        }
    }
    if (inputActive) {
        RotateObject();
    }
    // The check covers the snap as well, so areas crossed while settling are reported.
    if (inputActive || snapAnimation.IsPlaying()) {
        ReportNearestArea();
    }
}

void Rotatable::OnEnabled() { EnsureInitialized(); }

void Rotatable::OnDisabled() { StopInput(); }

// The snap's callbacks hold this and a plain pointer to the transform, so it must not run on after
// the control is gone.
void Rotatable::OnDestroyed() { snapAnimation.Kill(); }

// --- RotatableRing ----------------------------------------------------------------------------

Camera* RotatableRing::CalculationCamera()
{
    if (calculationCamera.IsAlive()) {
        return calculationCamera.Get();
    }
    for (const auto& root : Object().OwnerScene().Roots()) {
        if (Camera* camera = root->GetComponentInChildren<Camera>()) {
            // A camera found in the scene is remembered. The main camera used as a last resort is
            // not, so the scene is searched again next time.
            calculationCamera = camera;
            return camera;
        }
    }
    return Camera::Main();
}

Vector3 RotatableRing::PointerWorldPosition(Vector2 screen)
{
    Camera* camera = CalculationCamera();
    if (camera == nullptr) {
        return UI::ScreenToWorldUtility::ScreenToWorld(ToVector3(screen), Vector3::Zero(), nullptr, true);
    }
    const Transform& cameraTransform = camera->Object().GetTransform();
    const Vector3 cameraPosition = cameraTransform.Position();
    // The finger is measured on the plane facing the camera a fixed distance in front of the ring,
    // taken along the view (not the straight line to the ring): a ring off to the side is no
    // deeper in the view than one in the middle, so each one turns alike for the same drag.
    const Vector3 toRing = Object().GetTransform().Position() - cameraPosition;
    // A ring 2 units deep in the view with a distance of 0.25 puts the plane at depth 1.75.
    const float depth = Vector3::Dot(toRing, cameraTransform.Forward()) - CalculationDistanceToRing();
    return UI::ScreenToWorldUtility::ScreenToWorld(ToVector3(screen), cameraPosition + cameraTransform.Forward() * depth, camera, true);
}

Vector3 RotatableRing::DirectionOf(Vector3 worldPoint) const
{
    const Vector3 ring = Object().GetTransform().Position();
    // The x part is dropped because it has no influence on a turn about the x axis.
    return {0, worldPoint.y - ring.y, worldPoint.z - ring.z};
}

void RotatableRing::OnValidPointerDown(PointerEventData& data)
{
    pointerStartPos = PointerWorldPosition(data.position);
    // Measuring from the touched point means the ring does not jump when the finger first moves.
    lastPointerDirection = DirectionOf(pointerStartPos);
}

void RotatableRing::RotateObject()
{
    PointerInputHandler* handler = Input();
    if (handler == nullptr) {
        return;
    }
    const Vector3 screen = handler->GetPointerPosition(pointerID);
    const Vector3 direction = DirectionOf(PointerWorldPosition({screen.x, screen.y}));
    // A finger on the axis gives no direction: keep the last one rather than turn by nothing.
    if (direction.SqrLength() < 1e-12f) {
        return;
    }
    // The angle is the step since the last frame, not since the touch began, so turns beyond 180
    // degrees add up correctly.
    float angle = Vector3::SignedAngle(lastPointerDirection, direction, {1, 0, 0});
    Camera* camera = CalculationCamera();
    const SceneObject* parent = Object().Parent();
    const Vector3 parentForward = parent != nullptr ? parent->GetTransform().Forward() : Vector3::Forward();
    // Seen from behind, the same drag would turn the ring the opposite way, so the sign is flipped
    // when the camera looks against the parent's forward.
    if (camera != nullptr && Vector3::Dot(camera->Object().GetTransform().Forward(), parentForward) < 0) {
        angle = -angle;
    }
    // A NaN multiplied into the rotation would stay there for good.
    if (std::isfinite(angle)) {
        RotateBy(angle);
    }
    lastPointerDirection = direction;
}

void RotatableRing::RotateBy(float angle)
{
    Transform& transform = Object().GetTransform();
    transform.localRotation = transform.localRotation * Quaternion::AngleAxis(angle, {1, 0, 0});
}

void RotatableRing::StopInput()
{
    Rotatable::StopInput();
    pointerStartPos = Vector3::Zero();
    lastPointerDirection = Vector3::Zero();
}

// --- Rotatable1DRing --------------------------------------------------------------------------

float Rotatable1DRing::Progress() const
{
    // With a sprite, its material holds the position; localProgress is read only when there is
    // none.
    if (SpriteRenderer* sprite = spriteRenderer.Get()) {
        return sprite->material().GetFloat(shaderPropertyName);
    }
    return localProgress;
}

// The one place where progress is written, so the strip, the second ring and the drum stay in
// step.
void Rotatable1DRing::SetProgress(float value)
{
    if (!std::isfinite(value)) {
        return;
    }
    localProgress = value;
    if (SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->material().SetFloat(shaderPropertyName, value);
    }
    if (SpriteRenderer* ring = ringSpriteRenderer.Get()) {
        ring->material().SetFloat(shaderPropertyName, value * ringRotationMultiplyer);
    }
    TurnDrum(value);
}

void Rotatable1DRing::TurnDrum(float progress)
{
    SceneObject* object = drum.Get();
    if (object == nullptr) {
        return;
    }
    Transform& transform = object->GetTransform();
    // The authored pose is taken before the first turn. Later poses are computed from it afresh,
    // so rounding errors do not build up.
    if (!drumRestKnown) {
        drumRest = transform.localRotation;
        drumRestKnown = true;
    }
    // Dividing undoes the factor applied in RotateBy, so the drum turns by the finger's own angle.
    // A multiplier of 0 is replaced by 1 to avoid dividing by zero.
    const float multiplier = rotationMultiplyer != 0.0f ? rotationMultiplyer : 1.0f;
    transform.localRotation = drumRest * Quaternion::Euler(progress * AreaSize() / multiplier, 0.0f, 0.0f);
}

void Rotatable1DRing::RotateBy(float angle)
{
    const float size = AreaSize();
    if (size == 0.0f) {
        return;
    }
    // With ten inverse areas and a multiplier of 1, a turn of -36 degrees adds 1 to the progress.
    SetProgress(Progress() + rotationMultiplyer * angle / size);
}

int Rotatable1DRing::GetNearestAreaIndex() const
{
    if (areaCount <= 0) {
        return -1;
    }
    const float progress = Progress();
    // Progress 9.6 with ten areas rounds to 10, which is area 0. A non-finite value read from the
    // material counts as area 0.
    return std::isfinite(progress) ? ModArea(RoundHalfToEven(progress), areaCount) : 0;
}

// Keeps the turns already made instead of winding back. At progress 9.6 with ten areas the search
// starts at 10, and area 1 is found at 11, not at 1.
double Rotatable1DRing::SnapTarget(int index) const
{
    if (areaCount > 0 && index >= 0 && index < areaCount) {
        const float progress = Progress();
        const double start = std::isfinite(progress) ? RoundHalfToEven(progress) : 0.0;
        for (int distance = 0; distance < areaCount; ++distance) {
            // The lower side is tried first: from 5 with ten areas, area 0 is equally far at 0 and
            // 10, and 0 is taken.
            if (ModArea(start - distance, areaCount) == index) {
                return start - distance;
            }
            if (ModArea(start + distance, areaCount) == index) {
                return start + distance;
            }
        }
    }
    Log::Error(std::string(snapLogPrefix) + "No area with index " + std::to_string(index) + " found.");
    return 0.0;
}

// Full turns are dropped here: a progress of 23 set to area 3 becomes 3.
void Rotatable1DRing::SetAreaInstant(int index) { SetProgress(static_cast<float>(index)); }

Sequence Rotatable1DRing::BuildSnapAnimation(int index)
{
    const float target = static_cast<float>(SnapTarget(index));
    Sequence sequence = Tweens::NewSequence();
    // Animates the progress instead of the rotation, and each step goes through SetProgress so the
    // drum follows.
    sequence.Append(Tweens::To([this] { return Progress(); }, [this](float value) { SetProgress(value); }, target,
                               snapAnimationDuration));
    return sequence;
}

// --- RotatableDial ----------------------------------------------------------------------------

Vector3 RotatableDial::PointerWorldPosition(Vector2 screen)
{
    // The dial's own position is the reference point, so the finger and the centre can be compared
    // in world space.
    return UI::ScreenToWorldUtility::ScreenToWorld(ToVector3(screen), Object().GetTransform().Position(), Camera::Main(), true);
}

void RotatableDial::OnValidPointerDown(PointerEventData& data)
{
    pointerStartPos = PointerWorldPosition(data.position);
    // The starting direction runs from the centre to the finger, so the first step is measured
    // from the touched point.
    lastPointerDirection = pointerStartPos - Object().GetTransform().Position();
}

void RotatableDial::RotateObject()
{
    PointerInputHandler* handler = Input();
    if (handler == nullptr) {
        return;
    }
    const Vector3 screen = handler->GetPointerPosition(pointerID);
    const Vector3 offset = PointerWorldPosition({screen.x, screen.y}) - Object().GetTransform().Position();
    // A finger on the centre gives no direction: keep the last one.
    if (offset.SqrLength() < 1e-12f) {
        return;
    }
    const float angle = Vector3::SignedAngle(lastPointerDirection, offset, {0, 0, 1});
    // The angle is skipped when not finite, as for the ring. With InverseInput a finger step of 10
    // degrees turns the dial by -10.
    if (std::isfinite(angle)) {
        Transform& transform = Object().GetTransform();
        transform.localRotation = transform.localRotation * Quaternion::AngleAxis(InverseInput ? -angle : angle, {0, 0, 1});
    }
    // Updated every frame, so the next angle covers only the movement since this one.
    lastPointerDirection = offset;
}

// Clears the drag state, so the next touch does not start from an old direction.
void RotatableDial::StopInput()
{
    Rotatable::StopInput();
    pointerStartPos = Vector3::Zero();
    lastPointerDirection = Vector3::Zero();
}

} // namespace Trovask::Vorn
