#pragma once
// Composite formats for localized texts: "{0}", "{1,6}", "{0:F1}", "{{" and "}}".
//
// A placeholder is {index[,alignment][:format]}. The alignment pads with blanks to its width
// (positive: right-aligned, negative: left-aligned). Formats of numbers, all culture-invariant:
//   ""/"G"  shortest text ("3", "2.5")        "F[n]"  fixed, n decimals (2 by default)
//   "N[n]"  fixed with "," between thousands  "D[n]"  whole numbers, at least n digits
//   "X[n]"/"x[n]" whole numbers in hexadecimal, at least n digits
// Text arguments ignore the format. Anything else (a lone brace, an index without an argument,
// an unknown format, a precision over 99, a width over 1000) makes the whole format bad.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Trovask::MirelLocalization {

// One argument of a composite format: a text, a whole number or a real number.
class FormatArgument {
public:
    enum class Kind { Text, Integer, Real };

    FormatArgument() = default;
    FormatArgument(std::string value) : text(std::move(value)) {}
    FormatArgument(const char* value) : text(value != nullptr ? value : "") {}
    FormatArgument(std::string_view value) : text(value) {}
    FormatArgument(bool value) : text(value ? "True" : "False") {}
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArgument(T value) : kind(Kind::Integer), integer(static_cast<int64_t>(value))
    {
    }
    FormatArgument(double value) : kind(Kind::Real), real(value) {}
    FormatArgument(float value) : kind(Kind::Real), real(value) {}

    Kind GetKind() const { return kind; }
    const std::string& Text() const { return text; }
    int64_t Integer() const { return integer; }
    double Real() const { return real; }

private:
    Kind kind = Kind::Text;
    std::string text;
    int64_t integer = 0;
    double real = 0.0;
};

class CompositeFormat {
public:
    // The formatted text in out; false with the problem (and out unspecified) for a bad format.
    static bool TryFormat(std::string_view format, const std::vector<FormatArgument>& args, std::string& out,
                          std::string& problem);
    // The formatted text; for a bad format a warning and the format text unchanged.
    static std::string Format(std::string_view format, const std::vector<FormatArgument>& args);
};

} // namespace Trovask::MirelLocalization
