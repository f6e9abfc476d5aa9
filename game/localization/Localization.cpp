/*
 * Keeps one shared map from key to text, which AddTable fills, ClearTables empties and GetString
 * reads. Lookups return copies, so a later clear can't invalidate a text already handed out.
 * LoadAsset doesn't touch the map: it starts an asset load by key and language labels and returns
 * the handle without waiting.
 */
#include "game/localization/Localization.h"

#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "game/localization/StringTableAsset.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace Trovask::MirelLocalization {

namespace {

struct LocalizationState {
    LocalizationState() { stringLookup.reserve(128); }

    std::unordered_map<std::string, std::string> stringLookup;
    // Scratch labels for localized loads: key and language code. Requests are made one at a
    // time on the main loop, so sharing them is safe.
    std::vector<std::string> keys = std::vector<std::string>(2);
};

// An engine reset forgets the loaded texts.
LocalizationState& State()
{
    static LocalizationState state;
    // A static initializer runs once, so the reset is registered on first use and not again on
    // later calls.
    static const int token = Engine::Statics::RegisterReset([] {
        state.stringLookup.clear();
        // Two slots must remain after a reset, because LoadAsset writes labels 0 and 1 without
        // checking the size.
        state.keys.assign(2, std::string());
    });
    (void)token;
    return state;
}

bool IsBlank(std::string_view text)
{
    // Also true for an empty text, since all_of over nothing is true.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; });
}

} // namespace

std::string Localization::GetString(std::string_view key)
{
    if (IsBlank(key)) {
        return std::string(key);
    }
    const auto& lookup = State().stringLookup;
    auto found = lookup.find(std::string(key));
    return found != lookup.end() ? found->second : std::string(key);
}

std::string Localization::GetString(std::string_view key, const FormatArgument& formatArg)
{
    // A key without a text is itself parsed as the format, so braces in it count.
    return CompositeFormat::Format(GetString(key), {formatArg});
}

void Localization::AddTable(const StringTableAsset& table)
{
    auto& lookup = State().stringLookup;
    const std::vector<std::string>& keys = table.Keys();
    const std::vector<std::string>& values = table.Values();
    if (keys.size() != values.size()) {
        Engine::Log::Warning("[Localization] String table has " + std::to_string(keys.size()) + " keys but " +
                             std::to_string(values.size()) + " texts; the unpaired ones are ignored");
    }
    const size_t count = std::min(keys.size(), values.size());
    for (size_t i = 0; i < count; ++i) {
        // emplace leaves an existing entry alone and reports that as false in second.
        if (!lookup.emplace(keys[i], values[i]).second && keys[i] != "LanguageCode") {
            Engine::Log::Warning("[Localization] Duplicate localization key: " + keys[i]);
        }
    }
    // Raised after the loop, so listeners that look up texts see the whole table.
    Changed.Raise();
}

void Localization::ClearTables() { State().stringLookup.clear(); }

size_t Localization::Count() { return State().stringLookup.size(); }

Engine::LoadHandle Localization::LoadAsset(std::string_view key, std::string_view languageCode)
{
    std::vector<std::string>& labels = State().keys;
    labels[0] = std::string(key);
    labels[1] = std::string(languageCode);
    Engine::LoadHandle handle = Engine::Assets::LoadAllAsync(labels);
    // Built now and captured by value: the shared labels may hold another request's key by the
    // time the load completes.
    const std::string message =
        "[Localization] Failed to load localized resource key: '" + labels[0] + "' language code: '" + labels[1] + "'";
    handle.OnCompleted([message](const Engine::LoadHandle& done) {
        if (done.Failed()) {
            Engine::Log::Error(message);
        }
    });
    return handle;
}

} // namespace Trovask::MirelLocalization
