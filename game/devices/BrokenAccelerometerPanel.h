#pragma once
// The notice for devices whose accelerometer cannot report the briefcase's orientations. While
// it is open its click blocker ignores taps (the player reads it and closes it with its button);
// once it has finished closing after having been opened, the blocker takes taps again and the
// briefcase's orientation step is unlocked remotely.
#include "engine/core/Ref.h"
#include "game/devices/locks/BriefcaseLock.h"
#include "game/ui/Panel.h"

namespace Trovask::Vorn::UI {

class BrokenAccelerometerPanel : public Panel {
public:
    bool wasOpened = false;
    // Authored; without one the unlock goes straight to the briefcase.
    Engine::Ref<BriefcaseUnlocker> unlocker;

    using Panel::Open;
    void Open(bool playAnimation) override;

protected:
    void OnCloseTransitionFinished() override;
};

} // namespace Trovask::Vorn::UI
