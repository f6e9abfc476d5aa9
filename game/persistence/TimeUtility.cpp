/*
 * Converts durations and UTC dates to the save file's text forms and back. Duration texts are
 * split and rebuilt with integer arithmetic on ticks, so no rounding creeps in; dates go through a
 * day count that the two civil-date helpers translate to and from year, month and day. No locale
 * or time zone setting takes part in the date arithmetic. The parsers throw std::invalid_argument
 * on text they refuse.
 */
#include "game/persistence/TimeUtility.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/loop/Time.h"

namespace Trovask::Vorn {

namespace {

std::invalid_argument FormatError(std::string_view text)
{
    return std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
}

// Reads 1..maxDigits decimal digits at pos.
bool Digits(std::string_view text, size_t& pos, size_t maxDigits, uint64_t& value, size_t& count)
{
    value = 0;
    count = 0;
    // Reading stops at maxDigits without failing, and a further digit is left for the caller's
    // next check to refuse: "123" with a limit of 2 gives 12 and leaves pos on the '3'.
    while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<uint64_t>(text[pos] - '0');
        ++pos;
        ++count;
    }
    return count > 0;
}

// Days from 1970-01-01 for a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // The year is taken to start in March, which puts the leap day at its end; January and
    // February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here, and (153 * month + 2) / 5 gives the days before a month: 0 for March,
    // 31 for April. 1970-01-01 has doy 306 and doe 135080 in era 4, and 4 * 146097 + 135080 -
    // 719468 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of doe first, so that dividing by 365 gives a year from 0 to 399
    // even on a leap year's last day. For 1970-01-01 this is (135080 - 92 + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return TimeSpan{static_cast<int64_t>(std::llround(seconds * TicksPerSecond))};
}

DateTime TimeUtility::CurrentTime() { return DateTime{Engine::Time::UtcNowMilliseconds()}; }

TimeSpan TimeUtility::GetTimeSpan(DateTime intervalStart, DateTime intervalEnd)
{
    return TimeSpan::FromMilliseconds(intervalEnd.utcMilliseconds - intervalStart.utcMilliseconds);
}

// Works on the magnitude and writes the sign once in front, so -25 hours become "-1.01:00:00".
std::string TimeUtility::TimeSpanToSaveData(TimeSpan timeSpan)
{
    const bool negative = timeSpan.ticks < 0;
    // Through unsigned, so the most negative span has a magnitude too.
    const uint64_t ticks = negative ? 0 - static_cast<uint64_t>(timeSpan.ticks) : static_cast<uint64_t>(timeSpan.ticks);
    const uint64_t perSecond = TimeSpan::TicksPerSecond;
    const uint64_t fraction = ticks % perSecond;
    const uint64_t totalSeconds = ticks / perSecond;
    const uint64_t days = totalSeconds / 86400;
    char text[64];
    int length = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
    if (days > 0) {
        length += std::snprintf(text + length, sizeof text - length, "%llu.", static_cast<unsigned long long>(days));
    }
    length += std::snprintf(text + length, sizeof text - length, "%02u:%02u:%02u",
                            static_cast<unsigned>(totalSeconds / 3600 % 24), static_cast<unsigned>(totalSeconds / 60 % 60),
                            static_cast<unsigned>(totalSeconds % 60));
    if (fraction != 0) {
        // Padded to seven digits because the place decides the value: 50 ticks are ".0000050".
        std::snprintf(text + length, sizeof text - length, ".%07llu", static_cast<unsigned long long>(fraction));
    }
    return text;
}

TimeSpan TimeUtility::SaveDataToTimeSpan(std::string_view text)
{
    size_t pos = 0;
    const bool negative = pos < text.size() && text[pos] == '-';
    pos += negative ? 1 : 0;
    uint64_t first = 0;
    size_t count = 0;
    // The first number may be days or hours; the character after it decides. Eight digits leave
    // room for the days, and hours without days are held to two below.
    if (!Digits(text, pos, 8, first, count)) {
        throw FormatError(text);
    }
    uint64_t days = 0;
    uint64_t hours = first;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        days = first;
        if (!Digits(text, pos, 2, hours, count)) {
            throw FormatError(text);
        }
    } else if (count > 2) {
        throw FormatError(text);
    }
    uint64_t minutes = 0;
    uint64_t seconds = 0;
    // The order of the tests matters: pos is checked against the length before text[pos++] reads a
    // colon and steps over it.
    if (pos >= text.size() || text[pos++] != ':' || !Digits(text, pos, 2, minutes, count) || pos >= text.size() ||
        text[pos++] != ':' || !Digits(text, pos, 2, seconds, count)) {
        throw FormatError(text);
    }
    uint64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (!Digits(text, pos, 7, fraction, count)) {
            throw FormatError(text);
        }
        // Scales a short fraction to ticks: ".25" reads as 25 with count 2, and five more factors
        // of ten make 2500000.
        for (; count < 7; ++count) {
            fraction *= 10;
        }
    }
    // The day limit is the number of whole days that fit into signed 64-bit ticks, and testing it
    // first keeps the arithmetic below from wrapping. The time on that last day can still pass the
    // limit, hence the second check.
    if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59 || days > 10'675'199) {
        throw FormatError(text);
    }
    const uint64_t total = ((days * 24 + hours) * 60 + minutes) * 60 + seconds;
    const uint64_t ticks = total * TimeSpan::TicksPerSecond + fraction;
    if (ticks > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        throw FormatError(text);
    }
    const auto signedTicks = static_cast<int64_t>(ticks);
    return TimeSpan{negative ? -signedTicks : signedTicks};
}

std::string TimeUtility::DateTimeToSaveData(DateTime dateTime)
{
    const int64_t ms = dateTime.utcMilliseconds;
    // Rounds down rather than toward zero, so times before 1970 land in the right second and day:
    // -1 ms becomes second -1, then day -1 and second of day 86399, written "12/31/1969 23:59:59".
    const int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    const int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const int64_t secondOfDay = seconds - days * 86400;
    int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    char text[64];
    std::snprintf(text, sizeof text, "%02u/%02u/%04lld %02u:%02u:%02u", month, day, static_cast<long long>(year),
                  static_cast<unsigned>(secondOfDay / 3600), static_cast<unsigned>(secondOfDay / 60 % 60),
                  static_cast<unsigned>(secondOfDay % 60));
    return text;
}

DateTime TimeUtility::SaveDataToDateTime(std::string_view text)
{
    unsigned month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string copy(text);
    // The trailing %c finds leftover text: 6 conversions mean that nothing follows the seconds,
    // and one more character makes 7. The copy supplies the terminating null that a string_view
    // need not have.
    if (std::sscanf(copy.c_str(), "%2u/%2u/%4u %2u:%2u:%2u%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6 ||
        month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
        throw std::invalid_argument("String '" + copy + "' was not recognized as a valid DateTime.");
    }
    const int64_t days = DaysFromCivil(year, month, day);
    return DateTime{((days * 24 + hour) * 60 + minute) * 60000 + int64_t(second) * 1000};
}

} // namespace Trovask::Vorn
