#include "engine/json/JsonDocument.h"

#include <exception>

namespace Trovask::Engine {

namespace {

struct NestingTooDeep {};

// Parser messages may quote the offending input: keep them short and printable for the log.
std::string Printable(std::string_view message) {
    constexpr size_t maxLength = 200;
    std::string out;
    for (char c : message) {
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
        auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return out;
}

std::string ParserMessage(const nlohmann::json::exception& e) {
    std::string_view text = e.what();
    size_t close = text.find("] ");
    if (text.substr(0, 1) == "[" && close != std::string_view::npos) {
        text.remove_prefix(close + 2);
    }
    return Printable(text);
}

} // namespace

bool ParseJsonDocument(std::string_view text, nlohmann::ordered_json& out, std::string& error,
                       size_t maxBytes, int maxDepth) {
    using Json = nlohmann::ordered_json;
    out = nullptr;
    error.clear();
    if (text.size() > maxBytes) {
        error = "JSON text of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                std::to_string(maxBytes) + " bytes";
        return false;
    }
    // The callback sees a container start at the depth of its parent; throwing stops the parse at
    // once instead of building a deep tree only to drop it.
    auto limitDepth = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) {
            throw NestingTooDeep{};
        }
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), limitDepth);
        return true;
    } catch (const NestingTooDeep&) {
        error = "JSON nesting deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        error = "malformed JSON: " + ParserMessage(e);
    } catch (const std::exception& e) {
        error = "cannot parse JSON: " + Printable(e.what());
    }
    out = nullptr;
    return false;
}

} // namespace Trovask::Engine
