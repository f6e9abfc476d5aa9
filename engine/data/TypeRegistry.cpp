/*
 * Keeps the process-wide table of registered types and uses it to move authored fields between
 * JSON and live objects. Registration fills the table through Add, AddEnum and CheckNewField;
 * reading and writing then look a type up by name or by C++ type and run the read and write
 * functions stored with its fields. A read carries a FieldContext down through the calls:
 * PathScope keeps its path current, and Fail turns the first problem into an error text.
 * References are only collected during a read, so ResolveReferences has to run afterwards, once
 * the objects they name exist.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/data/DataJson.h"
#include "engine/json/JsonDocument.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Trovask::Engine {
namespace {

// The name serves error texts only. Both lookups scan the values in registration order, so when
// two names share a number, the first one listed is the one written.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
};

// byName owns each TypeInfo; byType holds plain pointers to the same objects. Boxing them keeps
// those pointers, and the references held by builders, good while the maps grow.
struct RegistryState {
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, EnumInfo> enums;
};

// Function-local so registration works from any static initialiser too.
RegistryState& State()
{
    static RegistryState state;
    return state;
}

} // namespace

namespace DataDetail {

const EnumInfo* FindEnum(std::type_index type)
{
    auto& enums = State().enums;
    auto it = enums.find(type);
    return it != enums.end() ? &it->second : nullptr;
}

// Accepts a registered name or a registered number and leaves out untouched on failure. Names are
// matched exactly, including case.
bool ReadEnum(DataValue v, std::type_index type, int64_t& out, FieldContext& c)
{
    const EnumInfo* info = FindEnum(type);
    if (info == nullptr) {
        return c.Fail("enum type is not registered");
    }
    const auto& json = *static_cast<const nlohmann::ordered_json*>(v.json);
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& [name, value] : info->values) {
            if (name == text) {
                out = value;
                return true;
            }
        }
        return c.Fail("'" + text + "' is not a value of " + info->name);
    }
    if (json.is_number_integer()) {
        // An unsigned number above INT64_MAX would wrap when read as signed: 18446744073709551615
        // would become -1 and could match an enumerator of that value. Such a number matches
        // nothing and ends in the error below.
        const bool fits = !json.is_number_unsigned() || json.get<uint64_t>() <= uint64_t{INT64_MAX};
        const int64_t number = fits ? json.get<int64_t>() : 0;
        for (const auto& [name, value] : info->values) {
            if (fits && value == number) {
                out = value;
                return true;
            }
        }
        return c.Fail(json.dump() + " is not a value of " + info->name);
    }
    return c.Fail("expected a name or number of " + info->name + ", got " + std::string(json.type_name()));
}

// A value without a registered name, or of an unregistered enum, is written as its plain number.
void WriteEnum(DataOut o, std::type_index type, int64_t value)
{
    auto& json = *static_cast<nlohmann::ordered_json*>(o.json);
    if (const EnumInfo* info = FindEnum(type)) {
        for (const auto& [name, known] : info->values) {
            if (known == value) {
                json = name;
                return;
            }
        }
    }
    json = value;
}

std::string RegisteredName(const Component& component) { return TypeRegistry::NameOf(component); }

} // namespace DataDetail

// Only the first error is kept, because callers further up may fail again as a read unwinds. With
// source "a.json", path "objects[2]" and problem "bad", the text is "a.json: objects[2]: bad"; an
// empty path is left out along with its colon. Returning false lets callers write return
// Fail(...).
bool FieldContext::Fail(std::string_view problem)
{
    if (error.empty()) {
        error = source + ": " + (path.empty() ? std::string() : path + ": ") + std::string(problem);
    }
    return false;
}

bool FieldContext::ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find)
{
    std::vector<PendingReference> pending;
    // Taking the list out first leaves the context empty on every outcome; after a failure the
    // remaining references are dropped, not kept for another try.
    pending.swap(references);
    for (PendingReference& reference : pending) {
        SceneObject* object = find(reference.objectPath);
        std::string problem;
        if (object == nullptr) {
            problem = "no object at path '" + reference.objectPath + "'";
        } else if (reference.assign(*object, reference.componentType, problem)) {
            continue;
        }
        // The scopes that built this path ended with the read, so the stored one is put back for
        // Fail to report the field that held the reference.
        path = reference.jsonPath;
        return Fail(problem);
    }
    return true;
}

// Remembers the old length so that the destructor can cut the path back. Adding "fields" to
// "objects[2]" stores 10 and gives "objects[2].fields"; the dot is skipped at the root.
PathScope::PathScope(FieldContext& context, std::string_view member) : context(context), previous(context.path.size())
{
    if (!context.path.empty()) {
        context.path += '.';
    }
    context.path.append(member);
}

PathScope::PathScope(FieldContext& context, size_t index) : context(context), previous(context.path.size())
{
    context.path += '[';
    context.path += std::to_string(index);
    context.path += ']';
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const
{
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

// Keeps names and C++ types paired one to one: a second name for a type, or a second type for a
// name, throws before anything is changed. The same pair again returns the existing entry, at the
// same address, for the caller to fill anew.
TypeInfo& TypeRegistry::Add(std::string name, TypeKind kind, std::type_index type)
{
    if (name.empty()) {
        throw std::invalid_argument("TypeRegistry: a type needs a name");
    }
    RegistryState& s = State();
    auto byType = s.byType.find(type);
    if (byType != s.byType.end() && byType->second->name != name) {
        throw std::logic_error("TypeRegistry: type already registered as '" + byType->second->name + "', not '" + name + "'");
    }
    auto existing = s.byName.find(name);
    if (existing != s.byName.end()) {
        TypeInfo& info = *existing->second;
        if (info.type != type) {
            throw std::logic_error("TypeRegistry: '" + name + "' is already registered for another type");
        }
        // Registering again rebuilds the field list.
        info.fields.clear();
        info.kind = kind;
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->kind = kind;
    info->type = type;
    // Taken before info is moved into the map; the object stays where it is, so the reference
    // remains good for byType and the caller.
    TypeInfo& ref = *info;
    s.byName.emplace(std::move(name), std::move(info));
    s.byType[type] = &ref;
    return ref;
}

// Registering an enum again replaces its name and its whole value list.
void TypeRegistry::AddEnum(std::string name, std::type_index type, std::vector<std::pair<std::string, int64_t>> values)
{
    State().enums[type] = EnumInfo{std::move(name), std::move(values)};
}

// Works with the clearing in Add: without it, running a registration function twice would throw
// here on the first repeated field.
void TypeRegistry::CheckNewField(const TypeInfo& info, const std::string& fieldName)
{
    if (fieldName.empty() || info.FindField(fieldName) != nullptr) {
        throw std::invalid_argument("TypeRegistry: field '" + fieldName + "' of " + info.name + " is empty or registered twice");
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name)
{
    auto& byName = State().byName;
    auto it = byName.find(std::string(name));
    return it != byName.end() ? it->second.get() : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type)
{
    auto& byType = State().byType;
    auto it = byType.find(type);
    return it != byType.end() ? it->second : nullptr;
}

// Gives nullptr for asset types as well as for unknown names, since only component entries get a
// createComponent function.
std::unique_ptr<Component> TypeRegistry::Create(std::string_view name)
{
    const TypeInfo* info = Find(name);
    if (info == nullptr || info->kind != TypeKind::Component) {
        return nullptr;
    }
    std::unique_ptr<Component> component = info->createComponent();
    // Stamped here so that NameOf can answer from the component itself without a lookup.
    component->typeName = info->name;
    return component;
}

std::string TypeRegistry::NameOf(const Component& component)
{
    if (!component.TypeName().empty()) {
        return component.TypeName();
    }
    // typeid on a reference yields the dynamic type, so a derived component is looked up as
    // itself, not as its base.
    const TypeInfo* info = Find(typeid(component));
    return info != nullptr ? info->name : std::string();
}

bool TypeRegistry::SetFields(Component& component, std::string_view jsonObject, FieldContext& context)
{
    nlohmann::ordered_json fields;
    std::string problem;
    if (!ParseJsonDocument(jsonObject, fields, problem)) {
        return context.Fail(problem);
    }
    return SetComponentFieldsFromJson(component, fields, context);
}

std::string TypeRegistry::WriteFields(const Component& component)
{
    const TypeInfo* info = Find(typeid(component));
    if (info == nullptr) {
        throw std::invalid_argument("TypeRegistry::WriteFields: component type is not registered");
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // fromComponent takes a mutable component, hence the cast; the result goes on as a const
    // pointer and is only read.
    WriteFieldsToJson(*info, info->fromComponent(const_cast<Component&>(component)), out);
    return out.dump();
}

// Fields are applied in document order and the first failure stops the loop, so those before it
// keep their new values.
bool SetFieldsFromJson(const TypeInfo& info, void* object, const nlohmann::ordered_json& fields, FieldContext& context)
{
    if (!fields.is_object()) {
        return context.Fail("expected an object of fields, got " + std::string(fields.type_name()));
    }
    for (const auto& [name, value] : fields.items()) {
        // Opened before the lookup so that an unknown field's error also carries its name in the
        // path.
        PathScope scope(context, name);
        const FieldInfo* field = info.FindField(name);
        if (field == nullptr) {
            return context.Fail("unknown field '" + name + "' of " + info.name);
        }
        if (!field->read(object, ToDataValue(value), context)) {
            return false;
        }
    }
    return true;
}

bool SetComponentFieldsFromJson(Component& component, const nlohmann::ordered_json& fields, FieldContext& context)
{
    const TypeInfo* info = TypeRegistry::Find(typeid(component));
    void* object = info != nullptr ? info->fromComponent(component) : nullptr;
    if (object == nullptr) {
        return context.Fail("component type is not registered");
    }
    return SetFieldsFromJson(*info, object, fields, context);
}

// Keys appear in registration order, because ordered_json keeps insertion order.
void WriteFieldsToJson(const TypeInfo& info, const void* object, nlohmann::ordered_json& out)
{
    for (const FieldInfo& field : info.fields) {
        nlohmann::ordered_json value;
        field.write(object, DataOut{&value});
        out[field.name] = std::move(value);
    }
}

} // namespace Trovask::Engine
