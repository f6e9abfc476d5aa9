#pragma once
// Which languages the game offers and how the device's language maps onto them.
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::MirelLocalization {

// One pair of the table: the platform's system language (its lower-case primary code, as
// Engine::Device reports it) and the game's language code.
struct SystemLanguageTuple {
    std::string systemLanguage;
    std::string languageCode;
};

class SystemLanguages {
public:
    // The code paired with the system language by the first matching pair; "" if none matches.
    std::string LanguageCode(std::string_view systemLanguage) const;
    int TupleCount() const { return static_cast<int>(languages.size()); }
    // std::out_of_range for a bad index.
    const SystemLanguageTuple& TupleAt(int index) const;

    std::vector<SystemLanguageTuple> languages = {
        {"en", "en"}, {"fr", "fr"}, {"it", "it"}, {"de", "de"}, {"es", "es"},
    };
};

class LanguageSupport {
public:
    // The code the system language maps to if it is supported, else the fallback language.
    std::string SupportedLanguageOrFallback(std::string_view systemLanguage) const;
    const std::vector<std::string>& SupportedLanguages() const { return supportedLanguages; }
    const std::string& FallbackLanguage() const { return fallbackLanguage; }
    // Information line with the localization prefix.
    static void Log(std::string_view message);

    std::string fallbackLanguage = "en";
    std::vector<std::string> supportedLanguages = {"en", "fr", "it", "de", "es"};
    SystemLanguages systemLanguages;
};

} // namespace Trovask::MirelLocalization
