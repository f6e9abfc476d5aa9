#pragma once
// Morse code as the telegraph and the main menu's lamp speak it: the code units, the authored
// table of characters and their codes, and the lamp's timing.
//
// A message for the lamp is a list of units: the dots and dashes of each character, CharEnd
// between the characters of a word, WordEnd between words and MessageEnd after the last one, so
// the message can loop. The timing gives every unit its length; the lamp adds one unit of dark
// before every symbol that follows another unit, so with unit u a dot is lit u, a dash 3u, the
// symbols of a letter are u apart, letters 4u and words 8u.
#include "engine/assets/Assets.h"
#include "engine/data/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Vorn {

enum class Morse : int32_t {
    None = 0,
    Short = 1,
    Long = 2,
    CharEnd = 3,
    WordEnd = 4,
    MessageEnd = 5,
};

namespace MorseExtensions {
inline bool IsSymbol(Morse m) { return m == Morse::Short || m == Morse::Long; }
inline bool IsDelay(Morse m) { return !IsSymbol(m); }
} // namespace MorseExtensions

// One row of the table. Character is one lower-case character (only its first byte counts);
// in Code "." is a dot and "-" a dash, anything else is ignored.
struct Translation {
    std::string Character;
    std::string Code;
};

bool Read(Engine::DataValue value, Translation& out, Engine::FieldContext& context);
void Write(Engine::DataOut out, const Translation& value);

// The authored table (data asset "Trovask.Vorn.TelegraphTranslationTable"). Rows are searched in
// order; the first match wins both ways.
class TelegraphTranslationTable {
public:
    static constexpr const char* logPrefix = "[Telegraph Translation Table] ";

    std::vector<Translation> translationTable;

    // The message, lower-cased, as a looping lamp message (replacing code). A character without
    // a row adds nothing and logs a warning; its separators stay.
    void Translate(std::string_view message, std::vector<Morse>& code) const;
    // The character whose code equals the letter's units; false and 'X' without one. An empty
    // code is never a character, even if a row has an empty code.
    bool TranslateChar(const std::vector<Morse>& code, char& character) const;
    // Appends the character's dots and dashes; false (nothing appended) without a row.
    bool TranslateChar(char character, std::vector<Morse>& code) const;

    // Loads the asset by key and waits for it; none (logged) when the key is empty or the
    // asset does not load.
    static std::shared_ptr<const TelegraphTranslationTable> Load(const Engine::AssetKey& key);
};

struct MorseSetting {
    Morse Code = Morse::None;
    float Duration = 0.0f;
};

bool Read(Engine::DataValue value, MorseSetting& out, Engine::FieldContext& context);
void Write(Engine::DataOut out, const MorseSetting& value);

// The lamp's timing (data asset "Trovask.Vorn.TelegraphLightSettings"). The rows are made from
// the unit and the message end delay (Regenerate); an asset authored without rows gets them on
// first use.
class TelegraphLightSettings {
public:
    static constexpr const char* logPrefix = "[Telegraph Settings] ";

    float shortSymbolLength = 0.2f;
    float messageEndDelay = 5.0f;
    std::vector<MorseSetting> morseSettings;

    // Short = unit, Long = 3 units, CharEnd = 3, WordEnd = 7, MessageEnd = messageEndDelay.
    void Regenerate();
    float SymbolDelay() const { return shortSymbolLength; }
    // The first row's duration for the unit; 0 with a warning without a row.
    float GetMorseDuration(Morse m) const;

    static std::shared_ptr<const TelegraphLightSettings> Load(const Engine::AssetKey& key);
};

void RegisterMorseTypes();

} // namespace Trovask::Vorn
