/*
 * Turns symbol values into text for the log and the debug display of the code. Each overload looks
 * its value up in its own table through NameOf, so a table must list its names in the
 * enumeration's order and without gaps.
 */
#include "game/devices/locks/CombinationLockSymbols.h"

#include <iterator>

namespace Trovask::Vorn {

namespace {

constexpr const char* CheckInNames[] = {"None", "Zero", "One", "Two", "Three", "Four",
                                        "Five", "Six",  "Seven", "Eight", "Nine"};
constexpr const char* OutlawsNames[] = {"None", "Dead", "Alive", "DeadOrAlive", "Zero", "One", "Two",
                                        "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
// "CircleCircle" at 1 and "CirclCircle" at 15 differ in spelling alone, which keeps the two
// symbols apart in the log.
constexpr const char* BriefcaseNames[] = {
    "None",             "CircleCircle",     "PentagonUDPentagon", "TriangleUDTriangle", "PentagonUDTriangle",
    "PentagonUDCircle", "CirclePentagon",   "PentagonPentagon",   "CircleTriangle",     "TriangleUDPentagon",
    "TrianglePentagon", "TriangleUDCircle", "TriangleTriangle",   "PentagonTriangle",   "TriangleCircle",
    "CirclCircle",      "PentagonCircle",
};

// N is deduced from the table: with the 11 check-in names, 10 gives "Nine" and 11 gives the text
// "11".
template <size_t N>
std::string NameOf(const char* const (&names)[N], int32_t value)
{
    return value >= 0 && static_cast<size_t>(value) < N ? std::string(names[value]) : std::to_string(value);
}

} // namespace

std::string SymbolName(CheckInCombinationLockSymbol symbol) { return NameOf(CheckInNames, static_cast<int32_t>(symbol)); }
std::string SymbolName(OutlawsCombinationLockSymbol symbol) { return NameOf(OutlawsNames, static_cast<int32_t>(symbol)); }
std::string SymbolName(BriefcaseLockSymbol symbol) { return NameOf(BriefcaseNames, static_cast<int32_t>(symbol)); }

} // namespace Trovask::Vorn
