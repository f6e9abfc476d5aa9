#pragma once
// The engine's one log. Every line has a level; ordinary sinks (the console) see only lines at or
// above the global filter, while capture sinks (tests) see every line, before the filter.
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

enum class LogLevel { Information = 0, Warning = 1, Error = 2, Assertion = 3, Exception = 4 };

const char* LogLevelName(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Information, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Assertion(std::string_view message) { Write(LogLevel::Assertion, message); }
    static void Exception(std::string_view message) { Write(LogLevel::Exception, message); }
    static void Write(LogLevel level, std::string_view message);

    // Lines below the filter reach only capture sinks.
    static void SetFilter(LogLevel minimum);
    static LogLevel Filter();

    // A filtered sink sees lines that pass the filter; a capture sink sees all of them.
    static void AddSink(ILogSink* sink, bool capture);
    static void RemoveSink(ILogSink* sink);
    // The console sink is on by default; tests and tools may silence it.
    static void SetConsoleEnabled(bool enabled);
};

struct LogEntry {
    LogLevel level = LogLevel::Information;
    std::string message;
};

// Records every line while alive; for tests.
class LogCapture : public ILogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view message) override;
    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
};

} // namespace Trovask::Engine
