#pragma once
// The symbols of the combination locks. Their numbers are what the saved records store; 0 is
// None in every set, which never moves a wheel.
#include <cstdint>
#include <string>

namespace Trovask::Vorn {

enum class CheckInCombinationLockSymbol : int32_t {
    None = 0, Zero = 1, One = 2, Two = 3, Three = 4, Four = 5, Five = 6, Six = 7, Seven = 8, Eight = 9, Nine = 10,
};

enum class OutlawsCombinationLockSymbol : int32_t {
    None = 0, Dead = 1, Alive = 2, DeadOrAlive = 3,
    Zero = 4, One = 5, Two = 6, Three = 7, Four = 8, Five = 9, Six = 10, Seven = 11, Eight = 12, Nine = 13,
};

// CircleCircle (1) and CirclCircle (15) are two different symbols.
enum class BriefcaseLockSymbol : int32_t {
    None = 0, CircleCircle = 1, PentagonUDPentagon = 2, TriangleUDTriangle = 3, PentagonUDTriangle = 4,
    PentagonUDCircle = 5, CirclePentagon = 6, PentagonPentagon = 7, CircleTriangle = 8, TriangleUDPentagon = 9,
    TrianglePentagon = 10, TriangleUDCircle = 11, TriangleTriangle = 12, PentagonTriangle = 13, TriangleCircle = 14,
    CirclCircle = 15, PentagonCircle = 16,
};

// The value's name; the number for a value outside the set.
std::string SymbolName(CheckInCombinationLockSymbol symbol);
std::string SymbolName(OutlawsCombinationLockSymbol symbol);
std::string SymbolName(BriefcaseLockSymbol symbol);

} // namespace Trovask::Vorn
