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

} // namespace Trovask::Engine
