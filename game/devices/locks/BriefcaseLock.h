#pragma once
// The briefcase: shape-symbol rings plus a turning sequence. The phone must be held in the start
// orientation and then turned to one of the target orientations; a wrong orientation in between
// starts the sequence over (and is not itself taken as a new start). Completing the sequence
// stores CorrectRotated, plays the unlock sound and drives the access points' shader floats to 1;
// when that animation ends the lock checks for solved. The symbols alone never solve it.
//
// Devices without an accelerometer get a notice panel once per profile (BriefcaseNotSolveable-
// Feedback); closing it unlocks the sequence remotely, so only the symbols remain.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/audio/DeviceSound.h"
#include "game/devices/ShaderPropertyAccess.h"
#include "game/devices/locks/CombinationLock.h"
#include "game/devices/locks/CombinationLockSymbols.h"
#include "game/ui/OrientationSource.h"
#include "game/exploration/CloseUpTransition.h"

#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn {

class BriefcaseLockRing : public CombinationLockRing<BriefcaseLockSymbol, BriefcaseLockSaveData> {
public:
    bool IsInvalidValue(BriefcaseLockSymbol value) const override { return value == BriefcaseLockSymbol::None; }
};

class BriefcaseLock : public CombinationLock<BriefcaseLockSymbol, BriefcaseLockSaveData> {
public:
    AccelerometerOrientation startOrientation = AccelerometerOrientation::Undefined;
    std::vector<AccelerometerOrientation> targetOrientations;
    // A component implementing IOrientationSource (or on the object of one).
    Engine::Ref<Engine::Component> accelerometerInput;
    float openAnimationDuration = 1.0f;
    std::vector<Engine::Ref<ShaderPropertyFloatAccessComponent>> animationAccessPoints;
    Engine::AssetKey unlockOrientationSoundKey;
    DeviceSound unlockOrientationSound;

    std::string LogPrefix() const override { return "[Briefcase Lock] "; }

    // The active briefcase, or none.
    static BriefcaseLock* Instance();
    // Completes the orientation step from outside: on the active briefcase (with its animation),
    // else directly in the current save file's record. Works with no briefcase present.
    static void UnlockOrientationRemote();

    bool IsOrientationUnlocked();
    int UnlockOrientationIndex() const { return unlockOrientationIndex; }
    bool OrientationAnimationPlaying() const { return orientationAnimation.IsPlaying(); }

    bool ShouldBeSolved() override;
    void LoadState() override;
    // Adds "Open Latch", which completes the turning sequence, while it is not done.
#ifdef VORN_DEBUG_MENU
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
#endif

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnOrientationChanged(AccelerometerOrientation orientation);
    void UnlockOrientation();
    void SetAccessPoints(float value);
    IOrientationSource* Source() const;

    int unlockOrientationIndex = 0;
    Engine::Sequence orientationAnimation;
    Engine::Subscription orientationChanged{};
    IOrientationSource* subscribedSource = nullptr;
    Engine::Ref<Engine::Component> subscribedComponent;
};

// Opens the notice panel on devices without an accelerometer, once per profile (the panel's
// identifier is recorded as a save key) when its close-up is entered. A profile that saw the
// notice but never got its unlock (the app closed while it was open) is unlocked on entry.
class BriefcaseNotSolveableFeedback : public Engine::Component, public ICloseUpStateHandler {
public:
    std::string panelID;
    Engine::Ref<BriefcaseLock> briefcaseLock;

    void OnCloseUpEnter() override;
    void OnCloseUpExit() override {}
};

// Unlocks the orientation step remotely; bound to an authored event.
class BriefcaseUnlocker : public Engine::Component {
public:
    void Unlock() { BriefcaseLock::UnlockOrientationRemote(); }
};

} // namespace Trovask::Vorn
