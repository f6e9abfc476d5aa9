#include "game/persistence/RecordTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/persistence/Inventory.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace Trovask::Vorn {

namespace {

struct Registry {
    std::map<std::string, RecordTypeRegistry::Factory, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& Get()
{
    static Registry registry;
    return registry;
}

} // namespace

void BriefcaseLockSaveData::WriteFields(Engine::JsonWriter& writer) const
{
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

bool TimeMachineSaveData::UnlockYear(std::string_view yearValue)
{
    if (yearValue.empty() || IsUnlocked(yearValue)) {
        return false;
    }
    UnlockedYears.emplace_back(yearValue);
    YearUnlocked.Raise();
    return true;
}

void TimeMachineSaveData::WriteFields(Engine::JsonWriter& writer) const
{
    writer.Field("CurrentSymbols", CurrentSymbols);
    writer.Field("UnlockedYears", UnlockedYears);
}

void TimeMachineSaveData::ReadFields(const Engine::JsonReader& reader)
{
    reader.TryGetIntArray("CurrentSymbols", CurrentSymbols);
    // A stored list only adds to what is known: a year once reached stays reached.
    std::vector<std::string> stored;
    if (reader.TryGetStringArray("UnlockedYears", stored)) {
        for (const std::string& year : stored) {
            if (!year.empty() && !IsUnlocked(year)) {
                UnlockedYears.push_back(year);
            }
        }
    }
}

std::string RecordTypeRegistry::FullTypeName(std::string_view className)
{
    return "Trovask.Vorn." + std::string(className) +
           ", Trovask.Vorn.Runtime, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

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
    return it == registry.byName.end() ? nullptr : it->second();
}

std::shared_ptr<InteractionElementSaveData> RecordTypeRegistry::Create(std::type_index type)
{
    const std::string* name = NameOf(type);
    return name == nullptr ? nullptr : Create(*name);
}

const std::string* RecordTypeRegistry::NameOf(std::type_index type)
{
    Registry& registry = Get();
    auto it = registry.names.find(type);
    return it == registry.names.end() ? nullptr : &it->second;
}

void RegisterPersistenceTypes()
{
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
