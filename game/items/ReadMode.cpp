/*
 * Moves an item's camera into and out of a close reading position and scrolls it along the page
 * while there. ReadModeZoom sums up the pinch distance and, past a threshold, tweens the camera in
 * or out. ReadModeScroll then drags the camera with one finger and lets it coast after release.
 * Both write the same transform, so scrolling is switched on when the entering move completes and
 * off before the leaving move starts.
 */
#include "game/items/ReadMode.h"

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "game/items/ItemRotation.h"
#include "game/tools/ToolBehaviour.h"

#include <cmath>
#include <cstdio>

namespace Trovask::Vorn {

using Engine::Vector2;
using Engine::Vector3;

// The velocity is a distance per call, while its damping depends on time: a damping of 0.25 leaves
// 0.25^0.5 = half of it after 0.5 s, in one step or several. Clamping stops the position at an
// end, but the velocity keeps decaying.
float ReadModeScrollCore::Coast(float y, float minY, float maxY, float velocityDamping, float deltaTime)
{
    y = Engine::Math::Clamp(y + currentVelocity, minY, maxY);
    currentVelocity *= std::pow(velocityDamping, deltaTime);
    return y;
}

// The camera moves against the finger so that the page follows it. The step is weighted by how
// vertical the movement is: a delta of (3, 4, 0) has a weight of 0.8 and lowers y by 3.2, while a
// sideways one does nothing.
float ReadModeScrollCore::Drag(float y, Vector3 worldDelta, float minY, float maxY, bool released)
{
    const float along = std::fabs(Engine::Dot(worldDelta.Normalized(), Vector3::Up()));
    const float next = Engine::Math::Clamp(y - worldDelta.y * along, minY, maxY);
    // Stores the clamped step, so pushing against an end records zeros and a release there coasts
    // less. The sample has to be added before the average is taken.
    velocity.Add(next - y);
    if (released) {
        currentVelocity = velocity.GetAverage();
    }
    return next;
}

// --- Scroll ------------------------------------------------------------------------------------

void ReadModeScroll::OnCreated()
{
    if (!cam) {
        cam = Object().GetComponent<Engine::Camera>();
    }
    if (!boxVolume) {
        const Engine::SceneObject* root = Object().Parent();
        boxVolume = (root != nullptr ? *root : Object()).GetComponentInChildren<BoxVolume>(true);
    }
}

void ReadModeScroll::OnEnabled()
{
    core.Reset();
    previousPagePosition = Object().GetTransform().Position();
}

void ReadModeScroll::OnDisabled()
{
    core.Reset();
    previousPagePosition = Object().GetTransform().Position();
    Forget();
}

// Without a finger ID the next touch is treated as new, with fresh velocity samples and a fresh
// start position.
void ReadModeScroll::Forget() { fingerID = invalidID; }

void ReadModeScroll::Update()
{
    Engine::Transform& transform = Object().GetTransform();
    Vector3 position = transform.Position();
    const BoxVolume* box = boxVolume.Get();
    // Without a box the limits are infinite and scrolling is unbounded.
    const float minY = box != nullptr ? box->Min().y : -INFINITY;
    const float maxY = box != nullptr ? box->Max().y : INFINITY;
    PointerInputHandler* pointers = input();
    // An active tool counts like a lifted finger: the drag ends, but a coast already under way
    // continues.
    if (pointers == nullptr || !pointers->PointerAvailable() || ToolBehaviour::AnyToolActive()) {
        Forget();
        position.y = core.Coast(position.y, minY, maxY, Damping(), Engine::Time::DeltaTime());
        transform.SetPosition(position);
        return;
    }
    Vector3 down;
    if (fingerID == invalidID) {
        core.velocity.Clear();
        fingerID = pointers->GetValidPointerID();
        // Starting from the finger's current position makes the first delta zero, so touching the
        // page doesn't move it.
        previousTouch0Pos = Engine::ToVector2(pointers->GetPointerPosition(fingerID));
    }
    // The ID may have been kept from an earlier frame and its pointer may be gone. This frame then
    // neither drags nor coasts.
    if (!pointers->PointerValid(fingerID)) {
        Forget();
        return;
    }
    const Engine::Camera* camera = cam.Get();
    const Engine::SceneObject* root = Object().Parent();
    if (camera == nullptr || root == nullptr) {
        return;
    }
    const Vector2 current = Engine::ToVector2(pointers->GetPointerPosition(fingerID));
    const Engine::CameraProjection projection = camera->Projection();
    const Vector3 plane = root->GetTransform().Position();
    // Both screen points are projected with the same camera state, so the difference holds the
    // finger's movement alone and not the camera's own from the last frame.
    const Vector3 delta = ScreenToWorldUtility::ScreenToWorld(projection, current, plane) -
                          ScreenToWorldUtility::ScreenToWorld(projection, previousTouch0Pos, plane);
    const bool released = pointers->GetPointerUp(fingerID, down);
    position.y = core.Drag(position.y, delta, minY, maxY, released);
    // Depth follows the delta in full, without the limits or the vertical weighting that apply to
    // y; x is left as it is.
    position.z -= delta.z;
    transform.SetPosition(position);
    WasScrolled = WasScrolled || delta.SqrLength() > 0.0f;
    previousPagePosition = position;
    previousTouch0Pos = current;
    // The finger is forgotten after Drag has turned its samples into the coasting speed, which the
    // next frame without a pointer uses.
    if (released) {
        Forget();
    }
}

// --- Zoom --------------------------------------------------------------------------------------

void ReadModeZoom::OnCreated()
{
    PinchZoomBase::OnCreated();
    const Engine::SceneObject* root = Object().Parent();
    const Engine::SceneObject& searchRoot = root != nullptr ? *root : Object();
    if (!boxVolume) {
        boxVolume = searchRoot.GetComponentInChildren<BoxVolume>(true);
    }
    if (!readModeScroll) {
        readModeScroll = Object().GetComponent<ReadModeScroll>();
    }
    // Its own camera's fitter first: a model may keep another camera for zooming.
    if (!fitter) {
        fitter = Object().GetComponent<CameraItemFitter>();
    }
    if (!fitter) {
        fitter = searchRoot.GetComponentInChildren<CameraItemFitter>(true);
    }
    // Scrolling stays off until EnterReadMode has finished its move.
    if (ReadModeScroll* scroll = readModeScroll.Get()) {
        scroll->SetEnabled(false);
    }
}

// The fallback is one static object, so the returned reference stays valid when no settings are
// assigned.
const ReadModeSettings& ReadModeZoom::Settings() const
{
    static const ReadModeSettings defaults;
    return settings ? *settings : defaults;
}

Vector3 ReadModeZoom::ItemPosition() const
{
    const Engine::SceneObject* root = Object().Parent();
    return root != nullptr ? root->GetTransform().Position() : Vector3{};
}

void ReadModeZoom::StartGesture(Vector2 touch0, Vector2 touch1)
{
    PinchZoomBase::StartGesture(touch0, touch1);
    // Each pinch counts from zero, so several short ones don't add up to a mode change.
    accumulatedZoomDelta = 0;
}

void ReadModeZoom::UpdateGesture(Vector2 touch0, Vector2 touch1, Vector2 previous0, Vector2 previous1)
{
    if (isAnimating) {
        return;
    }
    // Sums the change in finger distance, so closing the fingers takes back earlier spreading.
    // With a threshold of 50, steps of 30 and 25 enter read mode at 55; a sum of exactly 50 does
    // nothing yet.
    accumulatedZoomDelta += Engine::Distance(touch0, touch1) - Engine::Distance(previous0, previous1);
    if (accumulatedZoomDelta > Settings().pinchThreshold) {
        EnterReadMode((touch0 + touch1) * 0.5f);
    } else if (accumulatedZoomDelta < -Settings().pinchThreshold) {
        ExitReadMode(nullptr);
    }
}

// Only one move runs at a time: the previous tween is killed first, as two would write the same
// position. Pinches are ignored until the move completes.
void ReadModeZoom::MoveTo(Vector3 target, std::function<void()> onFinished)
{
    tween.Kill();
    isAnimating = true;
    animationTargetPosition = target;
    Engine::Ref<Engine::SceneObject> self(&Object());
    tween = Engine::Tweens::To([self] { return self ? self->GetTransform().Position() : Vector3{}; },
                               [self](Vector3 value) {
                                   if (self) {
                                       self->GetTransform().SetPosition(value);
                                   }
                               },
                               target, Settings().animationDuration)
                .SetEase(Engine::Ease::InOutCubic)
                .SetOwner(*this)
                .OnComplete([this, onFinished] {
                    // The state is cleared before the callback, because a callback that starts
                    // another move sets isAnimating again, and that must not be overwritten.
                    isAnimating = false;
                    accumulatedZoomDelta = 0;
                    if (onFinished) {
                        onFinished();
                    }
                });
}

void ReadModeZoom::EnterReadMode(Vector2 pinchCenterScreen)
{
    if (InReadMode) {
        return;
    }
    // Set before the move begins, so further calls during the animation return at once.
    InReadMode = true;
    const Engine::Camera* camera = cam.Get();
    const Vector3 itemPosition = ItemPosition();
    // The pinch centre is projected while the camera is still at its old place, since it gives the
    // height the reader pointed at. Without a camera the item's own height is used.
    const Vector3 projected = camera != nullptr
                                  ? ScreenToWorldUtility::ScreenToWorld(camera->Projection(), pinchCenterScreen, itemPosition)
                                  : itemPosition;
    char text[96];
    std::snprintf(text, sizeof text, "Enter Read Mode: (%.2f, %.2f, %.2f)", projected.x, projected.y, projected.z);
    Engine::Log::Info(text);

    const BoxVolume* box = boxVolume.Get();
    // The width to fit comes from the override, else from the box, else it is 1.
    const float width = useOverrideVolume ? overrideVolume.x : (box != nullptr ? box->WorldSize().x : 1.0f);
    Vector3 target = Object().GetTransform().Position();
    if (CameraItemFitter* itemFitter = fitter.Get()) {
        const std::optional<PixelPadding> padding =
            useOverridePadding ? std::optional<PixelPadding>(overridePixelPadding) : std::nullopt;
        target = itemFitter->CalculateFittedCameraPositionReadMode(width, padding);
    }
    // The fitter supplies the whole position, then its height is replaced by the pinched one. The
    // cone limits that height afterwards, at the fitted depth, and x and z keep their values.
    // Without a fitter the camera changes just its height.
    target.y = projected.y;
    if (const ConeVolume* cone = bounds()) {
        target.y = cone->ConstrainPoint(target).y;
    }
    if (const Engine::SceneObject* root = Object().Parent()) {
        if (ItemRotation* rotation = root->GetComponentInChildren<ItemRotation>(true)) {
            rotation->AnimateToReadModeRotation();
        }
    }
    // Scrolling waits for the end of the move because its Update would write the position against
    // the tween. Entered is therefore raised on arrival.
    MoveTo(target, [this] {
        if (ReadModeScroll* scroll = readModeScroll.Get()) {
            scroll->SetEnabled(true);
        }
        Entered.Raise();
    });
}

// When read mode is off or leaving isn't allowed, nothing happens and onFinished isn't called, so
// a caller can't rely on it in that case. Otherwise it runs at the end of the move, while Exited
// is raised as soon as the move has been set up.
void ReadModeZoom::ExitReadMode(std::function<void()> onFinished)
{
    if (!InReadMode || !AllowExit) {
        return;
    }
    Engine::Log::Info("Exit Read Mode");
    InReadMode = false;
    if (CameraItemFitter* itemFitter = fitter.Get()) {
        itemFitter->ResetOverridePadding();
    }
    const ConeVolume* cone = bounds();
    // Leaving returns to the cone's camera end, not to where the camera was on entering; without a
    // cone the target is the current position.
    const Vector3 target = cone != nullptr ? cone->pointAtCamera() : Object().GetTransform().Position();
    if (ReadModeScroll* scroll = readModeScroll.Get()) {
        scroll->SetEnabled(false);
    }
    MoveTo(target, std::move(onFinished));
    Exited.Raise();
}

} // namespace Trovask::Vorn
