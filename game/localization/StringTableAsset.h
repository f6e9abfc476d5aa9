#pragma once
// An authored string table: text keys and their texts in one language, as the two parallel arrays
// of a lookup-table asset. The catalogue gives each table the labels "StringTable" and its
// language code ("en", "de", ...); a table may hold the key "LanguageCode".
//
//   {"type":"Trovask.MirelLocalization.StringTableAsset",
//    "fields":{"keys":["LanguageCode","Button_Ok"],"values":["en","OK"]}}
#include "game/core/LookupTable.h"

#include <string>
#include <vector>

namespace Trovask::MirelLocalization {

class StringTableAsset : public Vorn::LookupTableAsset<std::string, std::string> {
public:
    static constexpr const char* TypeName = "Trovask.MirelLocalization.StringTableAsset";

    // The arrays as authored, duplicates and all (AddNew refuses a duplicate key).
    void SetArrays(std::vector<std::string> newKeys, std::vector<std::string> newValues)
    {
        keys = std::move(newKeys);
        values = std::move(newValues);
    }

    // Registers the asset type with its fields "keys" and "values".
    static void RegisterType();
};

} // namespace Trovask::MirelLocalization
