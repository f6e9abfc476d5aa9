/*
 * Turns accelerometer readings into a device orientation and colours the sensor status lights.
 * Poll classifies the current reading and raises the event on a change; each light's Update asks
 * its own Check.
 */
#include "game/ui/AccelerometerInput.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

#include <cmath>

namespace Trovask::Vorn::UI {

using namespace Engine;

AccelerometerOrientation AccelerometerInput::Classify(Vector3 acceleration)
{
    // Rounding gives each axis some tolerance: (0.2, -0.9, 0.3) becomes (0, -1, 0) and reads as
    // Landscape, while (0.7, -0.7, 0) becomes (1, -1, 0) and is rejected as a diagonal.
    const float x = std::round(acceleration.x);
    const float y = std::round(acceleration.y);
    const float z = std::round(acceleration.z);
    if (z != 0.0f || (x != 0.0f && y != 0.0f)) {
        return AccelerometerOrientation::Undefined;
    }
    if (y == -1.0f) {
        return AccelerometerOrientation::Landscape;
    }
    if (y == 1.0f) {
        return AccelerometerOrientation::LandscapeUpsideDown;
    }
    if (x == 1.0f) {
        return AccelerometerOrientation::Portrait;
    }
    if (x == -1.0f) {
        return AccelerometerOrientation::PortraitUpsideDown;
    }
    // Reached when x and y both round to 0, or when one of them rounds to 2 or beyond.
    return AccelerometerOrientation::Undefined;
}

void AccelerometerInput::Poll()
{
    if (!Input::AccelerometerAvailable()) {
        return;
    }
    const AccelerometerOrientation now = Classify(Input::Acceleration());
    if (now != AccelerometerOrientation::Undefined && now != lastOrientation) {
        // Stored before the event so that listeners reading LastOrientation see the new value.
        lastOrientation = now;
        orientationChanged.Raise(now);
    }
}

void EnabledDisplay::OnCreated()
{
    if (image.IsNull()) {
        image = Object().GetComponentInChildren<Image>(true);
    }
}

void EnabledDisplay::Update()
{
    if (Image* img = image.Get()) {
        img->color = Check() ? Color::Green() : Color::Red();
    }
}

bool AccelerometerSupportedDisplay::Check() const { return Input::AccelerometerAvailable(); }
bool GyroscopeSupportedDisplay::Check() const { return Input::GyroAvailable(); }
bool GyroscopeEnabledDisplay::Check() const { return Input::GyroAvailable(); }

} // namespace Trovask::Vorn::UI
