/*
 * Drives the static profile manager through creating, selecting, switching, deleting and
 * restarting, and checks the outcome in the preference store, on disk and in the current save
 * file. Names and the selected index live in the preferences, progress in one file per slot, so a
 * case can damage one side and see what the other still gives. Tests that create profiles load the
 * names first and create a slot before selecting it; slot 3, the editor's, needs no creating.
 */
#include "engine/files/Files.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/ProfileManager.h"
#include "game/persistence/SaveFile.h"
#include "tests/game/persistence/SaveFileBytes.h"
#include "tests/support/TestWorld.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Engine::Testing::TestWorld;

namespace {

class ProfileTest : public TestWorld {
protected:
    // The preference store is static, so it is reset on both sides of a test; otherwise names and
    // the selected index could reach the next one.
    ProfileTest() { Prefs::ResetForTests(); }
    ~ProfileTest() override { Prefs::ResetForTests(); }

    static std::string Path(int slot) { return PlayerProfile::BuildSaveFilePath(slot); }
    static std::string Backup(int slot) { return PlayerProfile::BuildBackupPath(Path(slot)); }
    // As after a restart: the preference store and the manager read everything afresh.
    static void Restart()
    {
        // The store goes first: loading the names before the reset would read values still in
        // memory instead of those on disk.
        Prefs::ResetForTests();
        ProfileManager::LoadProfileNames();
    }
};

} // namespace

TEST_F(ProfileTest, FirstStartHasNoProfileAndSelectingANewOneCreatesItsFile)
{
    ProfileManager::LoadProfileNames();
    EXPECT_EQ(ProfileManager::ProfileIndex(), 0);
    EXPECT_FALSE(ProfileManager::AnyProfilesExist());
    EXPECT_THROW(ProfileManager::SelectProfile(1), std::logic_error);
    EXPECT_EQ(SaveFile::Current(), nullptr);

    ProfileManager::CreateProfile(1, "Ada");
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Profile] Created 'Ada' at index 1."));
    EXPECT_EQ(Prefs::GetString("PlayerProfile.Name_1"), "Ada");
    int changed = 0;
    ProfileManager::ActiveProfileChanged.Add([&] { ++changed; });
    ProfileManager::SelectProfile(1);
    EXPECT_TRUE(log.Contains("[Profile] Selecting with index: 1"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(Prefs::GetInt("ProfileManager.SelectedIndex", -1), 1);
    ASSERT_NE(SaveFile::Current(), nullptr);
    // Spelled out rather than taken from Path(), which asks the code under test for the name.
    EXPECT_EQ(SaveFile::Current()->SavePath(), Files::Combine(DataFolder(), "1_secret.vorn"));
    EXPECT_TRUE(Files::Exists(Path(1)));
}

TEST_F(ProfileTest, NamesAreCheckedAndCut)
{
    PlayerProfile profile(0);
    EXPECT_THROW(profile.SetName("   "), std::invalid_argument);
    EXPECT_THROW(profile.SetName(""), std::invalid_argument);
    profile.SetName(std::string(31, 'n'));
    EXPECT_EQ(profile.Name(), std::string(30, 'n'));
    profile.SetName(std::string(29, 'n') + "\xC3\xA4\xC3\xA4"); // 31 characters, two of two bytes
    // The limit of 30 counts characters, not bytes: 29 letters and one two-byte character make 31
    // bytes. A cut at byte 30 would split that character.
    EXPECT_EQ(profile.Name(), std::string(29, 'n') + "\xC3\xA4");
    EXPECT_THROW(PlayerProfile(-1), std::out_of_range);
    EXPECT_THROW(ProfileManager::SelectProfile(4), std::out_of_range);
}

TEST_F(ProfileTest, SwitchingProfilesWritesTheOldOneOnceMore)
{
    ProfileManager::LoadProfileNames();
    ProfileManager::CreateProfile(0, "Ada");
    ProfileManager::CreateProfile(1, "Bo");
    ProfileManager::SelectProfile(0);
    // Kept past the switch so the old object can still be asked whether it was destroyed. Nothing
    // in this test calls Save, so the room read back below was written without being asked for.
    auto first = SaveFile::Current();
    first->SetMainTutorialCompleted(true);
    first->SetCurrentRoomScene("Room_Hall");
    ProfileManager::SelectProfile(1);
    EXPECT_TRUE(first->IsDestroyed());
    SaveFile reread;
    reread.SetSavePath(Path(0));
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.CurrentRoomScene(), "Room_Hall");

    Restart();
    EXPECT_EQ(ProfileManager::ProfileIndex(), 1);
    ProfileManager::SelectActiveProfile();
    EXPECT_EQ(SaveFile::Current()->SavePath(), Path(1));
}

TEST_F(ProfileTest, AStoredIndexOfAMissingProfileFallsBackToTheLowestExisting)
{
    ProfileManager::LoadProfileNames();
    ProfileManager::CreateProfile(2, "Cy");
    // Only slot 2 was created. 0 and 1 are empty slots, 3 is the editor's, which exists but is not
    // accepted as a stored choice, and 7 and -5 are out of range.
    for (int stored : {0, 1, 3, 7, -5}) {
        Prefs::SetInt("ProfileManager.SelectedIndex", stored);
        // Restart drops what the store holds in memory, so an index that was not saved would be
        // lost and the loop would test nothing.
        Prefs::Save();
        Restart();
        EXPECT_EQ(ProfileManager::ProfileIndex(), 2) << stored;
    }
    ProfileManager::SelectActiveProfile();
    EXPECT_EQ(SaveFile::Current()->SavePath(), Path(2));

    // The current profile deleted, then a new start: the stored index names nothing any more.
    ProfileManager::CreateProfile(0, "Ada");
    ProfileManager::DeleteCurrentProfile();
    EXPECT_TRUE(log.Contains("[Profile] Deleted current profile at index: 2"));
    EXPECT_EQ(SaveFile::Current(), nullptr);
    Restart();
    EXPECT_EQ(ProfileManager::ProfileIndex(), 0);
    ProfileManager::SelectActiveProfile();
    EXPECT_EQ(SaveFile::Current()->SavePath(), Path(0));
}

TEST_F(ProfileTest, AnUnreadableFileIsKeptAsideAndACleanFileBecomesCurrent)
{
    ProfileManager::LoadProfileNames();
    ProfileManager::CreateProfile(0, "Ada");
    std::vector<uint8_t> damaged = SaveFileBytes::DefaultWith(4, SaveFileBytes::Str("Room_Half"));
    // The full file has 104 bytes, 95 plus nine letters; losing three cuts into the last four-byte
    // count. The room name before it is whole, so the empty room below proves that no partly read
    // file was taken over.
    damaged.resize(damaged.size() - 3);
    // The second round selects the slot that is already current: the file must be read again, and
    // its copy must get a name of its own instead of replacing the first.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Files::WriteAtomic(Path(0), damaged.data(), damaged.size()).ok);
        ProfileManager::SelectProfile(0);
        EXPECT_EQ(SaveFile::Current()->CurrentRoomScene(), "");
    }
    std::vector<uint8_t> kept;
    ASSERT_TRUE(Files::ReadAllBytes(Path(0) + ".unreadable", kept, 1 << 20).ok);
    EXPECT_EQ(kept, damaged);
    EXPECT_TRUE(Files::Exists(Path(0) + ".unreadable-2"));
    SaveFile fresh;
    fresh.SetSavePath(Path(0));
    EXPECT_TRUE(fresh.Load());
}

TEST_F(ProfileTest, DeletingAllProfilesRemovesEveryFileAndKey)
{
    ProfileManager::LoadProfileNames();
    for (int slot = 0; slot < 3; ++slot) {
        ProfileManager::CreateProfile(slot, "P" + std::to_string(slot));
        ProfileManager::SelectProfile(slot);
        SaveFile::Current()->SetMainTutorialCompleted(true);
        SaveFile::Current()->CreateBackup();
    }
    ProfileManager::SelectProfile(1);
    ProfileManager::DeleteAllProfiles();
    EXPECT_TRUE(log.Contains("[Profile] Deleted all profiles."));
    EXPECT_EQ(SaveFile::Current(), nullptr);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(Files::Exists(Path(slot))) << slot;
        EXPECT_FALSE(Files::Exists(Backup(slot))) << slot;
        EXPECT_FALSE(Prefs::HasKey("PlayerProfile.Name_" + std::to_string(slot)));
    }
    EXPECT_FALSE(Prefs::HasKey("ProfileManager.SelectedIndex"));
}

TEST_F(ProfileTest, TheEditorProfileNeverWritesAndSurvivesDelete)
{
    ProfileManager::LoadProfileNames();
    ProfileManager::SelectProfile(3);
    auto editor = SaveFile::Current();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Name(), "EditorSaveFile");
    EXPECT_TRUE(ProfileManager::GetProfile(3).Exists());
    EXPECT_EQ(ProfileManager::GetProfile(3).Name(), "Editor");
    editor->SetMainTutorialCompleted(true);
    editor->Save(false);
    ProfileManager::GetProfile(3).Delete();
    EXPECT_EQ(SaveFile::Current(), editor);
    SaveFile::DestroyInstance();
    EXPECT_EQ(SaveFile::Current(), editor);
    EXPECT_FALSE(Files::Exists(Path(0)));
}

// A damaged preference file forgets every name; the save files still say which profiles were
// there, and a new profile never takes over one of them.
TEST_F(ProfileTest, ProfilesWhoseNamesWereLostComeBackFromTheirSaveFiles)
{
    ProfileManager::LoadProfileNames();
    for (int slot = 0; slot < ProfileManager::ProfileCount; ++slot) {
        ProfileManager::CreateProfile(slot, "Player" + std::to_string(slot));
        ProfileManager::SelectProfile(slot);
        // A key that differs per slot shows later that each recovered profile got its own file and
        // not a neighbour's.
        SaveFile::Current()->RecordSaveKey("progress-" + std::to_string(slot));
        SaveFile::Current()->Save(true);
    }
    SaveFile::DestroyInstance();
    ASSERT_TRUE(Files::WriteAtomic(Files::Combine(DataFolder(), Prefs::FileName), "{damaged").ok);

    Restart();
    for (int slot = 0; slot < ProfileManager::ProfileCount; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(ProfileManager::GetProfile(slot).Exists());
        // Recovered names count from one: slot 0 becomes #1, slot 2 becomes #3.
        EXPECT_EQ(ProfileManager::GetProfile(slot).Name(), "#" + std::to_string(slot + 1));
        ProfileManager::SelectProfile(slot);
        EXPECT_TRUE(SaveFile::Current()->ContainsSaveKey("progress-" + std::to_string(slot)));
    }
    Restart();
    EXPECT_EQ(ProfileManager::GetProfile(2).Name(), "#3") << "the recovered names are stored";

    // A slot nobody recovered (the names were never read) still keeps its old file out of a new
    // profile's reach.
    SaveFile::DestroyInstance();
    // Deleting comes first, or it would take the planted file with it. The copy then puts slot 0's
    // progress under slot 1 with no name stored, so finding progress-0 there would mean the new
    // profile had adopted it.
    ProfileManager::GetProfile(1).Delete();
    ASSERT_TRUE(Files::Copy(Path(0), Path(1)).ok);
    ProfileManager::CreateProfile(1, "Bo");
    ProfileManager::SelectProfile(1);
    EXPECT_FALSE(SaveFile::Current()->ContainsSaveKey("progress-0"));
    EXPECT_TRUE(Files::Exists(Path(1) + SaveFile::KeptAsideSuffix));
}
