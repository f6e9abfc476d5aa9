/*
 * Stores analytics events as JSON lines in a size-limited file and reads such lines back. Send and
 * SendStandard stamp the time and pass an entry to Append, which formats it, mends a torn tail,
 * rotates a full log and then writes. FormatLine and ParseLine apply the same name, text, count
 * and line limits, and both report a refusal through a return value and a reason. The object
 * remembers which path ends cleanly, so the old log is not read again before each append.
 */
#include "engine/services/PlayLog.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"

namespace Trovask::Engine {

using OrderedJson = nlohmann::ordered_json;

std::string PlayLog::Path() const
{
    return Files::Combine(folder.empty() ? Files::DataFolder() : folder, FileName);
}

std::string PlayLog::RotatedPath() const
{
    return Files::Combine(folder.empty() ? Files::DataFolder() : folder, RotatedFileName);
}

bool PlayLog::Send(std::string_view eventName, const AnalyticsParameters& parameters)
{
    PlayLogEntry entry;
    entry.time = Time::UtcNowMilliseconds();
    entry.event = std::string(eventName);
    entry.parameters = parameters;
    return Append(entry);
}

bool PlayLog::SendStandard(StandardAnalyticsEvent event)
{
    PlayLogEntry entry;
    entry.time = Time::UtcNowMilliseconds();
    entry.event = std::string(StandardAnalyticsEventName(event));
    // Sets the entry apart from a Send with the same name, and lets FormatLine leave out the empty
    // parameters.
    entry.standard = true;
    return Append(entry);
}

bool PlayLog::FormatLine(const PlayLogEntry& entry, std::string& line, std::string& error)
{
    if (entry.event.empty() || entry.event.size() > MaxNameBytes) {
        error = "the event name is empty or longer than " + std::to_string(MaxNameBytes) + " bytes";
        return false;
    }
    if (entry.parameters.Entries().size() > MaxParameters) {
        error = "more than " + std::to_string(MaxParameters) + " parameters";
        return false;
    }
    OrderedJson json;
    json["time"] = entry.time;
    json["event"] = entry.event;
    if (entry.standard) {
        json["standard"] = true;
    }
    // Starts as an object, not null, so a plain event without parameters is written with {}, which
    // ParseLine accepts; null would be refused.
    OrderedJson parameters = OrderedJson::object();
    for (const auto& [name, value] : entry.parameters.Entries()) {
        if (name.empty() || name.size() > MaxNameBytes) {
            error = "a parameter name is empty or longer than " + std::to_string(MaxNameBytes) + " bytes";
            return false;
        }
        if (const auto* text = std::get_if<std::string>(&value)) {
            if (text->size() > MaxTextBytes) {
                error = "the text of '" + name + "' is longer than " + std::to_string(MaxTextBytes) + " bytes";
                return false;
            }
            parameters[name] = *text;
        } else if (const auto* number = std::get_if<int32_t>(&value)) {
            parameters[name] = *number;
        } else if (const auto* real = std::get_if<double>(&value)) {
            // JSON has no NaN or infinity; the library would write null, a value ParseLine
            // refuses.
            if (!std::isfinite(*real)) {
                error = "the number of '" + name + "' is not finite";
                return false;
            }
            parameters[name] = *real;
        } else {
            parameters[name] = std::get<bool>(value);
        }
    }
    if (!entry.standard || !parameters.empty()) {
        json["parameters"] = std::move(parameters);
    }
    // Indent -1 keeps everything on one line, and a line break inside a text is escaped, so one
    // entry stays one line. Invalid UTF-8 is replaced because the default handler would throw.
    line = json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    // Needed besides the limits on single items: 32 texts of 1024 bytes pass those, yet hold 32768
    // bytes against the 8192 allowed here.
    if (line.size() > MaxLineBytes) {
        error = "the line is longer than " + std::to_string(MaxLineBytes) + " bytes";
        return false;
    }
    return true;
}

bool PlayLog::ParseLine(std::string_view line, PlayLogEntry& entry, std::string& error)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.size() > MaxLineBytes) {
        error = "longer than " + std::to_string(MaxLineBytes) + " bytes";
        return false;
    }
    // No exceptions: a parse error gives a discarded value.
    const OrderedJson json = OrderedJson::parse(line.begin(), line.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // Filled aside and moved to the caller at the end, so a refused line leaves entry unchanged.
    PlayLogEntry parsed;
    const auto time = json.find("time");
    if (time == json.end() || !time->is_number_integer()) {
        error = "no integer \"time\"";
        return false;
    }
    // An unsigned value beyond the signed range is damage, not a time.
    if (time->is_number_unsigned() && time->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
        error = "\"time\" out of range";
        return false;
    }
    parsed.time = time->get<int64_t>();
    const auto event = json.find("event");
    if (event == json.end() || !event->is_string() || event->get_ref<const std::string&>().empty() ||
        event->get_ref<const std::string&>().size() > MaxNameBytes) {
        error = "no \"event\" name of 1 to " + std::to_string(MaxNameBytes) + " bytes";
        return false;
    }
    parsed.event = event->get<std::string>();
    // Optional, as FormatLine writes it only when true; absent means false.
    if (const auto standard = json.find("standard"); standard != json.end()) {
        if (!standard->is_boolean()) {
            error = "\"standard\" is not a boolean";
            return false;
        }
        parsed.standard = standard->get<bool>();
    }
    if (const auto parameters = json.find("parameters"); parameters != json.end()) {
        if (!parameters->is_object() || parameters->size() > MaxParameters) {
            error = "\"parameters\" is not an object of at most " + std::to_string(MaxParameters) + " members";
            return false;
        }
        for (const auto& [name, value] : parameters->items()) {
            if (name.empty() || name.size() > MaxNameBytes) {
                error = "a parameter name is empty or too long";
                return false;
            }
            if (value.is_string()) {
                if (value.get_ref<const std::string&>().size() > MaxTextBytes) {
                    error = "the text of '" + name + "' is too long";
                    return false;
                }
                parsed.parameters.Set(name, AnalyticsValue(value.get<std::string>()));
            } else if (value.is_boolean()) {
                parsed.parameters.Set(name, AnalyticsValue(value.get<bool>()));
            } else if (value.is_number_float()) {
                // A float keeps its type through the log even when whole: 2.0 is written as 2.0,
                // not 2, and so comes back as a double.
                parsed.parameters.Set(name, AnalyticsValue(value.get<double>()));
            } else if (value.is_number_integer()) {
                // The parser holds non-negative integers as unsigned, so those are compared
                // unsigned first: read as int64_t, 18446744073709551615 would turn into -1 and
                // seem to fit. 2147483647 passes, 2147483648 does not.
                const bool fits = value.is_number_unsigned()
                                      ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                      : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                            value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
                if (!fits) {
                    error = "the integer of '" + name + "' is out of range";
                    return false;
                }
                parsed.parameters.Set(name, AnalyticsValue(static_cast<int32_t>(value.get<int64_t>())));
            } else {
                error = "the value of '" + name + "' is not a text, number or boolean";
                return false;
            }
        }
    }
    entry = std::move(parsed);
    return true;
}

bool PlayLog::Append(const PlayLogEntry& entry)
{
    std::string line;
    std::string error;
    if (!FormatLine(entry, line, error)) {
        // An over-long name may be the very reason for the refusal, so the message takes only its
        // first 128 bytes.
        Log::Warning("[Play Log] Not logging \"" + entry.event.substr(0, MaxNameBytes) + "\": " + error);
        return false;
    }
    const std::string path = Path();
    const int64_t size = Files::SizeOf(path);
    std::string text;
    // Comparing paths rather than keeping a flag repeats the check when the data folder changes.
    if (size > 0 && path != cleanTailPath) {
        // A torn last line (a crash or a failed write) must not swallow this one: start afresh.
        // Checked once per log and after a failed append; our own appends end with a newline.
        std::string old;
        if (Files::ReadAll(path, old, static_cast<size_t>(MaxBytes) * 2 + MaxLineBytes) && !old.empty() &&
            old.back() != '\n') {
            text.push_back('\n');
        }
    }
    text += line;
    text.push_back('\n');
    // Counts the new line, its newline and any leading one: at 262000 bytes, 144 more still fit
    // and 145 rotate. A log of size 0 is never rotated.
    if (size > 0 && size + static_cast<int64_t>(text.size()) > MaxBytes) {
        if (FileResult moved = Files::Move(path, RotatedPath()); !moved) {
            Log::Warning("[Play Log] Cannot rotate the play log: " + moved.error);
            // Giving up here drops the event but keeps the log within its limit.
            return false;
        }
        // That newline was meant for the torn tail, which has just moved away; a formatted line
        // starts with '{', so nothing else can match.
        if (text.front() == '\n') {
            text.erase(0, 1);
        }
    }
    if (FileResult appended = Files::Append(path, text); !appended) {
        cleanTailPath.clear();
        Log::Warning("[Play Log] Cannot append to the play log: " + appended.error);
        return false;
    }
    cleanTailPath = path;
    return true;
}

} // namespace Trovask::Engine
