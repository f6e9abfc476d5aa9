#pragma once
// The type registry over parsed JSON documents, for the loaders (scenes, data assets). Unlike
// TypeRegistry.h this header brings in nlohmann.
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace Trovask::Engine {

inline DataValue ToDataValue(const nlohmann::ordered_json& json) { return DataValue{&json}; }

// Sets the fields of an object of the registered type `info` from a JSON object. Unknown fields
// and wrong types fail with context.error naming the field's JSON path; missing fields keep their
// values; references are appended to context.references.
bool SetFieldsFromJson(const TypeInfo& info, void* object, const nlohmann::ordered_json& fields, FieldContext& context);
// The same for a component, whose registered type is found from its dynamic type.
bool SetComponentFieldsFromJson(Component& component, const nlohmann::ordered_json& fields, FieldContext& context);
// Every registered field of the object, in registration order.
void WriteFieldsToJson(const TypeInfo& info, const void* object, nlohmann::ordered_json& out);

// Nested records: plain structs held inside an authored field (an animator's states, a camera's
// viewport), read and written as JSON objects through a field list of their own that is not a
// registered type. Describe the fields once, at registration; a Read / Write overload for the
// struct, found by argument-dependent lookup, forwards to ReadNestedRecord / WriteNestedRecord.
template <typename T>
TypeInfo& NestedRecordInfo()
{
    static TypeInfo info;
    return info;
}

template <typename T>
TypeRegistry::Builder<T> DescribeNestedRecord(const char* name)
{
    TypeInfo& info = NestedRecordInfo<T>();
    info.name = name;
    info.fields.clear();
    return TypeRegistry::Builder<T>(info);
}

template <typename T>
bool ReadNestedRecord(DataValue v, T& out, FieldContext& c)
{
    return SetFieldsFromJson(NestedRecordInfo<T>(), &out, *static_cast<const nlohmann::ordered_json*>(v.json), c);
}

template <typename T>
void WriteNestedRecord(DataOut o, const T& value)
{
    auto& json = *static_cast<nlohmann::ordered_json*>(o.json);
    json = nlohmann::ordered_json::object();
    WriteFieldsToJson(NestedRecordInfo<T>(), &value, json);
}

} // namespace Trovask::Engine
