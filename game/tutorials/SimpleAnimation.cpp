/*
 * Builds a tween timeline from a pause and one movement supplied by the subclass, and ties it to
 * the component. Enabling and disabling drive Play and Stop, which share the single sequence
 * handle, so one timeline runs at a time.
 */
#include "game/tutorials/SimpleAnimation.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Trovask::Vorn {

using namespace Engine;

void SimpleAnimation::Play()
{
    sequence.Kill();
    sequence = Tweens::NewSequence();
    // The pause is part of the timeline, so a looping animation waits before every round. Negative
    // times count as zero.
    sequence.AppendInterval(std::max(0.0f, delayBetweenAnimations));
    AppendAnimations(sequence);
    if (loop) {
        // A count of -1 repeats without end until the sequence is killed.
        sequence.SetLoops(-1);
    }
    sequence.SetOwner(*this);
}

void SimpleAnimation::Stop() { sequence.Kill(); }

void SimpleAnimation::OnEnabled()
{
    if (PlayOnEnable) {
        Play();
    }
}

void SimpleAnimation::OnDisabled() { Stop(); }

void SimplePositionAnimation::AppendAnimations(Sequence& timeline)
{
    Ref<SceneObject> self(&Object());
    // Every round starts at the local origin, so any authored local position is overwritten.
    timeline.Append(Tweens::FromTo(Vector3(), targetPosition, std::max(0.0f, duration),
                                   [self](Vector3 position) {
                                       if (SceneObject* o = self.Get()) {
                                           o->GetTransform().localPosition = position;
                                       }
                                   })
                        .SetEase(curve));
}

void SimpleRotationAnimation::AppendAnimations(Sequence& timeline)
{
    Ref<SceneObject> self(&Object());
    // Unlike the position variant, this starts from the rotation the object has, read through the
    // getter.
    timeline.Append(Tweens::Rotate([self] { return self.Get() != nullptr ? self->GetTransform().localRotation : Quaternion::Identity(); },
                                   [self](Quaternion rotation) {
                                       if (SceneObject* o = self.Get()) {
                                           o->GetTransform().localRotation = rotation;
                                       }
                                   },
                                   targetLocalEulerAngles, std::max(0.0f, duration), RotateMode::Beyond360)
                        .SetEase(curve));
}

} // namespace Trovask::Vorn
