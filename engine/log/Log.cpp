/*
 * Sends each line to the console and to registered sinks, through one static state that holds the
 * filter, the console switch and the sink list. Log::Write compares the level with the filter
 * once, prints if the console is on, then offers the line to the sinks, where capture entries
 * bypass the filter. LogCapture registers itself on construction, unregisters on destruction, and
 * stores lines for later queries.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace Trovask::Engine {
namespace {

struct SinkEntry {
    ILogSink* sink = nullptr;
    bool capture = false;
};

struct LogState {
    LogLevel filter = LogLevel::Information;
    bool console = true;
    std::vector<SinkEntry> sinks;
};

LogState& State()
{
    // Built on first use, so a log call from another file's static initialiser finds it ready.
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Information: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Assertion: return "assertion";
    case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    const bool passes = level >= state.filter;
    if (passes && state.console) {
        std::FILE* out = level == LogLevel::Information ? stdout : stderr;
        // A string_view need not end in a null, so the precision limits the read to its size.
        std::fprintf(out, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
    }
    // Copy so that a sink may remove itself while writing.
    const std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& entry : sinks) {
        if (entry.capture || passes) {
            entry.sink->Write(level, message);
        }
    }
}

void Log::SetFilter(LogLevel minimum) { State().filter = minimum; }
LogLevel Log::Filter() { return State().filter; }

void Log::AddSink(ILogSink* sink, bool capture)
{
    if (sink != nullptr) {
        // Duplicates are kept: a sink added twice gets a line twice, and one RemoveSink drops both
        // entries.
        State().sinks.push_back({sink, capture});
    }
}

void Log::RemoveSink(ILogSink* sink)
{
    auto& sinks = State().sinks;
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [sink](const SinkEntry& e) { return e.sink == sink; }),
                sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

// Registered as a capture sink, so lines below the filter are recorded too.
LogCapture::LogCapture() { Log::AddSink(this, true); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(LogLevel level, std::string_view message) { entries.push_back({level, std::string(message)}); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        // Case-sensitive substring match; an empty text matches any entry of this level.
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

} // namespace Trovask::Engine
