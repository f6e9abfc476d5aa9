/*
 * Works out how far from the camera a room sits and keeps dependent views in step with that
 * distance. Fit turns the screen size, the safe area and the camera's field of view into a
 * distance, moves its targets and raises the static event DistanceCalculated. The camera glide,
 * the canvas plane and the shader value subscribe when created and unsubscribe when destroyed.
 * KeepClearOfFocus does not use the event: each LateUpdate it projects focus points and items to
 * the screen and moves its window to where it covers least.
 */
#include "game/exploration/RoomFitter.h"

#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Material.h"
#include "game/exploration/CameraZoomAnimation.h"
#include "game/exploration/CloseUpTransition.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn {

using namespace Engine;

float RoomFitter::DistanceFor(float width, float aspect, float verticalFieldOfView)
{
    return (width / aspect) * 0.5f / std::tan(verticalFieldOfView * 0.5f * Math::Deg2Rad);
}

float RoomFitter::FittedWidth(float screenWidth, float areaWidth, float areaHeight)
{
    // An empty area would divide by zero below, so it gets the plain frame width.
    if (areaWidth <= 0.0f || areaHeight <= 0.0f) {
        return GameplayWidth;
    }
    // Wider than 16:9: the height decides, and more than 10 units show across.
    const float areaUnits = std::max(GameplayWidth, GameplayHeight * areaWidth / areaHeight);
    // The camera fills the whole screen, not just the area, so the width is scaled up to match.
    // With a 2400 pixel wide screen and a 2200 x 1080 area, the area needs 11.46 units and the
    // screen 12.5.
    return areaUnits * screenWidth / areaWidth;
}

void RoomFitter::LateUpdate()
{
    // Fit records these values only once it has a camera, so until one exists the comparison keeps
    // failing and the fit is tried again each frame.
    if (Screen::Width() != fittedWidth || Screen::Height() != fittedHeight || !(Screen::SafeArea() == fittedSafeArea)) {
        Fit();
    }
}

void RoomFitter::Fit()
{
    if (mainCamera.IsNull() || !mainCamera.IsAlive()) {
        mainCamera = Camera::Main();
    }
    Camera* camera = mainCamera.Get();
    if (camera == nullptr) {
        return;
    }
    const float screenWidth = static_cast<float>(Screen::Width());
    const float screenHeight = static_cast<float>(Screen::Height());
    fittedWidth = Screen::Width();
    fittedHeight = Screen::Height();
    fittedSafeArea = Screen::SafeArea();
    float width = FittedWidth(screenWidth, screenWidth, screenHeight);
    Vector2 point{screenWidth * 0.5f, screenHeight * 0.5f};
    const Rect safeArea = Screen::SafeArea();
    // An empty safe area says nothing about the screen: frame the whole screen then.
    if (useSafeArea && safeArea.width > 0 && safeArea.height > 0) {
        width = FittedWidth(screenWidth, safeArea.width, safeArea.height);
        point = safeArea.Center();
    }
    const float distance = DistanceFor(width, camera->Aspect(), camera->fieldOfView);
    const Vector3 world = camera->ScreenToWorldPoint(Vector3{point.x, point.y, distance});
    for (const auto& target : targets) {
        if (SceneObject* object = target.Get()) {
            object->GetTransform().SetPosition(world);
        }
    }
    // Raised after the targets have moved, so a handler that reads a position, such as the shader
    // value's, gets the new one.
    DistanceCalculated.Raise(distance);
}

// Keeps the order of the points and drops none: a point behind the camera comes back with a z that
// is not positive, and callers must test z before using x and y.
std::vector<Vector3> FramingFocus::ScreenPoints(const Camera& camera) const
{
    std::vector<Vector3> screen;
    screen.reserve(points.size());
    for (const Vector3& point : points) {
        screen.push_back(camera.WorldToScreenPoint(Object().GetTransform().TransformPoint(point)));
    }
    return screen;
}

int KeepClearOfFocus::Covered(const Rect& rect, const std::vector<Vector2>& points, const std::vector<Vector2>& items)
{
    int covered = 0;
    for (const Vector2& p : points) {
        covered += rect.Contains(p) ? 1 : 0;
    }
    for (const Vector2& p : items) {
        covered += rect.Contains(p) ? ItemWeight : 0;
    }
    return covered;
}

KeepClearOfFocus::Choice KeepClearOfFocus::Choose(const Rect& parent, const Rect& window, float marginPixels,
                                                  const std::vector<Vector2>& points, const std::vector<Vector2>& items)
{
    const auto at = [&](float fromTop) {
        // Rects here have y growing upwards, so the distance from the top is turned into the
        // window's lower edge.
        return Covered(Rect(window.x, parent.YMax() - fromTop - window.height, window.width, window.height), points, items);
    };
    const float lowest = parent.height - marginPixels - window.height;
    const int top = at(marginPixels);
    const int bottom = at(lowest);
    Choice best{Placement::Top, marginPixels};
    int least = top;
    // Strictly less, here and in the loop below, so a tie keeps the earlier candidate: top, then
    // bottom, then the highest place between.
    if (bottom < least) {
        best = {Placement::Bottom, lowest};
        least = bottom;
    }
    const float step = window.height / 4.0f;
    // Stops as soon as nothing is covered. With a parent 1000 high, a window 100 high and a margin
    // of 20, lowest is 880 and the heights tried are 45, 70, 95 and so on. The test on step keeps
    // a window without height from looping forever.
    for (float fromTop = marginPixels + step; least > 0 && step > 0.0f && fromTop < lowest; fromTop += step) {
        if (const int covered = at(fromTop); covered < least) {
            best = {Placement::Between, fromTop};
            least = covered;
        }
    }
    return best;
}

void KeepClearOfFocus::Apply()
{
    if (window.IsNull()) {
        window = Object().GetComponent<RectTransform>();
    }
    RectTransform* rect = window.Get();
    const Camera* camera = Camera::Main();
    if (rect == nullptr || camera == nullptr || !rect->Object().ActiveInHierarchy() || rect->Object().Parent() == nullptr) {
        return;
    }
    const RectTransform* parent = rect->Object().Parent()->GetComponent<RectTransform>();
    if (parent == nullptr) {
        return;
    }
    // Taken once, before the first narrowing; reading it again later would take the narrowed
    // width, and the window could not widen after a rotation.
    if (authoredWidth < 0.0f) {
        authoredWidth = rect->sizeDelta.x;
    }
    // A parent 1024 units wide with 150 kept free at each side leaves 724; a wider authored width
    // is cut to that, a smaller one stays.
    const float width = std::max(0.0f, std::min(authoredWidth, parent->Size().x - 2.0f * sideClearance));
    if (rect->sizeDelta.x != width) {
        rect->sizeDelta.x = width;
    }
    // Measured after the width is set, so the choice is made for the window as it will show.
    const Rect area = rect->WorldRect();
    const float height = rect->Size().y;
    if (height <= 0.0f || area.height <= 0.0f) {
        return;
    }
    std::vector<Vector2> points;
    std::vector<FramingFocus*> focus;
    World::Get().FindComponents(focus);
    for (const FramingFocus* f : focus) {
        for (const Vector3& p : f->ScreenPoints(*camera)) {
            if (p.z > 0.0f) {
                points.emplace_back(p.x, p.y);
            }
        }
    }
    std::vector<Vector2> items;
    std::vector<Collider2D*> colliders;
    World::Get().FindComponents(colliders);
    for (const Collider2D* collider : colliders) {
        if (collider->Object().Tag() == "Item") {
            const Vector3 p = camera->WorldToScreenPoint(collider->Object().GetTransform().Position());
            if (p.z > 0.0f) {
                items.emplace_back(p.x, p.y);
            }
        }
    }
    // The same height in canvas units and in pixels gives the scale: 200 units over 400 pixels is
    // 0.5, so a margin of 20 units is 40 pixels.
    const float unitsPerPixel = height / area.height;
    const Choice chosen = Choose(parent->WorldRect(), area, margin / unitsPerPixel, points, items);
    // Layout values are written only when the choice changes. fromTop is part of the comparison,
    // so a new pixel scale also counts as a change.
    if (chosen == choice) {
        return;
    }
    choice = chosen;
    // Anchors and pivot move to the same edge, so the offset below is the gap from that edge:
    // upwards from the bottom, negative downwards from the top.
    const float y = chosen.placement == Placement::Bottom ? 0.0f : 1.0f;
    rect->anchorMin.y = y;
    rect->anchorMax.y = y;
    rect->pivot.y = y;
    rect->anchoredPosition.y = chosen.placement == Placement::Bottom ? margin : -chosen.fromTop * unitsPerPixel;
}

void CameraRoomEnterAnimation::OnCreated()
{
    // The base class raises a negative duration to 0 before the handler below can use it.
    RoomEnterAnimation::OnCreated();
    subscription = RoomFitter::DistanceCalculated.Add([this](float distance) {
        // A new fit during a glide replaces it, so two tweens never drive the camera towards
        // different distances.
        if (tween.IsActive()) {
            tween.Kill();
        }
        tween = CameraZoomAnimation::AnimateContinuation(static_cast<int>(TransitionDirection::Forward), duration,
                                                         distance);
    });
}

void CameraRoomEnterAnimation::OnDestroyed()
{
    // The handler captures this, and the static event outlives the component, so it must be
    // removed here.
    RoomFitter::DistanceCalculated.Remove(subscription);
    if (tween.IsActive()) {
        tween.Kill();
    }
}

void PlaneDistanceFitter::OnCreated()
{
    subscription = RoomFitter::DistanceCalculated.Add([this](float distance) {
        if (Canvas* target = canvas.Get()) {
            target->planeDistance = distancePercentageFromCamera * distance;
        }
    });
}

void PlaneDistanceFitter::OnDestroyed() { RoomFitter::DistanceCalculated.Remove(subscription); }

void RoomFittingGlobalShaderPorpertyApplier::Apply()
{
    Shader::SetGlobalVector(PropertyName, Vector4(Object().GetTransform().Position(), 0.0f));
}

void RoomFittingGlobalShaderPorpertyApplier::OnCreated()
{
    subscription = RoomFitter::DistanceCalculated.Add([this](float) { Apply(); });
}

void RoomFittingGlobalShaderPorpertyApplier::OnDestroyed() { RoomFitter::DistanceCalculated.Remove(subscription); }

void RoomState::OnCreated()
{
    Object().GetTransform().SetPosition(Vector3{});
    Object().SetActive(false);
}

} // namespace Trovask::Vorn
