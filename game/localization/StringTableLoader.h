#pragma once
// Chooses the game's language and loads its string tables.
//
// The single loader (in a scene that stays loaded) picks the language when it is created: the
// override if one is set, else the device's system language mapped through its LanguageSupport,
// falling back to English. Setting CurrentLanguage to another code clears the texts, loads every
// asset labelled "StringTable" and the code, waits for them (no text is ever shown from a
// half-loaded language), adds them in catalogue order and raises LanguageChanged.
#include "engine/event/Event.h"
#include "game/core/SingletonComponent.h"
#include "game/localization/LanguageSupport.h"

#include <string>
#include <string_view>

namespace Trovask::MirelLocalization {

class StringTableLoader : public Vorn::SingletonComponent<StringTableLoader> {
public:
    static constexpr const char* StringTableLabel = "StringTable";

    // "" without a loader; the fallback language before one is chosen; else the current code.
    static std::string CurrentLanguage();
    // Does nothing when code is the current language already; otherwise reloads the tables.
    static void SetCurrentLanguage(std::string_view code);

    // When not empty it wins over the system language at the loader's creation (for tools).
    static const std::string& OverrideLanguage();
    static void SetOverrideLanguage(std::string code);

    // Takes effect at creation: set it on a loader added to an inactive object.
    void SetLanguageSupport(LanguageSupport support) { languageSupport = std::move(support); }
    const LanguageSupport& GetLanguageSupport() const { return languageSupport; }

    // Raised after the tables of a new language have been added.
    static inline Engine::Event<> LanguageChanged{Engine::StaticEvent};

protected:
    void OnCreated() override;

private:
    LanguageSupport languageSupport;
};

} // namespace Trovask::MirelLocalization
