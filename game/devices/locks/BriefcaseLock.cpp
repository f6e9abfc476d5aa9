/*
 * Adds a turning step to the symbol rings of CombinationLock. While enabled, the lock registers
 * itself in a shared slot and feeds each orientation through a two-step check. Success writes
 * CorrectRotated to the save record and starts an animation that ends in another solve check. The
 * save record links the parts: the remote unlock can write it with no active lock, and the
 * accelerometer notice reads it to decide whether it is still needed.
 */
#include "game/devices/locks/BriefcaseLock.h"

#include "game/puzzles/InteractionElementHooks.h"
#include "game/ui/Panel.h"

#include <algorithm>

namespace Trovask::Vorn {

using namespace Engine;

namespace {

Ref<BriefcaseLock>& InstanceSlot()
{
    static Ref<BriefcaseLock> instance;
    return instance;
}

constexpr const char* OrientationNames[] = {"Undefined", "Portrait", "Landscape", "PortraitUpsideDown",
                                            "LandscapeUpsideDown"};

} // namespace

std::string OrientationName(AccelerometerOrientation orientation)
{
    const int value = static_cast<int>(orientation);
    // A value of 1 gives "Portrait"; 5 or -1 lies outside the table and comes back as its digits.
    return value >= 0 && value < 5 ? OrientationNames[value] : std::to_string(value);
}

BriefcaseLock* BriefcaseLock::Instance()
{
    BriefcaseLock* lock = InstanceSlot().Get();
    return lock != nullptr && lock->IsActiveAndEnabled() ? lock : nullptr;
}

void BriefcaseLock::UnlockOrientationRemote()
{
    if (BriefcaseLock* lock = Instance(); lock != nullptr && lock->HasSaveData()) {
        if (!lock->IsOrientationUnlocked()) {
            lock->UnlockOrientation();
        }
        return;
    }
    if (const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current()) {
        saveFile->GetInteractionElementSaveData<BriefcaseLockSaveData>()->CorrectRotated = true;
        return;
    }
    Log::Warning("[Briefcase Lock] No save file to unlock the orientation step in.");
}

bool BriefcaseLock::IsOrientationUnlocked() { return HasSaveData() && SaveData().CorrectRotated; }

// The base check runs first because it is false without a save file, so SaveData() is read only
// when a record exists.
bool BriefcaseLock::ShouldBeSolved() { return CombinationLock::ShouldBeSolved() && SaveData().CorrectRotated; }

void BriefcaseLock::LoadState()
{
    CombinationLock::LoadState();
    if (IsOrientationUnlocked()) {
        SetAccessPoints(1.0f);
    }
}

#ifdef VORN_DEBUG_MENU
std::vector<std::shared_ptr<IDebugOption>> BriefcaseLock::Options()
{
    std::vector<std::shared_ptr<IDebugOption>> options = CombinationLock::Options();
    if (!HasSaveData() || IsOrientationUnlocked()) {
        return options;
    }
    Ref<BriefcaseLock> self(this);
    options.push_back(std::make_shared<UI::ButtonOption>(LogPrefix(), "Open Latch", [self] {
        BriefcaseLock* lock = self.Get();
        if (lock != nullptr && !lock->IsOrientationUnlocked()) {
            lock->UnlockOrientation();
        }
    }));
    return options;
}
#endif

void BriefcaseLock::OnCreated()
{
    unlockOrientationSound.Load(unlockOrientationSoundKey);
    // With a save file the base call reaches the LoadState() override, so a latch opened earlier
    // appears open without animation or sound.
    CombinationLock::OnCreated();
}

IOrientationSource* BriefcaseLock::Source() const { return FindHook<IOrientationSource>(accelerometerInput.Get()); }

void BriefcaseLock::OnEnabled()
{
    // The lock enabled last takes the slot. OnDisabled clears it only if it still holds this lock,
    // so a late disable cannot unregister a successor.
    InstanceSlot() = this;
    if (IOrientationSource* source = Source()) {
        orientationChanged = source->OrientationChanged().Add(
            [this](AccelerometerOrientation orientation) { OnOrientationChanged(orientation); });
        // OnDisabled unsubscribes through this pair, so it reaches the same source even if
        // accelerometerInput has changed since.
        subscribedSource = source;
        subscribedComponent = accelerometerInput;
    }
    // Progress does not survive a disable. The reset must come before the call below, because the
    // orientation already held counts as input: a phone held in startOrientation puts the index at
    // 1 at once.
    unlockOrientationIndex = 0;
    if (subscribedSource != nullptr) {
        OnOrientationChanged(subscribedSource->LastOrientation());
    }
    // The record may have been unlocked while this lock was disabled, after LoadState() ran, so
    // the points are set again.
    if (IsOrientationUnlocked()) {
        SetAccessPoints(1.0f);
    }
}

void BriefcaseLock::OnDisabled()
{
    if (InstanceSlot().Get() == this) {
        InstanceSlot().Reset();
    }
    // The source may be gone already; its event went with it.
    if (subscribedSource != nullptr && subscribedComponent.IsAlive()) {
        subscribedSource->OrientationChanged().Remove(orientationChanged);
    }
    subscribedSource = nullptr;
    orientationChanged = {};
}

void BriefcaseLock::OnDestroyed()
{
    orientationAnimation.Kill();
    CombinationLock::OnDestroyed();
}

void BriefcaseLock::OnOrientationChanged(AccelerometerOrientation orientation)
{
    if (!HasSaveData() || SaveData().CorrectRotated) {
        return;
    }
    Log::Info(LogPrefix() + "Input " + OrientationName(orientation) + ".");
    // With start Portrait and target Landscape, Portrait moves the index to 1 and Landscape to 2,
    // which unlocks. In Portrait, PortraitUpsideDown, Landscape the second event resets to 0 and
    // Landscape then fails as a start.
    const bool correct =
        unlockOrientationIndex == 0
            ? orientation == startOrientation
            : std::find(targetOrientations.begin(), targetOrientations.end(), orientation) != targetOrientations.end();
    if (!correct) {
        Log::Info(LogPrefix() + "Orientation wrong, resetting sequence.");
        unlockOrientationIndex = 0;
        return;
    }
    Log::Info(LogPrefix() + "Orientation correct, advancing sequence.");
    ++unlockOrientationIndex;
    if (unlockOrientationIndex >= 2) {
        UnlockOrientation();
    }
}

void BriefcaseLock::UnlockOrientation()
{
    Log::Info(LogPrefix() + "Orientation sequence correct.");
    // Stored before the animation starts: the solve check at its end needs the flag, and an
    // interrupted animation still leaves the step done.
    SaveData().CorrectRotated = true;
    unlockOrientationSound.Play(&Object());
    orientationAnimation.Kill();
    Sequence sequence = Tweens::NewSequence();
    for (const Ref<ShaderPropertyFloatAccessComponent>& point : animationAccessPoints) {
        if (point.IsAlive()) {
            // Both callbacks hold a copy of the reference and test it on every step, so a point
            // destroyed during the animation is passed over.
            Ref<ShaderPropertyFloatAccessComponent> access = point;
            sequence.Join(Tweens::To(
                [access] { return access.IsAlive() ? access->Get() : 0.0f; },
                [access](float value) {
                    if (access.IsAlive()) {
                        access->Set(value);
                    }
                },
                1.0f, openAnimationDuration));
        }
    }
    // The symbols may already be right, with no further ring input to trigger the check. If a ring
    // scheduled the solve meanwhile, CheckForSolved() adds no second one.
    sequence.OnComplete([this] { CheckForSolved(); });
    sequence.SetOwner(*this);
    orientationAnimation = sequence;
}

void BriefcaseLock::SetAccessPoints(float value)
{
    for (const Ref<ShaderPropertyFloatAccessComponent>& point : animationAccessPoints) {
        if (ShaderPropertyFloatAccessComponent* access = point.Get()) {
            access->Set(value);
        }
    }
}

// --- Notice on devices without an accelerometer ---------------------------------------------

void BriefcaseNotSolveableFeedback::OnCloseUpEnter()
{
    const std::shared_ptr<SaveFile>& saveFile = SaveFile::Current();
    if (IOrientationSource::AccelerometerPresent() || !saveFile) {
        return;
    }
    if (saveFile->GetInteractionElementSaveData<BriefcaseLockSaveData>()->CorrectRotated) {
        return;
    }
    if (saveFile->ContainsSaveKey(panelID)) {
        // The notice was shown but its unlock never came (the app closed while it was open):
        // unlock now, or the briefcase could never be solved on this device.
        Log::Info("[Briefcase Lock] Notice already shown; unlocking the orientation step.");
        BriefcaseLock::UnlockOrientationRemote();
        return;
    }
    UI::Panel* panel = nullptr;
    if (UI::Panel::TryGet(panelID, panel)) {
        panel->Open();
        // Recorded only once the panel has opened, so a panel that was not found is tried again at
        // the next close-up.
        saveFile->RecordSaveKey(panelID);
    }
}

} // namespace Trovask::Vorn
