#pragma once
// A noise-based camera shake, played by code or from a timeline clip. It moves the camera's
// local x and y around its rest position and puts it back there when the shake ends. One per
// game, on the camera; the component is enabled only while a shake plays. A shake that starts
// while the player reduces motion runs its time (and raises StrengthUpdated, so sounds tied to
// it still follow) but leaves the camera at rest.
#include "engine/event/Event.h"
#include "engine/render/Timeline.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/SingletonComponent.h"

#include <memory>

namespace Trovask::Vorn {

class CameraShake : public SingletonComponent<CameraShake> {
public:
    // The strength (the curve's value) of every simulated moment.
    static inline Engine::Event<float> StrengthUpdated{Engine::StaticEvent};

    float magnitude = 0.1f;
    float speed = 30.0f;
    Engine::AnimationCurve easeCurve = Engine::AnimationCurve::Linear(0, 1, 1, 1);
    float duration = 3.0f;

    // A shake started while another runs (or while a clip shakes) keeps the first rest position.
    void PlaySingleShake(float shakeDuration, float shakeMagnitude, float shakeSpeed, Engine::AnimationCurve curve);
    void StopSingleShake();
    void SetShakeParameters(float shakeDuration, float shakeMagnitude, float shakeSpeed, Engine::AnimationCurve curve);
    // Remembers the camera's local x and y as the rest position.
    void SetStartPosition();
    void ApplyStartPosition();
    // Places the camera as the shake has it at `time` seconds.
    void SimulateShake(float time);
    // The offset along one axis at a time (noiseRow 0 for x, 0.5 for y).
    float Offset(float time, float noiseRow) const;

    bool IsShaking() const { return playing || clipsPlaying > 0; }
    float ElapsedTime() const { return elapsedTime; }
    float StartPositionX() const { return startPositionX; }
    float StartPositionY() const { return startPositionY; }

    // The timeline clip's side: it starts, simulates and ends a shake through these.
    void BeginClip(float clipDuration, float clipMagnitude, float clipSpeed, Engine::AnimationCurve curve);
    void EndClip();

protected:
    void OnCreated() override;
    void LateUpdate() override;

private:
    float elapsedTime = 0.0f;
    float startPositionX = 0.0f;
    float startPositionY = 0.0f;
    bool playing = false;
    int clipsPlaying = 0;
    // Read when a shake starts: 0 with reduced motion, else 1.
    float amplitude = 1.0f;
};

// The per-clip behaviour of a timeline camera-shake clip (kind "CameraShake"; the clip's
// values are its magnitude and speed).
class CameraShakeBehaviour : public Engine::ITimelineClipBehaviour {
public:
    static constexpr const char* ClipKind = "CameraShake";

    float magnitude = 0.04f;
    float speed = 8.0f;
    Engine::AnimationCurve easeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    static std::shared_ptr<Engine::ITimelineClipBehaviour> Create(const Engine::TimelineClip& clip);

    void OnClipStart(const Engine::TimelineClipContext& context) override;
    void OnClipFrame(const Engine::TimelineClipContext& context) override;
    void OnClipPause(const Engine::TimelineClipContext& context) override;
    void OnClipResume(const Engine::TimelineClipContext& context) override;
    void OnClipEnd(const Engine::TimelineClipContext& context) override;

private:
    bool started = false;
};

} // namespace Trovask::Vorn
