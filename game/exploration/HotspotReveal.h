#pragma once
// The hotspot reveal: while the player holds two fingers still on the room for `holdDuration`
// (on a desktop: holds the space bar as long), a glint sits on every tappable thing the current
// view shows, and it is gone the moment the fingers lift or the key is let go. It only looks:
// it takes no hint, writes nothing and counts for nothing in the rating.
//
// What counts as tappable (FindTappable): an enabled 2-D collider of an active object that is
// an item (tag "Item"), or whose nearest pointer handler up its parents is something other than
// a bare remark (close-up triggers, doors, devices, buttons). Props that only answer with a remark
// are left dark: they are flavour, and lighting them would hide the few that matter. A thing
// shows when a tap at one of a few points inside it (its centre first) would reach it through
// the main camera: off screen, behind another collider or under the interface, it stays dark.
//
// Two fingers on the interface, a finger that travels more than the drag threshold, or a third
// finger spoil the gesture until every finger has lifted.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

namespace Trovask::Engine {
class Collider2D;
class Image;
} // namespace Trovask::Engine

namespace Trovask::Vorn {

class HotspotReveal : public Engine::Component {
public:
    struct Hotspot {
        Engine::Collider2D* collider = nullptr;
        // Where the glint sits, in screen pixels.
        Engine::Vector2 screenPoint;
    };

    float holdDuration = 0.6f;
    // The glints are made under this rect (a screen-filling rect of an overlay canvas).
    Engine::Ref<Engine::RectTransform> glintParent;
    std::string glintSprite;
    Engine::Color glintColor{1.0f, 0.9f, 0.6f, 0.9f};
    // In the parent canvas's units.
    float glintSize = 72.0f;
    // The glint breathes while held: one swell every pulsePeriod seconds.
    float pulsePeriod = 0.9f;

    // The tappable things the current view shows, in collider creation order (cleared first).
    static void FindTappable(std::vector<Hotspot>& out);
    // Whether the player's reveal setting lets the gesture work (on unless switched off).
    static bool SettingEnabled();
    static void SetSettingEnabled(bool enabled);
    static constexpr const char* PrefsKey = "Settings.HotspotReveal";

    bool IsRevealing() const { return revealing; }
    const std::vector<Hotspot>& Shown() const { return shown; }

    static void RegisterType();

protected:
    void Update() override;
    void OnDisabled() override;

private:
    bool Holding();
    void Show();
    void Hide();
    Engine::Image* Glint(size_t index);

    struct Finger {
        int id = 0;
        Engine::Vector2 start;
    };
    std::vector<Finger> fingers;
    bool spoiled = false;
    float held = 0.0f;
    bool revealing = false;
    float revealTime = 0.0f;
    std::vector<Hotspot> shown;
    std::vector<Engine::Ref<Engine::Image>> glints;
};

} // namespace Trovask::Vorn
