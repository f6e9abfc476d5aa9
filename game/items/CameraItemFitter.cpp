/*
 * Works out where a camera must stand so that an item fills the free part of the screen, and moves
 * it there at once or by a tween. CalculateFittedCameraPosition gathers the screen area, padding,
 * camera and target, and Compute turns them into a position. Step refreshes FittedCameraPosition
 * each frame but moves the object only while applyNextFittedPosition is set.
 */
#include "game/items/CameraItemFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/exploration/BoxVolume.h"

#include <cmath>
#include <stdexcept>

namespace Trovask::Vorn {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// An extent of zero leaves unlimited room along its axis.
float Room(float areaSize, float extent) { return extent > 0.0f ? areaSize / extent : INFINITY; }

} // namespace

CameraItemFitter::FittingDimension CameraItemFitter::ChooseDimension(FittingType type, Vector2 extents, Vector2 areaSize)
{
    switch (type) {
    case FittingType::DefaultMode:
        // The axis with less room per unit of extent decides. An area of 1600 by 800 with extents
        // 2 by 2 gives 800 against 400, so Vertical; a tie is Vertical too.
        return Room(areaSize.x, extents.x) >= Room(areaSize.y, extents.y) ? FittingDimension::Vertical
                                                                          : FittingDimension::Horizontal;
    case FittingType::ReadMode:
        return FittingDimension::Horizontal;
    }
    throw std::invalid_argument("type");
}

Rect CameraItemFitter::PaddedArea(Rect area, const PixelPadding& padding, float scaleFactor)
{
    // Screen y grows upwards, so bottom raises YMin and top lowers YMax. For y from 0 to 1000,
    // bottom 50, top 100 and scale 2 the result is 100 to 800.
    return Rect::MinMaxRect(area.XMin() + padding.left * scaleFactor, area.YMin() + padding.bottom * scaleFactor,
                            area.XMax() - padding.right * scaleFactor, area.YMax() - padding.top * scaleFactor);
}

CameraItemFitter::FitResult CameraItemFitter::Compute(const FitInput& input)
{
    FitResult result;
    const Vector2 areaSize = input.area.Size();
    result.dimension = ChooseDimension(input.type, input.extents, areaSize);
    float size = 0;
    const float t = std::tan(input.camera.fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    const float aspect = input.camera.Aspect();
    switch (result.dimension) {
    case FittingDimension::Vertical:
        // Half the height the whole screen must show for the item to fill the area. Screen 1000,
        // area 800 and extent 2 give 2.5; with a 90 degree field of view t is 1, so the distance
        // is 2.5. An empty area falls back to a factor of 1, avoiding a division by zero.
        size = (areaSize.y > 0.0f ? input.screenSize.y / areaSize.y : 1.0f) * input.extents.y;
        result.distance = size / t;
        break;
    case FittingDimension::Horizontal:
        size = (areaSize.x > 0.0f ? input.screenSize.x / areaSize.x : 1.0f) * input.extents.x;
        // The field of view is vertical, so a width is divided by the aspect as well.
        result.distance = size / t / aspect;
        break;
    default:
        throw std::invalid_argument("dimension");
    }
    const Vector2 centre = input.area.Center();
    // The world point now seen at the area's centre. The direction from it back to the camera,
    // laid off from the target, puts the target at that centre without turning the camera.
    const Vector3 w = input.camera.ScreenToWorldPoint({centre.x, centre.y, result.distance});
    result.position = input.targetPosition + (input.camera.position - w).Normalized() * result.distance;
    return result;
}

void CameraItemFitter::OnCreated()
{
    if (!targetCamera) {
        targetCamera = Object().GetComponent<Engine::Camera>();
    }
}

Vector2 CameraItemFitter::ItemExtents() const
{
    const Engine::SceneObject* root = Target();
    const BoxVolume* box = root != nullptr ? root->GetComponentInChildren<BoxVolume>(true) : nullptr;
    if (box == nullptr) {
        // Zero extents make CalculateFittedCameraPosition fail, which is how a missing box is
        // reported.
        return {};
    }
    return box->WorldSize() * 0.5f;
}

bool CameraItemFitter::CalculateFittedCameraPosition(FittingType type, Vector2 extents, Vector3& position)
{
    const Engine::Camera* camera = targetCamera.Get();
    const Engine::SceneObject* root = Target();
    // One positive extent is enough, since read mode passes a height of zero. On failure position
    // is left as the caller set it.
    if (camera == nullptr || root == nullptr || (extents.x <= 0.0f && extents.y <= 0.0f)) {
        if (!reportedMissing) {
            reportedMissing = true;
            Engine::Log::Error("[Inventory] Item model '" + (root != nullptr ? root->Name() : Object().Name()) +
                               "' has no bounding box or camera to fit.");
        }
        return false;
    }
    const Vector2 screen(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    Rect area = useSafeArea ? Engine::Screen::SafeArea() : Rect(0, 0, screen.x, screen.y);
    const Engine::Canvas* ui = canvas.Get();
    if (ui != nullptr && ui->IsActiveAndEnabled()) {
        // An override stays in force for the per-frame fit too, until ResetOverridePadding or
        // another read-mode call. With no active canvas, no padding applies.
        area = PaddedArea(area, overridePadding.value_or(defaultPixelPadding), ui->ScaleFactor());
    }
    FitInput input;
    input.extents = extents;
    input.area = area;
    input.screenSize = screen;
    input.camera = camera->Projection();
    input.targetPosition = root->GetTransform().Position();
    input.type = type;
    position = Compute(input).position;
    return true;
}

void CameraItemFitter::Step()
{
    Vector3 position;
    // A failed fit leaves applyNextFittedPosition set, so the move happens on the first later
    // frame that succeeds.
    if (!CalculateFittedCameraPosition(FittingType::DefaultMode, ItemExtents(), position)) {
        return;
    }
    FittedCameraPosition = position;
    if (applyNextFittedPosition) {
        Object().GetTransform().SetPosition(position);
        applyNextFittedPosition = false;
    }
}

void CameraItemFitter::Update() { Step(); }

void CameraItemFitter::FitInstant()
{
    applyNextFittedPosition = true;
    Step();
}

Engine::Tween CameraItemFitter::FitAnimated(float duration)
{
    Vector3 position;
    // The goal is computed once, so the tween does not follow an item that moves later. Without a
    // fit the returned tween is empty.
    if (!CalculateFittedCameraPosition(FittingType::DefaultMode, ItemExtents(), position)) {
        return {};
    }
    Engine::Ref<Engine::SceneObject> self(&Object());
    return Engine::Tweens::To([self] { return self ? self->GetTransform().Position() : Vector3{}; },
                              [self](Vector3 value) {
                                  if (self) {
                                      self->GetTransform().SetPosition(value);
                                  }
                              },
                              position, duration)
        .SetOwner(*this);
}

Vector3 CameraItemFitter::CalculateFittedCameraPositionReadMode(float itemWidth, std::optional<PixelPadding> padding)
{
    overridePadding = padding;
    // Starting from the current position makes that the result when no fit is possible. The object
    // itself is not moved here.
    Vector3 position = Object().GetTransform().Position();
    CalculateFittedCameraPosition(FittingType::ReadMode, {itemWidth * 0.5f, 0.0f}, position);
    return position;
}

} // namespace Trovask::Vorn
