#pragma once
// The saved records of the puzzle devices, and the registry that turns the type names stored in
// save files back into record types. Names are exact
// ("Trovask.Vorn.SafeSaveData, Trovask.Vorn.Runtime, Version=0.0.0.0, Culture=neutral,
// PublicKeyToken=null") and a record's type must match exactly: a subclass is another type.
//
// Each device record adds its own fields after "solved".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/event/Event.h"
#include "game/persistence/InteractionElementSaveData.h"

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
class GramophoneSaveData : public InteractionElementSaveData {};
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
class PianoSaveData : public InteractionElementSaveData {};
class VaseFormSaveData : public InteractionElementSaveData {};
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
class ZodiacLockSaveData : public InteractionElementSaveData {};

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
