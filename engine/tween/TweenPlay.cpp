// The playback core: moving a tween or sequence from where it is to a new place, firing what it
// crosses in time order. Positions are (loop, time within the loop); the end of a loop is kept as
// (loop, duration) so its OnStepComplete fires in the step that reaches it.
#include "engine/tween/TweenInternal.h"

#include <algorithm>
#include <type_traits>

namespace Trovask::Engine::TweenDetail {
namespace {

// Callbacks may kill the node that fires them. A killed node stays Dead, and its memory intact,
// while System's depth is above 0, so this can be asked right after a callback returns.
bool Alive(const Node& n) { return n.state == NodeState::Live; }

// Returns whether the node is still live afterwards; an unset callback counts as run. Callers must
// stop touching playback state on false.
bool Fire(Node& n, std::function<void()> Callbacks::*which)
{
    if (n.callbacks && n.callbacks.get()->*which) {
        (n.callbacks.get()->*which)();
    }
    return Alive(n);
}

bool Fire(Node& n, std::function<void()>& callback)
{
    if (callback) {
        callback();
    }
    return Alive(n);
}

float Eased(const Node& n, float t)
{
    if (n.ease == Ease::Linear && !n.curve) {
        return t;
    }
    // A curve wins over the named ease. The fraction is stretched over the curve's own time range:
    // with keys from 2 to 4, t = 0.25 is read at 2.5.
    if (n.curve) {
        const AnimationCurve& c = *n.curve;
        return c.Evaluate(c.StartTime() + t * (c.EndTime() - c.StartTime()));
    }
    return EaseValue(n.ease, t);
}

// How many times a node's change is made over its whole span (yoyo: back where it began on an
// even count).
double NetRuns(const Node& n)
{
    switch (n.loopType) {
    case LoopType::Incremental: return n.loops;
    // Three yoyo loops end one change on, four end where they began. Incremental adds up instead,
    // and Restart repeats the same change, so its net is one whatever the count.
    case LoopType::Yoyo: return n.loops % 2;
    case LoopType::Restart: break;
    }
    return 1;
}

// Moves start and end values on by `runs` whole runs of the node, without writing to the targets.
// Counts multiply on the way down: shifting an incremental child sequence of 3 loops by 2 shifts
// its children by 6 runs each.
void Shift(System& s, Node& n, double runs)
{
    const double amount = runs * NetRuns(n);
    if (!n.isSequence) {
        std::visit([amount](auto& track) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
                track.Shift(amount);
            }
        }, n.track);
        return;
    }
    for (SequenceItem& item : n.items) {
        if (item.child != 0) {
            Shift(s, s.At(item.child), amount);
        }
    }
}

// Unlike Rewind this applies no values, so a shifted child continues from where its target already
// is.
void ResetPosition(System& s, Node& n)
{
    n.loop = 0;
    n.time = 0;
    n.complete = false;
    n.atLoopStart = true;
    for (SequenceItem& item : n.items) {
        if (item.child != 0) {
            ResetPosition(s, s.At(item.child));
        }
    }
}

// A sequence moving on by `count` loops prepares its items for the new loop.
void BeginLoop(System& s, Node& n, int64_t count)
{
    if (!n.isSequence) {
        return;
    }
    switch (n.loopType) {
    case LoopType::Restart:
        // Last item first: when two items drive the same property, the earliest one writes its
        // start value last and so decides what the new loop begins with.
        for (auto it = n.items.rbegin(); it != n.items.rend(); ++it) {
            if (it->child != 0) {
                Rewind(s, s.At(it->child));
            }
        }
        n.atLoopStart = true;
        break;
    case LoopType::Incremental:
        for (SequenceItem& item : n.items) {
            if (item.child != 0) {
                // The children's values are moved on rather than put back; `shifted` adds up the
                // loops so that Rewind can undo them.
                Shift(s, s.At(item.child), static_cast<double>(count));
                ResetPosition(s, s.At(item.child));
            }
        }
        n.shifted += count;
        n.atLoopStart = true;
        break;
    case LoopType::Yoyo:
        // Turning round: what sits at the turning point ran at the end of the previous loop.
        n.atLoopStart = false;
        break;
    }
}

// Turns t seconds from the start of baseLoop into a loop and a time within it. With length 2, t =
// 5 gives loop baseLoop + 2 at time 1, while t = 4 gives the end of baseLoop + 1, not the start of
// the loop after it. The length must be above zero, which callers check first.
bool Split(const Node& n, int64_t baseLoop, double t, int64_t& loop, double& time)
{
    const double length = n.loopDuration;
    double q = std::floor((t + TimeEpsilon) / length);
    double r = t - q * length;
    if (q > 0 && r < TimeEpsilon) {
        q -= 1; // exactly at a loop end: stay at the end of that loop
        r = length;
    }
    loop = baseLoop + static_cast<int64_t>(std::max(q, 0.0));
    time = std::clamp(r, 0.0, length);
    // A finite tween stops at the end of its last loop: 2 loops of length 2 asked for t = 9 land
    // on loop 1, time 2. Times within the epsilon of that end snap to it.
    if (!n.Infinite() && loop >= n.loops - 1 && (loop > n.loops - 1 || time >= length - TimeEpsilon)) {
        loop = n.loops - 1;
        time = length;
    }
    return true;
}

// Needed ahead of its definition because nesting makes a circle: PlayLoop, Pass, Settle, MoveTo,
// MoveForward, then PlayLoop again for a child sequence.
bool Pass(System& s, Node& seq, double from, double to, bool inclusive, bool silent);

bool PlayLoop(System& s, Node& n, int64_t loop, double from, double to, bool silent)
{
    // Read and cleared together, so events sitting exactly at the start of a loop are included in
    // one pass only.
    const bool inclusive = n.atLoopStart;
    n.atLoopStart = false;
    if (!n.isSequence) {
        ApplyValue(n, loop, to);
        return true;
    }
    const double length = n.loopDuration;
    // Odd yoyo loops run the sequence backwards by mirroring both times: with length 4, going from
    // 1 to 3 becomes a pass from 3 to 1.
    if (n.loopType == LoopType::Yoyo && loop % 2 == 1) {
        return Pass(s, n, length - from, length - to, inclusive, silent);
    }
    return Pass(s, n, from, to, inclusive, silent);
}

// The next item time after `current` (or at it, when inclusive) up to `limit`, in the direction.
bool NextEvent(const Node& seq, double current, double limit, bool inclusive, bool forward, double& next)
{
    bool found = false;
    // Keeps the nearest candidate: the smallest going forward, the largest going back. For
    // children spanning 0 to 2 and 1 to 3, repeated calls from 0 (not inclusive) give 1, 2, then
    // 3. Events sharing a time are found once, and Settle then handles them together.
    auto consider = [&](double e) {
        const bool inRange = forward ? ((inclusive ? e >= current : e > current) && e <= limit)
                                     : ((inclusive ? e <= current : e < current) && e >= limit);
        if (inRange && (!found || (forward ? e < next : e > next))) {
            next = e;
            found = true;
        }
    };
    for (const SequenceItem& item : seq.items) {
        consider(item.start);
        if (item.child != 0) {
            consider(item.start + item.span);
        }
    }
    return found;
}

// Brings every item to sequence time t, in the order they were added; callbacks at exactly t fire
// when `atEvent`.
bool Settle(System& s, Node& seq, double t, bool forward, bool silent, bool atEvent)
{
    for (size_t i = 0; i < seq.items.size(); ++i) {
        SequenceItem& item = seq.items[i];
        if (item.child == 0) {
            // The exact comparison works because NextEvent hands back item.start itself, not a
            // recomputed time.
            if (atEvent && !silent && item.start == t && !Fire(seq, item.callback)) {
                return false;
            }
            continue;
        }
        Node& child = s.At(item.child);
        // Going forward, items that have not begun are left alone. Going back, a child whose start
        // values were never read has changed nothing, so there is nothing to undo.
        if (!Alive(child) || (forward && t < item.start) || (!forward && !child.captured)) {
            continue;
        }
        // Only the child dies with its owner; the sequence plays on, unless the child's OnKill
        // killed it as well.
        if (OwnerGone(child)) {
            s.Kill(item.child);
            if (!Alive(seq)) {
                return false;
            }
            continue;
        }
        // A child without length has no position to move to, so `complete` tells whether it ran.
        // Passing back over its start clears the flag, and a later forward pass plays it again.
        if (child.loopDuration <= 0) {
            if (forward && !child.complete) {
                MoveZeroLength(s, child, silent, false);
            } else if (!forward && t < item.start) {
                child.complete = false;
                child.atLoopStart = true;
            }
        } else {
            const double local = t - item.start;
            // The child's time is held within its span. A child at 1 with span 2 gets 2 when the
            // sequence reaches 5, and 0 when the sequence goes back to 0.5.
            MoveTo(s, child, local >= item.span - TimeEpsilon ? item.span : std::max(local, 0.0), silent);
        }
        if (!Alive(seq)) {
            return false;
        }
    }
    return true;
}

// Stops at each event between the two times, so one long step still fires things in time order.
// With a child from 0.5 to 2 and a callback at 1, a step from 0 to 3 settles at 0.5, 1, 2 and
// finally 3.
bool Pass(System& s, Node& seq, double from, double to, bool inclusive, bool silent)
{
    const bool forward = to >= from;
    double current = from;
    double next = 0;
    while (NextEvent(seq, current, to, inclusive, forward, next)) {
        if (!Settle(s, seq, next, forward, silent, true)) {
            return false;
        }
        current = next;
        // From here the current time is excluded; otherwise NextEvent would return the same event
        // forever.
        inclusive = false;
    }
    // If the last event lay exactly at `to`, everything is already settled there.
    return current == to || Settle(s, seq, to, forward, silent, false);
}

// Plays only the target loop, coming in from its end when that loop is an earlier one; loops in
// between are not played. OnUpdate is the only one of the node's own callbacks fired here.
bool MoveBackward(System& s, Node& n, int64_t toLoop, double toTime, bool silent)
{
    n.complete = false;
    const double from = toLoop == n.loop ? n.time : n.loopDuration;
    n.loop = toLoop;
    if (!PlayLoop(s, n, toLoop, from, toTime, silent)) {
        return false;
    }
    n.time = toTime;
    return silent || Fire(n, &Callbacks::onUpdate);
}

} // namespace

// A tween without an owner (index 0) is never ended this way. An owner counts as gone as soon as
// its destruction has begun, not just once its handle stops resolving.
bool OwnerGone(const Node& n)
{
    if (n.owner.index == 0) {
        return false;
    }
    void* raw = HandleTable::Resolve(n.owner);
    return raw == nullptr || static_cast<Component*>(raw)->IsDestroying();
}

// Runs at the first move rather than at creation, so a relative value tween builds on what the
// target holds then: a target at 3 with a relative end of 2 runs from 3 to 5.
void Capture(Node& n)
{
    n.captured = true;
    std::visit([&n](auto& track) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
            track.Capture(n.relative);
        }
    }, n.track);
}

void ApplyValue(Node& n, int64_t loop, double time)
{
    if (n.isSequence) {
        return;
    }
    double t = n.loopDuration > 0 ? std::clamp(time / n.loopDuration, 0.0, 1.0) : 1.0;
    // Mirrored before easing, so the way back retraces the way out: a quarter into an odd loop
    // samples the ease at 0.75.
    if (n.loopType == LoopType::Yoyo && loop % 2 == 1) {
        t = 1.0 - t;
    }
    const float eased = Eased(n, static_cast<float>(t));
    // The loop number is added to the eased fraction: halfway through loop 2 a linear value stands
    // at 2.5 changes from its start.
    const double offset = n.loopType == LoopType::Incremental ? static_cast<double>(loop) : 0.0;
    std::visit([eased, offset](auto& track) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(track)>, std::monostate>) {
            track.Apply(eased, offset);
        }
    }, n.track);
}

namespace {

// The first move captures the start values; the first audible one fires the start.
bool Begin(Node& n, bool silent)
{
    if (!n.captured) {
        Capture(n);
    }
    if (n.startFired || silent) {
        return true;
    }
    n.startFired = true;
    return Fire(n, &Callbacks::onStart);
}

// Plays out every loop before toLoop and starts the next; stepFired tells whether a loop ended.
bool CrossLoops(System& s, Node& n, double length, int64_t toLoop, bool silent, bool& stepFired)
{
    while (n.loop < toLoop) {
        if (n.time < length || n.atLoopStart) {
            if (!PlayLoop(s, n, n.loop, n.time, length, silent)) {
                return false;
            }
            n.time = length;
            if (!silent && !Fire(n, &Callbacks::onStepComplete)) {
                return false;
            }
            stepFired = true;
        }
        // Infinite loops skip whole loops arithmetically; finite ones play each crossed loop.
        const int64_t next = n.Infinite() && toLoop > n.loop + 1 ? toLoop : n.loop + 1;
        BeginLoop(s, n, next - n.loop);
        n.loop = next;
        n.time = 0;
    }
    return true;
}

// A move that reached the end of its loop ends a step; at the end of the last loop the tween
// completes.
bool EndMove(Node& n, double length, bool arrived, bool stepFired, bool silent, bool forceFinal)
{
    if (arrived && !silent && !(n.Infinite() && stepFired) && !Fire(n, &Callbacks::onStepComplete)) {
        return false;
    }
    const bool final = forceFinal || (!n.Infinite() && n.loop >= n.loops - 1);
    if (n.time < length || !final || n.complete) {
        return true;
    }
    n.complete = true;
    return silent || Fire(n, &Callbacks::onComplete);
}

} // namespace

bool MoveForward(System& s, Node& n, int64_t toLoop, double toTime, bool silent, bool forceFinal)
{
    // The loop's length as the move starts (a callback may append to a sequence meanwhile).
    const double length = n.loopDuration;
    bool stepFired = false;
    if (!Begin(n, silent) || !CrossLoops(s, n, length, toLoop, silent, stepFired)) {
        return false;
    }
    bool arrived = false;
    if (toTime > n.time || n.atLoopStart) {
        if (!PlayLoop(s, n, n.loop, n.time, toTime, silent)) {
            return false;
        }
        arrived = toTime >= length;
    }
    n.time = toTime;
    if (!silent && !Fire(n, &Callbacks::onUpdate)) {
        return false;
    }
    return EndMove(n, length, arrived, stepFired, silent, forceFinal);
}

bool MoveZeroLength(System& s, Node& n, bool silent, bool forceFinal)
{
    if (!Begin(n, silent)) {
        return false;
    }
    if (n.isSequence) {
        n.atLoopStart = false;
        if (!Pass(s, n, 0, 0, true, silent)) {
            return false;
        }
    } else {
        ApplyValue(n, n.Infinite() ? 0 : n.loops - 1, 0);
    }
    if (!silent && !Fire(n, &Callbacks::onUpdate)) {
        return false;
    }
    if (n.Infinite() && !forceFinal) {
        return silent || Fire(n, &Callbacks::onStepComplete);
    }
    if (n.complete) {
        return true;
    }
    n.complete = true;
    if (silent) {
        return true;
    }
    return Fire(n, &Callbacks::onStepComplete) && Fire(n, &Callbacks::onComplete);
}

void Rewind(System& s, Node& n)
{
    if (n.isSequence) {
        // Shifts are undone before the children are rewound, so that they write their original
        // start values.
        if (n.shifted != 0) {
            for (SequenceItem& item : n.items) {
                if (item.child != 0) {
                    Shift(s, s.At(item.child), -static_cast<double>(n.shifted));
                }
            }
            n.shifted = 0;
        }
        for (auto it = n.items.rbegin(); it != n.items.rend(); ++it) {
            if (it->child != 0) {
                Rewind(s, s.At(it->child));
            }
        }
    } else if (n.captured) {
        // Without captured values there is no start to return to. `captured` and `startFired` are
        // kept, so a replay uses the same start and does not fire OnStart again.
        ApplyValue(n, 0, 0);
    }
    n.loop = 0;
    n.time = 0;
    n.complete = false;
    n.atLoopStart = true;
}

void Target(const Node& n, double dt, int64_t& toLoop, double& toTime)
{
    // Counted from the current loop, not from the very beginning, so precision holds in long
    // infinite tweens: loop 3 at 1.5 plus 1 second, with length 2, gives loop 4 at 0.5.
    Split(n, n.loop, n.time + dt, toLoop, toTime);
}

bool MoveTo(System& s, Node& n, double position, bool silent)
{
    if (n.loopDuration <= 0) {
        return n.complete || MoveZeroLength(s, n, silent, false);
    }
    const double current = n.complete ? n.Span() : static_cast<double>(n.loop) * n.loopDuration + n.time;
    // Already there: nothing is applied or fired again. An uncaptured node goes on even at
    // position 0, because its start values must still be read.
    if (n.captured && position == current) {
        return true;
    }
    int64_t loop = 0;
    double time = 0;
    Split(n, 0, position, loop, time);
    if (position >= current) {
        return MoveForward(s, n, loop, time, silent);
    }
    return MoveBackward(s, n, loop, time, silent);
}

} // namespace Trovask::Engine::TweenDetail
