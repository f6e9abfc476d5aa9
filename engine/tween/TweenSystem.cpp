// The tween pool and the Tweens phase hook, created on first use.
#include "engine/tween/TweenInternal.h"

#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace Trovask::Engine::TweenDetail {

System& System::Get()
{
    static System system;
    return system;
}

System::System()
{
    Loop::AddHook(FramePhase::Tweens, 0, this);
    // Capturing `this` is sound because the system is a function-local static and stays at one
    // address.
    Statics::RegisterReset([this] { Reset(); });
    Grow();
}

// Adds a chunk and rebuilds the ring from position 0, keeping the order of the slots still free.
// The first growth leaves 255 usable slots in a ring of 256; places past freeCount are padding.
// Existing nodes do not move, only the pointers to their chunks.
void System::Grow()
{
    const auto first = static_cast<uint32_t>(chunks.size() * ChunkSize);
    chunks.push_back(std::make_unique<Node[]>(ChunkSize));
    const size_t capacity = chunks.size() * ChunkSize;
    std::vector<uint32_t> ring;
    ring.reserve(capacity);
    for (size_t i = 0; i < freeCount; ++i) {
        ring.push_back(freeRing[(freeHead + i) % freeRing.size()]);
    }
    // Slot 0 is the null handle and never used.
    for (uint32_t i = std::max(first, 1u); i < capacity; ++i) {
        ring.push_back(i);
    }
    freeCount = ring.size();
    freeHead = 0;
    ring.resize(capacity);
    freeRing = std::move(ring);
    graveyard.reserve(capacity);
}

uint32_t System::Create(bool sequence)
{
    if (freeCount == 0) {
        Grow();
    }
    const uint32_t index = freeRing[freeHead];
    freeHead = (freeHead + 1) % freeRing.size();
    --freeCount;
    Node& n = At(index);
    // The generation must outlive the reset, or handles to the slot's earlier tweens could match
    // the new one. The record of the last ended tween is kept for the same slot as well.
    const uint32_t generation = n.generation;
    const uint32_t endedGeneration = n.endedGeneration;
    const bool endedComplete = n.endedComplete;
    n = Node{};
    n.generation = generation;
    n.endedGeneration = endedGeneration;
    n.endedComplete = endedComplete;
    n.state = NodeState::Live;
    n.isSequence = sequence;
    n.ease = defaultEase;
    // The generation in the entry exposes a stale one after its slot has been reused.
    active.push_back({index, generation});
    ++live;
    return index;
}

Node* System::Find(uint32_t index, uint32_t generation)
{
    if (index == 0 || index >= chunks.size() * ChunkSize) {
        return nullptr;
    }
    Node& n = At(index);
    return n.state == NodeState::Live && n.generation == generation ? &n : nullptr;
}

// The child's entry stays in `active` for now; RunPhase drops it, since only nodes without a
// parent are kept there.
void System::Adopt(uint32_t child, uint32_t parent) { At(child).parent = parent; }

void System::Kill(uint32_t index)
{
    Node& n = At(index);
    if (n.state != NodeState::Live) {
        return;
    }
    // The outcome is saved and the generation raised before OnKill runs, so inside that callback
    // the old handle no longer finds the tween, and killing it again does nothing.
    n.endedGeneration = n.generation;
    n.endedComplete = n.complete;
    ++n.generation;
    n.state = NodeState::Dead;
    --live;
    graveyard.push_back(index);
    // Keeps the nested kills from flushing, so this node's items and callbacks last until the
    // function is done with them.
    ++depth;
    for (SequenceItem& item : n.items) {
        if (item.child != 0) {
            Kill(item.child);
        }
    }
    if (n.callbacks && n.callbacks->onKill) {
        try {
            n.callbacks->onKill();
        } catch (const std::exception& e) {
            Log::Exception(std::string("tween OnKill: ") + e.what());
        }
    }
    --depth;
    Flush();
}

void System::Flush()
{
    if (depth != 0) {
        return;
    }
    // Destroying callbacks may run destructors that create tweens: keep the depth up meanwhile.
    ++depth;
    // The size is read anew each round: destructors run by the reset may kill more tweens, and
    // those are recycled in the same pass.
    for (size_t i = 0; i < graveyard.size(); ++i) {
        Node& n = At(graveyard[i]);
        const uint32_t generation = n.generation;
        const uint32_t endedGeneration = n.endedGeneration;
        const bool endedComplete = n.endedComplete;
        n = Node{};
        n.generation = generation;
        n.endedGeneration = endedGeneration;
        n.endedComplete = endedComplete;
        // Pushed only after the reset, so a tween created by a destructor cannot be given this
        // slot halfway through. The tail wraps round: with size 256, head 250 and count 10 the
        // slot goes to place 4.
        freeRing[(freeHead + freeCount) % freeRing.size()] = graveyard[i];
        ++freeCount;
    }
    graveyard.clear();
    --depth;
}

// The reference to the node stays good throughout, because the raised depth holds off recycling
// even if the operation kills it.
template <typename Fn>
void System::Drive(uint32_t index, Fn&& operation)
{
    Node& n = At(index);
    const uint32_t generation = n.generation;
    ++depth;
    n.busy = true;
    try {
        operation(n);
    } catch (const std::exception& e) {
        Log::Exception(std::string("tween: ") + e.what());
        Kill(index);
    }
    if (n.state == NodeState::Live && n.generation == generation) {
        // Cleared before the queued request runs; while busy, Complete and Restart would only
        // queue themselves again.
        n.busy = false;
        const PendingOp op = n.pending;
        n.pending = PendingOp::None;
        if (op == PendingOp::Complete) {
            Complete(index);
        } else if (op == PendingOp::Restart) {
            Restart(index);
        }
        // Checked after the queued request, so a Restart asked for in OnComplete clears `complete`
        // and saves the tween from being killed. Children are left to their sequence.
        if (n.state == NodeState::Live && n.generation == generation && n.complete && n.autoKill && n.parent == 0) {
            Kill(index);
        }
    }
    --depth;
    Flush();
}

void System::Advance(uint32_t index, double dt)
{
    Drive(index, [this, dt](Node& n) {
        double step = dt;
        if (n.delayElapsed < n.delay) {
            n.delayElapsed += step;
            if (n.delayElapsed + TimeEpsilon < n.delay) {
                return;
            }
            // Time beyond the delay is not lost: a delay of 1 with 0.9 elapsed and a step of 0.25
            // starts the tween 0.15 in.
            step = std::max(0.0, n.delayElapsed - n.delay);
            n.delayElapsed = n.delay;
        }
        if (n.loopDuration <= 0) {
            MoveZeroLength(*this, n, false, false);
            return;
        }
        // The common case: a started tween staying inside its loop.
        if (!n.isSequence && n.startFired && n.time + step < n.loopDuration - TimeEpsilon) {
            n.time += step;
            n.atLoopStart = false;
            ApplyValue(n, n.loop, n.time);
            if (n.callbacks && n.callbacks->onUpdate) {
                n.callbacks->onUpdate();
            }
            return;
        }
        int64_t toLoop = 0;
        double toTime = 0;
        Target(n, step, toLoop, toTime);
        MoveForward(*this, n, toLoop, toTime, false);
    });
}

void System::Complete(uint32_t index)
{
    Node& n = At(index);
    // Called from one of the tween's own callbacks: the request waits until Drive has finished the
    // running operation. A later request replaces an earlier one.
    if (n.busy) {
        n.pending = PendingOp::Complete;
        return;
    }
    Drive(index, [this](Node& node) {
        node.delayElapsed = node.delay;
        if (node.loopDuration <= 0) {
            MoveZeroLength(*this, node, false, true);
        } else if (!node.complete) {
            // An infinite tween finishes at the end of its current loop. A finite one plays all
            // its remaining loops with their callbacks: with 5 loops, from loop 1 through loop 4.
            const int64_t last = node.Infinite() ? node.loop : node.loops - 1;
            MoveForward(*this, node, last, node.loopDuration, false, true);
        }
    });
}

void System::Restart(uint32_t index)
{
    Node& n = At(index);
    if (n.busy) {
        n.pending = PendingOp::Restart;
        return;
    }
    Drive(index, [this](Node& node) {
        // The delay is waited out again and a paused tween resumes.
        Rewind(*this, node);
        node.delayElapsed = 0;
        node.paused = false;
    });
}

void System::Goto(uint32_t index, double seconds)
{
    Node& n = At(index);
    if (n.busy) {
        // PendingOp cannot carry a position, so this call is refused instead of queued. If the
        // callback lets the exception out, Drive logs it and kills the tween.
        throw std::logic_error("tween: Goto from the tween's own callback");
    }
    const double position = std::max(0.0, seconds);
    // Reaching the end goes through Complete and so fires callbacks, whereas a jump to an earlier
    // place is silent.
    if (n.loopDuration <= 0 || (!n.Infinite() && position >= n.Span() - TimeEpsilon)) {
        Complete(index);
        return;
    }
    Drive(index, [this, position](Node& node) {
        node.delayElapsed = node.delay;
        MoveTo(*this, node, position, true);
    });
}

void System::RunPhase(FramePhase)
{
    if (active.empty()) {
        return;
    }
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    ++depth;
    // Tweens created from callbacks are appended past `count`: they first advance next frame.
    const size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, because callbacks may append to `active` and move its storage.
        const Entry entry = active[i];
        Node& n = At(entry.index);
        if (n.state != NodeState::Live || n.generation != entry.generation || n.parent != 0 || n.paused ||
            n.complete) {
            continue;
        }
        // Checked before advancing, so that no value is written to a component that is being
        // destroyed.
        if (OwnerGone(n)) {
            Kill(entry.index);
            continue;
        }
        Advance(entry.index, n.unscaled ? unscaled : scaled);
    }
    // Entries are removed only after the loop, which keeps its indices steady while tweens are
    // killed or adopted.
    std::erase_if(active, [this](const Entry& e) {
        const Node& n = At(e.index);
        return n.state != NodeState::Live || n.generation != e.generation || n.parent != 0;
    });
    --depth;
    Flush();
}

std::vector<uint32_t> System::TopLevel() const
{
    std::vector<uint32_t> result;
    for (const Entry& e : active) {
        const Node& n = At(e.index);
        // Killed and adopted tweens can linger in `active` until the next phase, so they are
        // filtered here too.
        if (n.state == NodeState::Live && n.generation == e.generation && n.parent == 0) {
            result.push_back(e.index);
        }
    }
    return result;
}

void System::Reset()
{
    // No callbacks: the world is being torn down. Old handles die with their generations.
    for (uint32_t i = 1; i < chunks.size() * ChunkSize; ++i) {
        Node& n = At(i);
        uint32_t generation = n.generation;
        // Nodes already killed had their generation raised by Kill; only live ones still need it.
        if (n.state == NodeState::Live) {
            ++generation;
        }
        n = Node{};
        n.generation = generation;
    }
    freeHead = 0;
    freeCount = 0;
    // Refilled in index order without slot 0, so the ring, sized to the pool, has room for all of
    // them.
    for (uint32_t i = 1; i < chunks.size() * ChunkSize; ++i) {
        freeRing[freeCount++] = i;
    }
    active.clear();
    graveyard.clear();
    live = 0;
    depth = 0;
    defaultEase = Ease::OutQuad;
}

} // namespace Trovask::Engine::TweenDetail
