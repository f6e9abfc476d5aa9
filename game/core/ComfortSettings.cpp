/*
 * Stores each comfort setting as 0 or 1 under its own preference key; a missing key reads as off.
 */
#include "game/core/ComfortSettings.h"

#include "engine/prefs/Prefs.h"

namespace Trovask::Vorn {

const char* ComfortSettings::Key(ComfortSetting setting)
{
    switch (setting) {
    case ComfortSetting::LeftHanded:
        return "Comfort_LeftHanded";
    case ComfortSetting::ReduceMotion:
        return "Comfort_ReduceMotion";
    case ComfortSetting::LargeText:
        return "Comfort_LargeText";
    }
    return "Comfort_Unknown";
}

bool ComfortSettings::Get(ComfortSetting setting) { return Engine::Prefs::GetInt(Key(setting), 0) != 0; }

void ComfortSettings::Set(ComfortSetting setting, bool on)
{
    // Without the HasKey test, a first explicit "off" would never be stored, as Get already
    // returns false.
    if (Get(setting) == on && Engine::Prefs::HasKey(Key(setting))) {
        return;
    }
    Engine::Prefs::SetInt(Key(setting), on ? 1 : 0);
    Engine::Prefs::Save();
    Changed.Raise(setting);
}

} // namespace Trovask::Vorn
