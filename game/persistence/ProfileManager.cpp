#include "game/persistence/ProfileManager.h"

#include <array>
#include <memory>
#include <stdexcept>

#include "engine/core/Statics.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace Trovask::Vorn {

using Engine::Prefs;

namespace {

struct ManagerState {
    std::array<std::unique_ptr<IPlayerProfile>, 4> profiles;
    int profileIndex = -1;
};

// The profiles are created on first use; an engine reset forgets them and the selection.
ManagerState& State()
{
    static ManagerState state;
    static const int token = Engine::Statics::RegisterReset([] { state = {}; });
    (void)token;
    if (!state.profiles[0]) {
        for (int slot = 0; slot < ProfileManager::ProfileCount; ++slot) {
            state.profiles[static_cast<size_t>(slot)] = std::make_unique<PlayerProfile>(slot);
        }
        state.profiles[EditorPlayerProfile::Slot] = std::make_unique<EditorPlayerProfile>();
    }
    return state;
}

// The stored index when it names an existing profile; else the lowest existing player profile;
// else 0, where the selection screen starts.
int UsableIndex(int stored)
{
    ManagerState& state = State();
    if (stored >= 0 && stored <= EditorPlayerProfile::Slot && state.profiles[static_cast<size_t>(stored)]->Exists()) {
        return stored;
    }
    for (int slot = 0; slot < ProfileManager::ProfileCount; ++slot) {
        if (state.profiles[static_cast<size_t>(slot)]->Exists()) {
            return slot;
        }
    }
    return 0;
}

// A player slot whose name is gone (a damaged preference file) but whose save file is still there
// comes back under a stand-in name, so that its progress stays reachable and no new profile takes
// over the file.
void RecoverNamelessProfiles()
{
    ManagerState& state = State();
    for (int slot = 0; slot < ProfileManager::ProfileCount; ++slot) {
        IPlayerProfile& profile = *state.profiles[static_cast<size_t>(slot)];
        if (profile.Exists() || !Engine::Files::Exists(PlayerProfile::BuildSaveFilePath(slot))) {
            continue;
        }
        profile.SetName(PlayerProfile::RecoveredName(slot));
        profile.SaveName();
        ProfileManager::Log("Recovered the profile at index " + std::to_string(slot) +
                            " from its save file; its name was lost.");
    }
}

} // namespace

void ProfileManager::LoadProfileNames()
{
    ManagerState& state = State();
    const int stored = Prefs::GetInt(SelectedIndexKey, 0);
    RecoverNamelessProfiles();
    for (auto& profile : state.profiles) {
        profile->LoadName();
    }
    state.profileIndex = UsableIndex(stored);
    if (state.profileIndex != stored && AnyProfilesExist()) {
        Log("Stored profile index " + std::to_string(stored) + " names no profile; using index " +
            std::to_string(state.profileIndex) + ".");
    }
}

bool ProfileManager::AnyProfilesExist()
{
    for (const auto& profile : State().profiles) {
        if (profile->Exists()) {
            return true;
        }
    }
    return false;
}

IPlayerProfile& ProfileManager::GetProfile(int index)
{
    if (index < 0 || index > EditorPlayerProfile::Slot) {
        throw std::out_of_range("index");
    }
    return *State().profiles[static_cast<size_t>(index)];
}

IPlayerProfile& ProfileManager::ActiveProfile() { return GetProfile(State().profileIndex); }

int ProfileManager::ProfileIndex() { return State().profileIndex; }

void ProfileManager::CreateProfile(int index, std::string_view name)
{
    IPlayerProfile& profile = GetProfile(index);
    // A new profile starts afresh: a file left in its slot by a forgotten profile is kept aside.
    if (!profile.Exists() && index < ProfileCount) {
        PlayerProfile::KeepAside(PlayerProfile::BuildSaveFilePath(index));
    }
    profile.SetName(name);
    profile.SaveName();
    Log("Created '" + std::string(name) + "' at index " + std::to_string(index) + ".");
}

void ProfileManager::SelectActiveProfile()
{
    ManagerState& state = State();
    // The selected profile may have been deleted since; take the one a fresh start would.
    if (state.profileIndex < 0 || !ActiveProfile().Exists()) {
        state.profileIndex = UsableIndex(state.profileIndex);
    }
    SelectProfile(ActiveProfile().SlotIndex());
}

void ProfileManager::SelectProfile(int index)
{
    if (index < 0 || index > EditorPlayerProfile::Slot) {
        throw std::out_of_range("A regular profile index can only be 0, 1 or 2).\n"
                                "The hidden editor profile can be selected with 3.");
    }
    IPlayerProfile& profile = GetProfile(index);
    // Checked before anything changes, so a failed selection leaves the selection as it was. The
    // editor profile always loads.
    if (index != EditorPlayerProfile::Slot && !profile.Exists()) {
        throw std::logic_error("Profile does not exist.");
    }
    Log("Selecting with index: " + std::to_string(index));
    State().profileIndex = index;
    Prefs::SetInt(SelectedIndexKey, index);
    // Flushed at once, so the next start selects this profile even if nothing else is saved.
    Prefs::Save();
    profile.LoadSaveFile();
    ActiveProfileChanged.Raise();
}

void ProfileManager::DeleteCurrentProfile()
{
    const int index = State().profileIndex;
    if (index == -1) {
        return;
    }
    ActiveProfile().Delete();
    Log("Deleted current profile at index: " + std::to_string(index));
}

void ProfileManager::DeleteAllProfiles()
{
    for (auto& profile : State().profiles) {
        profile->Delete();
    }
    Prefs::DeleteKey(SelectedIndexKey);
    Prefs::Save();
    Log("Deleted all profiles.");
}

void ProfileManager::Log(std::string_view message) { Engine::Log::Info("[Profile] " + std::string(message)); }

} // namespace Trovask::Vorn
