#pragma once
// The device-orientation input the briefcase puzzle listens to, and the diagnostic lights of the
// debug screens that show what the device's motion sensors offer.
//
// AccelerometerInput, every frame on a device with an accelerometer: the acceleration (in g) is
// rounded per axis; flat on its back or front (z != 0) or tilted on both x and y is Undefined;
// otherwise y = -1 is Landscape, y = 1 LandscapeUpsideDown, x = 1 Portrait, x = -1
// PortraitUpsideDown. A defined orientation other than the last one is stored and announced.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "game/ui/OrientationSource.h"

namespace Trovask::Vorn::UI {

class AccelerometerInput : public Engine::Component, public IOrientationSource {
public:
    Engine::Event<AccelerometerOrientation> orientationChanged;
    AccelerometerOrientation lastOrientation = AccelerometerOrientation::Landscape;

    AccelerometerOrientation Orientation() const { return lastOrientation; }
    AccelerometerOrientation LastOrientation() const override { return lastOrientation; }
    Engine::Event<AccelerometerOrientation>& OrientationChanged() override { return orientationChanged; }

    // The orientation an acceleration (in g) reads as.
    static AccelerometerOrientation Classify(Engine::Vector3 acceleration);
    // Reads the accelerometer once (what Update does).
    void Poll();

protected:
    void Update() override { Poll(); }
};

// An image that is green while its check holds and red otherwise, updated every frame.
class EnabledDisplay : public Engine::Component {
public:
    // Authoring default: the image below it.
    Engine::Ref<Engine::Image> image;

    virtual bool Check() const = 0;

protected:
    void OnCreated() override;
    void Update() override;
};

class AccelerometerSupportedDisplay : public EnabledDisplay {
public:
    bool Check() const override;
};

class GyroscopeSupportedDisplay : public EnabledDisplay {
public:
    bool Check() const override;
};

// The engine's gyroscope runs whenever the device has one, so enabled follows available.
class GyroscopeEnabledDisplay : public EnabledDisplay {
public:
    bool Check() const override;
};

} // namespace Trovask::Vorn::UI
