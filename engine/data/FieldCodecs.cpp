// Reading and writing the plain field kinds between JSON values and C++ values.
#include "engine/data/DataJson.h"

#include <cmath>
#include <limits>

namespace Trovask::Engine::DataDetail {
namespace {

using Json = nlohmann::ordered_json;

// DataValue and DataOut carry the JSON node as a pointer that has to be cast back. The cast is
// unchecked, so it must point to an ordered_json, not a plain nlohmann::json.
const Json& In(DataValue v) { return *static_cast<const Json*>(v.json); }
Json& Out(DataOut o) { return *static_cast<Json*>(o.json); }

bool Expected(FieldContext& c, const char* what, const Json& got)
{
    return c.Fail(std::string("expected ") + what + ", got " + (got.is_discarded() ? "nothing" : got.type_name()));
}

bool Number(const Json& json, double& out, FieldContext& c)
{
    if (!json.is_number()) {
        return Expected(c, "a number", json);
    }
    out = json.get<double>();
    return true;
}

bool FloatNumber(const Json& json, float& out, FieldContext& c)
{
    double value = 0;
    if (!Number(json, value, c)) {
        return false;
    }
    // Checked while still a double, since narrowing a value beyond the float range is undefined:
    // 1e38 passes and 1e39 is refused.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return c.Fail(json.dump() + " is out of the range of a float");
    }
    out = static_cast<float>(value);
    return true;
}

// A fixed-size array of numbers, e.g. [x, y, z].
template <size_t N>
bool Floats(const Json& json, float (&out)[N], size_t minimum, FieldContext& c, const char* what)
{
    // Between minimum and N elements are accepted, and the ones left out keep what the caller put
    // in the array. A failure can leave the array partly filled, so callers pass a local and copy
    // it to their result only on success.
    if (!json.is_array() || json.size() < minimum || json.size() > N) {
        return Expected(c, what, json);
    }
    for (size_t i = 0; i < json.size(); ++i) {
        PathScope scope(c, i);
        if (!FloatNumber(json[i], out[i], c)) {
            return false;
        }
    }
    return true;
}

Json FloatArray(std::initializer_list<float> values)
{
    Json array = Json::array();
    for (float v : values) {
        array.push_back(static_cast<double>(v));
    }
    return array;
}

} // namespace

bool Read(DataValue v, bool& out, FieldContext& c)
{
    if (!In(v).is_boolean()) {
        return Expected(c, "true or false", In(v));
    }
    out = In(v).get<bool>();
    return true;
}

bool Read(DataValue v, int& out, FieldContext& c)
{
    const Json& json = In(v);
    double value = 0;
    if (!Number(json, value, c)) {
        return false;
    }
    // A float with no fraction is accepted, so 3.0 reads as 3 while 3.5 fails.
    if (json.is_number_float() && std::trunc(value) != value) {
        return c.Fail(json.dump() + " is not a whole number");
    }
    // Unsigned is tested first because is_number_integer is true for it as well. Read as int64_t,
    // 18446744073709551615 would wrap to -1 and pass as in range.
    const bool fits = json.is_number_unsigned() ? json.get<uint64_t>() <= uint64_t{INT32_MAX}
                      : json.is_number_integer() ? json.get<int64_t>() >= INT32_MIN && json.get<int64_t>() <= INT32_MAX
                                                 : value >= INT32_MIN && value <= INT32_MAX;
    if (!fits) {
        return c.Fail(json.dump() + " is out of the range of an int");
    }
    out = json.is_number_float() ? static_cast<int>(value) : static_cast<int>(json.get<int64_t>());
    return true;
}

bool Read(DataValue v, float& out, FieldContext& c) { return FloatNumber(In(v), out, c); }

bool Read(DataValue v, double& out, FieldContext& c) { return Number(In(v), out, c); }

bool Read(DataValue v, std::string& out, FieldContext& c)
{
    if (!In(v).is_string()) {
        return Expected(c, "a string", In(v));
    }
    out = In(v).get_ref<const std::string&>();
    return true;
}

bool Read(DataValue v, Vector2& out, FieldContext& c)
{
    float f[2] = {};
    if (!Floats(In(v), f, 2, c, "[x, y]")) {
        return false;
    }
    out = {f[0], f[1]};
    return true;
}

bool Read(DataValue v, Vector3& out, FieldContext& c)
{
    float f[3] = {};
    if (!Floats(In(v), f, 3, c, "[x, y, z]")) {
        return false;
    }
    out = {f[0], f[1], f[2]};
    return true;
}

bool Read(DataValue v, Vector4& out, FieldContext& c)
{
    float f[4] = {};
    if (!Floats(In(v), f, 4, c, "[x, y, z, w]")) {
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool Read(DataValue v, Quaternion& out, FieldContext& c)
{
    const Json& json = In(v);
    // An array means Euler angles and goes through Quaternion::Euler; raw components need the
    // object form.
    if (json.is_array()) {
        float f[3] = {};
        if (!Floats(json, f, 3, c, "Euler angles [x, y, z] or {x, y, z, w}")) {
            return false;
        }
        out = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
    }
    // Exactly four members, each then found by name, leave no room for an unknown key.
    if (!json.is_object() || json.size() != 4) {
        return Expected(c, "Euler angles [x, y, z] or {x, y, z, w}", json);
    }
    float f[4] = {};
    const char* names[4] = {"x", "y", "z", "w"};
    for (size_t i = 0; i < 4; ++i) {
        auto it = json.find(names[i]);
        if (it == json.end()) {
            return Expected(c, "Euler angles [x, y, z] or {x, y, z, w}", json);
        }
        PathScope scope(c, names[i]);
        if (!FloatNumber(*it, f[i], c)) {
            return false;
        }
    }
    Quaternion q(f[0], f[1], f[2], f[3]);
    // The squared length decides what is stored: (0, 0, 0.7, 0.7) gives 0.98 and is normalised,
    // while (0, 0, 0, 1) gives 1 and is kept untouched.
    const float sqr = Quaternion::Dot(q, q);
    // Written as a negation so that NaN fails too; the finite check catches components so large
    // that their squares overflow a float.
    if (!(sqr > 1e-12f) || !std::isfinite(sqr)) {
        return c.Fail("a rotation cannot be a zero quaternion");
    }
    // Authored values are often rounded; keep exact unit ones as they are.
    out = std::fabs(sqr - 1.0f) > 1e-5f ? q.Normalized() : q;
    return true;
}

bool Read(DataValue v, Color& out, FieldContext& c)
{
    const Json& json = In(v);
    if (json.is_string()) {
        std::optional<Color> color = Color::FromHex(json.get_ref<const std::string&>());
        if (!color) {
            const std::string& text = json.get_ref<const std::string&>();
            return c.Fail(std::string("'").append(text).append("' is not a colour (#RRGGBB or #RRGGBBAA)"));
        }
        out = *color;
        return true;
    }
    // Alpha starts at 1 and only three numbers are required, so [1, 0, 0] reads as opaque red.
    float f[4] = {0, 0, 0, 1};
    if (!Floats(json, f, 3, c, "a colour [r, g, b, a] or \"#RRGGBB\"")) {
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool Read(DataValue v, AssetKey& out, FieldContext& c) { return Read(v, out.value, c); }

// Splits the text at the first '#': "Root/Child#Type" gives the path Root/Child and the type Type,
// while "Root/Child" leaves the type empty. JSON null succeeds with both empty, meaning no
// reference. No object is looked up here.
bool ReadReferencePath(DataValue v, std::string& path, std::string& componentType, FieldContext& c)
{
    const Json& json = In(v);
    path.clear();
    componentType.clear();
    if (json.is_null()) {
        return true;
    }
    if (!json.is_string()) {
        return Expected(c, "an object path (\"Root/Child\" or \"Root/Child#Type\")", json);
    }
    const std::string& text = json.get_ref<const std::string&>();
    const size_t hash = text.find('#');
    path = text.substr(0, hash);
    if (hash != std::string::npos) {
        componentType = text.substr(hash + 1);
        // Once a '#' is present both sides must be filled, so "#Type" and "Root#" fail.
        if (path.empty() || componentType.empty()) {
            return c.Fail("'" + text + "' is not an object path with a component type");
        }
    }
    return true;
}

bool ArraySize(DataValue v, size_t& count, FieldContext& c)
{
    if (!In(v).is_array()) {
        return Expected(c, "an array", In(v));
    }
    count = In(v).size();
    return true;
}

// No range check: index must be below the count from ArraySize. The result points into the
// parent's JSON and is valid only as long as that is.
DataValue Element(DataValue v, size_t index) { return DataValue{&In(v)[index]}; }

void Write(DataOut o, bool value) { Out(o) = value; }
void Write(DataOut o, int value) { Out(o) = value; }
// Widening to double is exact, so converting the stored number back gives the same float.
void Write(DataOut o, float value) { Out(o) = static_cast<double>(value); }
void Write(DataOut o, double value) { Out(o) = value; }
void Write(DataOut o, const std::string& value) { Out(o) = value; }
void Write(DataOut o, const Vector2& value) { Out(o) = FloatArray({value.x, value.y}); }
void Write(DataOut o, const Vector3& value) { Out(o) = FloatArray({value.x, value.y, value.z}); }
void Write(DataOut o, const Vector4& value) { Out(o) = FloatArray({value.x, value.y, value.z, value.w}); }
// Written as four numbers, even when the colour was read from a hex string.
void Write(DataOut o, const Color& value) { Out(o) = FloatArray({value.r, value.g, value.b, value.a}); }
void Write(DataOut o, const AssetKey& value) { Out(o) = value.value; }

// Written in the object form, because Read would take an array for Euler angles.
void Write(DataOut o, const Quaternion& value)
{
    Json& json = Out(o);
    json = Json::object();
    json["x"] = static_cast<double>(value.x);
    json["y"] = static_cast<double>(value.y);
    json["z"] = static_cast<double>(value.z);
    json["w"] = static_cast<double>(value.w);
}

// Mirrors ReadReferencePath: null for no object, otherwise the path, with "#Type" added when a
// component with a registered type name is given.
void WriteReference(DataOut o, const SceneObject* object, const Component* component)
{
    if (object == nullptr) {
        Out(o) = nullptr;
        return;
    }
    std::string path = object->Path();
    if (component != nullptr) {
        const std::string name = RegisteredName(*component);
        if (!name.empty()) {
            path += "#" + name;
        }
    }
    Out(o) = std::move(path);
}

void BeginArray(DataOut o) { Out(o) = Json::array(); }

DataOut AppendElement(DataOut o)
{
    Json& array = Out(o);
    // The null is a placeholder for the caller to overwrite. The returned pointer refers into the
    // array's storage, which the next append may reallocate, so finish writing one element before
    // adding another.
    array.push_back(nullptr);
    return DataOut{&array.back()};
}

} // namespace Trovask::Engine::DataDetail
