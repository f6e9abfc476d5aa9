#pragma once
// The play log: the local analytics back-end. Each event becomes one JSON line appended to
// "playlog.jsonl" in the data folder:
//
//   {"time":1700000000000,"event":"Puzzle Solved","parameters":{"Puzzle ID":"Lobby","Hints":1}}
//
// "time" is the UTC wall clock in milliseconds; the service's standard events carry
// "standard":true and no parameters. Nothing identifies the player or the device, and nothing is
// sent anywhere. The log is bounded: when an append would take it past MaxBytes, the log becomes
// "playlog.1.jsonl" (replacing the older one) and a fresh log starts, so the two files together
// never hold more than twice MaxBytes. Appends go through Files::Append: a crash can tear only the
// last line, which readers skip.
//
// ParseLine reads one line as hostile input (the log lives in a folder the player can edit):
// bounded in length and counts, typed values only, and a clear reason for anything it refuses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/files/Files.h"
#include "engine/services/Analytics.h"

namespace Trovask::Engine {

struct PlayLogEntry {
    int64_t time = 0;
    std::string event;
    bool standard = false;
    AnalyticsParameters parameters;
};

class PlayLog : public IAnalyticsBackend {
public:
    static constexpr const char* FileName = "playlog.jsonl";
    static constexpr const char* RotatedFileName = "playlog.1.jsonl";
    static constexpr int64_t MaxBytes = int64_t{256} << 10;
    // Limits of one line, checked by the writer and the reader alike.
    static constexpr size_t MaxLineBytes = size_t{8} << 10;
    static constexpr size_t MaxNameBytes = 128;
    static constexpr size_t MaxTextBytes = 1024;
    static constexpr size_t MaxParameters = 32;

    // The log's folder; empty means the data folder at the time of each append.
    explicit PlayLog(std::string folder = {}) : folder(std::move(folder)) {}

    bool Send(std::string_view eventName, const AnalyticsParameters& parameters) override;
    bool SendStandard(StandardAnalyticsEvent event) override;

    std::string Path() const;
    std::string RotatedPath() const;

    // One line without its newline; false (with the reason) when the event is over the limits.
    static bool FormatLine(const PlayLogEntry& entry, std::string& line, std::string& error);
    // A line without its newline (a trailing '\r' is allowed); false with the reason when damaged.
    static bool ParseLine(std::string_view line, PlayLogEntry& entry, std::string& error);

private:
    bool Append(const PlayLogEntry& entry);
    std::string folder;
    // The log whose last line is known to be whole.
    std::string cleanTailPath;
};

} // namespace Trovask::Engine
