#pragma once
// The four profiles (players 0..2, the hidden editor profile 3), which one was selected last
// ("ProfileManager.SelectedIndex" in the preference store), and selecting one, which makes its
// save file current.
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "game/persistence/PlayerProfile.h"

namespace Trovask::Vorn {

class ProfileManager {
public:
    static constexpr int ProfileCount = 3;
    static constexpr const char* SelectedIndexKey = "ProfileManager.SelectedIndex";

    static inline Engine::Event<> ActiveProfileChanged{Engine::StaticEvent};

    // Reads the stored selection and the names. A player slot without a stored name whose save
    // file is present is recovered under PlayerProfile::RecoveredName (its progress kept). A
    // stored index that is out of range or names a
    // missing profile falls back to the lowest existing player profile, or to 0 when none
    // exists (the first-start path).
    static void LoadProfileNames();
    static bool AnyProfilesExist();
    // std::out_of_range outside 0..3.
    static IPlayerProfile& GetProfile(int index);
    // std::out_of_range before the names are loaded.
    static IPlayerProfile& ActiveProfile();
    static int ProfileIndex();
    // Names the slot's profile; a save file left in a slot that held no profile is first kept
    // aside, so a new profile never adopts another's progress.
    static void CreateProfile(int index, std::string_view name);
    static void SelectActiveProfile();
    // std::out_of_range outside 0..3; std::logic_error "Profile does not exist." for a slot
    // without a name (nothing changes then).
    static void SelectProfile(int index);
    static void DeleteCurrentProfile();
    static void DeleteAllProfiles();
    static void Log(std::string_view message);
};

} // namespace Trovask::Vorn
