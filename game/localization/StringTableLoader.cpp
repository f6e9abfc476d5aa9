/*
 * Turns a choice of language into a filled text lookup. OnCreated picks a code and hands it to
 * SetCurrentLanguage, which records it, has LoadTables replace the texts and only then raises
 * LanguageChanged, so listeners find the new tables in place. The language and its override live
 * in one static state rather than in the loader. They therefore outlast it, and a later loader
 * that picks the same code loads nothing again.
 */
#include "game/localization/StringTableLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Statics.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "game/localization/Localization.h"
#include "game/localization/StringTableAsset.h"

#include <vector>

namespace Trovask::MirelLocalization {

namespace {

struct LoaderState {
    std::string currentLanguage;
    std::string overrideLanguage;
    // Slot 0 stays fixed; LoadTables writes the language code into slot 1 before each load.
    std::vector<std::string> labels = {StringTableLoader::StringTableLabel, ""};
};

// An engine reset forgets the language, like a fresh start.
LoaderState& State()
{
    static LoaderState state;
    // A static initialiser runs once, so the reset is registered on the first call and not again.
    static const int token = Engine::Statics::RegisterReset([] { state = {}; });
    (void)token;
    return state;
}

// The tables are copied into the lookup, so the load's hold is given up at once.
void LoadTables(const std::string& code)
{
    LoaderState& state = State();
    Localization::ClearTables();
    state.labels[1] = code;
    Engine::LoadHandle handle = Engine::Assets::LoadAllAsync(state.labels);
    int added = 0;
    if (!handle.WaitForCompletion()) {
        Engine::Log::Error("[Localization] String tables of language '" + code + "' failed to load: " + handle.Error());
    } else if (handle.ResultCount() == 0) {
        Engine::Log::Error("[Localization] No string tables for language '" + code + "'");
    }
    // Runs after a failed wait too, so results the handle still reports are added.
    for (size_t i = 0; i < handle.ResultCount(); ++i) {
        const auto* table = handle.ResultAt<StringTableAsset>(i);
        if (table == nullptr) {
            Engine::Log::Warning("[Localization] Asset '" + handle.KeyAt(i) + "' is labelled as a string table but is none");
            continue;
        }
        // Counted per table, not per text: a table without entries also prevents the extra Changed
        // below.
        Localization::AddTable(*table);
        ++added;
    }
    handle.Release();
    // Texts still showing the previous language re-render as keys rather than stay stale.
    if (added == 0) {
        Localization::Changed.Raise();
    }
}

} // namespace

std::string StringTableLoader::CurrentLanguage()
{
    StringTableLoader* loader = instance();
    if (loader == nullptr) {
        return "";
    }
    const std::string& current = State().currentLanguage;
    return current.empty() ? loader->languageSupport.FallbackLanguage() : current;
}

void StringTableLoader::SetCurrentLanguage(std::string_view code)
{
    LoaderState& state = State();
    if (code == state.currentLanguage) {
        return;
    }
    // Recorded before loading, so a handler of the Changed event raised in LoadTables already
    // reads the new code.
    state.currentLanguage = std::string(code);
    LoadTables(state.currentLanguage);
    LanguageChanged.Raise();
}

const std::string& StringTableLoader::OverrideLanguage() { return State().overrideLanguage; }

void StringTableLoader::SetOverrideLanguage(std::string code) { State().overrideLanguage = std::move(code); }

void StringTableLoader::OnCreated()
{
    SingletonComponent::OnCreated();
    // A loader that did not become the instance must not choose the language a second time.
    if (instance() != this) {
        return;
    }
    const std::string& overrideLanguage = State().overrideLanguage;
    if (!overrideLanguage.empty()) {
        SetCurrentLanguage(overrideLanguage);
        return;
    }
    const std::string system = Engine::Device::SystemLanguage();
    const std::string chosen = languageSupport.SupportedLanguageOrFallback(system);
    LanguageSupport::Log("System language '" + system + "', playing in '" + chosen + "'");
    SetCurrentLanguage(chosen);
}

} // namespace Trovask::MirelLocalization
