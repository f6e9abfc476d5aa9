// Feeds arbitrary bytes to the play log's line reader. It may not crash, throw or hang; a line it
// accepts must come out of the writer within the limits, and read back to the same entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/PlayLog.h"

using namespace Trovask::Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    PlayLogEntry entry;
    std::string error;
    if (!PlayLog::ParseLine(line, entry, error)) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    std::string written;
    if (!PlayLog::FormatLine(entry, written, error)) {
        // Only an accepted line the writer refuses would be a disagreement on the limits; a
        // longer rewritten text (escapes) is the one allowed reason.
        if (error.find("longer than") == std::string::npos) {
            std::abort();
        }
        return 0;
    }
    PlayLogEntry again;
    if (!PlayLog::ParseLine(written, again, error) || again.event != entry.event || again.time != entry.time ||
        again.standard != entry.standard || again.parameters.Entries() != entry.parameters.Entries()) {
        std::abort();
    }
    return 0;
}
