/*
 * Measures how far the target turned since the previous frame and sets the source's volume from
 * the buffered mean; OnEnabled takes a fresh starting rotation, so turning done while inactive is
 * not heard as a jump.
 */
#include "game/devices/RotationDependentSound.h"

#include <algorithm>
#include <cmath>

namespace Trovask::Vorn {

using namespace Engine;

namespace {
constexpr float RadiansToDegrees = 57.29577951308232f;
}

float RotationDependentSound::AngleDelta(Quaternion from, Quaternion to)
{
    // A quaternion and its negative are the same orientation, hence the absolute value. The limit
    // below treats turns under about 0.16 degrees as none.
    const float dot = std::fabs(Quaternion::Dot(from, to));
    // Also catches NaN: a broken rotation counts as no turn rather than poisoning the volume.
    if (!(dot <= 0.999999f)) {
        return 0.0f;
    }
    return 2.0f * std::acos(std::min(dot, 1.0f)) * RadiansToDegrees;
}

void RotationDependentSound::OnEnabled()
{
    if (AudioSource* source = rotateSoundSource.Get()) {
        source->volume = 0.0f;
        source->Play();
    }
    if (SceneObject* object = target.Get()) {
        lastRotation = object->GetTransform().localRotation;
    }
}

void RotationDependentSound::Update()
{
    SceneObject* object = target.Get();
    if (object == nullptr) {
        return;
    }
    const Quaternion current = object->GetTransform().localRotation;
    const float maxDelta = angleDeltaForMaxSound;
    const bool usable = std::isfinite(maxDelta) && maxDelta > 0.0f;
    const float delta = usable ? std::clamp(AngleDelta(lastRotation, current), 0.0f, maxDelta) : 0.0f;
    // Still frames add zeros, so the sound fades out over the buffer's length. A mean of 5 with a
    // maximum of 10 gives volume 0.5.
    deltaBuffer.Add(delta);
    lastRotation = current;
    if (AudioSource* source = rotateSoundSource.Get()) {
        source->volume = usable ? std::clamp(deltaBuffer.GetAverage(), 0.0f, maxDelta) / maxDelta : 0.0f;
    }
}

void RotationDependentSound::OnDisabled()
{
    if (AudioSource* source = rotateSoundSource.Get()) {
        source->Stop();
    }
}

} // namespace Trovask::Vorn
