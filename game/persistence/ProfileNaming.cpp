/*
 * Turns what a player types into a profile name, working on UTF-8 bytes but counting and cutting
 * whole characters. ApplyTyped edits a live input buffer one frame at a time, while ChooseName
 * takes the finished text, drops control characters, falls back to the suggestion when only blanks
 * are left and then limits the length. No state is kept between calls.
 */
#include "game/persistence/ProfileNaming.h"

#include "game/localization/Localization.h"

#include <cstdint>

namespace Trovask::Vorn::ProfileNaming {
namespace {

// In "é", bytes C3 A9, the mask gives C0 for the first byte and 80 for the continuation byte.
bool IsContinuation(char c) { return (static_cast<uint8_t>(c) & 0xC0) == 0x80; }

size_t CountCharacters(std::string_view text)
{
    size_t count = 0;
    for (char c : text) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

void RemoveLastCharacter(std::string& buffer)
{
    while (!buffer.empty() && IsContinuation(buffer.back())) {
        buffer.pop_back();
    }
    if (!buffer.empty()) {
        buffer.pop_back();
    }
}

// Without the cast a signed char would make bytes from 0x80 up negative, hence below 0x20, and
// accented letters would be dropped as controls.
bool IsControl(char c) { return static_cast<uint8_t>(c) < 0x20 || c == 0x7F; }

} // namespace

std::string SuggestedName(std::string_view defaultNameKey, int index)
{
    return MirelLocalization::Localization::GetString(defaultNameKey, index + 1);
}

bool IsBlank(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            continue;
        }
        // U+00A0 no-break space, as the on-screen keyboards of phones type it.
        if (static_cast<uint8_t>(c) == 0xC2 && i + 1 < text.size() && static_cast<uint8_t>(text[i + 1]) == 0xA0) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

std::string FirstCharacters(std::string_view text, size_t maxCharacters)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(text[i])) {
            // Tested only where a character starts, so the last allowed one keeps its continuation
            // bytes: with a maximum of 1, "éa" (C3 A9 61) is cut at i = 2.
            if (characters == maxCharacters) {
                return std::string(text.substr(0, i));
            }
            ++characters;
        }
    }
    return std::string(text);
}

std::string ChooseName(std::string_view typed, std::string_view suggested)
{
    std::string clean;
    for (char c : typed) {
        if (!IsControl(c)) {
            clean += c;
        }
    }
    // Tested after the controls are gone, so an input of tabs alone also takes the suggestion.
    if (IsBlank(clean)) {
        clean = std::string(suggested);
    }
    return FirstCharacters(clean, MaxNameLength);
}

bool ApplyTyped(std::string& buffer, std::string_view typed, size_t maxCharacters)
{
    size_t characters = CountCharacters(buffer);
    for (size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\n' || c == '\r') {
            return true;
        }
        if (c == '\b') {
            if (!buffer.empty()) {
                RemoveLastCharacter(buffer);
                --characters;
            }
            continue;
        }
        if (IsControl(c)) {
            continue;
        }
        if (!IsContinuation(c)) {
            if (characters >= maxCharacters) {
                // Skip this whole character, continuation bytes included.
                while (i + 1 < typed.size() && IsContinuation(typed[i + 1])) {
                    ++i;
                }
                continue;
            }
            ++characters;
        } else if (buffer.empty()) {
            // A continuation byte cannot open the buffer, as no first byte precedes it and it was
            // never counted.
            continue;
        }
        buffer += c;
    }
    return false;
}

} // namespace Trovask::Vorn::ProfileNaming
