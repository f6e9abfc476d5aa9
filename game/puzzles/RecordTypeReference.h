#pragma once
// How puzzles and state listeners name the record they watch. Authored as the record's class name
// ("SafeSaveData") or its full stored name; code may name the C++ type directly instead.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "game/persistence/InteractionElementSaveData.h"

namespace Trovask::Vorn {

// The type a name stands for; none (and nothing logged) for a name outside the record registry.
std::optional<std::type_index> ResolveRecordType(const std::string& typeName);

// The current save file's record of the type (created when missing). None when there is no save
// file, nothing is named, or the type is not a registered record type (logged as an error naming
// the owner).
std::shared_ptr<InteractionElementSaveData> FetchRecord(const std::string& typeName,
                                                        const std::optional<std::type_index>& type,
                                                        const std::string& owner);

} // namespace Trovask::Vorn
