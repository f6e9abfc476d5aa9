#pragma once
// Tweens: values driven over time through setters, with eases, loops, delays and callbacks, and
// sequences of them. Tweens advance in FramePhase::Tweens; their callbacks run there, in order.
//
// Timing rules the game relies on:
//  - A tween advances by the frame's scaled delta (SetUpdate(true): unscaled) in every Tweens phase
//    from the first one after its creation. One created before a frame or during that frame's
//    Update or Routines advances in that frame; one created in a tween callback, in Late or later
//    first advances in the next frame. So a 1 s tween created before frame 1 completes in frame 64
//    with 1/64 s frames: it completes in the frame whose accumulated time reaches its end.
//  - A tween of duration 0 completes on its first advance (after its delay). UI code that must
//    show the end state at once (an "instant" flag) calls CompleteNow(), which is synchronous.
//  - Callbacks crossed by one step fire once each, in time order: OnStart, then per crossed loop end
//    OnStepComplete, then OnUpdate, then at the end OnStepComplete and OnComplete. Sequence items
//    and callbacks at equal times run in the order they were added.
//  - Infinite loops never spin: a step longer than several loops plays out the current loop,
//    fires OnStepComplete once, and lands at the arithmetically computed place in the last loop.
//  - Kill never completes: OnComplete does not fire, OnKill does (it fires on every kill, also the
//    automatic kill after completion). A tween with an owner is killed when the owner is destroyed
//    or marked for destruction, before it would next advance.
//
// A Tween is a handle (slot + generation) to pooled storage: every operation on a handle whose
// tween is gone does nothing, and every query answers as for a dead tween. Tweens put into a
// sequence belong to it: they cannot be controlled on their own (std::logic_error).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace Trovask::Engine {

namespace TweenDetail {
struct Access;
}

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

// The eased fraction for t in [0, 1]: 0 at 0 and 1 at 1; back and elastic eases leave [0, 1].
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);
// For authored data: the exact name ("OutQuad"), also matched ignoring case. An unknown name gives
// Linear and logs a warning.
Ease EaseFromName(std::string_view name);

enum class LoopType : uint8_t {
    Restart,     // every loop plays from the start again
    Yoyo,        // odd loops play backwards
    Incremental, // every loop continues from where the previous one ended
};

enum class RotateMode : uint8_t {
    Fast,      // each Euler angle takes the shorter way to its target
    Beyond360, // Euler angles interpolate as given, so 0 -> 720 turns twice
};

class Tween {
public:
    Tween() = default;

    bool IsActive() const;
    // Active, not paused and not yet complete.
    bool IsPlaying() const;
    // Reached its end. Also true for a handle whose tween completed and was then killed
    // automatically, as long as its pooled slot has not been handed to a later tween (slots are
    // reused oldest first). Routines wait with `!IsActive()` or `IsComplete()`.
    bool IsComplete() const;
    bool IsNested() const;
    // Seconds without the delay; with includeLoops, all loops (infinity for infinite loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int64_t CompletedLoops() const;

    // Kills at once; with complete = true it first completes (see Complete).
    void Kill(bool complete = false);
    // Plays the rest instantly: applies the end value; every callback not yet fired fires once,
    // in order, and OnComplete once. An infinite tween completes at the end of its current loop.
    // Synchronous, also when paused or still in its delay; called from the tween's own callback
    // it happens right after that callback's step. Then auto-kill applies.
    void Complete();
    // Complete(), for a chain: `auto t = Tweens::Float(...).OnComplete(done); if (instant) t.CompleteNow();`
    Tween& CompleteNow();
    void Pause();
    void Play();
    // Back to the start (delay included), applying the start value if it had started, and plays.
    // Called from the tween's own callback it happens right after that callback's step (this keeps
    // an OnComplete that restarts from being auto-killed).
    void Restart();
    // Jumps to `seconds` (past the delay) without firing callbacks; at or past the end it is
    // Complete(). Throws std::logic_error from the tween's own callbacks.
    void Goto(float seconds);

    // Builder settings, chainable. SetRelative must come before the tween starts, SetDelay and
    // SetLoops before it is put into a sequence (std::logic_error otherwise).
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // The curve is evaluated over its key span, normalised to the tween's 0..1.
    Tween& SetEase(AnimationCurve curve);
    // count >= 1, or -1 for infinite (not inside a sequence).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // Unscaled time ignores the time scale (pause menus, UI).
    Tween& SetUpdate(bool unscaled = true);
    // Default true: killed right after completing.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetOwner(Component& owner);

    // Callbacks are set while building; replacing them from the tween's own callbacks throws
    // std::logic_error.
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    uint32_t Slot() const { return index; }
    uint32_t Generation() const { return generation; }
    bool operator==(const Tween& other) const { return index == other.index && generation == other.generation; }

protected:
    friend struct TweenDetail::Access;
    Tween(uint32_t index, uint32_t generation) : index(index), generation(generation) {}

    uint32_t index = 0; // 0 is the null handle
    uint32_t generation = 0;
};

// A timeline of tweens and callbacks. Items can be added until the sequence first advances
// (std::logic_error after); an added tween leaves the top level and plays as part of this.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end.
    Sequence& Append(Tween tween);
    // At the start of the item appended or joined last (0 if none).
    Sequence& Join(Tween tween);
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    friend struct TweenDetail::Access;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

class Tweens {
public:
    // Start values are read through the getter when the tween starts (after its delay).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    // Shortest-arc rotation. Relative: endValue is a turn in the start rotation's own frame
    // (the target is start * endValue).
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion endValue,
                    float duration);
    // The same, owned by `owner` (killed with it). Pass typed values, not braced lists.
    template <typename... Args>
    static Tween To(Component& owner, Args&&... args)
    {
        return To(std::forward<Args>(args)...).SetOwner(owner);
    }

    // From fixed start values.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    static Tween FromTo(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter);
    static Tween FromTo(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    static Tween FromTo(Color from, Color to, float duration, std::function<void(Color)> setter);

    // Interpolates Euler angles (degrees) from the start rotation's angles to endEuler. Relative
    // with Beyond360 and Incremental infinite loops makes a turntable: Rotate(..., {0, 360, 0}, 4,
    // RotateMode::Beyond360).SetRelative().SetLoops(-1, LoopType::Incremental).
    static Tween Rotate(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 endEuler,
                        float duration, RotateMode mode = RotateMode::Fast);
    // Shakes around the start rotation by up to `strength` degrees per axis and comes back to it.
    // vibrato: shakes per second; randomness: 0..180 degrees of spread between shake directions;
    // fadeOut: shakes shrink towards the end. The same seed gives the same shake.
    static Tween ShakeRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                               float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true, uint32_t seed = 1);

    static Sequence NewSequence();

    // Kills every top-level tween owned by `owner`, optionally completing them first.
    static int Kill(const Component& owner, bool complete = false);
    static int KillAll(bool complete = false);
    // Completes every top-level tween synchronously (infinite ones at the end of their loop).
    static int CompleteAll();
    // Tweens alive, nested ones included.
    static int ActiveCount();

    // The ease of new tweens; OutQuad unless changed (reset with the engine).
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
};

} // namespace Trovask::Engine
