/*
 * Works out where UI rectangles land in screen pixels, and how canvases and groups affect what
 * lies below them. A rect's frame is computed on demand: each rect asks its parent's rect for a
 * frame and places itself inside it, until a root canvas supplies one from its pixel area and
 * scale factor. No frame is stored here, so a query sees the current field values but repeats the
 * walk. Two shared lists track the enabled canvases and all existing ones, and group queries climb
 * the same parent chain.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIIndex.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Engine {
namespace {

std::vector<Canvas*>& Canvases()
{
    // The vector is never deleted, so a canvas destroyed during program exit can still erase
    // itself from it. A reset empties the list but keeps the object, so references to it stay
    // valid.
    static std::vector<Canvas*>* list = [] {
        auto* made = new std::vector<Canvas*>();
        made->reserve(16);
        Statics::RegisterReset([made] { made->clear(); });
        return made;
    }();
    return *list;
}

// Every Canvas component, enabled or not: a switched-off canvas hides what is below it.
std::vector<Canvas*>& EveryCanvas()
{
    static std::vector<Canvas*>* list = [] {
        auto* made = new std::vector<Canvas*>();
        made->reserve(16);
        Statics::RegisterReset([made] { made->clear(); });
        return made;
    }();
    return *list;
}

// Returns the first matching component that isn't being destroyed, enabled or not, so callers test
// Enabled() themselves. The static_cast relies on the role tag alone: T must be the class that
// carries that role.
template <typename T>
T* FindRole(const SceneObject& object, UIRole role)
{
    for (const auto& c : object.Components()) {
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (ui != nullptr && ui->Role() == role && !c->IsDestroying()) {
            return static_cast<T*>(ui);
        }
    }
    return nullptr;
}

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Null for a nested or disabled canvas, whose rect is then placed like any other. The root test
// also keeps Canvas::Frame() and RectTransform::Frame() from calling each other without end.
Canvas* OwnRootCanvas(const SceneObject& object)
{
    Canvas* canvas = FindRole<Canvas>(object, UIRole::Canvas);
    return canvas != nullptr && canvas->Enabled() && canvas->IsRootCanvas() ? canvas : nullptr;
}

} // namespace

Rect RectFrame::WorldRect() const
{
    const float x0 = pivot.x + scale.x * local.XMin();
    const float x1 = pivot.x + scale.x * local.XMax();
    const float y0 = pivot.y + scale.y * local.YMin();
    const float y1 = pivot.y + scale.y * local.YMax();
    // A negative scale swaps the edges, so they are sorted: pivot 100, scale -2 and local 0..10
    // give 100 and 80, stored as 80..100.
    return Rect::MinMaxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
}

// sizeDelta is added to the anchored span: in a parent 200 wide, anchors 0..1 with sizeDelta -20
// give 180. With pivot 0.5 the local rect runs -90..90, because a frame's origin is its pivot.
RectFrame RectFrame::Child(const RectTransform& child) const
{
    const Vector2 parentSize = local.Size();
    const Vector2 size = Mul(parentSize, child.anchorMax - child.anchorMin) + child.sizeDelta;
    const Vector2 anchorRef = local.Min() + Mul(parentSize, child.anchorMin + Mul(child.anchorMax - child.anchorMin, child.pivot));
    const Vector3 s = child.Object().GetTransform().localScale;
    RectFrame frame;
    frame.pivot = pivot + Mul(scale, anchorRef + child.anchoredPosition);
    frame.scale = Mul(scale, Vector2(s.x, s.y));
    frame.local = Rect(-Mul(child.pivot, size), size);
    return frame;
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - Mul(sizeDelta, pivot); }
Vector2 RectTransform::OffsetMax() const { return anchoredPosition + Mul(sizeDelta, Vector2::One() - pivot); }

// Moves only the lower-left corner. With size 100, pivot 0.5 and position 0 the offsets are -50
// and 50; setting the minimum to -30 gives size 80 and position 10, so the maximum stays 50.
void RectTransform::SetOffsetMin(Vector2 value)
{
    const Vector2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Mul(offset, Vector2::One() - pivot);
}

// The mirror case: position takes the pivot's share of the growth, which leaves OffsetMin()
// unchanged.
void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Mul(offset, pivot);
}

void RectTransform::Stretch()
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

RectFrame RectTransform::Frame() const
{
    const SceneObject& object = Object();
    // On a root canvas the rect's own anchors, position and size are ignored; the canvas dictates
    // the frame.
    if (Canvas* canvas = OwnRootCanvas(object)) {
        return canvas->Frame();
    }
    const SceneObject* parent = object.Parent();
    RectTransform* parentRect = parent != nullptr ? FindRole<RectTransform>(*parent, UIRole::RectTransform) : nullptr;
    if (parentRect != nullptr) {
        return parentRect->Frame().Child(*this);
    }
    // A rect outside any canvas sits in the screen, one unit a pixel.
    RectFrame screen;
    screen.local = Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return screen.Child(*this);
}

Rect RectTransform::LocalRect() const { return Frame().local; }

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const
{
    const Rect r = WorldRect();
    corners[0] = {r.XMin(), r.YMin(), 0};
    corners[1] = {r.XMin(), r.YMax(), 0};
    corners[2] = {r.XMax(), r.YMax(), 0};
    corners[3] = {r.XMax(), r.YMin(), 0};
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 p)
{
    const Rect r = rect.WorldRect();
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

// The result is relative to the pivot, not to a corner. An axis scaled to zero can't be inverted
// and reports 0.
Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const
{
    const RectFrame f = Frame();
    const Vector2 d = screenPoint - f.pivot;
    return {f.scale.x != 0 ? d.x / f.scale.x : 0.0f, f.scale.y != 0 ? d.y / f.scale.y : 0.0f};
}

// Keeps climbing after a match, so the outermost enabled canvas wins; null when there is none.
Canvas* RectTransform::RootCanvas() const
{
    Canvas* found = nullptr;
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        if (Canvas* c = FindRole<Canvas>(*o, UIRole::Canvas); c != nullptr && c->Enabled()) {
            found = c;
        }
    }
    return found;
}

Canvas::Canvas() : UIBehaviour(UIRole::Canvas) { EveryCanvas().push_back(this); }

Canvas::~Canvas()
{
    // Erasing an absent pointer does nothing, so this works whether or not the canvas was still
    // enabled.
    std::erase(Canvases(), this);
    std::erase(EveryCanvas(), this);
}

void Canvas::CollectSwitchedOff(std::vector<const SceneObject*>& objects)
{
    objects.clear();
    for (const Canvas* c : EveryCanvas()) {
        if (!c->Enabled() && !c->IsDestroying() && c->Object().ActiveInHierarchy()) {
            objects.push_back(&c->Object());
        }
    }
}

void Canvas::OnUIEnabled()
{
    EventSystem::Install();
    Canvases().push_back(this);
}

void Canvas::OnUIDisabled() { std::erase(Canvases(), this); }

// This is the live list, so enabling or disabling a canvas while iterating over it invalidates the
// loop.
const std::vector<Canvas*>& Canvas::AllCanvases() { return Canvases(); }

// Disabled ancestors don't count, so switching off an outer canvas turns the nearest enabled ones
// below it into roots.
bool Canvas::IsRootCanvas() const
{
    for (const SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (Canvas* c = FindRole<Canvas>(*o, UIRole::Canvas); c != nullptr && c->Enabled()) {
            return false;
        }
    }
    return true;
}

float Canvas::ScaleFactor() const
{
    // An active scaler overrides the canvas's own scaleFactor.
    for (const auto& c : Object().Components()) {
        if (auto* scaler = dynamic_cast<CanvasScaler*>(c.get()); scaler != nullptr && scaler->IsActiveAndEnabled()) {
            const Rect r = PixelRect();
            return scaler->ComputeScaleFactor(r.Size());
        }
    }
    return scaleFactor > 0 ? scaleFactor : 1.0f;
}

Rect Canvas::PixelRect() const
{
    // Without an active camera, this mode falls back to the whole screen.
    if (renderMode == RenderMode::ScreenSpaceCamera) {
        if (Camera* camera = worldCamera.Get(); camera != nullptr && camera->IsActiveAndEnabled()) {
            return camera->PixelRect();
        }
    }
    return Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

RectFrame Canvas::Frame() const
{
    if (!IsRootCanvas()) {
        if (auto* rect = FindRole<RectTransform>(Object(), UIRole::RectTransform)) {
            return rect->Frame();
        }
    }
    const Rect pixels = PixelRect();
    const float s = ScaleFactor();
    RectFrame frame;
    frame.pivot = pixels.Center();
    frame.scale = {s, s};
    // Dividing by the scale makes the frame map back onto the same pixels: 1920x1080 at scale 2
    // gives a local rect of 960x540 centred on the pivot (960, 540).
    const Vector2 size = pixels.Size() / s;
    frame.local = Rect(size * -0.5f, size);
    return frame;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    // Guards the divisions and logarithms below, which need positive sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    const float w = screen.x / referenceResolution.x;
    const float h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    // For a 1600x600 screen and an 800x600 reference, w is 2 and h is 1. Expand takes 1, so the
    // whole reference fits; Shrink takes 2, leaving 800x300 units.
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // A blend in log space, so halfway between 2x wide and 0.5x high is 1x.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::pow(2.0f, std::log2(w) + (std::log2(h) - std::log2(w)) * match);
}

namespace {

// Visits active groups from the object up to the root until fn returns false. A group with
// ignoreParentGroups is still visited itself, but ends the walk, including later groups on the
// same object.
template <typename Fn>
void ForGroups(const SceneObject& object, Fn&& fn)
{
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        // The UI index knows whether the object has an enabled group; only then are its
        // components searched (in their order, as several groups may sit on one object).
        const UISlot* slot = FindUISlot(*o);
        if (slot == nullptr || slot->group == nullptr) {
            continue;
        }
        for (const auto& c : o->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (group != nullptr && group->IsActiveAndEnabled()) {
                if (!fn(*group) || group->ignoreParentGroups) {
                    return;
                }
            }
        }
    }
}

} // namespace

// Multiplies alphas up the chain, so 0.5 inside 0.5 gives 0.25; without groups it is 1.
float CanvasGroup::EffectiveAlpha(const SceneObject& object)
{
    float alpha = 1.0f;
    ForGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object)
{
    bool allowed = true;
    // The assignment is also the return value, so the first group that refuses ends the walk with
    // allowed false.
    ForGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object)
{
    bool allowed = true;
    ForGroups(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

} // namespace Trovask::Engine

namespace Trovask::Engine {

// Padding is in local units, ordered left, bottom, right, top, and scaled to pixels here. A 100
// pixel width at scale 2 with padding 10 and 5 leaves 100 - 20 - 10 = 70; excess padding gives an
// empty rect, not a negative size.
Rect RectMask2D::ClipRect(const RectFrame& frame) const
{
    const Rect world = frame.WorldRect();
    const float left = padding.x * frame.scale.x;
    const float bottom = padding.y * frame.scale.y;
    const float width = world.width - left - padding.z * frame.scale.x;
    const float height = world.height - bottom - padding.w * frame.scale.y;
    return {world.x + left, world.y + bottom, std::max(0.0f, width), std::max(0.0f, height)};
}

} // namespace Trovask::Engine
