#pragma once
// What the briefcase asks of the device-orientation input: the last defined orientation and a
// notice when it changes (only to another defined orientation; a phone lying flat reports
// nothing). The accelerometer input component implements it; the briefcase references that
// component and finds the interface on it.
#include "engine/event/Event.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <string>

namespace Trovask::Vorn {

enum class AccelerometerOrientation : int32_t {
    Undefined = 0,
    Portrait = 1,
    Landscape = 2,
    PortraitUpsideDown = 3,
    LandscapeUpsideDown = 4,
};

std::string OrientationName(AccelerometerOrientation orientation);

class IOrientationSource {
public:
    virtual ~IOrientationSource() = default;
    virtual AccelerometerOrientation LastOrientation() const = 0;
    virtual Engine::Event<AccelerometerOrientation>& OrientationChanged() = 0;

    // Whether the device has an accelerometer at all.
    static bool AccelerometerPresent() { return Engine::Input::AccelerometerAvailable(); }
};

} // namespace Trovask::Vorn
