#pragma once
// The rules for the name a player gives a profile. A name is only ever shown and stored as a
// preference value: save files are named by slot ("0_secret.vorn"), so no name, whatever it
// holds ("../x", "C:\\", "/"), takes part in a path.
//
// - at most 30 characters (UTF-8 code points, never cut inside one);
// - control characters (line breaks, tabs, escape) are dropped;
// - a blank result gives the suggested name of the slot.
#include <cstddef>
#include <string>
#include <string_view>

namespace Trovask::Vorn::ProfileNaming {

inline constexpr size_t MaxNameLength = 30;

// The localized suggestion for slot `index` (0-based): the text of `defaultNameKey` with its {0}
// filled with index + 1.
std::string SuggestedName(std::string_view defaultNameKey, int index);

// The name to store for what was typed.
std::string ChooseName(std::string_view typed, std::string_view suggested);

// True for an empty text or one of blanks only (spaces, tabs, line breaks, no-break spaces).
bool IsBlank(std::string_view text);

// The first `maxCharacters` code points of the text.
std::string FirstCharacters(std::string_view text, size_t maxCharacters);

// Applies one frame of typed characters to an input buffer: '\b' removes the last character, a
// line feed or carriage return ends the input (true; the rest of the frame is ignored), other
// control characters are dropped and the buffer never grows past `maxCharacters`.
bool ApplyTyped(std::string& buffer, std::string_view typed, size_t maxCharacters = MaxNameLength);

} // namespace Trovask::Vorn::ProfileNaming
