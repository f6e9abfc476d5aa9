#pragma once
// Whole JSON documents, for engine code that needs more than flat records (the scene loader, the
// asset catalogue). Unlike Json.h this header brings in nlohmann.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace Trovask::Engine {

// Parses any JSON value. Refuses texts over maxBytes and containers nested deeper than maxDepth
// (a flat object is depth 1). Never throws: on failure returns false, out null and error set.
bool ParseJsonDocument(std::string_view text, nlohmann::ordered_json& out, std::string& error,
                       size_t maxBytes = JsonDefaultMaxBytes, int maxDepth = JsonDefaultMaxDepth);

} // namespace Trovask::Engine
