#pragma once
// The one record of a player profile's progress. Exactly one save file is current; every part of
// the game reads and changes it in memory, and it writes itself to disk only at fixed moments
// (scene changes, close-up changes, the end of the main tutorial, a new profile's first file,
// before the chamber backup, and when the current object is destroyed, including on quit).
// Nothing reaches the disk before the main tutorial is completed, except a new profile's file.
//
// Writing is crash-safe (Files::WriteAtomic): a save either fully replaces the old file or
// leaves it as it was. Save takes the bytes at once and, when switched on, hands them to the
// writer thread (Engine::WriteQueue), which keeps the order of saves and merges a save asked for
// while an earlier one still waits; loading, deleting, backing up and quitting wait for the queue
// first. A failed write is logged as an error and reported to SaveProblem, which tells the player
// once per run; Save returns normally. Loading is all-or-nothing: a damaged file changes nothing
// in the object.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/event/Event.h"
#include "game/core/LookupTable.h"
#include "game/persistence/Inventory.h"
#include "game/persistence/TimeUtility.h"
#include "game/persistence/IHintStorage.h"
#include "game/persistence/InteractionElementSaveData.h"
#include "game/persistence/MarkerToolSaveState.h"
#include "game/persistence/SaveKeys.h"

namespace Trovask::Vorn {

class BinaryReader;

class PuzzleSolvedLookUp : public LookupTable<std::string, bool> {};
class PuzzleDurationLookUp : public LookupTable<std::string, std::string> {};
class MarkerToolSaveStateLookUp : public LookupTable<std::string, MarkerToolSaveState> {};

class SaveFile : public IHintStorage, public ISaveKeys {
public:
    class HintUsageTable : public LookupTable<std::string, int32_t> {};

    static constexpr int32_t Version = 2;
    // A save file whose path is this (the empty text) never writes.
    static inline const std::string DisallowSavePath{};
    // The largest file read or written; marker drawings dominate the size.
    static constexpr size_t MaxFileBytes = size_t{64} << 20;
    // What all marker drawings of one file may hold together: textures (each kept as its own
    // buffer in memory, however small) and their image bytes. Checked on writing and on reading,
    // before anything is allocated for them.
    static constexpr size_t MaxDrawingTextures = 1024;
    static constexpr size_t MaxDrawingBytes = size_t{32} << 20;
    // An unreadable file is renamed to its path plus this suffix (then "-2", "-3", ... when such
    // a copy is already kept) before a fresh file takes its place.
    static constexpr const char* KeptAsideSuffix = ".unreadable";

    // Raised each time Current is set.
    static inline Engine::Event<> Initialized{Engine::StaticEvent};
    // Raised just before the current file is written because the application goes to the
    // background (false) or quits (true): the last chance to put progress held elsewhere (the
    // time on the current puzzle) into it. On quit, Current is still set during the raise.
    static inline Engine::Event<bool> Leaving{Engine::StaticEvent};

    static const std::shared_ptr<SaveFile>& Current();
    // Logs "[SaveFile] Initialized: <name>" and raises Initialized. None is a std::logic_error.
    static void SetCurrent(std::shared_ptr<SaveFile> saveFile);

    SaveFile();
    ~SaveFile() override;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // --- Lifecycle ---------------------------------------------------------------------------
    // Off by default (tools, tests): Save writes on the calling thread before it returns. The
    // desktop front-end switches it on; the web build has no threads and leaves it off.
    static void SetWriteInBackground(bool value) { writeInBackground = value; }
    static bool WriteInBackground() { return writeInBackground; }
    void Save(bool ignoreChecks);
    void SaveInEditor() { SaveImpl(SavePath()); }
    // Writes the whole object to path now, on this thread (after any queued writes); false (with
    // the error logged, the old file intact) when the content cannot be stored or the write fails.
    bool SaveImpl(const std::string& path);
    // Reads the file at SavePath into this object; false (object unchanged) when there is no file
    // or it cannot be read.
    bool Load();
    // Destroys this object without a further write and deletes its own file and backup.
    void Delete();
    // Destroys the current object (unless it is the editor file) without writing it.
    static void DestroyInstance();
    static void DeleteDefaultSave();
    // Ends this object's life: writes it once more unless that was switched off, and leaves the
    // Current slot when it is there. Later calls do nothing.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }

    // The path, or the slot 0 path when none was given.
    std::string SavePath() const;
    void SetSavePath(std::optional<std::string> path) { savePath = std::move(path); }
    static std::string DefaultSavePath();

    // --- Chamber backup -------------------------------------------------------------------
    // The save path without its extension followed by "-chamber.vorn"; empty for a file that
    // never writes.
    std::string BackupPath() const;
    void CreateBackup();
    bool HasBackup() const;
    // Replaces the save file by a readable backup (one rename) and takes over its state; a
    // missing or unreadable backup changes nothing.
    void RestoreFromBackup();
    void DeleteBackup();

    // --- Byte form --------------------------------------------------------------------------
    // Appends fields 1..24 to out and returns the size. std::length_error when a list is longer
    // than a reader accepts.
    int64_t Serialize(std::vector<uint8_t>& out) const;
    // Reads a whole file's bytes into this object; SaveFileLoadError on any damage, in which case
    // the object is unchanged. Bytes after the last field are allowed.
    void Deserialize(const uint8_t* data, size_t size);
    int32_t SavedVersion() const { return savedVersion; }

    // --- Records of the puzzle devices ------------------------------------------------------
    // The record of exactly this type, created (and appended) when missing. The typed variant
    // needs no registration; the untyped one creates through the record type registry
    // (std::invalid_argument for an unregistered type).
    std::shared_ptr<InteractionElementSaveData> GetInteractionElementSaveData(std::type_index saveDataType);
    template <typename T>
    std::shared_ptr<T> GetInteractionElementSaveData()
    {
        for (const auto& record : interactionElementDatas) {
            if (record->Type() == typeid(T)) {
                return std::static_pointer_cast<T>(record);
            }
        }
        auto created = std::make_shared<T>();
        interactionElementDatas.push_back(created);
        return created;
    }
    const std::vector<std::shared_ptr<InteractionElementSaveData>>& InteractionElementDatas() const
    {
        return interactionElementDatas;
    }
    // For the save tool: appends a record as it is (no check for a record of the same type).
    void AddInteractionElementSaveData(std::shared_ptr<InteractionElementSaveData> record);

    // --- Puzzles, hints, durations --------------------------------------------------------
    bool IsPuzzleSolved(const std::string& puzzleID) const;
    void ReportPuzzleSolved(const std::string& puzzleID);
    int UsedHintCount(const std::string& puzzleID) const override;
    void SetUsedHintCount(const std::string& puzzleID, int count) override;
    int CurrentlyOpenHint() const override { return currentlyOpenHint; }
    void SetCurrentlyOpenHint(int hintIndex) override { currentlyOpenHint = hintIndex; }
    // std::invalid_argument when a stored duration text does not parse.
    void IncreasePuzzleDuration(const std::string& puzzleID, TimeSpan timeSpan);
    TimeSpan GetPuzzleDuration(const std::string& puzzleID) const;
    TimeSpan GetTotalPlaytime() const;

    // --- One-time facts -----------------------------------------------------------------------
    void RecordSaveKey(const std::string& id) override;
    void RemoveSaveKey(const std::string& id) override;
    bool ContainsSaveKey(const std::string& id) const override;
    void OneTimeAction(const std::string& key, const std::function<void()>& action) override;

    // --- Items ---------------------------------------------------------------------------------
    Engine::Event<const std::vector<std::string>&> ItemsArchived;
    Engine::Event<const std::vector<std::string>&> ItemsArchivedFinished;
    Inventory& ActiveItems() { return activeItems; }
    const Inventory& ActiveItems() const { return activeItems; }
    int ActiveItemCount() const { return activeItems.ItemCount(); }
    bool IsActiveItem(const std::string& itemID) const { return activeItems.Contains(itemID); }
    bool IsArchivedItem(const std::string& itemID) const;
    bool IsActiveOrArchivedItem(const std::string& itemID) const { return IsActiveItem(itemID) || IsArchivedItem(itemID); }
    void ArchiveItems(const std::vector<std::string>& itemIDs);
    void ReplaceItemData(const std::string& currentItemID, const std::string& newItemID);
    const std::vector<std::string>& ArchivedItems() const { return archivedItems; }
    Engine::Event<>& AnyHighlightChanged() { return activeItems.HighlightsChanged; }
    bool AnyItemOrToolHighlighted() const { return activeItems.IsAnyHighlighted(); }

    // --- Doors, easter eggs, elevator ---------------------------------------------------------
    void UnlockDoor(const std::string& saveKey);
    bool IsDoorLocked(const std::string& saveKey) const;
    void UnlockEasterEgg(const std::string& saveKey);
    bool IsEasterEggUnlocked(const std::string& saveKey) const;
    void AddButtonToElevator(const std::string& saveKey);
    bool IsElevatorButtonPresent(const std::string& saveKey) const;

    // --- Marker drawings ----------------------------------------------------------------------
    bool GetMarkerToolState(MarkerToolSaveState& saveState, const std::string& saveID) const;
    void SetMarkerToolState(const MarkerToolSaveState& saveState, const std::string& saveID);
    void DeleteMarkerToolState(const std::string& saveID);

    // --- Properties ---------------------------------------------------------------------------
    const std::string& ActiveWorkbenchItem() const { return activeWorkbenchItem; }
    void SetActiveWorkbenchItem(std::string value) { activeWorkbenchItem = std::move(value); }
    const std::string& CurrentCloseUp() const { return currentCloseUp; }
    void SetCurrentCloseUp(std::string value) { currentCloseUp = std::move(value); }
    const std::string& CurrentRoomScene() const { return currentRoomScene; }
    void SetCurrentRoomScene(std::string value) { currentRoomScene = std::move(value); }
    const std::string& PreviousRoomScene() const { return previousRoomScene; }
    void SetPreviousRoomScene(std::string value) { previousRoomScene = std::move(value); }
    const std::string& ElevatorRoomTarget() const { return elevatorRoomTarget; }
    void SetElevatorRoomTarget(std::string value) { elevatorRoomTarget = std::move(value); }
    int CompassDirection() const { return compassDirection; }
    void SetCompassDirection(int value) { compassDirection = value; }
    int SoundVolume() const { return soundVolume; }
    void SetSoundVolume(int value) { soundVolume = value; }
    bool MainTutorialCompleted() const { return mainTutorialCompleted; }
    void SetMainTutorialCompleted(bool value) { mainTutorialCompleted = value; }
    int CurrentNotebookPage() const { return currentNotebookPage; }
    void SetCurrentNotebookPage(int value) { currentNotebookPage = value; }
    const std::string& LastActiveNotebookInstance() const { return lastActiveNotebookInstance; }
    void SetLastActiveNotebookInstance(std::string value) { lastActiveNotebookInstance = std::move(value); }
    const std::string& CurrentPuzzle() const { return currentPuzzle; }
    void SetCurrentPuzzle(std::string value) { currentPuzzle = std::move(value); }
    int MarkerToolColorIndex() const { return markerToolColorIndex; }
    // Clamped to 0..2.
    void SetMarkerToolColorIndex(int value) { markerToolColorIndex = value < 0 ? 0 : (value > 2 ? 2 : value); }

    // The stored lists and tables, read-only (the save tool and tests read them whole).
    const std::vector<std::string>& SaveKeys() const { return saveKeys; }
    const std::vector<std::string>& UnlockedDoors() const { return unlockedDoors; }
    const std::vector<std::string>& ElevatorButtons() const { return elevatorButtons; }
    const std::vector<std::string>& UnlockedEasterEggs() const { return unlockedEasterEggs; }
    const HintUsageTable& UsedHints() const { return usedHints; }
    const PuzzleSolvedLookUp& PuzzleSolved() const { return puzzleSolvedLookUp; }
    const PuzzleDurationLookUp& PuzzleDurations() const { return puzzleDurationLookUp; }
    const MarkerToolSaveStateLookUp& MarkerToolSaveStates() const { return markerToolSaveStates; }

private:
    friend class SaveFileContentAccess;

    // A new object holding what the bytes say; SaveFileLoadError on any damage.
    static std::unique_ptr<SaveFile> Parse(const uint8_t* data, size_t size);
    void ReadFields(BinaryReader& reader);
    void AdoptPersisted(SaveFile& read);
    std::string LimitProblem() const;
    void SaveInBackground(const std::string& path);

    static inline bool writeInBackground = false;
    std::string lastWriteError;

    bool allowedToSaveWhenDestroyed = true;
    std::optional<std::string> savePath;
    std::vector<std::shared_ptr<InteractionElementSaveData>> interactionElementDatas;
    int32_t compassDirection = 0;
    std::vector<std::string> elevatorButtons;
    std::string activeWorkbenchItem;
    Inventory activeItems;
    std::vector<std::string> archivedItems;
    std::vector<std::string> saveKeys;
    std::string currentCloseUp;
    std::string currentRoomScene;
    std::string previousRoomScene;
    std::string elevatorRoomTarget;
    int32_t soundVolume = 2;
    std::vector<std::string> unlockedDoors;
    bool mainTutorialCompleted = false;
    int32_t currentNotebookPage = 0;
    std::string lastActiveNotebookInstance;
    std::vector<std::string> unlockedEasterEggs;
    std::string currentPuzzle;
    PuzzleSolvedLookUp puzzleSolvedLookUp;
    HintUsageTable usedHints;
    int32_t currentlyOpenHint = -1;
    int32_t savedVersion = 0;
    PuzzleDurationLookUp puzzleDurationLookUp;
    MarkerToolSaveStateLookUp markerToolSaveStates;
    int32_t markerToolColorIndex = 0;

    std::string name;
    bool destroyed = false;
};

} // namespace Trovask::Vorn
