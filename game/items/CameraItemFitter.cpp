/*
 * Finds the camera position from which an item model fills the free screen area, and moves the
 * camera there at once or by a tween. MeasureModel stores the radius of a ball around the model,
 * FreeArea supplies the pixel area, and Compute turns both into a distance and a position. Update
 * refreshes FittedCameraPosition with the stored radius, but measures anew and moves the camera
 * only while applyNextFittedPosition is set. The read mode leaves the ball out and fits a width.
 */
#include "game/items/CameraItemFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/exploration/BoxVolume.h"
#include "game/items/ItemRotation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Trovask::Vorn {

using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// An extent of zero leaves unlimited room along its axis.
float Room(float areaSize, float extent) { return extent > 0.0f ? areaSize / extent : INFINITY; }

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;
// The ball is fitted this much smaller than the area allows: its outline is an ellipse once off
// the view's axis, which the per-axis angles below approximate.
constexpr float BallMargin = 0.97f;

// The angle the ball may take around its centre's direction along one screen axis: the centre is
// seen at `centre`, the area spans lo..hi (pixels, of `screen` on this axis, whose half-view has
// the tangent `halfTan`).
float AxisAngle(float lo, float hi, float centre, float screen, float halfTan)
{
    // The angle of a pixel from the view's axis: the middle of the screen gives 0, its edge
    // atan(halfTan). With halfTan 1 and a screen of 1000, pixel 750 gives atan(0.5), about 26.6
    // degrees.
    const auto angle = [&](float pixel) { return std::atan(halfTan * (2.0f * pixel / screen - 1.0f)); };
    const float middle = angle(centre);
    // Equal pixel distances are not equal angles off the axis, so the tighter side decides. For an
    // area of 500 to 1000 in the example above, the far side leaves 18.4 degrees and the near side
    // 26.6.
    return std::min(angle(hi) - middle, middle - angle(lo));
}

} // namespace

CameraItemFitter::FittingDimension CameraItemFitter::ChooseDimension(FittingType type, Vector2 extents, Vector2 areaSize)
{
    switch (type) {
    case FittingType::DefaultMode:
        // The axis with less room limits the fit. An area of 1600 by 900 with extents of 2 by 1
        // has rooms of 800 and 900, so Horizontal is chosen; a tie goes to Vertical.
        return Room(areaSize.x, extents.x) >= Room(areaSize.y, extents.y) ? FittingDimension::Vertical
                                                                          : FittingDimension::Horizontal;
    case FittingType::ReadMode:
        return FittingDimension::Horizontal;
    }
    throw std::invalid_argument("type");
}

Rect CameraItemFitter::PaddedArea(Rect area, const PixelPadding& padding, float scaleFactor)
{
    // At a scale factor of 1.5 a left padding of 100 moves the left edge in by 150 screen pixels.
    return Rect::MinMaxRect(area.XMin() + padding.left * scaleFactor, area.YMin() + padding.bottom * scaleFactor,
                            area.XMax() - padding.right * scaleFactor, area.YMax() - padding.top * scaleFactor);
}

CameraItemFitter::FitResult CameraItemFitter::Compute(const FitInput& input)
{
    FitResult result;
    const Vector2 areaSize = input.area.Size();
    float size = 0;
    // The tangent of half the vertical view; multiplied by the aspect it serves the horizontal
    // axis.
    const float t = std::tan(input.camera.fieldOfView * 0.5f * DegreesToRadians);
    const float aspect = input.camera.Aspect();
    // The ball needs a radius, the default mode and an area and screen that are not empty, since
    // AxisAngle divides by the screen size. Everything else takes the box fit further down.
    if (input.radius > 0.0f && input.type == FittingType::DefaultMode && areaSize.x > 0.0f && areaSize.y > 0.0f &&
        input.screenSize.x > 0.0f && input.screenSize.y > 0.0f) {
        const Vector2 centre = input.area.Center();
        const float ax = AxisAngle(input.area.XMin(), input.area.XMax(), centre.x, input.screenSize.x, t * aspect);
        const float ay = AxisAngle(input.area.YMin(), input.area.YMax(), centre.y, input.screenSize.y, t);
        result.dimension = ay <= ax ? FittingDimension::Vertical : FittingDimension::Horizontal;
        // The lower limit keeps the sine away from 0 when the area is a mere sliver.
        const float angle = std::max(std::min(ax, ay) * BallMargin, 1e-4f);
        // A ball's outline is where the sight line touches it, so the sine applies and not the
        // tangent: radius 1 at 30 degrees needs a distance of 2.
        result.distance = input.radius / std::sin(angle);
        // The ray through the area's centre is followed backwards from the target. Because the
        // camera moves without turning, the target then appears at the centre of the area, not of
        // the screen. Normalizing makes the distance count along that ray.
        const Vector3 w = input.camera.ScreenToWorldPoint({centre.x, centre.y, result.distance});
        result.position = input.targetPosition + (input.camera.position - w).Normalized() * result.distance;
        return result;
    }
    result.dimension = ChooseDimension(input.type, input.extents, areaSize);
    switch (result.dimension) {
    case FittingDimension::Vertical:
        // Half the height the whole screen must show for the box to span the area: an extent of
        // 0.5 in 600 of 1200 pixels gives 1. An area without height counts as the full screen.
        size = (areaSize.y > 0.0f ? input.screenSize.y / areaSize.y : 1.0f) * input.extents.y;
        result.distance = size / t;
        break;
    case FittingDimension::Horizontal:
        size = (areaSize.x > 0.0f ? input.screenSize.x / areaSize.x : 1.0f) * input.extents.x;
        result.distance = size / t / aspect;
        break;
    default:
        throw std::invalid_argument("dimension");
    }
    const Vector2 centre = input.area.Center();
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
    // Zero extents do not rule out a fit by themselves; a measured radius is enough.
    if (box == nullptr) {
        return {};
    }
    return box->WorldSize() * 0.5f;
}

float CameraItemFitter::ModelRadius(const Engine::SceneObject& root, Vector3 pivot)
{
    std::vector<Engine::Renderer*> renderers;
    root.GetComponentsInChildren(renderers);
    float farthest = 0;
    for (const Engine::Renderer* renderer : renderers) {
        const Engine::Mesh* mesh = renderer->IsActiveAndEnabled() ? renderer->DrawnMesh() : nullptr;
        if (mesh == nullptr) {
            continue;
        }
        const Engine::Bounds local = renderer->DrawnLocalBounds(*mesh);
        const Engine::Matrix4x4 model = renderer->ModelMatrix();
        // Bits 0, 1 and 2 of the index pick the sign on x, y and z, so 5 is +x, -y, +z. Corners
        // suffice because no point of a box lies farther from the pivot than its farthest corner.
        // They are measured after the model matrix, so scale and rotation count.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 e = local.extents;
            const Vector3 point(local.center.x + ((corner & 1) != 0 ? e.x : -e.x),
                                local.center.y + ((corner & 2) != 0 ? e.y : -e.y),
                                local.center.z + ((corner & 4) != 0 ? e.z : -e.z));
            farthest = std::max(farthest, (model.MultiplyPoint3x4(point) - pivot).Length());
        }
    }
    return farthest;
}

const Engine::SceneObject* CameraItemFitter::TurnedModel() const
{
    const Engine::SceneObject* root = Target();
    if (root == nullptr) {
        return nullptr;
    }
    const ItemRotation* rotation = root->GetComponentInChildren<ItemRotation>(true);
    const Engine::SceneObject* turned = rotation != nullptr ? rotation->TargetTransform() : nullptr;
    return turned != nullptr ? turned : root;
}

void CameraItemFitter::MeasureModel()
{
    const Engine::SceneObject* turned = TurnedModel();
    const Engine::SceneObject* root = Target();
    // Cleared first, so that a missing root does not leave the radius of an earlier model behind.
    radius = 0;
    if (turned != nullptr && root != nullptr) {
        // The camera aims at the root; a model turning about a point beside it sweeps a ball
        // around that point, which a ball around the root this much larger holds.
        const Vector3 pivot = turned->GetTransform().Position();
        radius = ModelRadius(*turned, pivot) + (pivot - root->GetTransform().Position()).Length();
    }
}

Rect CameraItemFitter::FreeArea() const
{
    const Vector2 screen(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    Rect area = useSafeArea ? Engine::Screen::SafeArea() : Rect(0, 0, screen.x, screen.y);
    const Engine::Canvas* ui = canvas.Get();
    if (ui != nullptr && ui->IsActiveAndEnabled()) {
        // The inventory panel's canvas is nested: the scale is its root canvas's (the scaler's).
        const auto* rect = ui->Object().GetComponent<Engine::RectTransform>();
        const Engine::Canvas* root = rect != nullptr ? rect->RootCanvas() : nullptr;
        const float scale = (root != nullptr ? root : ui)->ScaleFactor();
        // An override replaces the default padding on all four sides. Without an active canvas no
        // padding is taken off.
        area = PaddedArea(area, overridePadding.value_or(defaultPixelPadding), scale);
    }
    return area;
}

bool CameraItemFitter::CalculateFittedCameraPosition(FittingType type, Vector2 extents, Vector3& position)
{
    return CalculateFittedCameraPosition(type, extents, 0.0f, position);
}

bool CameraItemFitter::CalculateFittedCameraPosition(FittingType type, Vector2 extents, float ballRadius,
                                                     Vector3& position)
{
    const Engine::Camera* camera = targetCamera.Get();
    const Engine::SceneObject* root = Target();
    // One positive measure is enough: the read mode passes only a width, and a drawn model without
    // a box has only its radius. On failure position is left as the caller set it.
    if (camera == nullptr || root == nullptr || (extents.x <= 0.0f && extents.y <= 0.0f && ballRadius <= 0.0f)) {
        if (!reportedMissing) {
            reportedMissing = true;
            Engine::Log::Error("[Inventory] Item model '" + (root != nullptr ? root->Name() : Object().Name()) +
                               "' has no bounding box or camera to fit.");
        }
        return false;
    }
    const Vector2 screen(static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()));
    FitInput input;
    input.extents = extents;
    input.radius = ballRadius;
    input.area = FreeArea();
    input.screenSize = screen;
    input.camera = camera->Projection();
    input.targetPosition = root->GetTransform().Position();
    input.type = type;
    position = Compute(input).position;
    return true;
}

void CameraItemFitter::Step()
{
    // Measuring walks all the renderers below the model, so it is done only for a requested fit
    // and must come before the calculation that uses the radius.
    if (applyNextFittedPosition) {
        MeasureModel();
    }
    Vector3 position;
    // A failed fit leaves applyNextFittedPosition set, so the next update measures and tries again
    // until the model can be fitted.
    if (!CalculateFittedCameraPosition(FittingType::DefaultMode, ItemExtents(), radius, position)) {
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
    // Goes through the same Step as Update, so a fit that fails now stays requested.
    applyNextFittedPosition = true;
    Step();
}

Engine::Tween CameraItemFitter::FitAnimated(float duration)
{
    MeasureModel();
    Vector3 position;
    if (!CalculateFittedCameraPosition(FittingType::DefaultMode, ItemExtents(), radius, position)) {
        return {};
    }
    // The tween's functions hold a reference to the object and check it on each call. The goal is
    // computed once, here; later changes of the free area do not move it.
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
    // The padding stays in force after this call, for the fits made by Update too, until
    // ResetOverridePadding or another call replaces it. Passing none brings back the default.
    overridePadding = padding;
    // The present position is the answer when the fit fails.
    Vector3 position = Object().GetTransform().Position();
    // Extents are half sizes, so a width of 3 is passed as 1.5; the height can be 0 because the
    // read mode fits horizontally whatever the area's shape.
    CalculateFittedCameraPosition(FittingType::ReadMode, {itemWidth * 0.5f, 0.0f}, position);
    return position;
}

} // namespace Trovask::Vorn
