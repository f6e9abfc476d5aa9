/*
 * Turns JSON text into an object whose members are looked up by name and converted to the C++ type
 * the caller asks for. Parse builds the tree through ParseJsonDocument and shares it as const; a
 * reader without a tree finds nothing. A lookup goes through Find and Member to a node, then
 * ToScalar or ToArray applies a converter that checks type and range before writing. A failed
 * lookup therefore leaves the caller's value alone, which the header's Get methods need to return
 * their fallback.
 */
#include <cmath>
#include <limits>

#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"

namespace Trovask::Engine {

using Json = nlohmann::ordered_json;

struct JsonReader::Object {
    Json value;
};

namespace {

// The returned pointer points into the tree and is valid just as long as it. A member whose value
// is JSON null is still found, so Has is true for it while the typed getters fail.
const Json* Member(const Json* object, std::string_view name) {
    if (object == nullptr) {
        return nullptr;
    }
    auto found = object->find(std::string(name));
    return found == object->end() ? nullptr : &*found;
}

// Whole numbers only, including integral reals such as 3.0 from hand-edited files.
template <typename Int>
bool ToInt(const Json& value, Int& out) {
    using Limits = std::numeric_limits<Int>;
    // Unsigned must be tested first, because is_number_integer is true for unsigned values too.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    // An integer literal too large for 64 bits also arrives as a real, and the range check refuses
    // it. 3.0 gives 3; 3.5 fails because trunc changes it.
    if (value.is_number_float()) {
        double v = value.get<double>();
        // The upper bound is exclusive: max()+1 is exactly representable, max() may not be.
        if (std::trunc(v) != v || v < static_cast<double>(Limits::min()) || v >= -static_cast<double>(Limits::min())) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

// Integers are accepted too, though beyond 2^53 they may be rounded by the step through double.
// The finite check follows the narrowing, so 1e39 is refused as a float but accepted as a double.
template <typename Real>
bool ToReal(const Json& value, Real& out) {
    if (!value.is_number()) {
        return false;
    }
    auto v = static_cast<Real>(value.get<double>());
    if (!std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

bool ToBool(const Json& value, bool& out) {
    if (!value.is_boolean()) {
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool ToString(const Json& value, std::string& out) {
    if (!value.is_string()) {
        return false;
    }
    out = value.get_ref<const std::string&>();
    return true;
}

// All or nothing: one unfitting element leaves out untouched.
template <typename T, typename Convert>
bool ToArray(const Json* value, std::vector<T>& out, Convert convert) {
    if (value == nullptr || !value->is_array()) {
        return false;
    }
    // Gathered in a local vector and moved at the end, so out's old content is replaced, not
    // extended. An empty array succeeds and empties out.
    std::vector<T> result;
    result.reserve(value->size());
    for (const Json& element : *value) {
        T item{};
        if (!convert(element, item)) {
            return false;
        }
        result.push_back(item);
    }
    out = std::move(result);
    return true;
}

// Leaves out alone on failure because the converters assign it just before returning true.
template <typename T, typename Convert>
bool ToScalar(const Json* value, T& out, Convert convert) {
    return value != nullptr && convert(*value, out);
}

// A template so it can take the reader's private object type without naming it.
template <typename ObjectPtr>
const Json* Find(const ObjectPtr& object, std::string_view name) {
    return Member(object ? &object->value : nullptr, name);
}

} // namespace

bool JsonReader::Parse(std::string_view text, JsonReader& reader, std::string& error, size_t maxBytes,
                       int maxDepth) {
    // Cleared first so that both failure returns below leave the reader empty, even if it held an
    // object before.
    reader.object.reset();
    auto parsed = std::make_shared<Object>();
    if (!ParseJsonDocument(text, parsed->value, error, maxBytes, maxDepth)) {
        return false;
    }
    // Valid JSON such as [1,2] gets this far but has no named members.
    if (!parsed->value.is_object()) {
        error = "JSON text is not an object";
        return false;
    }
    reader.object = std::move(parsed);
    return true;
}

bool JsonReader::Has(std::string_view name) const { return Find(object, name) != nullptr; }

std::vector<std::string> JsonReader::Names() const {
    std::vector<std::string> names;
    if (object) {
        for (const auto& item : object->value.items()) {
            names.push_back(item.key());
        }
    }
    return names;
}

bool JsonReader::TryGetBool(std::string_view name, bool& out) const { return ToScalar(Find(object, name), out, ToBool); }
bool JsonReader::TryGetInt(std::string_view name, int& out) const { return ToScalar(Find(object, name), out, ToInt<int>); }
bool JsonReader::TryGetInt64(std::string_view name, int64_t& out) const { return ToScalar(Find(object, name), out, ToInt<int64_t>); }
bool JsonReader::TryGetFloat(std::string_view name, float& out) const { return ToScalar(Find(object, name), out, ToReal<float>); }
bool JsonReader::TryGetDouble(std::string_view name, double& out) const { return ToScalar(Find(object, name), out, ToReal<double>); }
bool JsonReader::TryGetString(std::string_view name, std::string& out) const { return ToScalar(Find(object, name), out, ToString); }

bool JsonReader::TryGetIntArray(std::string_view name, std::vector<int>& out) const {
    return ToArray(Find(object, name), out, ToInt<int>);
}
bool JsonReader::TryGetFloatArray(std::string_view name, std::vector<float>& out) const {
    return ToArray(Find(object, name), out, ToReal<float>);
}
bool JsonReader::TryGetStringArray(std::string_view name, std::vector<std::string>& out) const {
    return ToArray(Find(object, name), out, ToString);
}
bool JsonReader::TryGetBoolArray(std::string_view name, std::vector<bool>& out) const {
    return ToArray(Find(object, name), out, ToBool);
}

bool JsonReader::TryGetObject(std::string_view name, JsonReader& out) const {
    const Json* value = Find(object, name);
    if (value == nullptr || !value->is_object()) {
        return false;
    }
    auto nested = std::make_shared<Object>();
    // A deep copy, so the nested reader does not depend on this one's lifetime. It is finished
    // before out.object is replaced, which keeps value valid even when out is this same reader.
    nested->value = *value;
    out.object = std::move(nested);
    return true;
}

bool JsonReader::TryGetObjectArray(std::string_view name, std::vector<JsonReader>& out) const {
    const Json* value = Find(object, name);
    if (value == nullptr || !value->is_array()) {
        return false;
    }
    std::vector<JsonReader> result;
    result.reserve(value->size());
    for (const Json& element : *value) {
        // One element of another type fails the whole call; the readers built so far are dropped
        // and out stays as it was.
        if (!element.is_object()) {
            return false;
        }
        auto nested = std::make_shared<Object>();
        nested->value = element;
        JsonReader reader;
        reader.object = std::move(nested);
        result.push_back(std::move(reader));
    }
    out = std::move(result);
    return true;
}

} // namespace Trovask::Engine
