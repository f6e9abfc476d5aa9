#pragma once
// Authored fields that go through a setter (a toggle's isOn, a slider's value) rather than a
// member: a module's registration adds them to a type it has just registered.
//
//   TypeRegistry::RegisterComponent<Slider>("Trovask.Engine.Slider").Field("minValue", &Slider::minValue);
//   AddPropertyField<Slider, float>("Trovask.Engine.Slider", "value",
//       [](const Slider& s) { return s.Value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
#include "engine/data/DataJson.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace Trovask::Engine {

// The registry keeps its type records and hands them out read-only; adding a field needs the
// record itself. std::logic_error when the type is not registered.
inline TypeInfo& RegisteredTypeRecord(std::string_view name)
{
    const TypeInfo* info = TypeRegistry::Find(name);
    if (info == nullptr) {
        throw std::logic_error("TypeRegistry: '" + std::string(name) + "' is not registered");
    }
    return const_cast<TypeInfo&>(*info);
}

// A field read into a V and handed to `set`, written from `get`. std::invalid_argument when the
// type already has a field of that name.
template <typename T, typename V, typename Get, typename Set>
void AddPropertyField(std::string_view typeName, std::string fieldName, Get get, Set set)
{
    TypeInfo& info = RegisteredTypeRecord(typeName);
    if (info.FindField(fieldName) != nullptr) {
        throw std::invalid_argument("TypeRegistry: field '" + fieldName + "' of " + info.name + " registered twice");
    }
    FieldInfo field;
    field.name = std::move(fieldName);
    field.read = [set](void* object, DataValue value, FieldContext& context) {
        V read{};
        if (!DataDetail::ReadValue(value, read, context)) {
            return false;
        }
        set(*static_cast<T*>(object), std::move(read));
        return true;
    };
    field.write = [get](const void* object, DataOut out) { DataDetail::WriteValue(out, static_cast<V>(get(*static_cast<const T*>(object)))); };
    info.fields.push_back(std::move(field));
}

} // namespace Trovask::Engine
