/*
 * Implements the tween handles, their builder settings and the factories that create them. A
 * factory fills a track with the setter and the start or end values, and Make stores it in a
 * pooled node of the shared System; the handle returned holds only slot and generation. Each
 * handle method looks its node up again and does nothing, or gives a neutral answer, if the tween
 * is gone, so bad arguments throw only on live tweens. Playback changes go to System, while most
 * settings are written straight into the node. The rotation tracks capture their start once, then
 * turn an eased fraction plus a loop offset into a rotation.
 */
#include "engine/tween/Tween.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/tween/TweenInternal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace Trovask::Engine {

using TweenDetail::Node;
using TweenDetail::System;

namespace {

Node* Resolve(uint32_t index, uint32_t generation) { return System::Get().Find(index, generation); }

// Guards operations that would upset the timeline of an enclosing sequence, which took over the
// tween's delay and span when it was added.
void RequireTopLevel(const Node& n, const char* operation)
{
    if (n.parent != 0) {
        throw std::logic_error(std::string("tween: cannot ") + operation + " a tween inside a sequence");
    }
}

// A callback must not be replaced while the callbacks of its tween may be running: it could be
// the one running.
void RequireNotRunning(const Node& n)
{
    System& s = System::Get();
    // Climbs from the tween through every enclosing sequence until a node has parent 0. A busy
    // sequence therefore also blocks its children, whose callbacks may be the ones running.
    for (const Node* at = &n;; at = &s.At(at->parent)) {
        if (at->busy) {
            throw std::logic_error("tween: callbacks cannot be replaced from the tween's own callbacks");
        }
        if (at->parent == 0) {
            return;
        }
    }
}

void RequireTime(float seconds, const char* what)
{
    // isfinite is tested as well because NaN would pass the comparison with 0.
    if (!std::isfinite(seconds) || seconds < 0) {
        throw std::invalid_argument(std::string("tween: ") + what + " must be finite and not negative");
    }
}

// Shared end of all the tween factories. Duration and setter are checked before Create, so a
// rejected call takes no slot from the pool.
template <typename Track>
Tween Make(Track track, float duration, const char* kind)
{
    RequireTime(duration, "duration");
    if (!track.setter) {
        throw std::invalid_argument(std::string("tween ") + kind + ": no setter");
    }
    System& s = System::Get();
    const uint32_t index = s.Create(false);
    Node& n = s.At(index);
    n.loopDuration = duration;
    n.track = std::move(track);
    return TweenDetail::Access::MakeTween(index, n.generation);
}

template <typename T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
{
    // Checked here because Make looks only at the setter, and From-To tracks have no getter at
    // all.
    if (!getter) {
        throw std::invalid_argument("tween: no getter");
    }
    TweenDetail::ValueTrack<T> track;
    track.getter = std::move(getter);
    track.setter = std::move(setter);
    track.end = end;
    return Make(std::move(track), duration, "To");
}

template <typename T>
Tween MakeFromTo(T from, T to, float duration, std::function<void(T)> setter)
{
    // No getter is set: the start is already known, so nothing needs to be read when the tween
    // begins.
    TweenDetail::ValueTrack<T> track;
    track.setter = std::move(setter);
    track.from = from;
    track.end = to;
    return Make(std::move(track), duration, "FromTo");
}

} // namespace

// ---- tracks of rotations ----

namespace TweenDetail {

// Stores the turn as one angle about one axis. delta is built to be multiplied on the left, so
// that delta * from gives the target, and Apply and Shift must keep that order.
void RotationTrack::Capture(bool relative)
{
    from = getter();
    const Quaternion target = relative ? from * end : end;
    Quaternion delta = (target * Quaternion::Inverse(from)).Normalized();
    // q and -q are the same rotation, but a negative w describes the way round that is longer than
    // 180 degrees. A 270 degree turn has w = cos(135), about -0.71; negated, it becomes 90 degrees
    // the other way.
    if (delta.w < 0) {
        delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    }
    delta.ToAngleAxis(angle, axis);
}

void RotationTrack::Apply(float eased, double loopOffset) const
{
    // Whole loops add whole turns of `angle`: a 90 degree turn at eased 0.5 with loopOffset 2
    // gives 225 degrees from the start.
    setter(Quaternion::AngleAxis(WrapDegrees(angle * (eased + loopOffset)), axis) * from);
}

void RotationTrack::Shift(double loops)
{
    // Moves the start itself on by `loops` turns; angle and axis stay valid because every turn is
    // about the same axis.
    from = Quaternion::AngleAxis(WrapDegrees(angle * loops), axis) * from;
}

void EulerTrack::Capture(bool relative)
{
    from = getter().EulerAngles();
    // Relative is tested before the mode, so even with Fast an offset of 360 stays a full turn and
    // is not shortened.
    if (relative) {
        to = from + end;
    } else if (mode == RotateMode::Fast) {
        // The target is written as start plus the shorter difference, so it may leave the usual
        // range: from 350 to 10 becomes 350 to 370 and turns 20 degrees, not 340 back.
        to = from + Vector3(Math::DeltaAngle(from.x, end.x), Math::DeltaAngle(from.y, end.y),
                            Math::DeltaAngle(from.z, end.z));
    } else {
        to = end;
    }
}

void EulerTrack::Apply(float eased, double loopOffset) const
{
    const double f = eased + loopOffset;
    // Interpolates the unwrapped angles and wraps only the result, so a span such as 0 to 720
    // keeps both of its turns.
    setter(Quaternion::Euler(WrapDegrees(from.x + (to.x - from.x) * f), WrapDegrees(from.y + (to.y - from.y) * f),
                             WrapDegrees(from.z + (to.z - from.z) * f)));
}

void EulerTrack::Shift(double loops)
{
    // The difference is saved before `from` is wrapped and then added back. Wrapping both ends
    // separately would lose full turns and could reverse the direction.
    const Vector3 change = to - from;
    from = Vector3(WrapDegrees(from.x + change.x * loops), WrapDegrees(from.y + change.y * loops),
                   WrapDegrees(from.z + change.z * loops));
    to = from + change;
}

// Walks the list of offsets in equal steps. With 4 points, eased 0.5 gives at = 1.5, halfway
// between points 1 and 2. The loop offset is ignored, so each loop shakes around the same start.
void ShakeTrack::Apply(float eased, double) const
{
    const float at = Math::Clamp01(eased) * static_cast<float>(points.size() - 1);
    // At eased 1 the position is the last point, which has no successor; capping the index makes
    // it the end of the last pair. ShakeRotation supplies at least three points, so size() - 2
    // cannot wrap around.
    const auto i = std::min(static_cast<size_t>(at), points.size() - 2);
    const Vector3 offset = LerpUnclamped(points[i], points[i + 1], at - static_cast<float>(i));
    // Multiplying on the right applies the offset in the start rotation's own frame.
    setter(from * Quaternion::Euler(offset));
}

} // namespace TweenDetail

// ---- Tween ----

bool Tween::IsActive() const { return Resolve(index, generation) != nullptr; }

bool Tween::IsPlaying() const
{
    const Node* n = Resolve(index, generation);
    // A complete tween can still be alive when auto-kill is off, so being active is not enough.
    return n != nullptr && !n->paused && !n->complete;
}

bool Tween::IsComplete() const
{
    if (const Node* n = Resolve(index, generation)) {
        return n->complete;
    }
    System& s = System::Get();
    // Slot 0 is the null handle, and the bound keeps At within the pool.
    if (index == 0 || index >= s.Capacity()) {
        return false;
    }
    const Node& slot = s.At(index);
    // The slot remembers the generation that last ended in it, so a stale handle gets its answer
    // only until another tween ends there.
    return slot.endedGeneration == generation && slot.endedComplete;
}

bool Tween::IsNested() const
{
    const Node* n = Resolve(index, generation);
    return n != nullptr && n->parent != 0;
}

float Tween::Duration(bool includeLoops) const
{
    const Node* n = Resolve(index, generation);
    if (n == nullptr) {
        return 0;
    }
    if (!includeLoops) {
        return static_cast<float>(n->loopDuration);
    }
    // Infinite loops are handled first, as their total cannot be taken from Span.
    return n->Infinite() ? std::numeric_limits<float>::infinity() : static_cast<float>(n->Span());
}

float Tween::Elapsed(bool includeLoops) const
{
    const Node* n = Resolve(index, generation);
    if (n == nullptr) {
        return 0;
    }
    if (!includeLoops) {
        return static_cast<float>(n->complete ? n->loopDuration : n->time);
    }
    // With 2 second loops, loop index 3 and time 0.5, the result is 3 * 2 + 0.5 = 6.5. The cast
    // makes the product a double before it is narrowed to float.
    return static_cast<float>(n->complete ? n->Span() : static_cast<double>(n->loop) * n->loopDuration + n->time);
}

int64_t Tween::CompletedLoops() const
{
    const Node* n = Resolve(index, generation);
    if (n == nullptr) {
        return 0;
    }
    if (n->complete) {
        // `loop` counts from 0, so an infinite tween completed during loop index 4 has finished 5.
        return n->Infinite() ? n->loop + 1 : n->loops;
    }
    // A tween resting exactly at the end of its loop counts that loop as done, although `loop` has
    // not moved on yet.
    return n->loop + (n->loopDuration > 0 && n->time >= n->loopDuration ? 1 : 0);
}

void Tween::Kill(bool complete)
{
    Node* n = Resolve(index, generation);
    if (n == nullptr) {
        return;
    }
    RequireTopLevel(*n, "kill");
    System& s = System::Get();
    // Only the completing kill is postponed while a callback runs; a plain Kill goes to System at
    // once.
    if (complete && n->busy) {
        // From its own callback: complete after this step, then the kill follows.
        n->pending = TweenDetail::PendingOp::Complete;
        // Overrides SetAutoKill(false), because the caller asked for the tween to be gone once the
        // postponed completion has run.
        n->autoKill = true;
        return;
    }
    if (complete) {
        s.Complete(index);
    }
    s.Kill(index);
}

void Tween::Complete()
{
    if (Node* n = Resolve(index, generation)) {
        RequireTopLevel(*n, "complete");
        System::Get().Complete(index);
    }
}

Tween& Tween::CompleteNow()
{
    Complete();
    return *this;
}

void Tween::Pause()
{
    if (Node* n = Resolve(index, generation)) {
        RequireTopLevel(*n, "pause");
        // Only the flag changes, so Play resumes from the same time and loop.
        n->paused = true;
    }
}

void Tween::Play()
{
    if (Node* n = Resolve(index, generation)) {
        RequireTopLevel(*n, "play");
        n->paused = false;
    }
}

void Tween::Restart()
{
    if (Node* n = Resolve(index, generation)) {
        RequireTopLevel(*n, "restart");
        System::Get().Restart(index);
    }
}

void Tween::Goto(float seconds)
{
    if (Node* n = Resolve(index, generation)) {
        RequireTopLevel(*n, "move");
        // NaN has no place on the timeline and would fail every comparison with the end.
        if (std::isnan(seconds)) {
            throw std::invalid_argument("tween: Goto with NaN");
        }
        System::Get().Goto(index, seconds);
    }
}

Tween& Tween::SetDelay(float seconds)
{
    if (Node* n = Resolve(index, generation)) {
        RequireTime(seconds, "delay");
        RequireTopLevel(*n, "delay");
        n->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    if (Node* n = Resolve(index, generation)) {
        if (static_cast<size_t>(ease) >= static_cast<size_t>(Ease::Count)) {
            throw std::invalid_argument("tween: not an ease");
        }
        n->ease = ease;
        // Dropping the curve lets the last SetEase call win.
        n->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve)
{
    if (Node* n = Resolve(index, generation)) {
        // An empty curve evaluates to 0 everywhere, so the tween would never leave its start
        // value.
        if (curve.Length() == 0) {
            throw std::invalid_argument("tween: an ease curve needs keys");
        }
        n->curve = std::make_unique<AnimationCurve>(std::move(curve));
    }
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    if (Node* n = Resolve(index, generation)) {
        if (count == 0 || count < -1) {
            throw std::invalid_argument("tween: loops must be at least 1, or -1 for infinite");
        }
        RequireTopLevel(*n, "change the loops of");
        n->loops = count;
        n->loopType = type;
        // Lowering the count below what has already played parks the tween at the end of its new
        // last loop. At loop index 5, SetLoops(3) gives loop 2 with time at loopDuration, which
        // CompletedLoops reports as 3.
        if (count > 0 && n->loop > count - 1) {
            n->loop = count - 1;
            n->time = n->loopDuration;
        }
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (Node* n = Resolve(index, generation)) {
        // The end value was resolved from the flag at capture, so changing it later would have no
        // consistent meaning.
        if (n->captured) {
            throw std::logic_error("tween: SetRelative after the tween started");
        }
        n->relative = relative;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled)
{
    if (Node* n = Resolve(index, generation)) {
        n->unscaled = unscaled;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (Node* n = Resolve(index, generation)) {
        n->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::SetOwner(Component& owner)
{
    if (Node* n = Resolve(index, generation)) {
        // Keeps the handle and not a reference, which is also what Tweens::Kill compares to find
        // an owner's tweens.
        n->owner = owner.Handle();
    }
    return *this;
}

// Defines one setter per callback. The Callbacks block is allocated on first use, so tweens
// without callbacks do not pay for it. Setting a callback twice replaces the earlier one.
#define VORN_TWEEN_CALLBACK(Name, field)                                                                      \
    Tween& Tween::Name(std::function<void()> callback)                                                        \
    {                                                                                                         \
        if (Node* n = Resolve(index, generation)) {                                                           \
            RequireNotRunning(*n);                                                                            \
            if (!n->callbacks) {                                                                              \
                n->callbacks = std::make_unique<TweenDetail::Callbacks>();                                    \
            }                                                                                                 \
            n->callbacks->field = std::move(callback);                                                        \
        }                                                                                                     \
        return *this;                                                                                         \
    }
VORN_TWEEN_CALLBACK(OnStart, onStart)
VORN_TWEEN_CALLBACK(OnUpdate, onUpdate)
VORN_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
VORN_TWEEN_CALLBACK(OnComplete, onComplete)
VORN_TWEEN_CALLBACK(OnKill, onKill)
#undef VORN_TWEEN_CALLBACK

// ---- Tweens ----

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration)
{
    return MakeTo(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration)
{
    return MakeTo(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration)
{
    return MakeTo(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration)
{
    return MakeTo(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                 float duration)
{
    // Rotations use their own track instead of MakeTo, so the getter check is repeated here.
    if (!getter) {
        throw std::invalid_argument("tween: no getter");
    }
    TweenDetail::RotationTrack track;
    track.getter = std::move(getter);
    track.setter = std::move(setter);
    // Capture multiplies and inverts on the assumption of unit rotations, so an authored value is
    // normalised once up front.
    track.end = endValue.Normalized();
    return Make(std::move(track), duration, "To");
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter)
{
    return MakeFromTo(from, to, duration, std::move(setter));
}

Tween Tweens::FromTo(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter)
{
    return MakeFromTo(from, to, duration, std::move(setter));
}

Tween Tweens::FromTo(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter)
{
    return MakeFromTo(from, to, duration, std::move(setter));
}

Tween Tweens::FromTo(Color from, Color to, float duration, std::function<void(Color)> setter)
{
    return MakeFromTo(from, to, duration, std::move(setter));
}

Tween Tweens::Rotate(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
                     float duration, RotateMode mode)
{
    if (!getter) {
        throw std::invalid_argument("tween: no getter");
    }
    TweenDetail::EulerTrack track;
    track.getter = std::move(getter);
    track.setter = std::move(setter);
    // Kept as plain angles, since a quaternion could not tell 0 from 720 degrees and Beyond360
    // needs the difference.
    track.end = endEuler;
    track.mode = mode;
    return Make(std::move(track), duration, "Rotate");
}

Tween Tweens::ShakeRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                            float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                            uint32_t seed)
{
    if (!getter) {
        throw std::invalid_argument("tween: no getter");
    }
    // Make checks the duration too, but the number of shakes is computed from it before Make is
    // reached.
    RequireTime(duration, "duration");
    if (!std::isfinite(strength.x) || !std::isfinite(strength.y) || !std::isfinite(strength.z) ||
        !std::isfinite(randomness)) {
        throw std::invalid_argument("tween ShakeRotation: strength and randomness must be finite");
    }
    TweenDetail::ShakeTrack track;
    track.getter = std::move(getter);
    track.setter = std::move(setter);
    // One shake point per vibration, between a start and an end at rest.
    const int shakes = std::clamp(static_cast<int>(std::lround(std::max(vibrato, 1) * duration)), 1, 10000);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    // All randomness comes from this local generator, which makes the shake repeatable for a given
    // seed.
    Random random(seed);
    Vector3 direction = random.OnUnitSphere();
    // Two extra places hold the resting points at the ends. A vibrato of 10 over 0.5 seconds gives
    // 5 shakes, so 7 points and 6 segments.
    track.points.reserve(static_cast<size_t>(shakes) + 2);
    track.points.push_back(Vector3::Zero());
    for (int i = 0; i < shakes; ++i) {
        // For 5 shakes the factors are 1, 0.8, 0.6, 0.4 and 0.2; the resting point after them
        // supplies the final 0.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
        // direction has unit length, so no component exceeds 1 and no axis goes beyond its
        // strength.
        track.points.push_back(Scale(direction, strength) * fade);
        // The next shake swings back the other way, turned by up to `spread` degrees.
        direction = (Quaternion::AngleAxis(random.Range(-spread, spread), random.OnUnitSphere()) * -direction)
                        .Normalized();
    }
    track.points.push_back(Vector3::Zero());
    Tween tween = Make(std::move(track), duration, "ShakeRotation");
    // Replaces the default ease, which would bunch the shakes together in time; a later SetEase by
    // the caller still takes effect.
    tween.SetEase(Ease::Linear);
    return tween;
}

Sequence Tweens::NewSequence()
{
    System& s = System::Get();
    const uint32_t index = s.Create(true);
    return TweenDetail::Access::MakeSequence(index, s.At(index).generation);
}

int Tweens::Kill(const Component& owner, bool complete)
{
    System& s = System::Get();
    int killed = 0;
    for (uint32_t index : s.TopLevel()) {
        // The node is looked up and its state tested on each pass, because callbacks run by an
        // earlier kill may have ended other tweens in the list.
        Node& n = s.At(index);
        if (n.state == TweenDetail::NodeState::Live && n.owner == owner.Handle()) {
            // Goes through the handle so that a tween killed from its own callback gets the
            // postponed completion. It is counted at once even then.
            TweenDetail::Access::MakeTween(index, n.generation).Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::KillAll(bool complete)
{
    System& s = System::Get();
    int killed = 0;
    for (uint32_t index : s.TopLevel()) {
        Node& n = s.At(index);
        // Nested tweens are not visited, and Tween::Kill would throw for them; they belong to
        // their sequence.
        if (n.state == TweenDetail::NodeState::Live) {
            TweenDetail::Access::MakeTween(index, n.generation).Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::CompleteAll()
{
    System& s = System::Get();
    int completed = 0;
    for (uint32_t index : s.TopLevel()) {
        Node& n = s.At(index);
        // Finished tweens kept alive by SetAutoKill(false) are skipped, so they are neither
        // completed twice nor counted.
        if (n.state == TweenDetail::NodeState::Live && !n.complete) {
            s.Complete(index);
            ++completed;
        }
    }
    return completed;
}

int Tweens::ActiveCount() { return System::Get().LiveCount(); }

void Tweens::SetDefaultEase(Ease ease)
{
    // Count is only the number of eases, and a cast could produce values beyond it, so both are
    // refused.
    if (static_cast<size_t>(ease) >= static_cast<size_t>(Ease::Count)) {
        throw std::invalid_argument("tween: not an ease");
    }
    System::Get().defaultEase = ease;
}

Ease Tweens::DefaultEase() { return System::Get().defaultEase; }

} // namespace Trovask::Engine
