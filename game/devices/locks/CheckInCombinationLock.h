/*
 * Binds the generic lock and ring to the check-in digit set and its record, adding only the log
 * prefix and the invalid symbol.
 */
#pragma once
// The check-in desk's lock: digit rings.
#include "game/devices/locks/CombinationLock.h"
#include "game/devices/locks/CombinationLockSymbols.h"

namespace Trovask::Vorn {

class CheckInCombinationLock : public CombinationLock<CheckInCombinationLockSymbol, CheckInCombinationLockSaveData> {
public:
    std::string LogPrefix() const override { return "[Check In Lock] "; }
};

class CheckInCombinationLockRing : public CombinationLockRing<CheckInCombinationLockSymbol, CheckInCombinationLockSaveData> {
public:
    bool IsInvalidValue(CheckInCombinationLockSymbol value) const override
    {
        // None is 0, the filler for record entries without a reported symbol.
        return value == CheckInCombinationLockSymbol::None;
    }
};

} // namespace Trovask::Vorn
