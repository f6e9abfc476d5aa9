/*
 * Finds the things in the main camera's view that a tap would reach and keeps a glint on each
 * while a hold gesture lasts. Update asks Holding about the gesture, adds up unscaled time and,
 * past the threshold, calls Show every frame, which searches again with FindTappable and places
 * images from a pool that grows on demand. Hide ends the reveal but keeps the images for the next
 * one. FindTappable needs no instance and can be used alone.
 */
#include "game/exploration/HotspotReveal.h"

#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "game/exploration/EnvironmentFeedbackTrigger.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn {

using Engine::Collider2D;
using Engine::Vector2;

namespace {

bool IsHandler(const Engine::Component& c)
{
    return dynamic_cast<const Engine::IPointerClickHandler*>(&c) != nullptr ||
           dynamic_cast<const Engine::IPointerDownHandler*>(&c) != nullptr ||
           dynamic_cast<const Engine::IBeginDragHandler*>(&c) != nullptr ||
           dynamic_cast<const Engine::IDragHandler*>(&c) != nullptr;
}

// The tag every collectable item carries (the items' own ItemExtensions::ItemTag, which sits
// above exploration).
constexpr const char* ItemTag = "Item";

// An item, or a thing whose nearest handler does more than remark on it.
bool IsTappable(const Engine::SceneObject& object)
{
    if (object.Tag() == ItemTag) {
        return true;
    }
    for (const Engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        bool handled = false;
        for (const auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled() || c->IsDestroying() || !IsHandler(*c)) {
                continue;
            }
            handled = true;
            if (dynamic_cast<const EnvironmentFeedbackTrigger*>(c.get()) == nullptr) {
                return true;
            }
        }
        // Only remarks were found at this level, so the parents are not asked: a remark prop under
        // a door stays dark although the door has a handler.
        if (handled) {
            return false;
        }
    }
    return false;
}

// The points a tap may try, in the collider's plane: the centre, then halfway to each corner.
int SamplePoints(const Engine::Shape2D& shape, Vector2 (&points)[9])
{
    // A shape without corners is treated as a circle too, which keeps the division by count below
    // from meeting zero. With radius 2 the outer points lie 1 from the centre.
    if (shape.circle || shape.count == 0) {
        const float h = shape.radius * 0.5f;
        points[0] = shape.center;
        points[1] = shape.center + Vector2(h, 0);
        points[2] = shape.center + Vector2(-h, 0);
        points[3] = shape.center + Vector2(0, h);
        points[4] = shape.center + Vector2(0, -h);
        return 5;
    }
    Vector2 centre;
    for (int i = 0; i < shape.count; ++i) {
        centre = centre + shape.Point(i);
    }
    centre = centre * (1.0f / static_cast<float>(shape.count));
    points[0] = centre;
    // The array holds nine points, so at most eight corners follow the centre. A square from (0,0)
    // to (4,4) gives (2,2), then (1,1), (3,1), (3,3) and (1,3) for corners in that order.
    const int corners = std::min(shape.count, 8);
    for (int i = 0; i < corners; ++i) {
        points[i + 1] = (centre + shape.Point(i)) * 0.5f;
    }
    return corners + 1;
}

} // namespace

void HotspotReveal::FindTappable(std::vector<Hotspot>& out)
{
    out.clear();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    const Engine::Rect screen = camera->PixelRect();
    // Both lists are static to reuse their memory, so calls must not overlap.
    static std::vector<Engine::RaycastResult> hits;
    // Copied: a raycast must not see the list it walks change under it.
    static std::vector<Collider2D*> colliders;
    colliders.assign(Engine::Physics2D::Colliders().begin(), Engine::Physics2D::Colliders().end());
    for (Collider2D* collider : colliders) {
        if (!IsTappable(collider->Object())) {
            continue;
        }
        Vector2 points[9];
        const int count = SamplePoints(collider->WorldShape(), points);
        const float z = collider->Object().GetTransform().Position().z;
        for (int i = 0; i < count; ++i) {
            const Engine::Vector3 p = camera->WorldToScreenPoint(Engine::Vector3(points[i].x, points[i].y, z));
            const Vector2 s(p.x, p.y);
            // Skips points behind the camera or outside its pixels. The upper edges are exclusive:
            // with x from 0 to 1920, 1919.5 passes and 1920 does not.
            if (p.z <= 0 || s.x < screen.XMin() || s.y < screen.YMin() || s.x >= screen.XMax() || s.y >= screen.YMax()) {
                continue;
            }
            Engine::EventSystem::RaycastAll(s, hits);
            // Only the front hit counts, so a covered point moves on to the next sample. The first
            // success ends the loop, giving a collider one hotspot at most.
            if (!hits.empty() && hits.front().source == Engine::RaycastSource::Physics2D &&
                hits.front().component.Get() == collider) {
                out.push_back({collider, s});
                break;
            }
        }
    }
}

bool HotspotReveal::SettingEnabled() { return Engine::Prefs::GetInt(PrefsKey, 1) != 0; }

void HotspotReveal::SetSettingEnabled(bool enabled)
{
    Engine::Prefs::SetInt(PrefsKey, enabled ? 1 : 0);
    Engine::Prefs::Save();
}

bool HotspotReveal::Holding()
{
    if (Engine::Input::GetKey(Engine::KeyCode::Space)) {
        return true;
    }
    const int count = Engine::Input::TouchCount();
    // Only a frame without touches clears the record, which is why a spoiled gesture stays spoiled
    // until then.
    if (count == 0) {
        fingers.clear();
        spoiled = false;
        return false;
    }
    int down = 0;
    for (int i = 0; i < count; ++i) {
        const Engine::Touch touch = Engine::Input::GetTouch(i);
        // A finger lifted in this frame is still reported, but no longer counts as down.
        if (touch.phase != Engine::TouchPhase::Ended && touch.phase != Engine::TouchPhase::Canceled) {
            ++down;
        }
        auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == touch.fingerId; });
        if (it == fingers.end()) {
            // A finger that lands on the interface is not on the room; a finger lifted stays in
            // the list, so a third landing spoils the gesture as well.
            if (fingers.size() >= 2 || Engine::EventSystem::IsPointerOverUI(touch.fingerId)) {
                spoiled = true;
            }
            fingers.push_back({touch.fingerId, touch.position});
        } else if ((touch.position - it->start).Length() > Engine::EventSystem::DragThreshold()) {
            // Measured from where the finger was first seen, so slow drift adds up as well.
            spoiled = true;
        }
    }
    return !spoiled && down == 2;
}

void HotspotReveal::Update()
{
    const bool holding = SettingEnabled() && Holding();
    if (!holding) {
        held = 0.0f;
        if (revealing) {
            Hide();
        }
        return;
    }
    held += Engine::Time::UnscaledDeltaTime();
    // The small tolerance absorbs rounding in the sum: 36 frames of 1/60 s should reach 0.6 but
    // may land a hair below.
    if (held + 1e-5f >= holdDuration) {
        if (!revealing) {
            revealTime = 0.0f;
        }
        revealing = true;
        revealTime += Engine::Time::UnscaledDeltaTime();
        Show();
    }
}

// Update does not run while disabled, so the glints must be switched off here and the
// half-finished gesture forgotten.
void HotspotReveal::OnDisabled()
{
    held = 0.0f;
    fingers.clear();
    spoiled = false;
    Hide();
}

Engine::Image* HotspotReveal::Glint(size_t index)
{
    while (glints.size() <= index) {
        Engine::RectTransform* parent = glintParent.Get();
        if (parent == nullptr) {
            return nullptr;
        }
        Engine::SceneObject& o = Object().OwnerScene().CreateObject("Glint", &parent->Object());
        auto& rect = o.AddComponent<Engine::RectTransform>();
        rect.sizeDelta = Vector2(glintSize, glintSize);
        auto& image = o.AddComponent<Engine::Image>();
        image.sprite = glintSprite;
        // As a raycast target the glint would be the front hit at its own point, and the next
        // search would drop the thing beneath it.
        image.raycastTarget = false;
        image.preserveAspect = true;
        glints.emplace_back(&image);
    }
    return glints[index].Get();
}

void HotspotReveal::Show()
{
    // Searched anew each frame, so glints follow a moving view and leave things that get covered.
    FindTappable(shown);
    Engine::RectTransform* parent = glintParent.Get();
    if (parent == nullptr) {
        return;
    }
    const Engine::Rect area = parent->WorldRect();
    // A quick swell in, then a gentle breathing while the fingers stay.
    const float appear = std::min(1.0f, revealTime / 0.15f);
    const float phase = pulsePeriod > 0 ? revealTime / pulsePeriod : 0.0f;
    // Runs from 1 down to 0.6 at half a period. The default size of 72 thus shrinks to 69.12 and
    // the alpha of 0.9 to 0.54; a period of 0 or less holds it at 1.
    const float breath = 0.8f + 0.2f * std::cos(phase * 6.2831853f);
    for (size_t i = 0; i < shown.size(); ++i) {
        Engine::Image* image = Glint(i);
        if (image == nullptr) {
            break;
        }
        auto* rect = image->Object().GetComponent<Engine::RectTransform>();
        const Vector2 s = shown[i].screenPoint;
        // The position as a fraction of the parent: x 480 in a width of 1920 gives 0.25. With both
        // anchors on that point, sizeDelta is the glint's full size.
        const Vector2 at(area.width > 0 ? (s.x - area.x) / area.width : 0.5f,
                         area.height > 0 ? (s.y - area.y) / area.height : 0.5f);
        rect->anchorMin = at;
        rect->anchorMax = at;
        rect->anchoredPosition = Vector2();
        const float size = glintSize * appear * (0.9f + 0.1f * breath);
        rect->sizeDelta = Vector2(size, size);
        image->color = glintColor;
        image->color.a = glintColor.a * breath;
        image->Object().SetActive(true);
    }
    // The pool may be larger than this frame's list; glints left over from earlier frames go dark.
    for (size_t i = shown.size(); i < glints.size(); ++i) {
        if (Engine::Image* image = glints[i].Get()) {
            image->Object().SetActive(false);
        }
    }
}

void HotspotReveal::Hide()
{
    revealing = false;
    shown.clear();
    for (auto& glint : glints) {
        if (Engine::Image* image = glint.Get()) {
            image->Object().SetActive(false);
        }
    }
}

void HotspotReveal::RegisterType()
{
    Engine::TypeRegistry::RegisterComponent<HotspotReveal>("Trovask.Vorn.HotspotReveal")
        .Field("holdDuration", &HotspotReveal::holdDuration)
        .Field("glintParent", &HotspotReveal::glintParent)
        .Field("glintSprite", &HotspotReveal::glintSprite)
        .Field("glintColor", &HotspotReveal::glintColor)
        .Field("glintSize", &HotspotReveal::glintSize)
        .Field("pulsePeriod", &HotspotReveal::pulsePeriod);
}

} // namespace Trovask::Vorn
