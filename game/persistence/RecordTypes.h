#pragma once
// The saved records of the puzzle devices, and the registry that turns the type names stored in
// save files back into record types. Names are exact
// ("Trovask.Vorn.SafeSaveData, Trovask.Vorn.Runtime, Version=0.0.0.0, Culture=neutral,
// PublicKeyToken=null") and a record's type must match exactly: a subclass is another type.
//
// The records hold "solved" only for now; each device adds its own fields to its record.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "game/puzzles/InteractionElementSaveData.h"

namespace Trovask::Vorn {

// The record of a combination lock over its symbol type.
template <typename TSymbol>
class CombinationLockSaveData : public InteractionElementSaveData {};

class CheckInCombinationLockSaveData : public CombinationLockSaveData<int> {};
class OutlawsCombinationLockSaveData : public CombinationLockSaveData<int> {};
class BriefcaseLockSaveData : public CombinationLockSaveData<int> {};
class WirePanelSaveData : public InteractionElementSaveData {};
class GlobeDialSaveData : public InteractionElementSaveData {};
class GramophoneSaveData : public InteractionElementSaveData {};
class SafeSaveData : public InteractionElementSaveData {};
class TelegraphSaveData : public InteractionElementSaveData {};
class PianoSaveData : public InteractionElementSaveData {};
class VaseFormSaveData : public InteractionElementSaveData {};
class SigilSaveData : public InteractionElementSaveData {};
class TimeMachineSaveData : public InteractionElementSaveData {};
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
