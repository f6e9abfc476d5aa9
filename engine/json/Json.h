#pragma once
// Flat JSON records: saved device records and authored data. JsonWriter builds one compact object
// with its fields in the order they are added; JsonReader parses a text (bounded in size and
// nesting) into a read-only view that tolerates missing members, extra members and wrong types.
//
// Numbers: floats and doubles are written in the shortest form that reads back to the same value,
// fixed-point for exponents from -5 to 14 and "1.5e+20" style outside; an integer-valued float
// keeps a ".0" ("1.0") so the text still says it is a real number. NaN and infinities have no
// JSON form and are written as null, which a reader then treats as missing.
// Texts: invalid UTF-8 in a written text (or name) is replaced, one U+FFFD per bad byte, so the
// output is always valid JSON; a reader refuses invalid UTF-8 in its input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

inline constexpr size_t JsonDefaultMaxBytes = size_t{1} << 20;
inline constexpr int JsonDefaultMaxDepth = 64;

class JsonWriter {
public:
    JsonWriter& Field(std::string_view name, bool value);
    JsonWriter& Field(std::string_view name, int value);
    JsonWriter& Field(std::string_view name, int64_t value);
    JsonWriter& Field(std::string_view name, float value);
    JsonWriter& Field(std::string_view name, double value);
    JsonWriter& Field(std::string_view name, std::string_view value);
    // Without this a string literal would choose the bool overload.
    JsonWriter& Field(std::string_view name, const char* value) { return Field(name, std::string_view(value)); }
    JsonWriter& Field(std::string_view name, const std::vector<int>& values);
    JsonWriter& Field(std::string_view name, const std::vector<float>& values);
    JsonWriter& Field(std::string_view name, const std::vector<std::string>& values);
    JsonWriter& Field(std::string_view name, const std::vector<bool>& values);
    // A nested object, written from another writer.
    JsonWriter& Field(std::string_view name, const JsonWriter& object);
    // An array of nested objects, each written from its own writer.
    JsonWriter& Field(std::string_view name, const std::vector<JsonWriter>& objects);

    // The object so far, e.g. {"solved":false,"CurrentSymbols":[1,2]}.
    std::string Str() const;

private:
    void Name(std::string_view name);
    std::string body;
};

class JsonReader {
public:
    // Parses an object. On failure returns false, leaves reader empty and sets error to a text
    // naming the problem (and its position for syntax errors).
    static bool Parse(std::string_view text, JsonReader& reader, std::string& error,
                      size_t maxBytes = JsonDefaultMaxBytes, int maxDepth = JsonDefaultMaxDepth);

    bool Has(std::string_view name) const;
    // Member names in document order.
    std::vector<std::string> Names() const;

    // TryGet: true and out set when the member exists with a fitting type; else false, out as it
    // was. Integers must be whole numbers in range; floats accept integers too; an array must hold
    // only fitting elements.
    bool TryGetBool(std::string_view name, bool& out) const;
    bool TryGetInt(std::string_view name, int& out) const;
    bool TryGetInt64(std::string_view name, int64_t& out) const;
    bool TryGetFloat(std::string_view name, float& out) const;
    bool TryGetDouble(std::string_view name, double& out) const;
    bool TryGetString(std::string_view name, std::string& out) const;
    bool TryGetIntArray(std::string_view name, std::vector<int>& out) const;
    bool TryGetFloatArray(std::string_view name, std::vector<float>& out) const;
    bool TryGetStringArray(std::string_view name, std::vector<std::string>& out) const;
    bool TryGetBoolArray(std::string_view name, std::vector<bool>& out) const;
    bool TryGetObject(std::string_view name, JsonReader& out) const;
    // An array whose elements are all objects.
    bool TryGetObjectArray(std::string_view name, std::vector<JsonReader>& out) const;

    // Get: the value, or fallback where TryGet would return false.
    bool GetBool(std::string_view name, bool fallback) const { TryGetBool(name, fallback); return fallback; }
    int GetInt(std::string_view name, int fallback) const { TryGetInt(name, fallback); return fallback; }
    int64_t GetInt64(std::string_view name, int64_t fallback) const { TryGetInt64(name, fallback); return fallback; }
    float GetFloat(std::string_view name, float fallback) const { TryGetFloat(name, fallback); return fallback; }
    double GetDouble(std::string_view name, double fallback) const { TryGetDouble(name, fallback); return fallback; }
    std::string GetString(std::string_view name, std::string fallback) const { TryGetString(name, fallback); return fallback; }
    std::vector<int> GetIntArray(std::string_view name, std::vector<int> fallback = {}) const { TryGetIntArray(name, fallback); return fallback; }
    std::vector<float> GetFloatArray(std::string_view name, std::vector<float> fallback = {}) const { TryGetFloatArray(name, fallback); return fallback; }
    std::vector<std::string> GetStringArray(std::string_view name, std::vector<std::string> fallback = {}) const { TryGetStringArray(name, fallback); return fallback; }
    std::vector<bool> GetBoolArray(std::string_view name, std::vector<bool> fallback = {}) const { TryGetBoolArray(name, fallback); return fallback; }

private:
    // The parsed object; defined in Json.cpp so the parser stays out of this header.
    struct Object;
    std::shared_ptr<const Object> object;
};

} // namespace Trovask::Engine
