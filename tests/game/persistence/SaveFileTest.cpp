/*
 * Exercises SaveFile on disk and in memory: refused and failed writes, the shared current file,
 * deletion, backups and progress data. Several tests save one object and then load the same path
 * through a second one from Slot0, so that the result comes from the file and not from memory. An
 * unforced Save needs the main tutorial to be completed, so tests set that flag or pass true. The
 * last test covers the text forms of sizes, durations and dates.
 */
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/Format.h"
#include "game/persistence/PlayerProfile.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "tests/game/persistence/SaveFileBytes.h"
#include "tests/support/TestWorld.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Engine::Testing::TestWorld;

namespace {

class SaveFileTest : public TestWorld {
protected:
    SaveFileTest() { Prefs::ResetForTests(); }
    ~SaveFileTest() override { Prefs::ResetForTests(); }

    // Makes a new, unloaded object on the slot 0 path each time. A second call in a test acts like
    // a later start of the game, which sees only what reached the disk.
    std::shared_ptr<SaveFile> Slot0()
    {
        auto file = std::make_shared<SaveFile>();
        file->SetSavePath(PlayerProfile::BuildSaveFilePath(0));
        return file;
    }
    static std::vector<uint8_t> Read(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        Files::ReadAllBytes(path, bytes, 1 << 20);
        return bytes;
    }
    // ASSERT_TRUE returns from this helper only, so after a failed write the test is marked as
    // failed but goes on.
    static void WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(Files::WriteAtomic(path, bytes.data(), bytes.size()).ok);
    }
};

} // namespace

TEST_F(SaveFileTest, SavesAreRefusedBeforeTheMainTutorialUnlessForced)
{
    auto file = Slot0();
    EXPECT_FALSE(file->Load());
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[SaveFile] No file exists at:\n" + file->SavePath()));
    file->Save(true);
    EXPECT_TRUE(Files::Exists(file->SavePath()));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[SaveFile] Saving to file: " + file->SavePath() + "\nDuration: "));
    EXPECT_TRUE(log.Contains(" ms Size: 95 bytes"));

    file->SetCurrentRoomScene("Room_Hall");
    file->Save(false);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[SaveFile] not saving because tutorial hasn't been completed."));
    // Room_Hall would have added 9 bytes and made the file 104 bytes long, so a size still at 95
    // shows that nothing was written.
    EXPECT_EQ(Read(file->SavePath()).size(), 95u);

    file->SetMainTutorialCompleted(true);
    file->Save(false);
    EXPECT_GT(Read(file->SavePath()).size(), 95u);
}

TEST_F(SaveFileTest, AFileThatMayNotSaveWritesAndLogsNothing)
{
    SaveFile file;
    file.SetSavePath(SaveFile::DisallowSavePath);
    // With the tutorial completed, only the path can be the reason for the refusal, and it holds
    // for a forced save too.
    file.SetMainTutorialCompleted(true);
    log.Clear();
    file.Save(false);
    file.Save(true);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(file.BackupPath(), "");
    // No path at all means slot 0.
    SaveFile unnamed;
    EXPECT_EQ(unnamed.SavePath(), PlayerProfile::BuildSaveFilePath(0));
}

TEST_F(SaveFileTest, AFailingFileSystemLeavesTheOldFileLoadable)
{
    auto file = Slot0();
    file->SetCurrentRoomScene("Room_Old");
    file->Save(true);
    const auto old = Read(file->SavePath());
    // The faults follow the steps of an atomic write: open a temporary file, write it, sync it,
    // rename it over the old one. Whichever fails, Save must return normally, log an error, leave
    // no temporary file and keep the old save intact.
    for (FileFault fault : {FileFault::Open, FileFault::Write, FileFault::Sync, FileFault::Rename}) {
        log.Clear();
        file->SetCurrentRoomScene("Room_New_But_Lost");
        Files::InjectFault(fault);
        file->Save(true); // returns normally
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[SaveFile] Could not save to file: " + file->SavePath()));
        EXPECT_FALSE(log.Contains("[SaveFile] Saving to file:"));
        EXPECT_EQ(Read(file->SavePath()), old);
        EXPECT_FALSE(Files::Exists(file->SavePath() + ".tmp"));
    }
    auto reread = Slot0();
    ASSERT_TRUE(reread->Load());
    EXPECT_EQ(reread->CurrentRoomScene(), "Room_Old");
}

TEST_F(SaveFileTest, AListTheReaderWouldRefuseIsRefusedWhenWriting)
{
    auto file = Slot0();
    file->Save(true);
    const auto old = Read(file->SavePath());
    // The reader rejects lists of more than 1000 entries, so writing 1001 would replace a good
    // save with one that can't be loaded. The writer applies the same limit and names the list.
    for (int i = 0; i < 1001; ++i) {
        file->RecordSaveKey("Key_" + std::to_string(i));
    }
    log.Clear();
    file->Save(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "saveKeys holds 1001 entries, more than the 1000"));
    EXPECT_EQ(Read(file->SavePath()), old);
    // This leaves exactly 1000 entries, the largest count that both sides accept.
    file->RemoveSaveKey("Key_0");
    file->Save(true);
    EXPECT_TRUE(Slot0()->Load());
}

TEST_F(SaveFileTest, ALoadErrorIsLoggedAndChangesNothing)
{
    auto file = Slot0();
    WriteRaw(file->SavePath(), SaveFileBytes::DefaultWith(1, SaveFileBytes::I32(1)));
    // This value is never saved, so it would be lost if the failing Load changed the object.
    file->SetCurrentRoomScene("Room_Kept");
    EXPECT_FALSE(file->Load());
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Invalid version. File: 1, expected: 2."));
    EXPECT_EQ(file->CurrentRoomScene(), "Room_Kept");
}

TEST_F(SaveFileTest, CurrentIsSetLoggedAndNeverNone)
{
    int initialized = 0;
    SaveFile::Initialized.Add([&] { ++initialized; });
    auto file = Slot0();
    file->SetName("Slot");
    SaveFile::SetCurrent(file);
    EXPECT_EQ(SaveFile::Current(), file);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[SaveFile] Initialized: Slot"));
    try {
        SaveFile::SetCurrent(nullptr);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Call SaveFile.Delete instead of setting the instance to null.");
    }
    // The refused call must not clear the current file before it throws.
    EXPECT_EQ(SaveFile::Current(), file);
}

TEST_F(SaveFileTest, QuittingWritesTheCurrentFile)
{
    auto file = Slot0();
    file->SetMainTutorialCompleted(true);
    file->SetCurrentRoomScene("Room_AtQuit");
    SaveFile::SetCurrent(file);
    // Quitting saves the current file and then releases it. The tutorial flag set above lets even
    // an unforced save through.
    Device::NotifyQuit();
    EXPECT_EQ(SaveFile::Current(), nullptr);
    auto reread = Slot0();
    ASSERT_TRUE(reread->Load());
    EXPECT_EQ(reread->CurrentRoomScene(), "Room_AtQuit");
}

TEST_F(SaveFileTest, DeleteDestroysWithoutWritingAndRemovesOnlyItsOwnFiles)
{
    auto other = std::make_shared<SaveFile>();
    other->SetSavePath(PlayerProfile::BuildSaveFilePath(1));
    other->Save(true);
    other->SetMainTutorialCompleted(true);
    other->CreateBackup();
    ASSERT_TRUE(other->HasBackup());

    auto file = Slot0();
    file->SetMainTutorialCompleted(true);
    file->Save(true);
    file->CreateBackup();
    SaveFile::SetCurrent(other); // the current one is another slot's
    // Drops the entries of the saves above, so the check for a save message sees only what Delete
    // logs.
    log.Clear();
    file->Delete();
    EXPECT_TRUE(file->IsDestroyed());
    EXPECT_FALSE(Files::Exists(file->SavePath()));
    EXPECT_FALSE(file->HasBackup());
    EXPECT_TRUE(log.Contains("[SaveFile] Deleted on disk."));
    EXPECT_TRUE(log.Contains("[SaveFile] Destroyed due to delete."));
    EXPECT_FALSE(log.Contains("[SaveFile] Saving to file:"));
    EXPECT_EQ(SaveFile::Current(), other);
    EXPECT_TRUE(Files::Exists(other->SavePath()));
    EXPECT_TRUE(other->HasBackup());

    other->Delete();
    // Deleting the current file also clears Current, which SetCurrent refuses to do with null.
    EXPECT_EQ(SaveFile::Current(), nullptr);
    EXPECT_FALSE(Files::Exists(other->SavePath()));
}

TEST_F(SaveFileTest, BackupIsCreatedAndRestoredIntoTheSameObject)
{
    auto file = Slot0();
    file->SetMainTutorialCompleted(true);
    file->SetCurrentRoomScene("Room_Chamber");
    // Nothing has been saved yet, so the content of the backup has to come from memory.
    file->CreateBackup();
    EXPECT_EQ(file->BackupPath(), Files::Combine(DataFolder(), "0_secret-chamber.vorn"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[SaveFile] Backup saved: " + file->BackupPath()));

    file->SetCurrentRoomScene("Room_End");
    file->ReportPuzzleSolved("Puzzle_Last");
    // The open hint isn't part of the file, so it outlives the restore while the room and the
    // solved puzzle go back.
    file->SetCurrentlyOpenHint(2);
    file->Save(false);
    // Loads the backup into this same object, makes it the save on disk and uses up the backup
    // file. Code that holds the pointer therefore sees the restored state.
    file->RestoreFromBackup();
    EXPECT_EQ(file->CurrentRoomScene(), "Room_Chamber");
    EXPECT_FALSE(file->IsPuzzleSolved("Puzzle_Last"));
    EXPECT_EQ(file->CurrentlyOpenHint(), 2);
    EXPECT_FALSE(file->HasBackup());
    auto reread = Slot0();
    ASSERT_TRUE(reread->Load());
    EXPECT_EQ(reread->CurrentRoomScene(), "Room_Chamber");
}

TEST_F(SaveFileTest, ABadOrMissingBackupLeavesSaveAndMemoryAsTheyWere)
{
    auto file = Slot0();
    file->SetMainTutorialCompleted(true);
    file->SetCurrentRoomScene("Room_End");
    file->RestoreFromBackup(); // no files at all: nothing
    file->Save(false);
    const auto saved = Read(file->SavePath());
    // Version 2 is valid, but the list count after it needs four bytes and has one, so the read
    // fails partway. Such a backup is kept, unlike one that was restored.
    WriteRaw(file->BackupPath(), {2, 0, 0, 0, 5});
    file->RestoreFromBackup();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SaveFile] Backup not restored:"));
    EXPECT_EQ(file->CurrentRoomScene(), "Room_End");
    EXPECT_EQ(Read(file->SavePath()), saved);
    EXPECT_TRUE(file->HasBackup());
}

TEST_F(SaveFileTest, ProgressOperations)
{
    SaveFile file;
    file.ReportPuzzleSolved("Puzzle_A");
    file.ReportPuzzleSolved("Puzzle_A");
    EXPECT_EQ(file.PuzzleSolved().EntryCount(), 1);
    EXPECT_FALSE(file.IsPuzzleSolved("Puzzle_Never"));
    EXPECT_EQ(file.UsedHintCount("Puzzle_Never"), 0);
    // Asking about an unknown puzzle gives 0 without adding an entry, so queries don't grow the
    // save.
    EXPECT_EQ(file.UsedHints().EntryCount(), 0);

    file.IncreasePuzzleDuration("Puzzle_A", TimeSpan::FromSeconds(90));
    EXPECT_EQ(file.PuzzleDurations().Find("Puzzle_A"), "00:01:30");
    // Durations are kept as text, so an increase has to parse the old value and format the sum: 90
    // s + 0.5 s gives 00:01:30.5000000. The fraction has seven digits, one per 100 ns tick, and is
    // left out when zero.
    file.IncreasePuzzleDuration("Puzzle_A", TimeSpan::FromSeconds(0.5));
    EXPECT_EQ(file.PuzzleDurations().Find("Puzzle_A"), "00:01:30.5000000");
    file.IncreasePuzzleDuration("Puzzle_B", TimeSpan::FromSeconds(10));
    EXPECT_EQ(file.GetTotalPlaytime(), TimeSpan::FromSeconds(100.5));

    // The index is clamped to 0..2, so 5 becomes 2 and -1 becomes 0.
    file.SetMarkerToolColorIndex(5);
    EXPECT_EQ(file.MarkerToolColorIndex(), 2);
    file.SetMarkerToolColorIndex(-1);
    EXPECT_EQ(file.MarkerToolColorIndex(), 0);

    int runs = 0;
    file.OneTimeAction("Intro", [&] { ++runs; });
    file.OneTimeAction("Intro", [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(file.IsDoorLocked("Door_A"));
    file.UnlockDoor("Door_A");
    file.UnlockDoor("Door_A");
    EXPECT_FALSE(file.IsDoorLocked("Door_A"));
    EXPECT_EQ(file.UnlockedDoors().size(), 1u);

    // One record per exact type; the untyped lookup finds the typed one.
    auto safe = file.GetInteractionElementSaveData<SafeSaveData>();
    EXPECT_EQ(file.GetInteractionElementSaveData(typeid(SafeSaveData)), safe);
    EXPECT_EQ(file.InteractionElementDatas().size(), 1u);
    int solvedEvents = 0;
    InteractionElementSaveData::ElementSolved.Add([&] { ++solvedEvents; });
    safe->SetSolved(true);
    // The event marks the change from unsolved to solved, so setting true again raises nothing.
    safe->SetSolved(true);
    EXPECT_EQ(solvedEvents, 1);
}

TEST_F(SaveFileTest, ArchivingAnArchivedItemRaisesOnceWithTheFullList)
{
    SaveFile file;
    file.ActiveItems().AddItem("Item_A");
    file.ActiveItems().AddItem("Item_B");
    file.ArchiveItems({"Item_A"});
    std::vector<std::string> archived;
    int finished = 0;
    file.ItemsArchived.Add([&](const std::vector<std::string>& ids) { archived = ids; });
    file.ItemsArchivedFinished.Add([&](const std::vector<std::string>&) { ++finished; });
    // Item_A is already archived and isn't added twice. The event carries the whole archive, not
    // just the newly moved Item_B.
    file.ArchiveItems({"Item_A", "Item_B"});
    EXPECT_EQ(archived, (std::vector<std::string>{"Item_A", "Item_B"}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(file.ArchivedItems(), (std::vector<std::string>{"Item_A", "Item_B"}));
    EXPECT_EQ(file.ActiveItemCount(), 0);

    file.ActiveItems().AddItem("Item_C");
    // Archives Item_C, makes Item_C2 active and leaves it as the active workbench item.
    file.ReplaceItemData("Item_C", "Item_C2");
    EXPECT_EQ(file.ActiveWorkbenchItem(), "Item_C2");
    EXPECT_TRUE(file.IsArchivedItem("Item_C"));
    EXPECT_TRUE(file.IsActiveItem("Item_C2"));
}

TEST_F(SaveFileTest, TextForms)
{
    // Units step by 1000, with at most two decimals and no trailing zeros; 1125 is 1.125 KB and
    // rounds up to 1.13. The unit is chosen before rounding, so 999999 is 999.999 KB and shows as
    // 1000 KB, not 1 MB.
    const struct {
        int64_t bytes;
        const char* text;
    } sizes[] = {{999, "999 bytes"}, {1000, "1 KB"}, {1234, "1.23 KB"}, {1125, "1.13 KB"},
                 {999999, "1000 KB"}, {2500000, "2.5 MB"}, {1000000, "1 MB"}};
    for (const auto& s : sizes) {
        EXPECT_EQ(Format::StorageUnit(s.bytes), s.text);
    }
    // 26 hours are one day and two hours, hence 1.02 in front, and a quarter second is .2500000. A
    // negative span has its sign before the whole text.
    const struct {
        TimeSpan span;
        const char* text;
    } spans[] = {
        {TimeSpan::FromSeconds(90), "00:01:30"},
        {TimeSpan::FromTicks((26 * 3600) * TimeSpan::TicksPerSecond + TimeSpan::TicksPerSecond / 4), "1.02:00:00.2500000"},
        {TimeSpan::FromSeconds(-61), "-00:01:01"},
        {TimeSpan{}, "00:00:00"},
    };
    for (const auto& s : spans) {
        EXPECT_EQ(TimeUtility::TimeSpanToSaveData(s.span), s.text);
        EXPECT_EQ(TimeUtility::SaveDataToTimeSpan(s.text), s.span) << s.text;
    }
    // Parsing takes the whole text or throws: too few parts, 60 minutes, eight fraction digits and
    // a trailing letter are refused.
    for (const char* bad : {"", "1:2", "00:60:00", "abc", "00:00:00.12345678", "00:00:00x"}) {
        EXPECT_THROW(TimeUtility::SaveDataToTimeSpan(bad), std::invalid_argument) << bad;
    }
    // The first number is a midnight in UTC milliseconds since 1970; 3723000 ms add 1 h, 2 min and
    // 3 s.
    const DateTime date{1767225600000 + 3723000};
    EXPECT_EQ(TimeUtility::DateTimeToSaveData(date), "01/01/2026 01:02:03");
    EXPECT_EQ(TimeUtility::SaveDataToDateTime("01/01/2026 01:02:03"), date);
    EXPECT_EQ(TimeUtility::CurrentTime().utcMilliseconds, 1767225600000);
}
