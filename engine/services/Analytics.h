#pragma once
// Analytics: named events with a few ordered parameters, handed to one back-end. The game fills
// the parameters and calls Analytics::Send; the back-end decides where they go. The default
// back-end is the play log (PlayLog.h): JSON lines in the data folder, nothing leaves the device.
//
// Sending is synchronous and never throws; a back-end says whether it accepted the event (the
// game retries only the hardware event, once per installation).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Trovask::Engine {

// Text, 32-bit integer, 64-bit float or boolean.
using AnalyticsValue = std::variant<std::string, int32_t, double, bool>;

// Parameters in the order they were added; adding a name again replaces its value in place.
class AnalyticsParameters {
public:
    void Clear() { entries.clear(); }
    void Set(std::string_view name, AnalyticsValue value);
    // Without these a string literal would turn into a bool.
    void Set(std::string_view name, const char* text) { Set(name, AnalyticsValue(std::string(text))); }
    void Set(std::string_view name, std::string text) { Set(name, AnalyticsValue(std::move(text))); }
    const AnalyticsValue* Find(std::string_view name) const;
    const std::vector<std::pair<std::string, AnalyticsValue>>& Entries() const { return entries; }
    bool Empty() const { return entries.empty(); }

private:
    std::vector<std::pair<std::string, AnalyticsValue>> entries;
};

// The service's own events without parameters.
enum class StandardAnalyticsEvent { TutorialStart, TutorialComplete };
// The names the play log gives them.
std::string_view StandardAnalyticsEventName(StandardAnalyticsEvent event);

class IAnalyticsBackend {
public:
    virtual ~IAnalyticsBackend() = default;
    // True when the service took the event.
    virtual bool Send(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
    virtual bool SendStandard(StandardAnalyticsEvent event) = 0;
};

class Analytics {
public:
    // Installs a back-end; none returns to the play log. An engine reset returns to the play log.
    static void SetBackend(std::unique_ptr<IAnalyticsBackend> backend);
    static IAnalyticsBackend& Backend();
    static bool Send(std::string_view eventName, const AnalyticsParameters& parameters)
    {
        return Backend().Send(eventName, parameters);
    }
    static bool SendStandard(StandardAnalyticsEvent event) { return Backend().SendStandard(event); }
};

} // namespace Trovask::Engine
