/*
 * Marks the places that take taps without drawing anything: outlines for 2-D colliders,
 * translucent fills for invisible graphics. While the switch is on, LateUpdate calls Refresh,
 * which rebuilds the lists of live markers from scratch. Each marker comes from a pool slot with
 * the same index as its place in the list, and slots past the end of the list are switched off.
 * The pools only grow, so a steady scene creates no new objects.
 */
#include "game/debugmenu/ClickAreaDebug.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn::UI {

namespace {

constexpr int CircleSegments = 24;
// In front of the collider's own plane, towards the camera.
constexpr float OutlineLift = 0.01f;

} // namespace

std::vector<std::shared_ptr<IDebugOption>> ClickAreaDebug::Options()
{
    // The callback holds a Ref instead of a plain pointer, so a click after Get() has become null
    // does nothing.
    Engine::Ref<ClickAreaDebug> self(this);
    return {std::make_shared<BoolOption>("Click Areas", shown, [self](bool on) {
        if (ClickAreaDebug* debug = self.Get()) {
            debug->SetShown(on);
        }
    })};
}

bool ClickAreaDebug::IsInvisibleTapArea(const Engine::Graphic& graphic)
{
    // The two alphas are multiplied: 0.1 with a tint of 0.05 gives 0.005 and counts as invisible,
    // though neither is below 1% alone.
    return graphic.Enabled() && graphic.raycastTarget && graphic.Object().ActiveInHierarchy() &&
           graphic.color.a * graphic.tint.a < 0.01f;
}

void ClickAreaDebug::SetShown(bool value)
{
    shown = value;
    // Needed when switching off: LateUpdate skips Refresh once shown is false, so the last markers
    // would stay on screen.
    Refresh();
}

void ClickAreaDebug::LateUpdate()
{
    if (shown) {
        Refresh();
    }
}

void ClickAreaDebug::Refresh()
{
    // Cleared in the off state too. Both lists are then empty, the loops below start at 0 and
    // every pooled marker is hidden.
    outlines.clear();
    fills.clear();
    if (shown) {
        ShowOutlines();
        ShowFills();
    }
    // With five pooled lines and three outlines in this pass, slots 3 and 4 are switched off.
    for (size_t i = outlines.size(); i < outlinePool.size(); ++i) {
        if (Engine::LineRenderer* unused = outlinePool[i].Get()) {
            unused->Object().SetActive(false);
        }
    }
    for (size_t i = fills.size(); i < fillPool.size(); ++i) {
        if (Engine::Image* unused = fillPool[i].Get()) {
            unused->Object().SetActive(false);
        }
    }
}

void ClickAreaDebug::ShowOutlines()
{
    const Engine::Scene* own = &Object().OwnerScene();
    colliders.clear(); // FindComponents adds to what is there
    Engine::World::Get().FindComponents(colliders);
    std::vector<Engine::Vector3> points;
    for (const Engine::Collider2D* collider : colliders) {
        if (!collider->Enabled() || &collider->Object().OwnerScene() == own) {
            continue;
        }
        const Engine::Shape2D shape = collider->WorldShape();
        const float z = collider->Object().GetTransform().Position().z - OutlineLift;
        points.clear();
        if (shape.circle) {
            for (int i = 0; i < CircleSegments; ++i) {
                // Points lie 15 degrees apart. For radius 2, i = 6 gives a quarter turn, the point
                // (center.x, center.y + 2). Point 24 would repeat point 0; the line's loop flag
                // closes the ring instead.
                const float angle = 6.2831853f * static_cast<float>(i) / CircleSegments;
                points.emplace_back(shape.center.x + shape.radius * std::cos(angle),
                                    shape.center.y + shape.radius * std::sin(angle), z);
            }
        } else {
            for (int i = 0; i < shape.count; ++i) {
                const Engine::Vector2 point = shape.Point(i);
                points.emplace_back(point.x, point.y, z);
            }
        }
        // Checked before Outline is called, so a shape without a drawable line takes no slot.
        if (points.size() < 2) {
            continue;
        }
        // The list's size is the next free slot only because the line is pushed at the end of this
        // pass.
        Engine::LineRenderer& line = Outline(outlines.size());
        line.color = outlineColor;
        line.width = outlineWidth;
        line.sortingOrder = outlineSortingOrder;
        // On the layer of what the collider's object draws, so the same camera shows it.
        const auto* drawn = collider->Object().GetComponent<Engine::Renderer>();
        line.layer = drawn != nullptr ? drawn->layer : 0;
        line.SetPositions(points);
        outlines.push_back(&line);
    }
}

void ClickAreaDebug::ShowFills()
{
    Engine::Canvas* canvas = overlay.Get();
    // Returning here leaves fills empty, so Refresh hides the fills of earlier frames.
    if (canvas == nullptr || !canvas->Enabled()) {
        return;
    }
    const Engine::Scene* own = &Object().OwnerScene();
    // The lower bound keeps the divisions below away from zero.
    const float scale = std::max(canvas->ScaleFactor(), 0.0001f);
    graphics.clear();
    Engine::World::Get().FindComponents(graphics);
    for (const Engine::Graphic* graphic : graphics) {
        if (&graphic->Object().OwnerScene() == own || !IsInvisibleTapArea(*graphic)) {
            continue;
        }
        const Engine::RectTransform* rect = graphic->Rect();
        const Engine::Canvas* root = rect != nullptr ? rect->RootCanvas() : nullptr;
        if (root == nullptr || !root->Enabled()) {
            continue;
        }
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Takes the upright box around the four corners, so a rotated graphic gets a fill larger
        // than itself.
        Engine::Vector2 low(corners[0].x, corners[0].y), high = low;
        for (const Engine::Vector3& corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        Engine::Image* fill = Fill(fills.size());
        if (fill == nullptr) {
            return;
        }
        Engine::RectTransform* placed = fill->Rect();
        placed->anchorMin = placed->anchorMax = placed->pivot = {0, 0};
        // Dividing by the scale turns corner coordinates into canvas units: at scale 2, a box from
        // x = 100 to 300 gets position 50 and width 100.
        placed->anchoredPosition = {low.x / scale, low.y / scale};
        placed->sizeDelta = {(high.x - low.x) / scale, (high.y - low.y) / scale};
        fill->color = fillColor;
        fills.push_back(fill);
    }
}

Engine::LineRenderer& ClickAreaDebug::Outline(size_t index)
{
    if (index == outlinePool.size()) {
        outlinePool.emplace_back();
    }
    // True for a new slot and for one whose line is gone. The slot is refilled in place, so the
    // other indices keep their meaning.
    if (outlinePool[index].Get() == nullptr) {
        Engine::SceneObject& object = Object().OwnerScene().CreateObject("ClickAreaOutline", &Object());
        auto& line = object.AddComponent<Engine::LineRenderer>();
        line.loop = true;
        // The points are world coordinates, although the line is a child of this object.
        line.useWorldSpace = true;
        outlinePool[index] = &line;
    }
    Engine::LineRenderer& line = *outlinePool[index].Get();
    line.Object().SetActive(true);
    return line;
}

Engine::Image* ClickAreaDebug::Fill(size_t index)
{
    Engine::Canvas* canvas = overlay.Get();
    if (canvas == nullptr) {
        return nullptr;
    }
    if (index == fillPool.size()) {
        fillPool.emplace_back();
    }
    if (fillPool[index].Get() == nullptr) {
        Engine::SceneObject& object = Object().OwnerScene().CreateObject("ClickAreaFill", &canvas->Object());
        object.AddComponent<Engine::RectTransform>();
        auto& image = object.AddComponent<Engine::Image>();
        // Otherwise the fill could take the taps meant for the graphic it marks.
        image.raycastTarget = false;
        fillPool[index] = &image;
    }
    Engine::Image& image = *fillPool[index].Get();
    image.Object().SetActive(true);
    return &image;
}

} // namespace Trovask::Vorn::UI
