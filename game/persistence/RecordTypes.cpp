/*
 * Gives the device records their stored fields and keeps the registry that turns a stored type
 * name back into a record. The base class's ToJson and FromJson call the WriteFields and
 * ReadFields overrides here, which must agree on member names. The registry pairs a map from name
 * to factory with one from C++ type to name, and Register fills both. Until a type is registered,
 * by RegisterPersistenceTypes or by Register itself, Create returns null for it. The file also
 * holds the note names and pitches of the piano.
 */
#include "game/persistence/RecordTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/persistence/Inventory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace Trovask::Vorn {

namespace {

struct Registry {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, RecordTypeRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

// Built on first use, so a Register call made during static initialization still finds the maps
// ready.
Registry& Get()
{
    static Registry registry;
    return registry;
}

} // namespace

void BriefcaseLockSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    // The base writes its fields first, which keeps the shared lock members ahead of
    // CorrectRotated in the JSON. Leaving the call out would drop them from the save.
    CombinationLockSaveData<int>::WriteFields(writer);
    writer.Field("CorrectRotated", CorrectRotated);
}

void BriefcaseLockSaveData::ReadFields(const Engine::JsonReader& reader)
{
    CombinationLockSaveData<int>::ReadFields(reader);
    reader.TryGetBool("CorrectRotated", CorrectRotated);
}

void WirePanelSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    writer.Field("CurrentConnectionState", CurrentConnectionState);
}

void WirePanelSaveData::ReadFields(const Engine::JsonReader& reader)
{
    reader.TryGetIntArray("CurrentConnectionState", CurrentConnectionState);
}

void GlobeDialSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    writer.Field("CurrentDialNumbers", CurrentDialNumbers);
}

void GlobeDialSaveData::ReadFields(const Engine::JsonReader& reader)
{
    reader.TryGetIntArray("CurrentDialNumbers", CurrentDialNumbers);
}

bool VaseFormSaveData::IsChecked(std::string_view saveKey) const
{
    return std::find(CheckedProperties.begin(), CheckedProperties.end(), saveKey) != CheckedProperties.end();
}

// Keeps the list free of duplicates and empty keys: ticking a key twice leaves one entry, and
// unticking erases every equal entry.
void VaseFormSaveData::SetChecked(std::string_view saveKey, bool checked)
{
    if (!checked) {
        std::erase(CheckedProperties, saveKey);
    } else if (!saveKey.empty() && !IsChecked(saveKey)) {
        CheckedProperties.emplace_back(saveKey);
    }
}

void VaseFormSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    writer.Field("CheckedProperties", CheckedProperties);
}

void VaseFormSaveData::ReadFields(const Engine::JsonReader& reader)
{
    // Each key once: a hand-edited or damaged list with a key twice still unticks with one tap.
    std::vector<std::string> stored;
    if (reader.TryGetStringArray("CheckedProperties", stored)) {
        // Cleared only once a stored list was found, so a record without this member keeps its
        // ticks. Going through SetChecked drops repeats: a, b, a becomes a, b.
        CheckedProperties.clear();
        for (const std::string& key : stored) {
            SetChecked(key, true);
        }
    }
}

void ZodiacLockSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    std::vector<Engine::JsonWriter> entries(SlotStates.size());
    for (size_t i = 0; i < SlotStates.size(); ++i) {
        // Enums are stored as their integer values, so renumbering the enumerators would change
        // the meaning of existing saves.
        entries[i].Field("SlotType", static_cast<int>(SlotStates[i].SlotType));
        entries[i].Field("TileType", static_cast<int>(SlotStates[i].TileType));
    }
    writer.Field("SlotStates", entries);
}

void ZodiacLockSaveData::ReadFields(const Engine::JsonReader& reader)
{
    std::vector<Engine::JsonReader> entries;
    // Without a stored array the present slots stay; with one, even an empty one, they are
    // replaced as a whole.
    if (!reader.TryGetObjectArray("SlotStates", entries)) {
        return;
    }
    SlotStates.clear();
    for (const Engine::JsonReader& entry : entries) {
        // A member missing from an entry reads as 0, and the entry still takes its place, so later
        // slots do not shift. The integers are cast without a range check.
        SlotStates.push_back({static_cast<ZodiacSlotType>(entry.GetInt("SlotType", 0)),
                              static_cast<ZodiacTileType>(entry.GetInt("TileType", 0))});
    }
}

void SafeSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    writer.Field("CurrentCodeIndex", CurrentCodeIndex);
    writer.Field("LastInputNumber", LastInputNumber);
}

void SafeSaveData::ReadFields(const Engine::JsonReader& reader)
{
    reader.TryGetInt("CurrentCodeIndex", CurrentCodeIndex);
    reader.TryGetInt("LastInputNumber", LastInputNumber);
}

bool TimeMachineSaveData::IsUnlocked(std::string_view yearValue) const
{
    return std::find(UnlockedYears.begin(), UnlockedYears.end(), yearValue) != UnlockedYears.end();
}

// True only for a year newly added; an empty or known year changes nothing and raises nothing.
bool TimeMachineSaveData::UnlockYear(std::string_view yearValue)
{
    if (yearValue.empty() || IsUnlocked(yearValue)) {
        return false;
    }
    UnlockedYears.emplace_back(yearValue);
    // Raised after the year is in the list, so a subscriber that asks IsUnlocked gets true.
    YearUnlocked.Raise();
    return true;
}

void TimeMachineSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    writer.Field("CurrentSymbols", CurrentSymbols);
    writer.Field("UnlockedYears", UnlockedYears);
}

// CurrentSymbols is replaced by the stored array, while UnlockedYears is merged.
void TimeMachineSaveData::ReadFields(const Engine::JsonReader& reader)
{
    reader.TryGetIntArray("CurrentSymbols", CurrentSymbols);
    // A stored list only adds to what is known: a year once reached stays reached.
    std::vector<std::string> stored;
    if (reader.TryGetStringArray("UnlockedYears", stored)) {
        for (const std::string& year : stored) {
            // The same test as in UnlockYear, but without the event, because restoring a save is
            // not a new unlock. Known years a, b and stored b, c give a, b, c.
            if (!year.empty() && !IsUnlocked(year)) {
                UnlockedYears.push_back(year);
            }
        }
    }
}

const char* PianoNoteName(PianoNote note)
{
    // Indexed by the enumerator's value, so the order must match PianoNote.
    static const char* const names[PianoNoteCount] = {"Gb3", "G3", "Ab3", "A3", "Bb3", "B3", "C4", "Db4", "D4",
                                                      "Eb4", "E4", "F4", "Gb4", "G4", "Ab4", "A4", "Bb4", "B4",
                                                      "C5", "Db5", "D5", "Eb5", "E5", "F5", "Gb5"};
    const int n = static_cast<int>(note);
    // Notes read from a save are cast from plain integers, so a value outside the table is
    // possible and gives a question mark.
    return n >= 0 && n < PianoNoteCount ? names[n] : "?";
}

// Equal temperament tuned to A4 = 440 Hz: each semitone multiplies the frequency by the twelfth
// root of 2. Twelve steps below gives 440 * 2^-1 = 220 Hz, nine steps below about 261.63 Hz. The
// divisor is 12.0 because integer division would flatten the steps within an octave.
double PianoNoteFrequency(PianoNote note)
{
    const int fromA4 = static_cast<int>(note) - static_cast<int>(PianoNote::A4);
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

// Volume value 2 with note value 15 gives "Forte - A4"; a value outside either table shows as a
// question mark.
std::string PianoInput::ToString() const
{
    static const char* const steps[] = {"Piano", "MezzoForte", "Forte"};
    const int step = static_cast<int>(Volume);
    return std::string(step >= 0 && step <= 2 ? steps[step] : "?") + " - " + PianoNoteName(Note);
}

PianoInput PianoInputBuffer::Combine(const PianoInput&, const PianoInput&) const
{
    throw std::logic_error("PianoInputBuffer::Combine is not implemented");
}

PianoInput PianoInputBuffer::Average(const PianoInput&, int) const
{
    throw std::logic_error("PianoInputBuffer::Average is not implemented");
}

void PianoSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    // No ring yet is written as an empty one, which reads back as none.
    Engine::JsonWriter ring;
    std::vector<Engine::JsonWriter> slots;
    if (NoteInput) {
        for (const PianoInput& input : NoteInput->Slots()) {
            Engine::JsonWriter slot;
            slot.Field("Volume", static_cast<int>(input.Volume)).Field("Note", static_cast<int>(input.Note));
            slots.push_back(std::move(slot));
        }
    }
    // Without a ring this writes size 0, index -1 and an empty buffer; ReadFields takes the empty
    // buffer as the sign that there is none.
    ring.Field("currentSize", NoteInput ? NoteInput->CurrentSize() : 0)
        .Field("currentIndex", NoteInput ? NoteInput->CurrentIndex() : -1)
        .Field("buffer", slots);
    writer.Field("NoteInput", ring);
}

void PianoSaveData::ReadFields(const Engine::JsonReader& reader)
{
    Engine::JsonReader ring;
    if (!reader.TryGetObject("NoteInput", ring)) {
        return;
    }
    // From here the stored ring decides: if a check below fails, the record ends up with no ring
    // rather than the earlier one. A save without the NoteInput member has already returned and
    // keeps it.
    NoteInput.reset();
    int size = 0;
    int index = 0;
    std::vector<Engine::JsonReader> slots;
    if (!ring.TryGetInt("currentSize", size) || !ring.TryGetInt("currentIndex", index) ||
        !ring.TryGetObjectArray("buffer", slots) || slots.empty()) {
        return;
    }
    std::vector<PianoInput> inputs;
    inputs.reserve(slots.size());
    for (const Engine::JsonReader& slot : slots) {
        int volume = 0;
        int note = 0;
        if (!slot.TryGetInt("Volume", volume) || !slot.TryGetInt("Note", note)) {
            // One slot without its volume or note discards the whole ring, since skipping it would
            // shift the others against currentIndex.
            return;
        }
        inputs.push_back({static_cast<Audio::MusicDynamics>(volume), static_cast<PianoNote>(note)});
    }
    // The capacity is taken from the number of stored slots, not from currentSize.
    PianoInputBuffer buffer(static_cast<int>(inputs.size()));
    // Restored into a local buffer first, so NoteInput is set only when Restore accepts the size,
    // index and slots.
    if (buffer.Restore(size, index, std::move(inputs))) {
        NoteInput = std::move(buffer);
    }
}

void GramophoneSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    std::vector<Engine::JsonWriter> rotations;
    for (const Engine::Vector3& angles : RecordRotations) {
        Engine::JsonWriter triple;
        triple.Field("x", angles.x).Field("y", angles.y).Field("z", angles.z);
        rotations.push_back(std::move(triple));
    }
    writer.Field("RecordRotations", rotations);
    writer.Field("RecordsOnGramophone", RecordsOnGramophone);
}

void GramophoneSaveData::ReadFields(const Engine::JsonReader& reader)
{
    std::vector<Engine::JsonReader> triples;
    // The two lists are read independently; a save with just one of them updates that one and
    // leaves the other.
    if (reader.TryGetObjectArray("RecordRotations", triples)) {
        RecordRotations.clear();
        for (const Engine::JsonReader& triple : triples) {
            // A missing axis reads as 0, so the triple keeps its place in the list.
            RecordRotations.push_back({triple.GetFloat("x", 0), triple.GetFloat("y", 0), triple.GetFloat("z", 0)});
        }
    }
    reader.TryGetIntArray("RecordsOnGramophone", RecordsOnGramophone);
}

// Builds the long form of a type name: SafeSaveData becomes "Trovask.Vorn.SafeSaveData,
// Trovask.Vorn.Runtime, ...". Create compares the whole string, so a change to any part of this
// text would stop names stored earlier from being found.
std::string RecordTypeRegistry::FullTypeName(std::string_view className)
{
    return "Trovask.Vorn." + std::string(className) +
           ", Trovask.Vorn.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

// Registering a name again replaces its factory. Registering a type under a second name makes
// NameOf return the newer one, while the older name still creates records.
void RecordTypeRegistry::Register(const std::string& fullName, std::type_index type, Factory factory)
{
    Registry& registry = Get();
    registry.byName[fullName] = std::move(factory);
    registry.names[type] = fullName;
}

std::shared_ptr<InteractionElementSaveData> RecordTypeRegistry::Create(std::string_view fullName)
{
    Registry& registry = Get();
    auto it = registry.byName.find(fullName);
    // An unknown name gives null instead of throwing, so callers must check before using the
    // record.
    return it == registry.byName.end() ? nullptr : it->second();
}

// Goes from type to name to factory, so both maps must know the type.
std::shared_ptr<InteractionElementSaveData> RecordTypeRegistry::Create(std::type_index type)
{
    const std::string* name = NameOf(type);
    return name == nullptr ? nullptr : Create(*name);
}

// The pointer refers to the string inside the map. It stays valid when more types are added, but
// its text changes if the same type is registered again.
const std::string* RecordTypeRegistry::NameOf(std::type_index type)
{
    Registry& registry = Get();
    auto it = registry.names.find(type);
    return it == registry.names.end() ? nullptr : &it->second;
}

void RegisterPersistenceTypes()
{
    // The static initializer runs the lambda once, so repeated calls do not register the records
    // again; the enum registration below sits outside it and runs on each call. A record type
    // missing from this list needs its own Register call before Create can build it.
    static const bool registered = [] {
        RecordTypeRegistry::Register<BriefcaseLockSaveData>("BriefcaseLockSaveData");
        RecordTypeRegistry::Register<CheckInCombinationLockSaveData>("CheckInCombinationLockSaveData");
        RecordTypeRegistry::Register<OutlawsCombinationLockSaveData>("OutlawsCombinationLockSaveData");
        RecordTypeRegistry::Register<WirePanelSaveData>("WirePanelSaveData");
        RecordTypeRegistry::Register<GlobeDialSaveData>("GlobeDialSaveData");
        RecordTypeRegistry::Register<GramophoneSaveData>("GramophoneSaveData");
        RecordTypeRegistry::Register<SafeSaveData>("SafeSaveData");
        RecordTypeRegistry::Register<TelegraphSaveData>("TelegraphSaveData");
        RecordTypeRegistry::Register<PianoSaveData>("PianoSaveData");
        RecordTypeRegistry::Register<VaseFormSaveData>("VaseFormSaveData");
        RecordTypeRegistry::Register<SigilSaveData>("SigilSaveData");
        RecordTypeRegistry::Register<TimeMachineSaveData>("TimeMachineSaveData");
        RecordTypeRegistry::Register<TunnelLabyrinthSaveData>("TunnelLabyrinthSaveData");
        RecordTypeRegistry::Register<ZodiacLockSaveData>("ZodiacLockSaveData");
        return true;
    }();
    (void)registered;
    // The kind of an inventory entry, authored on each item's data.
    Engine::TypeRegistry::RegisterEnum<ItemType>("Trovask.Vorn.ItemType",
                                                 {{"Regular", ItemType::Regular}, {"Special", ItemType::Special}, {"Tool", ItemType::Tool}});
}

} // namespace Trovask::Vorn
