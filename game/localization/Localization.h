#pragma once
// The texts of the current language: the union of the loaded string tables, looked up by key.
//
// Every text the player reads goes through GetString. A key that is empty or blank, and a key no
// table holds, come back unchanged, so a missing text shows its key instead of nothing. The tables
// are filled by StringTableLoader on each language change; Changed tells texts to re-render.
#include "engine/assets/Assets.h"
#include "engine/event/Event.h"
#include "game/localization/CompositeFormat.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Trovask::MirelLocalization {

class StringTableAsset;

class Localization {
public:
    // The text of key in the current language, or key itself (see above).
    static std::string GetString(std::string_view key);
    // The text of key used as a composite format with one argument ({0}).
    static std::string GetString(std::string_view key, const FormatArgument& formatArg);

    // Adds the table's entries in table order; a key already present keeps its first text and,
    // unless it is "LanguageCode", warns. Raises Changed once afterwards.
    static void AddTable(const StringTableAsset& table);
    // Empties the texts without raising Changed.
    static void ClearTables();
    static size_t Count();

    // Starts loading every asset that carries both the key and the language code as labels and
    // returns the handle; a failure is logged when it is reported. Results are typed at use
    // (handle.ResultAt<T>(i)), since a load by labels may hold assets of any type.
    static Engine::LoadHandle LoadAsset(std::string_view key, std::string_view languageCode);

    // Raised after each table has been added.
    static inline Engine::Event<> Changed{Engine::StaticEvent};
};

} // namespace Trovask::MirelLocalization
