#pragma once
// A temporary content folder with string tables and localized pictures, the localization types
// registered, and a few helpers to count events.
#include "engine/device/Device.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationTypes.h"
#include "game/localization/StringTableAsset.h"
#include "game/localization/StringTableLoader.h"
#include "tests/engine/assets/ContentFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace Trovask::MirelLocalization::Testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

class LocalizationFixture : public Engine::Testing::ContentFixture {
protected:
    LocalizationFixture() { RegisterLocalizationTypes(); }
    ~LocalizationFixture() override { Engine::Device::ResetForTests(); }

    // Writes strings/<key>.json and returns its catalogue entry.
    std::string Table(const std::string& key, const std::string& code, const Entries& entries)
    {
        std::string keys;
        std::string values;
        for (const auto& [k, v] : entries) {
            keys += (keys.empty() ? "\"" : ",\"") + k + "\"";
            values += (values.empty() ? "\"" : ",\"") + v + "\"";
        }
        const std::string file = "strings/" + key + ".json";
        Write(file, std::string(R"({"type":")") + StringTableAsset::TypeName + R"(","fields":{"keys":[)" + keys +
                        "],\"values\":[" + values + "]}}");
        return Entry(key, file, "data", R"(["StringTable",")" + code + "\"]");
    }

    // A table per supported language: "LanguageCode", "Greeting" and "Found" (a format).
    std::string FiveLanguages()
    {
        return Table("Strings_en", "en", {{"LanguageCode", "en"}, {"Greeting", "Hello"}, {"Found", "Found {0} keys"}}) + "," +
               Table("Strings_de", "de", {{"LanguageCode", "de"}, {"Greeting", "Hallo"}, {"Found", "{0} Schlüssel gefunden"}}) + "," +
               Table("Strings_fr", "fr", {{"LanguageCode", "fr"}, {"Greeting", "Bonjour"}, {"Found", "{0} clés trouvées"}}) + "," +
               Table("Strings_it", "it", {{"LanguageCode", "it"}, {"Greeting", "Ciao"}, {"Found", "{0} chiavi trovate"}}) + "," +
               Table("Strings_es", "es", {{"LanguageCode", "es"}, {"Greeting", "Hola"}, {"Found", "{0} llaves encontradas"}});
    }

    // A loader created with the device reporting systemLanguage.
    StringTableLoader& CreateLoader(const std::string& systemLanguage)
    {
        Engine::Device::SetSystemLanguage(systemLanguage);
        return CreateObject("Localization").AddComponent<StringTableLoader>();
    }
};

} // namespace Trovask::MirelLocalization::Testing
