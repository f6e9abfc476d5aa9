// Feeds arbitrary bytes to both JSON entry points. Neither may crash, throw or hang; a text the
// flat reader accepts must also be a valid document, and reading members of any type is safe.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonDocument.h"

using namespace Trovask::Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;

    JsonReader reader;
    bool flat = JsonReader::Parse(text, reader, error, 64 * 1024, 16);
    if (flat) {
        for (const std::string& name : reader.Names()) {
            reader.GetInt(name, 0);
            reader.GetFloat(name, 0.0f);
            reader.GetString(name, "");
            reader.GetIntArray(name);
            reader.GetStringArray(name);
            JsonReader nested;
            reader.TryGetObject(name, nested);
            // What we write from what we read must parse again.
            std::string again = JsonWriter().Field(name, reader.GetString(name, name)).Str();
            JsonReader check;
            if (!JsonReader::Parse(again, check, error)) {
                std::abort();
            }
        }
    }

    nlohmann::ordered_json document;
    bool full = ParseJsonDocument(text, document, error, 64 * 1024, 16);
    if (flat && !full) {
        std::abort();
    }
    return 0;
}
