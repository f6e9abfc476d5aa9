/*
 * Builds the text of one JSON object by appending to a single string. Each Field overload calls
 * Name, which opens the object or adds a comma and writes the quoted name, and then appends its
 * value, with helpers for texts, reals and arrays. The closing brace is never stored: Str adds it
 * to a copy, so more fields can follow after a call to it. Nested objects are taken as the
 * finished text of another writer.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "engine/json/Json.h"

namespace Trovask::Engine {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, code points past U+10FFFF, cut sequences).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    // Reading past the end gives 0, which none of the checks accepts as a second or later byte, so
    // a cut sequence fails without a length test.
    auto at = [&](size_t k) -> unsigned char { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
    unsigned char lead = at(0);
    unsigned char second = at(1);
    if (lead >= 0xC2 && lead <= 0xDF) {
        return IsContinuation(second) ? 2 : 0;
    }
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    size_t length = 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would be an overlong form; after ED one above 9F would
        // be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs at least 90 to avoid overlong forms, and F4 at most 8F to stay within U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (second < low || second > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (!IsContinuation(at(k))) {
            return 0;
        }
    }
    return length;
}

void AppendQuoted(std::string& out, std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                // Skips a single byte and looks again: the bytes E2 82 followed by the letter A
                // give two U+FFFD and then the A.
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

// Places the shortest round-tripping digits (from printf's correctly rounded %e, read back with
// the same locale) in fixed or exponent form ourselves, so every platform writes the same text.
template <typename Real>
void AppendReal(std::string& out, Real value) {
    // Must come first: NaN never equals what is read back, and the code below expects digits.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // 9 and 17 significant digits are enough for a float and a double to read back exactly, so the
    // last try succeeds at the latest.
    constexpr int maxDigits = std::is_same_v<Real, float> ? 9 : 17;
    char buffer[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        // Compared in the value's own type, 0.1f stops at one digit; compared as a double it would
        // need many more.
        Real back = std::is_same_v<Real, float> ? static_cast<Real>(std::strtof(buffer, nullptr))
                                                : static_cast<Real>(std::strtod(buffer, nullptr));
        if (back == value) {
            break;
        }
    }
    std::string mantissa;
    const char* p = buffer;
    bool negative = *p == '-';
    // Keeping digits alone drops the decimal mark, whatever character the locale uses: 1234.5 is
    // printed as 1.2345e+03 and gives digits 12345, exponent 3. The sign is taken from the text,
    // so -0.0 keeps it.
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            mantissa += *p;
        }
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
    }
    if (negative) {
        out += '-';
    }
    const int count = static_cast<int>(mantissa.size());
    // Digits 15 with exponent 20 give 1.5e+20; a one-digit exponent is padded, as in 1e-06.
    if (exponent >= 15 || exponent < -5) {
        out += mantissa[0];
        if (count > 1) {
            out += '.';
            out.append(mantissa, 1, std::string::npos);
        }
        out += exponent < 0 ? "e-" : "e+";
        int magnitude = std::abs(exponent);
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        // The number of digits before the point. 12345 with exponent 3 gives 1234.5, while 12 with
        // exponent 3 is filled up with two zeros to 1200.0.
        int whole = exponent + 1;
        out.append(mantissa, 0, static_cast<size_t>(std::min(whole, count)));
        out.append(static_cast<size_t>(std::max(0, whole - count)), '0');
        out += '.';
        out += count > whole ? mantissa.substr(static_cast<size_t>(whole)) : std::string("0");
    } else {
        out += "0.";
        // Digits 125 with exponent -3 get two zeros after the point: 0.00125.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += mantissa;
    }
}

template <typename T, typename Append>
void AppendArray(std::string& out, const std::vector<T>& values, Append append) {
    out += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        append(out, values[i]);
    }
    out += ']';
}

} // namespace

void JsonWriter::Name(std::string_view name) {
    // An empty body marks the first field, so this must run once before each value. A name added
    // twice is written twice.
    body += body.empty() ? '{' : ',';
    AppendQuoted(body, name);
    body += ':';
}

JsonWriter& JsonWriter::Field(std::string_view name, bool value) {
    Name(name);
    body += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, int value) {
    Name(name);
    body += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, int64_t value) {
    Name(name);
    body += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, float value) {
    Name(name);
    AppendReal(body, value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, double value) {
    Name(name);
    AppendReal(body, value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, std::string_view value) {
    Name(name);
    AppendQuoted(body, value);
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const std::vector<int>& values) {
    Name(name);
    AppendArray(body, values, [](std::string& out, int v) { out += std::to_string(v); });
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const std::vector<float>& values) {
    Name(name);
    // A NaN or infinite element becomes null, and TryGetFloatArray then refuses the whole array.
    AppendArray(body, values, [](std::string& out, float v) { AppendReal(out, v); });
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const std::vector<std::string>& values) {
    Name(name);
    AppendArray(body, values, [](std::string& out, const std::string& v) { AppendQuoted(out, v); });
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const std::vector<bool>& values) {
    Name(name);
    AppendArray(body, values, [](std::string& out, bool v) { out += v ? "true" : "false"; });
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const JsonWriter& object) {
    Name(name);
    // Copies the other writer's text as it is now; fields added to that writer later do not appear
    // here.
    body += object.Str();
    return *this;
}

JsonWriter& JsonWriter::Field(std::string_view name, const std::vector<JsonWriter>& objects) {
    Name(name);
    AppendArray(body, objects, [](std::string& out, const JsonWriter& v) { out += v.Str(); });
    return *this;
}

// Without fields not even the opening brace has been written, so the empty object is spelled out.
std::string JsonWriter::Str() const { return body.empty() ? std::string("{}") : body + "}"; }

} // namespace Trovask::Engine
