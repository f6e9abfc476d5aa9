// The byte form of a save file, its crash-safe writing, its bounded reading and the chamber
// backup. Field order (all integers little-endian):
//  1 version Int32 (2)          9 activeWorkbenchItem String   17 usedHints keys + Int32List
//  2 saveKeys StringList       10 inventory: items, highlights 18 puzzleSolved keys + BoolList
//  3 currentCloseUp String     11 archivedItems StringList     19 puzzleDurations keys + values
//  4 currentRoomScene String   12 record type names            20 marker table
//  5 previousRoomScene String  13 record JSON texts            21 markerToolColorIndex Int32
//  6 soundVolume Int32         14 compassDirection Int32       22 currentNotebookPage Int32
//  7 unlockedDoors StringList  15 elevatorButtons StringList   23 lastActiveNotebookInstance
//  8 mainTutorialCompleted     16 currentPuzzle String         24 unlockedEasterEggs StringList
#include <chrono>
#include <exception>
#include <stdexcept>

#include "engine/files/Files.h"
#include "engine/files/WriteQueue.h"
#include "engine/log/Log.h"
#include "game/persistence/BinaryIO.h"
#include "game/persistence/Format.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveProblem.h"

namespace Trovask::Vorn {

using Engine::Files;
using Engine::Log;

namespace {

using Strings = std::vector<std::string>;

// Writes the keys, then leaves the values to the caller's function, since each value type has its
// own Write overload. The two lists carry separate counts and are not compared here; Serialize
// relies on LimitProblem having refused a table whose lists differ in length.
template <typename TKey, typename TValue, typename WriteValues>
void WriteTable(BinaryWriter& writer, const LookupTable<TKey, TValue>& table, WriteValues&& writeValues)
{
    SerializerExtensions::Write(writer, table.Keys());
    writeValues(table.Values());
}

// Keys and values are stored as two lists matched by position, so a difference in length would
// leave entries without a partner. ReadFields calls this before SetArrays, and ReadMarkerStates
// calls it before it creates the states. Two empty lists pass.
void CheckSameCount(size_t keys, size_t values)
{
    if (keys != values) {
        throw SaveFileLoadError("Save file contains a table of " + std::to_string(keys) + " keys and " +
                                std::to_string(values) + " values.");
    }
}

// Nested layout: the key list, the number of states, then for each state its texture count, and
// for each texture its byte length followed by the raw bytes. ReadMarkerStates walks the same
// nesting, so the two must change together. A state without textures takes just the 4 bytes of its
// zero count.
void WriteMarkerStates(BinaryWriter& writer, const MarkerToolSaveStateLookUp& table)
{
    SerializerExtensions::Write(writer, table.Keys());
    writer.WriteInt32(static_cast<int32_t>(table.Values().size()));
    for (const MarkerToolSaveState& state : table.Values()) {
        writer.WriteInt32(static_cast<int32_t>(state.MarkerToolTextures.size()));
        for (const MarkerToolTexture& texture : state.MarkerToolTextures) {
            writer.WriteInt32(static_cast<int32_t>(texture.PaintedTexture.size()));
            writer.WriteBytes(texture.PaintedTexture.data(), texture.PaintedTexture.size());
        }
    }
}

// The id list is limited like every list, and the states must match it; the texture and byte
// counts are limited by what remains of the file and by the drawing limits of a save file, all
// checked before the memory for them is taken.
void ReadMarkerStates(BinaryReader& reader, Strings& keys, std::vector<MarkerToolSaveState>& states)
{
    keys = SerializerExtensions::ReadStringList(reader);
    const int32_t stateCount = reader.ReadInt32();
    // Each state takes at least 4 bytes, the Int32 of its own texture count. A claimed count of
    // 1000 therefore needs at least 4000 more bytes in the file, which keeps a short damaged file
    // from causing a large resize below.
    reader.CheckFits(stateCount, 4, "a marker state count");
    CheckSameCount(keys.size(), static_cast<size_t>(stateCount));
    states.resize(static_cast<size_t>(stateCount));
    // Both totals run over all states together and are not reset per state, matching how
    // LimitProblem adds them up. Many small states can thus reach the limit just as one large
    // state can.
    size_t textures = 0;
    size_t bytes = 0;
    for (MarkerToolSaveState& state : states) {
        const int32_t textureCount = reader.ReadInt32();
        // The same reasoning one level down: an empty texture still takes 4 bytes for its length.
        reader.CheckFits(textureCount, 4, "a marker texture count");
        textures += static_cast<size_t>(textureCount);
        // The total includes the current state before its textures are created, so the resize
        // below never goes past the limit. Exactly MaxDrawingTextures is still accepted.
        if (textures > SaveFile::MaxDrawingTextures) {
            throw SaveFileLoadError("Save file contains more than " + std::to_string(SaveFile::MaxDrawingTextures) +
                                    " marker drawing textures.");
        }
        state.MarkerToolTextures.resize(static_cast<size_t>(textureCount));
        for (MarkerToolTexture& texture : state.MarkerToolTextures) {
            const int32_t length = reader.ReadInt32();
            reader.CheckFits(length, 1, "a marker texture length");
            // Added and compared before ReadBytes, so the texture that would pass the total is
            // refused without being read.
            bytes += static_cast<size_t>(length);
            if (bytes > SaveFile::MaxDrawingBytes) {
                throw SaveFileLoadError("Save file contains more than " +
                                        Format::StorageUnit(static_cast<int64_t>(SaveFile::MaxDrawingBytes)) +
                                        " of marker drawings.");
            }
            reader.ReadBytes(static_cast<size_t>(length), texture.PaintedTexture);
        }
    }
}

// Keeps text taken from the file from flooding an error message. The length is counted in bytes:
// 200 stay as they are, while 201 become the first 200 plus three dots.
std::string Shortened(const std::string& text)
{
    return text.size() <= 200 ? text : text.substr(0, 200) + "...";
}

} // namespace

// Returns an empty string when the data can be written, otherwise a sentence about the first
// problem found: list sizes first, then drawing totals, then tables with unequal sides. It applies
// the limits of the reading side before writing, so that a save is refused now instead of
// producing a file that a later load rejects.
std::string SaveFile::LimitProblem() const
{
    const int limit = SerializerExtensions::MaxCollectionSize;
    // Pairs each collection with the name used in the message. interactionElementDatas stands for
    // two lists in the file, the type names and the JSON texts, which Serialize fills with one
    // entry per record. A new persisted collection needs a row here.
    const struct {
        const char* what;
        size_t count;
    } lists[] = {
        {"saveKeys", saveKeys.size()},
        {"unlockedDoors", unlockedDoors.size()},
        {"activeItems", activeItems.Items().size()},
        {"highlightedItems", activeItems.HighlightedItems().size()},
        {"archivedItems", archivedItems.size()},
        {"interactionElementDatas", interactionElementDatas.size()},
        {"elevatorButtons", elevatorButtons.size()},
        {"usedHints", usedHints.Keys().size()},
        {"puzzleSolvedLookUp", puzzleSolvedLookUp.Keys().size()},
        {"puzzleDurationLookUp", puzzleDurationLookUp.Keys().size()},
        {"markerToolSaveStates", markerToolSaveStates.Keys().size()},
        {"unlockedEasterEggs", unlockedEasterEggs.size()},
    };
    for (const auto& list : lists) {
        // A collection of exactly the limit passes; one more entry is refused.
        if (list.count > static_cast<size_t>(limit)) {
            return std::string(list.what) + " holds " + std::to_string(list.count) + " entries, more than the " +
                   std::to_string(limit) + " a save file can hold.";
        }
    }
    // Drawings are limited by their sum over all states, the same sums that ReadMarkerStates
    // builds while reading.
    size_t textures = 0;
    size_t bytes = 0;
    for (const MarkerToolSaveState& state : markerToolSaveStates.Values()) {
        textures += state.MarkerToolTextures.size();
        for (const MarkerToolTexture& texture : state.MarkerToolTextures) {
            bytes += texture.PaintedTexture.size();
        }
    }
    if (textures > MaxDrawingTextures) {
        return "the marker drawings hold " + std::to_string(textures) + " textures, more than the " +
               std::to_string(MaxDrawingTextures) + " a save file can hold.";
    }
    if (bytes > MaxDrawingBytes) {
        return "the marker drawings hold " + Format::StorageUnit(static_cast<int64_t>(bytes)) + ", more than the " +
               Format::StorageUnit(static_cast<int64_t>(MaxDrawingBytes)) + " a save file can hold.";
    }
    // ReadFields refuses such a table through CheckSameCount, so it must not reach the file.
    if (usedHints.Keys().size() != usedHints.Values().size() ||
        puzzleSolvedLookUp.Keys().size() != puzzleSolvedLookUp.Values().size() ||
        puzzleDurationLookUp.Keys().size() != puzzleDurationLookUp.Values().size() ||
        markerToolSaveStates.Keys().size() != markerToolSaveStates.Values().size()) {
        return "a table holds different numbers of keys and values.";
    }
    return {};
}

// Appends the byte form to out and returns the number of bytes added, not the total size of the
// vector. Throws length_error when a limit is passed and invalid_argument for an unregistered
// record type. The write order below is the format: a new field needs its counterpart at the same
// place in ReadFields, a line in AdoptPersisted, and a new Version, because older files lack it.
int64_t SaveFile::Serialize(std::vector<uint8_t>& out) const
{
    if (std::string problem = LimitProblem(); !problem.empty()) {
        throw std::length_error(problem);
    }
    // Records become two parallel lists, with entry i of both describing record i. They are built
    // before the writer touches out, so an unregistered type throws while out is still unchanged.
    Strings typeNames;
    Strings contents;
    for (const auto& record : interactionElementDatas) {
        const std::string* typeName = RecordTypeRegistry::NameOf(record->Type());
        // A record without a registered name could not be created again by ReadFields, so the
        // whole save is refused instead of dropping that record.
        if (typeName == nullptr) {
            throw std::invalid_argument(std::string("record type is not registered: ") + record->Type().name());
        }
        typeNames.push_back(*typeName);
        contents.push_back(record->ToJson());
    }
    // Reserves room up front so that large drawings do not make the vector grow again and again.
    // Two textures of 1000 and 500 bytes give 1024 + 1004 + 504 = 2532. It is just an estimate:
    // longer lists or records make the vector grow as usual.
    size_t estimate = 1024;
    for (const MarkerToolSaveState& state : markerToolSaveStates.Values()) {
        for (const MarkerToolTexture& texture : state.MarkerToolTextures) {
            estimate += texture.PaintedTexture.size() + 4;
        }
    }
    // out may already hold bytes of the caller. The size check, the rollback and the returned size
    // all count from here.
    const size_t start = out.size();
    out.reserve(start + estimate);

    BinaryWriter writer(out);
    writer.WriteInt32(Version);
    SerializerExtensions::Write(writer, saveKeys);
    writer.WriteString(currentCloseUp);
    writer.WriteString(currentRoomScene);
    writer.WriteString(previousRoomScene);
    writer.WriteInt32(soundVolume);
    SerializerExtensions::Write(writer, unlockedDoors);
    writer.WriteBool(mainTutorialCompleted);
    writer.WriteString(activeWorkbenchItem);
    SerializerExtensions::Write(writer, activeItems.Items());
    SerializerExtensions::Write(writer, activeItems.HighlightedItems());
    SerializerExtensions::Write(writer, archivedItems);
    SerializerExtensions::Write(writer, typeNames);
    SerializerExtensions::Write(writer, contents);
    writer.WriteInt32(compassDirection);
    SerializerExtensions::Write(writer, elevatorButtons);
    writer.WriteString(currentPuzzle);
    WriteTable(writer, usedHints, [&](const std::vector<int32_t>& v) { SerializerExtensions::Write(writer, v); });
    WriteTable(writer, puzzleSolvedLookUp, [&](const std::vector<bool>& v) { SerializerExtensions::Write(writer, v); });
    WriteTable(writer, puzzleDurationLookUp, [&](const Strings& v) { SerializerExtensions::Write(writer, v); });
    WriteMarkerStates(writer, markerToolSaveStates);
    writer.WriteInt32(markerToolColorIndex);
    writer.WriteInt32(currentNotebookPage);
    writer.WriteString(lastActiveNotebookInstance);
    SerializerExtensions::Write(writer, unlockedEasterEggs);

    const size_t size = out.size() - start;
    // The total is known only once everything is written, as strings and record texts have no sum
    // limit in LimitProblem. Cutting back to start leaves the caller's earlier bytes as they were.
    // Load and the backup methods read with the same MaxFileBytes.
    if (size > MaxFileBytes) {
        out.resize(start);
        throw std::length_error("the file would be " + Format::StorageUnit(static_cast<int64_t>(size)) +
                                ", more than a save file can hold.");
    }
    return static_cast<int64_t>(size);
}

// Fills this object field by field in the exact order Serialize writes; nothing in the file names
// a field, so one read too many or too few shifts everything after it. A throw midway leaves the
// object half filled, which is why Parse runs it on a fresh one.
void SaveFile::ReadFields(BinaryReader& reader)
{
    savedVersion = reader.ReadInt32();
    // Checked before anything else is read, because the layout of the remaining bytes is known for
    // this version alone. Both older and newer files are refused; there is no conversion.
    if (savedVersion != Version) {
        throw SaveFileLoadError("Invalid version. File: " + std::to_string(savedVersion) +
                                ", expected: " + std::to_string(Version) + ".");
    }
    saveKeys = SerializerExtensions::ReadStringList(reader);
    currentCloseUp = reader.ReadString();
    currentRoomScene = reader.ReadString();
    previousRoomScene = reader.ReadString();
    soundVolume = reader.ReadInt32();
    unlockedDoors = SerializerExtensions::ReadStringList(reader);
    mainTutorialCompleted = reader.ReadBool();
    activeWorkbenchItem = reader.ReadString();
    // Both lists are read into locals first, as SetLists takes them together.
    Strings items = SerializerExtensions::ReadStringList(reader);
    Strings highlights = SerializerExtensions::ReadStringList(reader);
    activeItems.SetLists(std::move(items), std::move(highlights));
    archivedItems = SerializerExtensions::ReadStringList(reader);

    const Strings typeNames = SerializerExtensions::ReadStringList(reader);
    const Strings contents = SerializerExtensions::ReadStringList(reader);
    // Each JSON text needs the type name at the same index. Surplus names are tolerated and
    // ignored: three names with two texts give two records, while two names with three texts are
    // refused.
    if (typeNames.size() < contents.size()) {
        throw SaveFileLoadError("Save file contains " + std::to_string(contents.size()) + " records but only " +
                                std::to_string(typeNames.size()) + " record type names.");
    }
    interactionElementDatas.clear();
    for (size_t i = 0; i < contents.size(); ++i) {
        std::shared_ptr<InteractionElementSaveData> record = RecordTypeRegistry::Create(typeNames[i]);
        // A single unknown or unreadable record rejects the whole file, so a load never yields a
        // save with some records silently missing.
        if (!record) {
            throw SaveFileLoadError("Save file contains an unknown record type '" + Shortened(typeNames[i]) + "'.");
        }
        std::string error;
        if (!record->FromJson(contents[i], error)) {
            throw SaveFileLoadError("Save file contains a record of type '" + Shortened(typeNames[i]) +
                                    "' that cannot be read: " + error);
        }
        interactionElementDatas.push_back(std::move(record));
    }

    compassDirection = reader.ReadInt32();
    elevatorButtons = SerializerExtensions::ReadStringList(reader);
    currentPuzzle = reader.ReadString();
    {
        // The three lookup tables and the marker table follow one pattern: read both sides into
        // locals, compare their counts, then hand them over together. The braces keep the reused
        // names keys and values apart.
        Strings keys = SerializerExtensions::ReadStringList(reader);
        std::vector<int32_t> values = SerializerExtensions::ReadIntArray(reader);
        CheckSameCount(keys.size(), values.size());
        usedHints.SetArrays(std::move(keys), std::move(values));
    }
    {
        Strings keys = SerializerExtensions::ReadStringList(reader);
        std::vector<bool> values = SerializerExtensions::ReadBooleanArray(reader);
        CheckSameCount(keys.size(), values.size());
        puzzleSolvedLookUp.SetArrays(std::move(keys), std::move(values));
    }
    {
        Strings keys = SerializerExtensions::ReadStringList(reader);
        Strings values = SerializerExtensions::ReadStringList(reader);
        CheckSameCount(keys.size(), values.size());
        puzzleDurationLookUp.SetArrays(std::move(keys), std::move(values));
    }
    {
        Strings keys;
        std::vector<MarkerToolSaveState> states;
        ReadMarkerStates(reader, keys, states);
        markerToolSaveStates.SetArrays(std::move(keys), std::move(states));
    }
    // Clamped like the setter: other code indexes its colours with it.
    SetMarkerToolColorIndex(reader.ReadInt32());
    currentNotebookPage = reader.ReadInt32();
    lastActiveNotebookInstance = reader.ReadString();
    unlockedEasterEggs = SerializerExtensions::ReadStringList(reader);
}

// Reads into a new object and returns it only when every field was read. Callers can therefore
// test bytes without touching a live save; RestoreFromBackup depends on that.
std::unique_ptr<SaveFile> SaveFile::Parse(const uint8_t* data, size_t size)
{
    auto read = std::make_unique<SaveFile>();
    BinaryReader reader(data, size);
    read->ReadFields(reader);
    return read;
}

// Parses first and adopts afterwards, so when the bytes are rejected the exception leaves this
// object with its previous state.
void SaveFile::Deserialize(const uint8_t* data, size_t size)
{
    std::unique_ptr<SaveFile> read = Parse(data, size);
    AdoptPersisted(*read);
}

// Takes every persisted field; the path, the open hint, the name and the event handlers stay.
// The inventory keeps its identity (and subscribers), only its lists are replaced.
void SaveFile::AdoptPersisted(SaveFile& read)
{
    // The source is emptied by the moves below and must not be used as a save afterwards; both
    // callers pass a temporary result of Parse. A persisted field left out here would be read
    // correctly and then lost.
    savedVersion = read.savedVersion;
    saveKeys = std::move(read.saveKeys);
    currentCloseUp = std::move(read.currentCloseUp);
    currentRoomScene = std::move(read.currentRoomScene);
    previousRoomScene = std::move(read.previousRoomScene);
    soundVolume = read.soundVolume;
    unlockedDoors = std::move(read.unlockedDoors);
    mainTutorialCompleted = read.mainTutorialCompleted;
    activeWorkbenchItem = std::move(read.activeWorkbenchItem);
    // Goes through SetLists instead of assigning activeItems as a whole, which would replace the
    // object that others are subscribed to.
    activeItems.SetLists(read.activeItems.Items(), read.activeItems.HighlightedItems());
    archivedItems = std::move(read.archivedItems);
    interactionElementDatas = std::move(read.interactionElementDatas);
    compassDirection = read.compassDirection;
    elevatorButtons = std::move(read.elevatorButtons);
    currentPuzzle = std::move(read.currentPuzzle);
    usedHints = std::move(read.usedHints);
    puzzleSolvedLookUp = std::move(read.puzzleSolvedLookUp);
    puzzleDurationLookUp = std::move(read.puzzleDurationLookUp);
    markerToolSaveStates = std::move(read.markerToolSaveStates);
    markerToolColorIndex = read.markerToolColorIndex;
    currentNotebookPage = read.currentNotebookPage;
    lastActiveNotebookInstance = std::move(read.lastActiveNotebookInstance);
    unlockedEasterEggs = std::move(read.unlockedEasterEggs);
}

// The blocking save: returns true only after the write has succeeded. On failure it returns false
// and leaves the reason in lastWriteError, which a later success does not clear here.
bool SaveFile::SaveImpl(const std::string& path)
{
    const auto started = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes;
    try {
        Serialize(bytes);
    } catch (const std::exception& error) {
        Log::Error("[SaveFile] Not saving to file: " + path + "\n" + error.what());
        lastWriteError = error.what();
        return false;
    }
    // Lets queued background saves finish first. Otherwise an older one still waiting could land
    // after this write and replace the newer state.
    Engine::WriteQueue::Flush();
    const Engine::FileResult written = Files::WriteAtomic(path, bytes.data(), bytes.size());
    if (!written) {
        Log::Error("[SaveFile] Could not save to file: " + path + "\n" + written.error);
        lastWriteError = written.error;
        return false;
    }
    // Measured from before Serialize, so the logged duration covers building the bytes and waiting
    // for the queue as well as the write.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Log::Info("[SaveFile] Saving to file: " + path + "\nDuration: " + std::to_string(elapsed.count()) + " ms Size: " +
              Format::StorageUnit(static_cast<int64_t>(bytes.size())));
    return true;
}

// The bytes are taken here, on the frame's thread; the writer thread only writes them. Its result
// comes back through the queue's delivery, on this thread again.
void SaveFile::SaveInBackground(const std::string& path)
{
    const auto started = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes;
    try {
        // A failure here is reported at once and nothing is queued, so the file on disk stays as
        // it was.
        Serialize(bytes);
    } catch (const std::exception& error) {
        Log::Error("[SaveFile] Not saving to file: " + path + "\n" + error.what());
        SaveProblem::Report(error.what());
        return;
    }
    // Taken before the vector is moved into the queue; afterwards its size no longer tells what
    // was written.
    const size_t size = bytes.size();
    // The callback captures just the start time and the size, not this object, so it does not
    // depend on the SaveFile still existing when the result arrives. The path comes back as an
    // argument.
    Engine::WriteQueue::Submit(path, std::move(bytes), [started, size](const std::string& written, const Engine::FileResult& result) {
        if (!result) {
            Log::Error("[SaveFile] Could not save to file: " + written + "\n" + result.error);
            SaveProblem::Report(result.error);
            return;
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        Log::Info("[SaveFile] Saving to file: " + written + "\nDuration: " + std::to_string(elapsed.count()) +
                  " ms Size: " + Format::StorageUnit(static_cast<int64_t>(size)));
    });
    Engine::WriteQueue::Deliver();
}

// Returns true only when the fields were replaced. A missing file, a failed read and rejected
// content all return false and leave the current fields alone; the first is logged as plain
// information, since having no save yet is a normal state.
bool SaveFile::Load()
{
    const std::string path = SavePath();
    // What this object last asked to write is what a load must see.
    Engine::WriteQueue::Flush();
    if (!Files::Exists(path)) {
        Log::Info("[SaveFile] No file exists at:\n" + path);
        return false;
    }
    std::vector<uint8_t> bytes;
    // The read is bounded by the same limit that Serialize keeps, so an oversized file is refused
    // before parsing.
    if (Engine::FileResult read = Files::ReadAllBytes(path, bytes, MaxFileBytes); !read) {
        Log::Exception("[SaveFile] " + read.error);
        return false;
    }
    try {
        Deserialize(bytes.data(), bytes.size());
    } catch (const SaveFileLoadError& error) {
        Log::Exception(std::string("[SaveFile] ") + error.what() + "\nFile: " + path);
        return false;
    }
    return true;
}

// Puts the backup next to the save file by swapping the extension for a fixed ending: with the
// extension ".vorn", "slot1.vorn" becomes "slot1-chamber.vorn". An empty save path gives an empty
// result, which the backup methods treat as having no backup.
std::string SaveFile::BackupPath() const
{
    const std::string path = SavePath();
    if (path.empty()) {
        return {};
    }
    const std::string extension = Files::Extension(path);
    return path.substr(0, path.size() - extension.size()) + "-chamber.vorn";
}

void SaveFile::CreateBackup()
{
    Save(false);
    // The copy reads the file from the disk: the save just asked for must be there first.
    Engine::WriteQueue::Flush();
    const std::string path = SavePath();
    const std::string backup = BackupPath();
    // Without a path or a save file on disk there is nothing to copy, and the method ends quietly.
    if (backup.empty() || !Files::Exists(path)) {
        return;
    }
    // Copy goes through the crash-safe write: a temporary copy, then one rename.
    if (Engine::FileResult copied = Files::Copy(path, backup, MaxFileBytes); !copied) {
        Log::Error("[SaveFile] Could not back up: " + copied.error);
        return;
    }
    Log::Info("[SaveFile] Backup saved: " + backup);
}

// Tells only that the file exists. Whether its content can be read is found out in
// RestoreFromBackup.
bool SaveFile::HasBackup() const
{
    const std::string backup = BackupPath();
    return !backup.empty() && Files::Exists(backup);
}

// Replaces both the save file and the fields of this object with the backup. The order matters:
// finish pending writes, read and parse the backup, rename it, and only then adopt. Each failure
// before the last step returns with the fields unchanged. Success uses up the backup, because it
// is moved and not copied.
void SaveFile::RestoreFromBackup()
{
    // A save still in the queue could otherwise be written after the rename and overwrite the
    // restored file.
    Engine::WriteQueue::Flush();
    const std::string path = SavePath();
    const std::string backup = BackupPath();
    // A restore also needs an existing save file to replace; with the backup alone it does
    // nothing.
    if (backup.empty() || !Files::Exists(backup) || !Files::Exists(path)) {
        return;
    }
    // Check the backup first: only a readable one may replace the save file.
    std::vector<uint8_t> bytes;
    if (Engine::FileResult read = Files::ReadAllBytes(backup, bytes, MaxFileBytes); !read) {
        Log::Error("[SaveFile] Backup not restored: " + read.error);
        return;
    }
    std::unique_ptr<SaveFile> restored;
    try {
        // Uses Parse and not Deserialize, which would change this object before it is known
        // whether the rename works.
        restored = Parse(bytes.data(), bytes.size());
    } catch (const SaveFileLoadError& error) {
        Log::Error(std::string("[SaveFile] Backup not restored: ") + error.what() + "\nFile: " + backup);
        return;
    }
    // One rename replaces the save file; there is no moment without either.
    if (Engine::FileResult moved = Files::Move(backup, path); !moved) {
        Log::Error("[SaveFile] Backup not restored: " + moved.error);
        return;
    }
    // Reached only after the rename, so memory and disk change to the backup's state together.
    // Adopting earlier would leave the restored fields in memory beside the old file if the move
    // failed.
    AdoptPersisted(*restored);
}

// A missing backup counts as already deleted and is not logged.
void SaveFile::DeleteBackup()
{
    const std::string backup = BackupPath();
    if (backup.empty() || !Files::Exists(backup)) {
        return;
    }
    // A failed delete is only logged; the caller gets no result, and HasBackup goes on returning
    // true while the file remains.
    if (Engine::FileResult deleted = Files::Delete(backup); !deleted) {
        Log::Error("[SaveFile] Could not delete the backup: " + deleted.error);
    }
}

} // namespace Trovask::Vorn
