/*
 * Holds the one current save file in a private slot and runs its life from being made current to
 * its last write or deletion, along with the in-memory queries and edits of progress. SetCurrent
 * fills the slot and hooks the quit and pause notifications; both raise Leaving before they write.
 * On quit the path runs through Destroy into Save, which decides whether writing is allowed and on
 * which thread. The edits further down change only memory, so they reach the disk with the next
 * Save.
 */
#include "game/persistence/SaveFile.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Statics.h"
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/files/WriteQueue.h"
#include "engine/log/Log.h"
#include "game/persistence/PlayerProfile.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveProblem.h"

namespace Trovask::Vorn {

using Engine::Files;
using Engine::Log;

namespace {

// The slot shares ownership of the file. The two subscriptions are kept so that the next
// SetCurrent can remove the old handlers instead of stacking new ones.
struct CurrentSlot {
    std::shared_ptr<SaveFile> current;
    Engine::Subscription quitting;
    Engine::Subscription pausing;
};

// The slot empties on an engine reset, without writing: a reset is not a quit.
CurrentSlot& Slot()
{
    static CurrentSlot slot;
    static const int token = Engine::Statics::RegisterReset([] {
        // Writes of the ending run still reach the disk; their results are not reported any more.
        Engine::WriteQueue::Flush();
        slot.current.reset();
        slot.quitting = {};
        slot.pausing = {};
    });
    (void)token;
    return slot;
}

// On quit the current file is destroyed, and so written by its save-on-destroy rule.
void OnQuitting()
{
    // The local copy keeps the object alive while Destroy empties the slot. Leaving comes first,
    // so that progress its handlers put into the file is part of this last write.
    if (std::shared_ptr<SaveFile> current = Slot().current) {
        SaveFile::Leaving.Raise(true);
        current->Destroy();
    }
    // Destroy returns early for an object destroyed before and then leaves the slot filled, so it
    // is emptied here in any case.
    Slot().current.reset();
    // The game ends only once the last save is on disk.
    Engine::WriteQueue::Flush();
}

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the lists free of duplicates and in the order of first adding; adding a key again changes
// nothing.
void AddOnce(std::vector<std::string>& list, const std::string& value)
{
    if (!Contains(list, value)) {
        list.push_back(value);
    }
}

} // namespace

const std::shared_ptr<SaveFile>& SaveFile::Current() { return Slot().current; }

// A non-owning pointer, null while no file is current.
ISaveKeys* ISaveKeys::Current() { return SaveFile::Current().get(); }

void SaveFile::SetCurrent(std::shared_ptr<SaveFile> saveFile)
{
    if (!saveFile) {
        throw std::logic_error("Call SaveFile.Delete instead of setting the instance to null.");
    }
    CurrentSlot& slot = Slot();
    // The previous file only loses the slot's reference. It is neither destroyed nor written here,
    // so a caller that wants its changes kept must save it first.
    slot.current = std::move(saveFile);
    // Subscribe afresh each time: an engine reset drops the old handler, a stale id is harmless.
    Engine::Device::Quitting().Remove(slot.quitting);
    // The handler looks up the slot when the quit comes, so it acts on the file that is current
    // then.
    slot.quitting = Engine::Device::Quitting().Add([] { OnQuitting(); });
    // Sent to the background (a hidden page, another app): write it, the process may not come back.
    Engine::Device::Paused().Remove(slot.pausing);
    slot.pausing = Engine::Device::Paused().Add([] {
        if (const std::shared_ptr<SaveFile> current = Slot().current) {
            Leaving.Raise(false);
            current->Save(false);
        }
    });
    Log::Info("[SaveFile] Initialized: " + slot.current->Name());
    // Raised last, so handlers already find the new file through Current.
    Initialized.Raise();
}

SaveFile::SaveFile() { RegisterPersistenceTypes(); }

// Destruction writes nothing: the save-on-destroy rule runs in Destroy, which the profile code,
// DestroyInstance and the quit notification call.
SaveFile::~SaveFile() = default;

// ignoreChecks lifts only the tutorial check. A path set to the empty text blocks the write even
// when it is true, whereas a path never set means slot 0 and does write.
void SaveFile::Save(bool ignoreChecks)
{
    if (savePath && *savePath == DisallowSavePath) {
        return;
    }
    if (ignoreChecks || mainTutorialCompleted) {
        if (writeInBackground) {
            SaveInBackground(SavePath());
        } else if (!SaveImpl(SavePath())) {
            SaveProblem::Report(lastWriteError);
        }
        return;
    }
    Log::Info("[SaveFile] not saving because tutorial hasn't been completed.");
}

void SaveFile::Destroy()
{
    if (destroyed) {
        return;
    }
    // Set before the write, so a call that comes back here during Save ends at once.
    destroyed = true;
    if (allowedToSaveWhenDestroyed) {
        Save(false);
    }
    CurrentSlot& slot = Slot();
    // A file that is not current leaves the slot alone. The reset may drop the last reference to
    // this object, so no member may be used after it.
    if (slot.current.get() == this) {
        slot.current.reset();
    }
}

void SaveFile::DestroyInstance()
{
    std::shared_ptr<SaveFile> current = Slot().current;
    if (!current || current->Name() == "EditorSaveFile") {
        return;
    }
    // Must come before Destroy, which would otherwise write the file once more.
    current->allowedToSaveWhenDestroyed = false;
    current->Destroy();
    Slot().current.reset();
}

void SaveFile::Delete()
{
    const std::string path = SavePath();
    // A queued write would bring the file back after the delete.
    Engine::WriteQueue::Flush();
    // The editor file is never destroyed this way (and has no files).
    if (name != "EditorSaveFile") {
        // Without this, Destroy would save the very file that is about to be deleted.
        allowedToSaveWhenDestroyed = false;
        Destroy();
    }
    if (!path.empty() && Files::Exists(path)) {
        if (Engine::FileResult deleted = Files::Delete(path)) {
            Log::Info("[SaveFile] Deleted on disk.");
        } else {
            Log::Error("[SaveFile] Could not delete: " + deleted.error);
        }
    }
    DeleteBackup();
    Log::Info("[SaveFile] Destroyed due to delete.");
}

// Works on the disk only: a current object that uses the slot 0 path stays as it is, and its next
// save creates the file again.
void SaveFile::DeleteDefaultSave()
{
    const std::string path = DefaultSavePath();
    Engine::WriteQueue::Flush();
    if (Files::Exists(path)) {
        if (Engine::FileResult deleted = Files::Delete(path)) {
            Log::Info("[SaveFile] Deleted on disk.");
        } else {
            Log::Error("[SaveFile] Could not delete: " + deleted.error);
        }
    }
}

std::string SaveFile::SavePath() const { return savePath ? *savePath : DefaultSavePath(); }

std::string SaveFile::DefaultSavePath() { return PlayerProfile::BuildSaveFilePath(0); }

// Returns the first record whose type matches exactly. A created record joins the list, so later
// calls return the same object and changes to it are saved. For an unregistered type the throw
// comes before the append, and the list stays unchanged.
std::shared_ptr<InteractionElementSaveData> SaveFile::GetInteractionElementSaveData(std::type_index saveDataType)
{
    for (const auto& record : interactionElementDatas) {
        if (record->Type() == saveDataType) {
            return record;
        }
    }
    std::shared_ptr<InteractionElementSaveData> created = RecordTypeRegistry::Create(saveDataType);
    if (!created) {
        throw std::invalid_argument(std::string("Record type is not registered: ") + saveDataType.name());
    }
    interactionElementDatas.push_back(created);
    return created;
}

void SaveFile::AddInteractionElementSaveData(std::shared_ptr<InteractionElementSaveData> record)
{
    // The search by type dereferences each entry without a check, so a null must not get into the
    // list.
    if (!record) {
        throw std::invalid_argument("record");
    }
    interactionElementDatas.push_back(std::move(record));
}

bool SaveFile::IsPuzzleSolved(const std::string& puzzleID) const
{
    bool solved = false;
    return puzzleSolvedLookUp.TryGet(puzzleID, solved) && solved;
}

void SaveFile::ReportPuzzleSolved(const std::string& puzzleID) { puzzleSolvedLookUp.Set(puzzleID, true); }

int SaveFile::UsedHintCount(const std::string& puzzleID) const
{
    int32_t count = 0;
    usedHints.TryGet(puzzleID, count);
    return count;
}

void SaveFile::SetUsedHintCount(const std::string& puzzleID, int count) { usedHints.Set(puzzleID, count); }

// Durations are stored as text, so the old one is parsed, added to and written back. A puzzle's
// first call stores a zero entry for Find to read: 30 seconds then gives 0 + 30, and a further 15
// gives 45.
void SaveFile::IncreasePuzzleDuration(const std::string& puzzleID, TimeSpan timeSpan)
{
    if (!puzzleDurationLookUp.ContainsKey(puzzleID)) {
        puzzleDurationLookUp.AddNew(puzzleID, TimeUtility::TimeSpanToSaveData(TimeSpan{}));
    }
    const TimeSpan old = TimeUtility::SaveDataToTimeSpan(puzzleDurationLookUp.Find(puzzleID));
    puzzleDurationLookUp.Set(puzzleID, TimeUtility::TimeSpanToSaveData(TimeUtility::AddTimeSpans(old, timeSpan)));
}

TimeSpan SaveFile::GetPuzzleDuration(const std::string& puzzleID) const
{
    std::string text;
    return puzzleDurationLookUp.TryGet(puzzleID, text) ? TimeUtility::SaveDataToTimeSpan(text) : TimeSpan{};
}

// Derived from the puzzle durations rather than stored: puzzles of 10 and 5 minutes give 15, and
// time not booked on a puzzle does not count.
TimeSpan SaveFile::GetTotalPlaytime() const
{
    TimeSpan total;
    for (const std::string& text : puzzleDurationLookUp.Values()) {
        total = TimeUtility::AddTimeSpans(total, TimeUtility::SaveDataToTimeSpan(text));
    }
    return total;
}

void SaveFile::RecordSaveKey(const std::string& id) { AddOnce(saveKeys, id); }

void SaveFile::RemoveSaveKey(const std::string& id) { std::erase(saveKeys, id); }

bool SaveFile::ContainsSaveKey(const std::string& id) const { return Contains(saveKeys, id); }

void SaveFile::OneTimeAction(const std::string& key, const std::function<void()>& action)
{
    if (ContainsSaveKey(key)) {
        return;
    }
    // Recorded before the action runs, so an action that asks for the same key again does not
    // repeat itself. If the action throws, the key stays recorded. An empty action still uses up
    // the key.
    RecordSaveKey(key);
    if (action) {
        action();
    }
}

bool SaveFile::IsArchivedItem(const std::string& itemID) const { return Contains(archivedItems, itemID); }

void SaveFile::ArchiveItems(const std::vector<std::string>& itemIDs)
{
    // Copied because the argument may refer to a list that the removal or an event handler
    // changes.
    const std::vector<std::string> ids = itemIDs;
    activeItems.RemoveItems(ids);
    for (const std::string& id : ids) {
        AddOnce(archivedItems, id);
    }
    // Both lists are up to date before the first event, and ItemsArchivedFinished follows only
    // after ItemsArchived has been raised.
    ItemsArchived.Raise(ids);
    ItemsArchivedFinished.Raise(ids);
}

// The arguments are copied first, since either may refer to a string held by this object, such as
// the active workbench item that is overwritten at the end. The old item counts as archived
// afterwards, but the two archive events are not raised here.
void SaveFile::ReplaceItemData(const std::string& currentItemID, const std::string& newItemID)
{
    const std::string oldID = currentItemID;
    const std::string newID = newItemID;
    activeItems.ReplaceItem(oldID, newID);
    AddOnce(archivedItems, oldID);
    SetActiveWorkbenchItem(newID);
}

void SaveFile::UnlockDoor(const std::string& saveKey) { AddOnce(unlockedDoors, saveKey); }
// Doors are locked by default: a key that was never unlocked, even an unknown one, reads as
// locked.
bool SaveFile::IsDoorLocked(const std::string& saveKey) const { return !Contains(unlockedDoors, saveKey); }
void SaveFile::UnlockEasterEgg(const std::string& saveKey) { AddOnce(unlockedEasterEggs, saveKey); }
bool SaveFile::IsEasterEggUnlocked(const std::string& saveKey) const { return Contains(unlockedEasterEggs, saveKey); }
void SaveFile::AddButtonToElevator(const std::string& saveKey) { AddOnce(elevatorButtons, saveKey); }
bool SaveFile::IsElevatorButtonPresent(const std::string& saveKey) const { return Contains(elevatorButtons, saveKey); }

bool SaveFile::GetMarkerToolState(MarkerToolSaveState& saveState, const std::string& saveID) const
{
    return markerToolSaveStates.TryGet(saveID, saveState);
}

// No size check happens here; the limits on drawings apply when the file is written or read.
void SaveFile::SetMarkerToolState(const MarkerToolSaveState& saveState, const std::string& saveID)
{
    markerToolSaveStates.Set(saveID, saveState);
}

void SaveFile::DeleteMarkerToolState(const std::string& saveID) { markerToolSaveStates.Remove(saveID); }

} // namespace Trovask::Vorn
