/*
 * Blocks taps while the accelerometer notice is open and unlocks the briefcase's orientation step
 * when it has closed.
 */
#include "game/devices/BrokenAccelerometerPanel.h"

#include "game/ui/ClickBlocker.h"

namespace Trovask::Vorn::UI {

void BrokenAccelerometerPanel::Open(bool playAnimation)
{
    Panel::Open(playAnimation);
    // A panel that could not open (inactive) has nothing to unlock later.
    if (!IsOpen()) {
        return;
    }
    if (ClickBlocker* blocker = clickBlocker.Get()) {
        blocker->DisableInput();
    }
    wasOpened = true;
}

void BrokenAccelerometerPanel::OnCloseTransitionFinished()
{
    if (!wasOpened) {
        return;
    }
    // Cleared before the unlock, so a further close report without a new opening returns above and
    // does not unlock again.
    wasOpened = false;
    if (ClickBlocker* blocker = clickBlocker.Get()) {
        blocker->EnableInput();
    }
    if (BriefcaseUnlocker* target = unlocker.Get()) {
        target->Unlock();
    } else {
        BriefcaseLock::UnlockOrientationRemote();
    }
}

} // namespace Trovask::Vorn::UI
