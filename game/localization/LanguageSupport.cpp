/*
 * Maps the device's language to one the game offers: the table lookup turns it into a game code,
 * and the support check accepts that code or gives the fallback.
 */
#include "game/localization/LanguageSupport.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Trovask::MirelLocalization {

std::string SystemLanguages::LanguageCode(std::string_view systemLanguage) const
{
    for (const SystemLanguageTuple& tuple : languages) {
        // The comparison is exact, so 'EN' doesn't match 'en'.
        if (tuple.systemLanguage == systemLanguage) {
            return tuple.languageCode;
        }
    }
    return "";
}

const SystemLanguageTuple& SystemLanguages::TupleAt(int index) const
{
    if (index < 0 || index >= TupleCount()) {
        throw std::out_of_range("SystemLanguages::TupleAt: index " + std::to_string(index));
    }
    return languages[static_cast<size_t>(index)];
}

std::string LanguageSupport::SupportedLanguageOrFallback(std::string_view systemLanguage) const
{
    const std::string code = systemLanguages.LanguageCode(systemLanguage);
    const bool supported = !code.empty() &&
                           std::find(supportedLanguages.begin(), supportedLanguages.end(), code) != supportedLanguages.end();
    // With the default table 'pt' has no pair, so the code is empty and the result is 'en'. The
    // fallback itself isn't checked against the supported list.
    return supported ? code : fallbackLanguage;
}

void LanguageSupport::Log(std::string_view message)
{
    Engine::Log::Info("[Localization] " + std::string(message));
}

} // namespace Trovask::MirelLocalization
