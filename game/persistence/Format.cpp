/*
 * Picks the unit from the unrounded byte count, then rounds in integers.
 */
#include "game/persistence/Format.h"

namespace Trovask::Vorn {

namespace {

// value / divisor with two decimals, rounded half away from zero, in exact integer arithmetic.
std::string Decimal(uint64_t value, uint64_t divisor)
{
    // Adding half the divisor rounds halves up: 1005 bytes give (100500 + 500) / 1000 = 101, shown
    // as "1.01 KB".
    const uint64_t hundredths = (value * 100 + divisor / 2) / divisor;
    std::string text = std::to_string(hundredths / 100);
    const uint64_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        // The tens digit is written even when zero, so a fraction of 5 reads ".05".
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text;
}

} // namespace

std::string Format::StorageUnit(int64_t bytes)
{
    if (bytes < 0) {
        return std::to_string(bytes) + " bytes";
    }
    const auto value = static_cast<uint64_t>(bytes);
    // Decided before rounding, so 999999 bytes show as "1000 KB".
    if (value > 999'999) {
        return Decimal(value, 1'000'000) + " MB";
    }
    if (value >= 1000) {
        return Decimal(value, 1000) + " KB";
    }
    return std::to_string(value) + " bytes";
}

} // namespace Trovask::Vorn
