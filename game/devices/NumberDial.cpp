/*
 * Passes a dial's events on to one receiver and plays the sounds that go with them. The
 * subscriptions are made at creation and work without a receiver, which Initialize can supply or
 * replace later. The image display is independent of the dial and switches objects on and off by
 * index.
 */
#include "game/devices/NumberDial.h"

namespace Trovask::Vorn {

void NumberDial::OnCreated()
{
    if (rotatable.IsNull()) {
        rotatable = Object().GetComponent<RotatableDial>();
    }
    numberLockInSound.Load(numberLockInSoundKey);
    numberPassedSound.Load(numberPassedSoundKey);
    if (RotatableDial* dial = rotatable.Get()) {
        passed = dial->AreaChanged.Add([this](int area) {
            numberPassedSound.Play(&Object());
            if (numberReceiver != nullptr) {
                numberReceiver->ReportNumberPassed(*this, area);
            }
        });
        // The receiver is looked up when the event fires, so one set after creation is still
        // reached.
        confirmed = dial->InputConfirmed.Add([this](int area) {
            if (numberReceiver != nullptr) {
                numberReceiver->ReportNumberInput(*this, area);
            }
        });
        settled = dial->SnapAnimationFinished.Add([this] { numberLockInSound.Play(&Object()); });
        subscribedTo = dial;
    }
}

void NumberDial::OnDestroyed()
{
    // Unsubscribes from the dial that was subscribed to, even if rotatable has been pointed
    // elsewhere since. The handlers capture this and must not outlive it.
    if (RotatableDial* dial = subscribedTo.Get()) {
        dial->AreaChanged.Remove(passed);
        dial->InputConfirmed.Remove(confirmed);
        dial->SnapAnimationFinished.Remove(settled);
    }
    numberLockInSound.Release();
    numberPassedSound.Release();
    numberReceiver = nullptr;
}

// The receiver is not owned. Passing false keeps InputConfirmed from firing, so the starting
// number is not taken for input.
void NumberDial::Initialize(INumberReceiver* receiver, int initialArea)
{
    numberReceiver = receiver;
    if (RotatableDial* dial = rotatable.Get()) {
        dial->SetArea(initialArea, false);
    }
}

void NumberImageDisplay::SetNumber(int n)
{
    for (const Engine::Ref<Engine::SceneObject>& number : numbers) {
        if (Engine::SceneObject* o = number.Get()) {
            o->SetActive(false);
        }
    }
    // A number such as -1 leaves the display blank.
    if (n >= 0 && n < static_cast<int>(numbers.size())) {
        if (Engine::SceneObject* o = numbers[static_cast<size_t>(n)].Get()) {
            o->SetActive(true);
        }
    }
}

} // namespace Trovask::Vorn
