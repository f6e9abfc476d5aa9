#pragma once
// Small looping animations of an object's local pose (a tutorial arrow that nudges towards what it
// points at, say): each play waits delayBetweenAnimations, then runs the kind's move over
// duration eased by curve, and starts over while loop is set. They play when they become active
// if PlayOnEnable is set and stop when they become inactive.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Trovask::Vorn {

class SimpleAnimation : public Engine::Component {
public:
    bool PlayOnEnable = true;
    bool loop = true;
    float delayBetweenAnimations = 1.0f;
    float duration = 1.0f;
    Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // Replaces a running play.
    void Play();
    void Stop();
    bool IsPlaying() const { return sequence.IsActive(); }

protected:
    // Adds the kind's animations after the initial wait.
    virtual void AppendAnimations(Engine::Sequence& sequence) = 0;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Sequence sequence;
};

// Moves from the local origin to targetPosition.
class SimplePositionAnimation : public SimpleAnimation {
public:
    Engine::Vector3 targetPosition{1, 0, 0};

protected:
    void AppendAnimations(Engine::Sequence& sequence) override;
};

// Turns to targetLocalEulerAngles, beyond 360 degrees if the angles say so.
class SimpleRotationAnimation : public SimpleAnimation {
public:
    Engine::Vector3 targetLocalEulerAngles{0, 0, 10};

protected:
    void AppendAnimations(Engine::Sequence& sequence) override;
};

} // namespace Trovask::Vorn
