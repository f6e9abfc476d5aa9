/*
 * Moves the camera along Perlin noise, driven in one of two ways: PlaySingleShake lets LateUpdate
 * advance a clock by frame time, while a timeline clip hands its own local time to SimulateShake.
 * The position is written as rest plus offset, so offsets do not pile up from frame to frame. Both
 * ways share one set of parameters, amplitude and rest position, so the latest start sets the
 * parameters for whatever still runs.
 */
#include "game/exploration/CameraShake.h"

#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "game/core/ComfortSettings.h"

#include <utility>

namespace Trovask::Vorn {

using namespace Engine;

void CameraShake::OnCreated()
{
    SingletonComponent::OnCreated();
    // PlaySingleShake may already have run; disabling the component then would keep LateUpdate
    // from advancing that shake.
    if (!playing) {
        SetEnabled(false);
    }
}

void CameraShake::SetShakeParameters(float shakeDuration, float shakeMagnitude, float shakeSpeed, AnimationCurve curve)
{
    duration = shakeDuration;
    magnitude = shakeMagnitude;
    speed = shakeSpeed;
    easeCurve = std::move(curve);
}

void CameraShake::SetStartPosition()
{
    const Vector3& local = Object().GetTransform().localPosition;
    startPositionX = local.x;
    startPositionY = local.y;
}

void CameraShake::ApplyStartPosition()
{
    Vector3& local = Object().GetTransform().localPosition;
    local.x = startPositionX;
    local.y = startPositionY;
}

void CameraShake::PlaySingleShake(float shakeDuration, float shakeMagnitude, float shakeSpeed, AnimationCurve curve)
{
    // The camera is off its rest position while a shake runs: capturing it now would make the
    // shaken pose the new rest.
    if (!IsShaking()) {
        SetStartPosition();
    }
    SetShakeParameters(shakeDuration, shakeMagnitude, shakeSpeed, std::move(curve));
    amplitude = ComfortSettings::ReduceMotion() ? 0.0f : 1.0f;
    elapsedTime = 0.0f;
    playing = true;
    SetEnabled(true);
}

void CameraShake::StopSingleShake()
{
    playing = false;
    SetEnabled(false);
    ApplyStartPosition();
}

float CameraShake::Offset(float time, float noiseRow) const
{
    // A zero or negative duration reads the curve at 1 instead of dividing by it. With duration 3
    // and time 1.5 the fraction is 0.5.
    const float fraction = duration > 0.0f ? time / duration : 1.0f;
    const float strength = easeCurve.Evaluate(fraction);
    return strength * Math::PerlinNoise(noiseRow, speed * time) * magnitude;
}

void CameraShake::SimulateShake(float time)
{
    const float fraction = duration > 0.0f ? time / duration : 1.0f;
    StrengthUpdated.Raise(easeCurve.Evaluate(fraction));
    Vector3& local = Object().GetTransform().localPosition;
    // Amplitude is applied here, not in Offset, so Offset gives the full value even with reduced
    // motion.
    local.x = startPositionX + amplitude * Offset(time, 0.0f);
    local.y = startPositionY + amplitude * Offset(time, 0.5f);
}

void CameraShake::LateUpdate()
{
    if (!playing) {
        return;
    }
    if (elapsedTime < duration) {
        SimulateShake(elapsedTime);
        // Advancing after the placement shows the shake at time 0 first; the first frame that
        // finds the time used up restores the rest position instead.
        elapsedTime += Time::DeltaTime();
        return;
    }
    StopSingleShake();
}

void CameraShake::BeginClip(float clipDuration, float clipMagnitude, float clipSpeed, AnimationCurve curve)
{
    if (!IsShaking()) {
        SetStartPosition();
    }
    // Counted only after the capture above, because IsShaking reads this count and the capture
    // would be skipped.
    ++clipsPlaying;
    SetShakeParameters(clipDuration, clipMagnitude, clipSpeed, std::move(curve));
    amplitude = ComfortSettings::ReduceMotion() ? 0.0f : 1.0f;
}

void CameraShake::EndClip()
{
    if (clipsPlaying > 0) {
        --clipsPlaying;
    }
    // With two overlapping clips the first end leaves the count at 1 and the camera offset; the
    // second restores the rest position.
    if (!IsShaking()) {
        ApplyStartPosition();
    }
}

// --- Timeline clip ---------------------------------------------------------------------------

std::shared_ptr<ITimelineClipBehaviour> CameraShakeBehaviour::Create(const TimelineClip& clip)
{
    auto behaviour = std::make_shared<CameraShakeBehaviour>();
    if (!clip.values.empty()) {
        behaviour->magnitude = clip.values[0];
    }
    if (clip.values.size() > 1) {
        behaviour->speed = clip.values[1];
    }
    return behaviour;
}

void CameraShakeBehaviour::OnClipStart(const TimelineClipContext& context)
{
    // The flag pairs each BeginClip with one EndClip: a repeated start is not counted twice, and
    // an end after a pause does nothing.
    if (CameraShake* shake = CameraShake::instance(); shake != nullptr && !started) {
        shake->BeginClip(context.clip.duration, magnitude, speed, easeCurve);
        started = true;
    }
}

void CameraShakeBehaviour::OnClipFrame(const TimelineClipContext& context)
{
    if (CameraShake* shake = CameraShake::instance(); shake != nullptr && started) {
        shake->SimulateShake(context.localTime);
    }
}

void CameraShakeBehaviour::OnClipPause(const TimelineClipContext&)
{
    if (CameraShake* shake = CameraShake::instance(); shake != nullptr && started) {
        shake->EndClip();
    }
    started = false;
}

void CameraShakeBehaviour::OnClipResume(const TimelineClipContext& context) { OnClipStart(context); }

void CameraShakeBehaviour::OnClipEnd(const TimelineClipContext& context) { OnClipPause(context); }

} // namespace Trovask::Vorn
