/*
 * Turns text into a lamp message of Morse units and back, and gives each unit its length in time.
 * Both directions walk the same authored table from the top, so row order decides between
 * duplicates. The table and the timing are assets that are loaded with a blocking wait and handed
 * out as copies of their own. Timing rows that are absent from the asset are filled in before the
 * settings are returned. The types have to be registered under their names for the data to
 * describe them.
 */
#include "game/devices/Morse.h"

#include "engine/data/DataJson.h"
#include "engine/log/Log.h"

#include <cctype>

namespace Trovask::Vorn {

using namespace Engine;

// The reset means a reused object keeps none of its earlier values when the record is read into
// it.
bool Read(DataValue value, Translation& out, FieldContext& context)
{
    out = Translation{};
    return ReadNestedRecord(value, out, context);
}

void Write(DataOut out, const Translation& value) { WriteNestedRecord(out, value); }

bool Read(DataValue value, MorseSetting& out, FieldContext& context)
{
    out = MorseSetting{};
    return ReadNestedRecord(value, out, context);
}

void Write(DataOut out, const MorseSetting& value) { WriteNestedRecord(out, value); }

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can be.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

void AppendCode(std::string_view code, std::vector<Morse>& out)
{
    for (char c : code) {
        if (c == '.') {
            out.push_back(Morse::Short);
        } else if (c == '-') {
            out.push_back(Morse::Long);
        }
    }
}

// Compares without building a unit list from the code. Characters other than "." and "-" are
// skipped, so ". -" equals Short, Long.
bool CodeEquals(std::string_view code, const std::vector<Morse>& units)
{
    size_t i = 0;
    for (char c : code) {
        if (c != '.' && c != '-') {
            continue;
        }
        // Units that run out early count as a mismatch, and this test also keeps the index in
        // range.
        if (i >= units.size() || units[i] != (c == '.' ? Morse::Short : Morse::Long)) {
            return false;
        }
        ++i;
    }
    // A code that is only the start of the units must not match: "." against Short, Long leaves i
    // at 1 with two units.
    return i == units.size();
}

// Waits for the asset and returns a copy that the caller shares, or null with an error. An empty
// key gives null without an error.
template <typename T>
std::shared_ptr<T> LoadCopy(const AssetKey& key, const char* logPrefix)
{
    if (key.Empty()) {
        return nullptr;
    }
    AssetHandle<T> handle = Assets::LoadAsync<T>(key);
    std::shared_ptr<T> copy;
    if (handle.WaitForCompletion()) {
        if (const T* loaded = handle.Result()) {
            // The copy is made before the handle is released, so the result does not depend on the
            // loaded asset staying in memory.
            copy = std::make_shared<T>(*loaded);
        }
    }
    handle.Release();
    if (copy == nullptr) {
        Log::Error(std::string(logPrefix) + "Asset '" + key.value + "' did not load.");
    }
    return copy;
}

} // namespace

// --- Translation table ----------------------------------------------------------------------

bool TelegraphTranslationTable::TranslateChar(char character, std::vector<Morse>& code) const
{
    for (const Translation& row : translationTable) {
        if (!row.Character.empty() && row.Character.front() == character) {
            AppendCode(row.Code, code);
            return true;
        }
    }
    return false;
}

// The output is set to 'X' before the search, so a caller that ignores the result still has a
// character to show.
bool TelegraphTranslationTable::TranslateChar(const std::vector<Morse>& code, char& character) const
{
    character = 'X';
    if (code.empty()) {
        return false;
    }
    for (const Translation& row : translationTable) {
        if (!row.Character.empty() && CodeEquals(row.Code, code)) {
            character = row.Character.front();
            return true;
        }
    }
    return false;
}

// Splits at single spaces and appends to one list. With "e" as "." and "t" as "-", "Et e" gives
// Short, CharEnd, Long, WordEnd, Short, MessageEnd. Two spaces in a row make an empty word and so
// two WordEnd units; an empty message gives just MessageEnd.
void TelegraphTranslationTable::Translate(std::string_view message, std::vector<Morse>& code) const
{
    code.clear();
    size_t wordStart = 0;
    while (true) {
        const size_t space = message.find(' ', wordStart);
        const std::string_view word =
            message.substr(wordStart, space == std::string_view::npos ? std::string_view::npos : space - wordStart);
        for (size_t i = 0; i < word.size(); ++i) {
            const char c = Lower(word[i]);
            if (!TranslateChar(c, code)) {
                Log::Warning(std::string(logPrefix) + "No translation for char '" + std::string(1, c) + "' found.");
            }
            // The separator goes between characters only; after the last one WordEnd or MessageEnd
            // takes its place.
            if (i + 1 < word.size()) {
                code.push_back(Morse::CharEnd);
            }
        }
        if (space == std::string_view::npos) {
            break;
        }
        code.push_back(Morse::WordEnd);
        wordStart = space + 1;
    }
    code.push_back(Morse::MessageEnd);
}

std::shared_ptr<const TelegraphTranslationTable> TelegraphTranslationTable::Load(const AssetKey& key)
{
    return LoadCopy<TelegraphTranslationTable>(key, logPrefix);
}

// --- Light settings -------------------------------------------------------------------------

void TelegraphLightSettings::Regenerate()
{
    // Replaces the whole list. A unit of 0.2 gives 0.2, 0.6, 0.6 and 1.4, while the pause at the
    // message end does not scale with the unit.
    const float unit = shortSymbolLength;
    morseSettings = {{Morse::Short, unit},
                     {Morse::Long, 3.0f * unit},
                     {Morse::CharEnd, 3.0f * unit},
                     {Morse::WordEnd, 7.0f * unit},
                     {Morse::MessageEnd, messageEndDelay}};
}

// The rows made by Regenerate have no entry for None, so asking for it warns and gives 0.
float TelegraphLightSettings::GetMorseDuration(Morse m) const
{
    for (const MorseSetting& row : morseSettings) {
        if (row.Code == m) {
            return row.Duration;
        }
    }
    Log::Warning(std::string(logPrefix) + "No settings for morse '" + std::to_string(static_cast<int>(m)) + "' found.");
    return 0.0f;
}

std::shared_ptr<const TelegraphLightSettings> TelegraphLightSettings::Load(const AssetKey& key)
{
    std::shared_ptr<TelegraphLightSettings> settings = LoadCopy<TelegraphLightSettings>(key, logPrefix);
    // Authored rows win over the unit: Regenerate runs only when the list is empty, and it works
    // on the private copy before that becomes const.
    if (settings != nullptr && settings->morseSettings.empty()) {
        settings->Regenerate();
    }
    return settings;
}

void RegisterMorseTypes()
{
    // The strings are separate from the C++ names, so renaming a member leaves the registered name
    // as it was.
    TypeRegistry::RegisterEnum<Morse>("Trovask.Vorn.Morse", {{"None", Morse::None},
                                                              {"Short", Morse::Short},
                                                              {"Long", Morse::Long},
                                                              {"CharEnd", Morse::CharEnd},
                                                              {"WordEnd", Morse::WordEnd},
                                                              {"MessageEnd", Morse::MessageEnd}});
    DescribeNestedRecord<Translation>("Translation")
        .Field("Character", &Translation::Character)
        .Field("Code", &Translation::Code);
    DescribeNestedRecord<MorseSetting>("MorseSetting")
        .Field("Code", &MorseSetting::Code)
        .Field("Duration", &MorseSetting::Duration);
    TypeRegistry::RegisterAsset<TelegraphTranslationTable>("Trovask.Vorn.TelegraphTranslationTable")
        .Field("translationTable", &TelegraphTranslationTable::translationTable);
    TypeRegistry::RegisterAsset<TelegraphLightSettings>("Trovask.Vorn.TelegraphLightSettings")
        .Field("shortSymbolLength", &TelegraphLightSettings::shortSymbolLength)
        .Field("messageEndDelay", &TelegraphLightSettings::messageEndDelay)
        .Field("morseSettings", &TelegraphLightSettings::morseSettings);
}

} // namespace Trovask::Vorn
