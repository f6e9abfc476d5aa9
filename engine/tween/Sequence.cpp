// Building sequences: items placed at exact times before the sequence first advances.
#include "engine/tween/Tween.h"

#include "engine/tween/TweenInternal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Trovask::Engine {

using TweenDetail::Node;
using TweenDetail::SequenceItem;
using TweenDetail::System;

namespace {

// The sequence to add to, or nullptr if the handle is dead.
Node* Building(uint32_t index, uint32_t generation)
{
    Node* n = System::Get().Find(index, generation);
    if (n == nullptr) {
        return nullptr;
    }
    // Items can only be laid out before the start, while the total length may still change.
    if (n->captured) {
        throw std::logic_error("sequence: cannot add to a sequence that has started");
    }
    if (n->parent != 0) {
        throw std::logic_error("sequence: cannot add to a sequence inside another; build it first");
    }
    return n;
}

void RequireTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        throw std::invalid_argument("sequence: times must be finite and not negative");
    }
}

// Places a tween at `at` seconds. Its own delay becomes part of the item's start, but lastStart
// keeps `at` without it, so a joined tween lines up with the point before the delay. Appending a
// tween with delay 0.5 and span 2 to an empty sequence gives start 0.5, loopDuration 2.5 and
// lastStart 0. The checks come before the first change, so a throw leaves the sequence as it was.
void Add(uint32_t index, uint32_t generation, double at, const Tween& tween, bool setLastStart)
{
    Node* seq = Building(index, generation);
    System& s = System::Get();
    Node* child = s.Find(tween.Slot(), tween.Generation());
    if (seq == nullptr || child == nullptr) {
        return;
    }
    // Longer cycles are stopped by Building: once B is inside A, nothing can be added to B,
    // including A.
    if (child == seq) {
        throw std::invalid_argument("sequence: cannot contain itself");
    }
    if (child->parent != 0) {
        throw std::logic_error("sequence: the tween is already in a sequence");
    }
    if (child->captured) {
        throw std::logic_error("sequence: the tween has already started");
    }
    // The sequence's length is computed from the child's span, which must therefore be finite.
    if (child->Infinite()) {
        throw std::invalid_argument("sequence: a nested tween cannot loop forever");
    }
    const double start = at + child->delay;
    const double span = child->Span();
    seq->items.push_back({start, span, tween.Slot(), {}});
    seq->loopDuration = std::max(seq->loopDuration, start + span);
    if (setLastStart) {
        seq->lastStart = at;
    }
    s.Adopt(tween.Slot(), index);
}

} // namespace

Sequence& Sequence::Append(Tween tween)
{
    if (const Node* n = System::Get().Find(index, generation)) {
        Add(index, generation, n->loopDuration, tween, true);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween)
{
    if (const Node* n = System::Get().Find(index, generation)) {
        // lastStart is set to the same value again, so several joins in a row all start together.
        Add(index, generation, n->lastStart, tween, true);
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween)
{
    RequireTime(seconds);
    // Leaves lastStart alone: a later Join still aligns with the last appended or joined tween,
    // not with this one.
    Add(index, generation, seconds, tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    RequireTime(seconds);
    if (Node* n = Building(index, generation)) {
        // No item is stored; the longer loopDuration alone makes the gap, and it remains even if
        // nothing follows.
        n->loopDuration += seconds;
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    RequireTime(seconds);
    if (Node* n = Building(index, generation)) {
        for (SequenceItem& item : n->items) {
            item.start += seconds;
        }
        n->loopDuration += seconds;
        // lastStart moves with the items, otherwise a following Join would land `seconds` too
        // early.
        n->lastStart += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (Node* n = Building(index, generation)) {
        // Callback items carry slot 0, the null handle, and span 0. Neither loopDuration nor
        // lastStart changes, so the next Append starts at this same moment.
        n->items.push_back({n->loopDuration, 0, 0, std::move(callback)});
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback)
{
    RequireTime(seconds);
    if (Node* n = Building(index, generation)) {
        n->items.push_back({seconds, 0, 0, std::move(callback)});
        // A callback placed past the end lengthens the sequence to reach it.
        n->loopDuration = std::max(n->loopDuration, static_cast<double>(seconds));
    }
    return *this;
}

} // namespace Trovask::Engine
