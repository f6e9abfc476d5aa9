/*
 * Turns an authored record name into a C++ type and fetches the matching record from the current
 * save file. FetchRecord uses ResolveRecordType only when the caller gives no type, and reports
 * failures as null.
 */
#include "game/puzzles/RecordTypeReference.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::Vorn {

std::optional<std::type_index> ResolveRecordType(const std::string& typeName)
{
    if (typeName.empty()) {
        return std::nullopt;
    }
    // The registry must be filled before the lookups below.
    RegisterPersistenceTypes();
    // A temporary record is created just to ask its type. The name is tried as written first, then
    // expanded to its full form.
    std::shared_ptr<InteractionElementSaveData> probe = RecordTypeRegistry::Create(typeName);
    if (!probe) {
        probe = RecordTypeRegistry::Create(RecordTypeRegistry::FullTypeName(typeName));
    }
    if (!probe) {
        return std::nullopt;
    }
    return probe->Type();
}

std::shared_ptr<InteractionElementSaveData> FetchRecord(const std::string& typeName,
                                                        const std::optional<std::type_index>& type,
                                                        const std::string& owner)
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    if (!saveFile) {
        return nullptr;
    }
    std::optional<std::type_index> resolved = type ? type : ResolveRecordType(typeName);
    if (!resolved) {
        if (!typeName.empty() || type) {
            Engine::Log::Error("[Puzzle] Unknown record type '" + typeName + "' on " + owner + ".");
        } else {
            Engine::Log::Error("[Puzzle] No record type set on " + owner + ".");
        }
        return nullptr;
    }
    // An unregistered type surfaces as this exception and becomes a logged null; other exceptions
    // pass through.
    try {
        return saveFile->GetInteractionElementSaveData(*resolved);
    } catch (const std::invalid_argument&) {
        Engine::Log::Error("[Puzzle] Record type of " + owner + " is not registered.");
        return nullptr;
    }
}

} // namespace Trovask::Vorn
