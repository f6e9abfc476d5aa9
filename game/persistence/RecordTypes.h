#pragma once
// The saved records of the puzzle devices, and the registry that turns the type names stored in
// save files back into record types. Names are exact
// ("Trovask.Vorn.SafeSaveData, Trovask.Vorn.Runtime, Version=0.0.0.0, Culture=neutral,
// PublicKeyToken=null") and a record's type must match exactly: a subclass is another type.
//
// Each device record adds its own fields after "solved".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "game/core/RollingBuffer.h"
#include "game/persistence/InteractionElementSaveData.h"

namespace Trovask::Audio {
// The player's three volume steps (Piano 0, MezzoForte 1, Forte 2), defined with the volume
// settings; the piano's record stores the step of every press by number.
enum class MusicDynamics;
} // namespace Trovask::Audio

namespace Trovask::Vorn {

// The record of a combination lock over its symbol type: the symbol each ring shows, in ring
// order, stored as the symbols' numbers ({"solved":false,"CurrentSymbols":[1,2,3]}). An empty
// array means no symbols were stored yet. A member of the wrong type is ignored when read.
template <typename TSymbol>
class CombinationLockSaveData : public InteractionElementSaveData {
public:
    std::vector<TSymbol> CurrentSymbols;

protected:
    void WriteFields(Engine::JsonWriter& writer) const override
    {
        std::vector<int> values;
        values.reserve(CurrentSymbols.size());
        for (TSymbol symbol : CurrentSymbols) {
            values.push_back(static_cast<int>(symbol));
        }
        writer.Field("CurrentSymbols", values);
    }
    void ReadFields(const Engine::JsonReader& reader) override
    {
        std::vector<int> values;
        if (reader.TryGetIntArray("CurrentSymbols", values)) {
            CurrentSymbols.clear();
            CurrentSymbols.reserve(values.size());
            for (int value : values) {
                CurrentSymbols.push_back(static_cast<TSymbol>(value));
            }
        }
    }
};

class CheckInCombinationLockSaveData : public CombinationLockSaveData<int> {};
class OutlawsCombinationLockSaveData : public CombinationLockSaveData<int> {};
// Adds "CorrectRotated" after the symbols: the orientation step is done. Never set back.
class BriefcaseLockSaveData : public CombinationLockSaveData<int> {
public:
    bool CorrectRotated = false;

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};
// The lift's cable box: the colour number plugged into each socket, by socket index (0 for an
// empty socket): {"solved":false,"CurrentConnectionState":[4,0,3,1,0]}. Empty until the panel is
// first shown. A member of the wrong type is ignored when read.
class WirePanelSaveData : public InteractionElementSaveData {
public:
    std::vector<int> CurrentConnectionState;

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};
// The number each globe dial rests on, in dial order ({"solved":false,"CurrentDialNumbers":[5,2,7]}).
class GlobeDialSaveData : public InteractionElementSaveData {
public:
    std::vector<int> CurrentDialNumbers;

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};
// The gramophone: each record's local Euler angles, by record index (three records, all zero at
// first), and the indices of the records on the platter, bottom first
// ({"solved":false,"RecordRotations":[{"x":0.0,"y":0.0,"z":90.0},...],"RecordsOnGramophone":[0,1]}).
// The element checks the indices when it restores them.
class GramophoneSaveData : public InteractionElementSaveData {
public:
    static constexpr int RecordCount = 3;
    std::vector<Engine::Vector3> RecordRotations = std::vector<Engine::Vector3>(RecordCount);
    std::vector<int> RecordsOnGramophone;

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};
// The safe: how many numbers of its code are entered so far and the number the dial rests on,
// both -1 on a new record ({"solved":false,"CurrentCodeIndex":2,"LastInputNumber":65}).
class SafeSaveData : public InteractionElementSaveData {
public:
    int CurrentCodeIndex = -1;
    int LastInputNumber = -1;

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};
// The telegraph keeps only its solved flag: the keyed text is not saved.
class TelegraphSaveData : public InteractionElementSaveData {};
// The piano's keys, consecutive semitones from G flat 3 to G flat 5, stored by number.
enum class PianoNote : int32_t {
    Gb3 = 0, G3, Ab3, A3, Bb3, B3, C4, Db4, D4, Eb4, E4, F4,
    Gb4, G4, Ab4, A4, Bb4, B4, C5, Db5, D5, Eb5, E5, F5, Gb5 = 24
};
inline constexpr int PianoNoteCount = 25;
// "Gb3" .. "Gb5"; "?" for a number that is no key.
const char* PianoNoteName(PianoNote note);
// Equal temperament from A4 = 440 Hz: 440 * 2^((n - 15) / 12) for note number n.
double PianoNoteFrequency(PianoNote note);

// One key press with the volume step it was played at. Text form "Piano - E4".
struct PianoInput {
    Audio::MusicDynamics Volume{};
    PianoNote Note = PianoNote::Gb3;

    bool operator==(const PianoInput& other) const = default;
    std::string ToString() const;
};

// The last presses; only the order-aware comparison means anything here.
class PianoInputBuffer : public RollingBuffer<PianoInput> {
public:
    using RollingBuffer::RollingBuffer;
    PianoInput Combine(const PianoInput&, const PianoInput&) const override;
    PianoInput Average(const PianoInput&, int) const override;
};

// The piano's last presses, as many as the melody is long:
// {"solved":false,"NoteInput":{"currentSize":2,"currentIndex":1,"buffer":[{"Volume":0,"Note":10},...]}}.
// A stored ring that is damaged (no slots, a size or index that does not fit them, an element
// without its two numbers) is read as none, so the piano starts a new one.
class PianoSaveData : public InteractionElementSaveData {
public:
    std::optional<PianoInputBuffer> NoteInput;

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};
// The insurance form: the save key of every ticked property, each once, in the order ticked
// ({"solved":false,"CheckedProperties":["VaseProperty_Lid"]}).
class VaseFormSaveData : public InteractionElementSaveData {
public:
    std::vector<std::string> CheckedProperties;

    bool IsChecked(std::string_view saveKey) const;
    // Ticks (adds once) or unticks (removes every copy) a property.
    void SetChecked(std::string_view saveKey, bool checked);

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};
class SigilSaveData : public InteractionElementSaveData {};
// The year-wheel: the symbol each wheel shows (symbol numbers, in wheel order) and the years
// reached, by their value texts, in the order reached
// ({"solved":false,"CurrentSymbols":[6,6,6,6],"UnlockedYears":["1921"]}). UnlockedYears only grows.
class TimeMachineSaveData : public InteractionElementSaveData {
public:
    std::vector<int> CurrentSymbols;
    std::vector<std::string> UnlockedYears;

    // Raised when UnlockYear adds a year.
    static inline Engine::Event<> YearUnlocked{Engine::StaticEvent};

    bool IsUnlocked(std::string_view yearValue) const;
    // Appends the year unless it is there already (or empty); true when it was added.
    bool UnlockYear(std::string_view yearValue);

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};
class TunnelLabyrinthSaveData : public InteractionElementSaveData {};
// The zodiac board's element slots and animal tiles, stored by number.
enum class ZodiacSlotType : int32_t { None = 0, Fire = 1, Earth = 2, Metal = 3, Water = 4, Wood = 5 };
enum class ZodiacTileType : int32_t {
    None = 0, Dog = 1, Dragon = 2, Goat = 3, Horse = 4, Monkey = 5, Ox = 6, Pig = 7, Rabbit = 8, Rat = 9,
    Rooster = 10, Snake = 11, Tiger = 12
};
// One slot and the tile in it (None: empty).
struct ZodiacCombi {
    ZodiacSlotType SlotType = ZodiacSlotType::None;
    ZodiacTileType TileType = ZodiacTileType::None;
    bool operator==(const ZodiacCombi&) const = default;
};
// One entry per slot of the board, in slot order:
// {"solved":false,"SlotStates":[{"SlotType":1,"TileType":4},{"SlotType":2,"TileType":0}]}.
// A member missing from an entry, or not a whole number, reads as 0; a list holding anything but
// objects is ignored.
class ZodiacLockSaveData : public InteractionElementSaveData {
public:
    std::vector<ZodiacCombi> SlotStates;

protected:
    void WriteFields(Engine::JsonWriter& writer) const override;
    void ReadFields(const Engine::JsonReader& reader) override;
};

class RecordTypeRegistry {
public:
    using Factory = std::function<std::shared_ptr<InteractionElementSaveData>()>;

    // "Trovask.Vorn.<className>, Trovask.Vorn.Runtime, Version=0.0.0.0, Culture=neutral, ..."
    static std::string FullTypeName(std::string_view className);

    // Registering a name again replaces its entry.
    static void Register(const std::string& fullName, std::type_index type, Factory factory);
    template <typename T>
    static void Register(std::string_view className)
    {
        Register(FullTypeName(className), typeid(T), [] { return std::make_shared<T>(); });
    }

    // A new default record of the named type; none for a name outside the registry.
    static std::shared_ptr<InteractionElementSaveData> Create(std::string_view fullName);
    static std::shared_ptr<InteractionElementSaveData> Create(std::type_index type);
    // The stored name of a type, or none when it is not registered.
    static const std::string* NameOf(std::type_index type);
};

// Registers the record types of the game's devices. Idempotent; the save file calls it, so
// static initialisers (which a static library may drop) are not needed.
void RegisterPersistenceTypes();

} // namespace Trovask::Vorn
