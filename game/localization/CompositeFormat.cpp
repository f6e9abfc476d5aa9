/*
 * Expands composite format strings by one left-to-right scan. TryFormat copies literal text and
 * doubled braces, and hands each single opening brace to AppendPlaceholder, which shares the scan
 * index and moves it past the closing brace. There the index, alignment and style are parsed
 * first, then FormatValue turns the argument into text, and the padding is added last. Every step
 * reports failure by returning false with a problem text, and the first failure ends the scan.
 * Format turns such a failure into a warning and returns the format text itself.
 */
#include "game/localization/CompositeFormat.h"

#include "engine/log/Log.h"

#include <array>
#include <algorithm>
#include <cstdio>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Trovask::MirelLocalization {

namespace {

// These limits bound the output size and also keep ReadNumber's int arithmetic far from overflow.
constexpr int MaxIndex = 999;
constexpr int MaxWidth = 1000;
constexpr int MaxPrecision = 99;

struct NumberStyle {
    // The letter keeps its case because X and x give different hexadecimal digits.
    char letter = 'G';
    int precision = -1; // -1: the letter's default
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to a bounded number; false if there is no digit or it passes the limit.
bool ReadNumber(std::string_view text, size_t& i, int limit, int& value)
{
    if (i >= text.size() || !IsDigit(text[i])) {
        return false;
    }
    value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit rather than at the end, so a long run of digits cannot
        // overflow: with limit 999, "1000" is refused at its fourth digit.
        if (value > limit) {
            return false;
        }
        ++i;
    }
    return true;
}

void SkipBlanks(std::string_view text, size_t& i)
{
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
}

bool ParseStyle(std::string_view text, NumberStyle& style, std::string& problem)
{
    // An empty style keeps the defaults, so {0} and {0:} both format as G.
    if (text.empty()) {
        return true;
    }
    style.letter = text[0];
    size_t i = 1;
    // The precision is optional: "F" leaves it at -1, while "F0" sets it to 0, which FormatValue
    // treats differently.
    if (i < text.size() && !ReadNumber(text, i, MaxPrecision, style.precision)) {
        problem = "bad precision in format '" + std::string(text) + "'";
        return false;
    }
    // The whole text must be used up, so "F1x" fails although "F1" is a valid start.
    if (i != text.size() || std::string_view("GgFfNnDdXx").find(style.letter) == std::string_view::npos) {
        problem = "unknown format '" + std::string(text) + "'";
        return false;
    }
    return true;
}

// Inserts the commas in place, working leftwards from the decimal point or the end. A leading
// minus is not counted as a digit, so "-123" stays as it is while "-1234" becomes "-1,234".
void GroupThousands(std::string& digits)
{
    const size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    size_t end = digits.find('.');
    if (end == std::string::npos) {
        end = digits.size();
    }
    // Going from right to left keeps the positions still to be visited valid after each insert.
    // For "1234567.00" pos starts at 7 and a comma goes in at 4, then pos is 4 and one goes in at
    // 1, giving "1,234,567.00".
    for (size_t pos = end; pos > start + 3; pos -= 3) {
        digits.insert(pos - 3, 1, ',');
    }
}

std::string FixedText(double value, int precision)
{
    // Handled here so that the spelling does not depend on what printf writes for these values.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    // 309 integer digits, a sign, a point and 99 decimals fit. printf rather than to_chars: the
    // web toolchain's library has no floating-point to_chars. The game never changes the C locale,
    // so the decimal point is always '.'.
    std::array<char, 512> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, value);
    return std::string(buffer.data(), static_cast<size_t>(std::clamp(length, 0, static_cast<int>(buffer.size()) - 1)));
}

std::string ShortestText(double value)
{
    if (std::isnan(value) || std::isinf(value)) {
        return FixedText(value, 0);
    }
    // The fewest significant digits that read back as the same value.
    std::array<char, 64> buffer{};
    int length = 0;
    // 17 significant digits are enough to read back any finite double, so the loop ends with an
    // exact text. For 2.5 one digit reads back as a different value and two digits match.
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, value);
        if (std::strtod(buffer.data(), nullptr) == value) {
            break;
        }
    }
    std::string text(buffer.data(), static_cast<size_t>(std::clamp(length, 0, static_cast<int>(buffer.size()) - 1)));
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::string PaddedDigits(uint64_t magnitude, int base, bool upper, int minimumDigits)
{
    // 32 characters hold the longest case here, the 20 decimal digits of the largest 64-bit value;
    // hexadecimal needs at most 16.
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, base);
    std::string digits(buffer.data(), result.ptr);
    if (upper) {
        for (char& c : digits) {
            if (c >= 'a' && c <= 'f') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    // A precision of -1 never pads. Digits beyond the minimum are kept, so the number is never
    // cut.
    if (static_cast<int>(digits.size()) < minimumDigits) {
        digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
    }
    return digits;
}

bool FormatValue(const FormatArgument& arg, const NumberStyle& style, std::string& out, std::string& problem)
{
    if (arg.GetKind() == FormatArgument::Kind::Text) {
        out = arg.Text();
        return true;
    }
    const bool whole = arg.GetKind() == FormatArgument::Kind::Integer;
    const double real = whole ? static_cast<double>(arg.Integer()) : arg.Real();
    switch (style.letter) {
    case 'G':
    case 'g':
        out = whole ? std::to_string(arg.Integer()) : ShortestText(real);
        return true;
    case 'F':
    case 'f':
        out = FixedText(real, style.precision < 0 ? 2 : style.precision);
        return true;
    case 'N':
    case 'n':
        out = FixedText(real, style.precision < 0 ? 2 : style.precision);
        // Grouping counts characters, not digits, and would put commas inside the word "Infinity".
        if (std::isfinite(real)) {
            GroupThousands(out);
        }
        return true;
    default:
        break;
    }
    // Only D and X are left at this point, because ParseStyle has already refused every other
    // letter.
    if (!whole) {
        problem = std::string("format '") + style.letter + "' needs a whole number";
        return false;
    }
    const int64_t value = arg.Integer();
    if (style.letter == 'D' || style.letter == 'd') {
        // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude
        // does not fit in the signed type. The sign stays out of the padding: -42 with D5 gives
        // "-00042".
        const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        // Appended, not "-" + digits: g++ 12 warns (-Wrestrict) about that insert at -O2.
        out.clear();
        if (value < 0) {
            out.push_back('-');
        }
        out += PaddedDigits(magnitude, 10, false, style.precision);
    } else {
        // Hexadecimal shows the two's complement of negative numbers.
        out = PaddedDigits(static_cast<uint64_t>(value), 16, style.letter == 'X', style.precision);
    }
    return true;
}

// Counts every byte that is not a UTF-8 continuation byte, so an accented letter stored in two
// bytes takes one column of the alignment width, not two.
size_t CodePoints(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text) {
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Parses the placeholder starting after its '{' and appends its text; i ends after its '}'.
bool AppendPlaceholder(std::string_view format, size_t& i, const std::vector<FormatArgument>& args, std::string& out,
                       std::string& problem)
{
    // i is already past the brace; the problem texts name the position of the brace itself.
    const size_t start = i - 1;
    int index = 0;
    if (!ReadNumber(format, i, MaxIndex, index)) {
        problem = "bad argument index at position " + std::to_string(start);
        return false;
    }
    SkipBlanks(format, i);
    int width = 0;
    bool left = false;
    if (i < format.size() && format[i] == ',') {
        ++i;
        SkipBlanks(format, i);
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        if (!ReadNumber(format, i, MaxWidth, width)) {
            problem = "bad alignment at position " + std::to_string(start);
            return false;
        }
        SkipBlanks(format, i);
    }
    std::string_view styleText;
    if (i < format.size() && format[i] == ':') {
        const size_t styleStart = ++i;
        // Stopping at an opening brace as well makes "{0:F1{1}" an unclosed placeholder instead of
        // a style that contains a brace.
        while (i < format.size() && format[i] != '}' && format[i] != '{') {
            ++i;
        }
        styleText = format.substr(styleStart, i - styleStart);
    }
    if (i >= format.size() || format[i] != '}') {
        problem = "unclosed placeholder at position " + std::to_string(start);
        return false;
    }
    ++i;
    // Checked only after the syntax, so a malformed placeholder is reported as such even when its
    // index is also out of range.
    if (static_cast<size_t>(index) >= args.size()) {
        problem = "placeholder {" + std::to_string(index) + "} but " + std::to_string(args.size()) + " argument(s)";
        return false;
    }
    NumberStyle style;
    std::string value;
    // The style is parsed before the argument's kind is looked at, so an unknown style fails for
    // text arguments too, although a valid one has no effect on them.
    if (!ParseStyle(styleText, style, problem) || !FormatValue(args[static_cast<size_t>(index)], style, value, problem)) {
        return false;
    }
    const size_t length = CodePoints(value);
    // The comparison guards the unsigned subtraction. A value longer than the width is written in
    // full: "{0,6:F1}" with 2.5 gets three blanks, with 1234567.0 none.
    const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    if (!left) {
        out.append(pad, ' ');
    }
    out += value;
    if (left) {
        out.append(pad, ' ');
    }
    return true;
}

} // namespace

bool CompositeFormat::TryFormat(std::string_view format, const std::vector<FormatArgument>& args, std::string& out,
                                std::string& problem)
{
    out.clear();
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Tells an escaped brace from a placeholder. In "{{{0}}}" the first pair gives a literal
        // brace, the third opens the placeholder, and after it the last two give the closing
        // literal.
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '{' && !doubled) {
            ++i;
            if (!AppendPlaceholder(format, i, args, out, problem)) {
                return false;
            }
            continue;
        }
        if (c == '}' && !doubled) {
            problem = "lone '}' at position " + std::to_string(i);
            return false;
        }
        out += c;
        // Both braces of a pair are consumed for the one written; other characters advance by one
        // even when repeated.
        i += (c == '{' || c == '}') ? 2 : 1;
    }
    return true;
}

std::string CompositeFormat::Format(std::string_view format, const std::vector<FormatArgument>& args)
{
    std::string out;
    std::string problem;
    if (TryFormat(format, args, out, problem)) {
        return out;
    }
    Engine::Log::Warning("[Localization] Bad format '" + std::string(format) + "': " + problem);
    // out may hold a partly built text after a failure, so it is dropped and the format is
    // returned whole.
    return std::string(format);
}

} // namespace Trovask::MirelLocalization
