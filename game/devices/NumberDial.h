#pragma once
// A numbered dial: a flat dial control whose area index is its number, connected to a receiver
// of numbers. A number is reported as passed whenever it becomes the nearest while the dial turns
// or snaps, and as input when the finger lifts.
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/DeviceSound.h"
#include "game/devices/Rotatable.h"

#include <vector>

namespace Trovask::Vorn {

class NumberDial;

class INumberReceiver {
public:
    virtual ~INumberReceiver() = default;
    virtual void ReportNumberPassed(NumberDial& dial, int number) = 0;
    virtual void ReportNumberInput(NumberDial& dial, int number) = 0;
};

class NumberDial : public Engine::Component {
public:
    Engine::Ref<RotatableDial> rotatable;
    Engine::AssetKey numberLockInSoundKey;
    Engine::AssetKey numberPassedSoundKey;
    DeviceSound numberLockInSound;
    DeviceSound numberPassedSound;

    // Remembers the receiver and shows the area at once, without reporting it.
    void Initialize(INumberReceiver* receiver, int initialArea);
    INumberReceiver* Receiver() const { return numberReceiver; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    INumberReceiver* numberReceiver = nullptr;
    Engine::Ref<RotatableDial> subscribedTo;
    Engine::Subscription passed{};
    Engine::Subscription confirmed{};
    Engine::Subscription settled{};
};

// A digit shown by image: one object per digit, only the shown one active.
class NumberImageDisplay : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> numbers;

    // Deactivates every digit, then activates entry n (none for n outside the list).
    void SetNumber(int n);
};

} // namespace Trovask::Vorn
