#pragma once
// The type registry: the names, factories and authored fields of every component and data-asset
// type, so scenes and assets can be built from JSON.
//
//   TypeRegistry::RegisterComponent<Door>("Trovask.Vorn.Door")
//       .Field("solveDelay", &Door::solveDelay)
//       .Field("target", &Door::target);
//
// Registration is done by code, not by static initialisers: a static library drops any object
// file nothing refers to, and its initialisers with it. Each module therefore has one function,
// e.g. `void RegisterVornTypes()`, that start-up (and the tests, the tools and the fuzzers) call
// before loading content. Registering a type again under the same name is allowed and rebuilds
// its field list, so calling such a function twice is harmless. Registered types survive engine
// resets: they are code, not state.
//
// Field kinds: bool, int, float, double, std::string, Vector2/3/4 ([x,y,...]), Quaternion (Euler
// degrees [x,y,z] or {"x":..,"y":..,"z":..,"w":..}), Color ([r,g,b] / [r,g,b,a] or "#RRGGBB[AA]"),
// registered enums (by name or by number), AssetKey (a string), Ref<SceneObject> and
// Ref<SomeComponent> (an object path "Root/Child", optionally "Root/Child#Type.Name" for a
// component; "" or null for none), and std::vector of any of these.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Trovask::Engine {

// The key of an asset in the catalogue, as an authored field.
struct AssetKey {
    std::string value;
    bool Empty() const { return value.empty(); }
    bool operator==(const AssetKey&) const = default;
};

// A JSON value being read or written; opaque here so the JSON library stays out of this header
// (engine/data/DataJson.h makes one from a document).
struct DataValue {
    const void* json = nullptr;
};
struct DataOut {
    void* json = nullptr;
};

// A reference read from data, resolved once every object of its scene exists.
struct PendingReference {
    std::string jsonPath;
    std::string objectPath;
    std::string componentType; // after '#', may be empty
    // Sets the field from the object found; returns false with problem set if it does not fit.
    std::function<bool(SceneObject& object, const std::string& componentType, std::string& problem)> assign;
};

// State of one read: where we are (for errors), the first error, the references to resolve.
struct FieldContext {
    std::string source; // the file, for errors
    std::string path;   // the JSON path of the value being read, e.g. objects[2].components[0].fields
    std::string error;  // "<source>: <path>: <problem>" once something failed
    std::vector<PendingReference> references;

    // Records the first error at the current path and returns false.
    bool Fail(std::string_view problem);
    // Resolves the references against a lookup of object paths; false with error set on the
    // first one that does not resolve. Clears the list.
    bool ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find);
};

// Appends ".name" or "[index]" to the context path for the lifetime of the scope.
class PathScope {
public:
    PathScope(FieldContext& context, std::string_view member);
    PathScope(FieldContext& context, size_t index);
    ~PathScope() { context.path.resize(previous); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    FieldContext& context;
    size_t previous = 0;
};

enum class TypeKind { Component, Asset };

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, DataValue value, FieldContext& context)> read;
    std::function<void(const void* object, DataOut out)> write;
};

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createAsset;
    // The registered object inside a component (a component may be registered as its own type
    // only, so this is a checked downcast); nullptr if the component is of another type.
    std::function<void*(Component&)> fromComponent;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view fieldName) const;
};

namespace DataDetail {
bool Read(DataValue v, bool& out, FieldContext& c);
bool Read(DataValue v, int& out, FieldContext& c);
bool Read(DataValue v, float& out, FieldContext& c);
bool Read(DataValue v, double& out, FieldContext& c);
bool Read(DataValue v, std::string& out, FieldContext& c);
bool Read(DataValue v, Vector2& out, FieldContext& c);
bool Read(DataValue v, Vector3& out, FieldContext& c);
bool Read(DataValue v, Vector4& out, FieldContext& c);
bool Read(DataValue v, Quaternion& out, FieldContext& c);
bool Read(DataValue v, Color& out, FieldContext& c);
bool Read(DataValue v, AssetKey& out, FieldContext& c);
bool ReadEnum(DataValue v, std::type_index type, int64_t& out, FieldContext& c);
// A reference path: "" or null give an empty path (a null reference).
bool ReadReferencePath(DataValue v, std::string& path, std::string& componentType, FieldContext& c);
bool ArraySize(DataValue v, size_t& count, FieldContext& c);
DataValue Element(DataValue v, size_t index);

void Write(DataOut o, bool value);
void Write(DataOut o, int value);
void Write(DataOut o, float value);
void Write(DataOut o, double value);
void Write(DataOut o, const std::string& value);
void Write(DataOut o, const Vector2& value);
void Write(DataOut o, const Vector3& value);
void Write(DataOut o, const Vector4& value);
void Write(DataOut o, const Quaternion& value);
void Write(DataOut o, const Color& value);
void Write(DataOut o, const AssetKey& value);
void WriteEnum(DataOut o, std::type_index type, int64_t value);
void WriteReference(DataOut o, const SceneObject* object, const Component* component);
// Makes o an empty array and returns a slot appended to it, for each element.
void BeginArray(DataOut o);
DataOut AppendElement(DataOut o);
std::string RegisteredName(const Component& component);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
bool ReadValue(DataValue v, T& out, FieldContext& c);

template <typename T>
bool ReadVector(DataValue v, std::vector<T>& out, FieldContext& c)
{
    size_t count = 0;
    if (!ArraySize(v, count, c)) {
        return false;
    }
    // Sized once, read in place: a pending reference keeps the address of its element.
    out.clear();
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        PathScope scope(c, i);
        if constexpr (std::is_same_v<T, bool>) {
            bool element = false;
            if (!ReadValue(Element(v, i), element, c)) {
                return false;
            }
            out[i] = element;
        } else if (!ReadValue(Element(v, i), out[i], c)) {
            return false;
        }
    }
    return true;
}

template <typename T>
bool ReadRef(DataValue v, Ref<T>& out, FieldContext& c)
{
    PendingReference pending;
    if (!ReadReferencePath(v, pending.objectPath, pending.componentType, c)) {
        return false;
    }
    out.Reset();
    if (pending.objectPath.empty()) {
        return true;
    }
    pending.jsonPath = c.path;
    Ref<T>* field = &out;
    pending.assign = [field](SceneObject& object, const std::string& type, std::string& problem) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            if (!type.empty()) {
                problem = "a reference to an object cannot name a component ('#" + type + "')";
                return false;
            }
            *field = Ref<T>(&object);
            return true;
        } else {
            for (const auto& component : object.Components()) {
                auto* typed = dynamic_cast<T*>(component.get());
                if (typed != nullptr && (type.empty() || RegisteredName(*component) == type)) {
                    *field = Ref<T>(typed);
                    return true;
                }
            }
            problem = "object '" + object.Path() + "' has no fitting component" + (type.empty() ? "" : " '" + type + "'");
            return false;
        }
    };
    c.references.push_back(std::move(pending));
    return true;
}

template <typename T>
bool ReadValue(DataValue v, T& out, FieldContext& c)
{
    if constexpr (std::is_enum_v<T>) {
        int64_t raw = 0;
        if (!ReadEnum(v, typeid(T), raw, c)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (IsVector<T>::value) {
        return ReadVector(v, out, c);
    } else if constexpr (IsRef<T>::value) {
        return ReadRef(v, out, c);
    } else {
        return Read(v, out, c);
    }
}

template <typename T>
void WriteValue(DataOut o, const T& value)
{
    if constexpr (std::is_enum_v<T>) {
        WriteEnum(o, typeid(T), static_cast<int64_t>(value));
    } else if constexpr (IsVector<T>::value) {
        BeginArray(o);
        for (const auto& element : value) {
            WriteValue(AppendElement(o), static_cast<const typename T::value_type&>(element));
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        Target* target = value.Get();
        if constexpr (std::is_same_v<Target, SceneObject>) {
            WriteReference(o, target, nullptr);
        } else {
            WriteReference(o, target != nullptr ? &target->Object() : nullptr, target);
        }
    } else {
        Write(o, value);
    }
}
} // namespace DataDetail

class TypeRegistry {
public:
    template <typename T>
    class Builder {
    public:
        explicit Builder(TypeInfo& info) : info(&info) {}

        template <typename M, typename C>
        Builder& Field(std::string fieldName, M C::*member)
        {
            static_assert(std::is_base_of_v<C, T>, "the field must belong to the registered type");
            CheckNewField(*info, fieldName);
            FieldInfo field;
            field.name = std::move(fieldName);
            field.read = [member](void* object, DataValue value, FieldContext& context) {
                return DataDetail::ReadValue(value, static_cast<T*>(object)->*member, context);
            };
            field.write = [member](const void* object, DataOut out) {
                DataDetail::WriteValue(out, static_cast<const T*>(object)->*member);
            };
            info->fields.push_back(std::move(field));
            return *this;
        }

    private:
        TypeInfo* info;
    };

    template <typename T>
    static Builder<T> RegisterComponent(std::string name)
    {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        TypeInfo& info = Add(std::move(name), TypeKind::Component, typeid(T));
        info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.fromComponent = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
        return Builder<T>(info);
    }

    template <typename T>
    static Builder<T> RegisterAsset(std::string name)
    {
        static_assert(!std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        TypeInfo& info = Add(std::move(name), TypeKind::Asset, typeid(T));
        info.createAsset = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        return Builder<T>(info);
    }

    template <typename E>
    static void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values)
    {
        static_assert(std::is_enum_v<E>);
        std::vector<std::pair<std::string, int64_t>> raw;
        for (const auto& [valueName, value] : values) {
            raw.emplace_back(valueName, static_cast<int64_t>(value));
        }
        AddEnum(std::move(name), typeid(E), std::move(raw));
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);

    // A new component of a registered component type with its TypeName set; nullptr if unknown.
    static std::unique_ptr<Component> Create(std::string_view name);
    // The registered name of the component's type ("" if unregistered).
    static std::string NameOf(const Component& component);

    // Sets fields from a JSON object text ({"solveDelay":1.5}); unknown fields and wrong types
    // fail, missing ones keep their values. References are left in context.references.
    static bool SetFields(Component& component, std::string_view jsonObject, FieldContext& context);
    // The authored fields of a registered component as a compact JSON object.
    static std::string WriteFields(const Component& component);

private:
    static TypeInfo& Add(std::string name, TypeKind kind, std::type_index type);
    static void AddEnum(std::string name, std::type_index type, std::vector<std::pair<std::string, int64_t>> values);
    static void CheckNewField(const TypeInfo& info, const std::string& fieldName);
};

} // namespace Trovask::Engine
