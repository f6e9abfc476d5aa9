/*
 * Ties the names "keys" and "values" to the table's two arrays, so an authored asset can fill
 * them.
 */
#include "game/localization/StringTableAsset.h"

#include "engine/data/TypeRegistry.h"

namespace Trovask::MirelLocalization {

void StringTableAsset::RegisterType()
{
    Engine::TypeRegistry::RegisterAsset<StringTableAsset>(TypeName)
        .Field("keys", &StringTableAsset::keys)
        .Field("values", &StringTableAsset::values);
}

} // namespace Trovask::MirelLocalization
