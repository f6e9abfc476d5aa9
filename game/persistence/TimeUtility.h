#pragma once
// Durations and dates as the save file stores them. A duration is kept in 100-nanosecond ticks
// and written in one invariant text form: an optional minus sign, optional whole days and a
// point, two-digit hours, minutes and seconds separated by colons, and, only when the fraction
// is not zero, a point and exactly seven digits (90 s is "00:01:30"; one day, two hours and a
// quarter second is "1.02:00:00.2500000").
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Trovask::Vorn {

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;

    int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan{ticks}; }
    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan{ms * TicksPerMillisecond}; }
    static TimeSpan FromSeconds(double seconds);
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan{a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan{a.ticks - b.ticks}; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

// A point in time: milliseconds since 1970-01-01 UTC.
struct DateTime {
    int64_t utcMilliseconds = 0;
    friend constexpr auto operator<=>(DateTime, DateTime) = default;
};

class TimeUtility {
public:
    // Now, from the engine's (injectable) UTC clock.
    static DateTime CurrentTime();
    static TimeSpan GetTimeSpan(DateTime intervalStart, DateTime intervalEnd);
    static TimeSpan AddTimeSpans(TimeSpan spanA, TimeSpan spanB) { return spanA + spanB; }

    static std::string TimeSpanToSaveData(TimeSpan timeSpan);
    // std::invalid_argument for a text not in the form above.
    static TimeSpan SaveDataToTimeSpan(std::string_view text);

    // "MM/dd/yyyy HH:mm:ss" in UTC; std::invalid_argument for any other text.
    static std::string DateTimeToSaveData(DateTime dateTime);
    static DateTime SaveDataToDateTime(std::string_view text);
};

} // namespace Trovask::Vorn
