/*
 * Fixes the generic lock and ring to the outlaws' symbols and record; storing, comparing and
 * solving stay in the base templates.
 */
#pragma once
// The outlaws' lock: digits and the dead-or-alive words.
#include "game/devices/locks/CombinationLock.h"
#include "game/devices/locks/CombinationLockSymbols.h"

namespace Trovask::Vorn {

class OutlawsCombinationLock : public CombinationLock<OutlawsCombinationLockSymbol, OutlawsCombinationLockSaveData> {
public:
    std::string LogPrefix() const override { return "[Outlaws Lock] "; }
};

class OutlawsCombinationLockRing : public CombinationLockRing<OutlawsCombinationLockSymbol, OutlawsCombinationLockSaveData> {
public:
    bool IsInvalidValue(OutlawsCombinationLockSymbol value) const override
    {
        // A stored None leaves its wheel unmoved, without the warning for symbols missing from the
        // ring.
        return value == OutlawsCombinationLockSymbol::None;
    }
};

} // namespace Trovask::Vorn
