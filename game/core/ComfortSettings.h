#pragma once
// The player's comfort settings, kept in the preferences (one integer key each, 0 or 1), so they
// hold for every profile on the device and outlive a restart:
//
// | setting      | key                    | what it does                                          |
// |--------------|------------------------|-------------------------------------------------------|
// | LeftHanded   | "Comfort_LeftHanded"   | the bag, the inventory, the back arrow and the menu    |
// |              |                        | button change sides (UI::HandedLayout)                 |
// | ReduceMotion | "Comfort_ReduceMotion" | no camera shakes, no flashes, transitions shortened   |
// |              |                        | to TransitionScale() of their authored time           |
// | LargeText    | "Comfort_LargeText"    | every interface text 30 % larger (UI::TextSize)       |
//
// Set() writes the preferences at once (through the engine's crash-safe write) and raises
// Changed, so what shows the setting follows it without a restart.
#include "engine/event/Event.h"

namespace Trovask::Vorn {

enum class ComfortSetting { LeftHanded, ReduceMotion, LargeText };

class ComfortSettings {
public:
    static constexpr float LargeTextScale = 1.3f;
    // A transition with reduced motion takes this share of its authored time.
    static constexpr float ReducedTransitionScale = 0.35f;

    static inline Engine::Event<ComfortSetting> Changed{Engine::StaticEvent};

    static const char* Key(ComfortSetting setting);
    static bool Get(ComfortSetting setting);
    static void Set(ComfortSetting setting, bool on);

    static bool LeftHanded() { return Get(ComfortSetting::LeftHanded); }
    static bool ReduceMotion() { return Get(ComfortSetting::ReduceMotion); }
    static bool LargeText() { return Get(ComfortSetting::LargeText); }
    // 1, or LargeTextScale while large text is on.
    static float TextScale() { return LargeText() ? LargeTextScale : 1.0f; }
    // 1, or ReducedTransitionScale while motion is reduced.
    static float TransitionScale() { return ReduceMotion() ? ReducedTransitionScale : 1.0f; }
};

} // namespace Trovask::Vorn
