#pragma once
// Internal to the tween module: pooled tween storage, value tracks and the playback core shared
// by the module's sources. Not part of its interface.
#include "engine/core/Handle.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace Trovask::Engine::TweenDetail {

// Times within this of an end count as reaching it (the 1/64 s test frames are exact anyway).
inline constexpr double TimeEpsilon = 1e-6;

// Wrapped angles keep infinite turntables precise: Euler(a + 360 k) is Euler(a).
inline float WrapDegrees(double degrees) { return static_cast<float>(std::fmod(degrees, 360.0)); }

// Fields in the order stepping touches them; the getter is read once, at the start.
template <typename T>
struct ValueTrack {
    std::function<void(T)> setter;
    T from{};
    T to{};
    T end{};
    std::function<T()> getter; // empty: `from` was given

    void Capture(bool relative)
    {
        if (getter) {
            from = getter();
        }
        to = relative ? from + end : end;
    }
    void Apply(float eased, double loopOffset) const
    {
        setter(from + (to - from) * static_cast<float>(eased + loopOffset));
    }
    void Shift(double loops)
    {
        const T change = (to - from) * static_cast<float>(loops);
        from = from + change;
        to = to + change;
    }
};

struct RotationTrack {
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    Quaternion end{};
    Quaternion from{};
    // The turn from `from` to the target, as angle and axis, shortest way.
    float angle = 0;
    Vector3 axis = Vector3::Up();

    void Capture(bool relative);
    void Apply(float eased, double loopOffset) const;
    void Shift(double loops);
};

struct EulerTrack {
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    Vector3 end{};
    RotateMode mode = RotateMode::Fast;
    Vector3 from{};
    Vector3 to{};

    void Capture(bool relative);
    void Apply(float eased, double loopOffset) const;
    void Shift(double loops);
};

struct ShakeTrack {
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    // Euler offsets of the shake points, from zero back to zero.
    std::vector<Vector3> points;
    Quaternion from{};

    void Capture(bool) { from = getter(); }
    void Apply(float eased, double loopOffset) const;
    void Shift(double) {}
};

using Track = std::variant<std::monostate, ValueTrack<float>, ValueTrack<Vector2>, ValueTrack<Vector3>,
                           ValueTrack<Color>, RotationTrack, EulerTrack, ShakeTrack>;

enum class NodeState : uint8_t { Free, Live, Dead };
enum class PendingOp : uint8_t { None, Complete, Restart };

struct SequenceItem {
    double start = 0;
    double span = 0;
    uint32_t child = 0; // 0: a callback item
    std::function<void()> callback;
};

// Set through the builder only, so kept out of line: the hot part of a node stays small.
struct Callbacks {
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

struct Node {
    uint32_t generation = 1;
    // The last generation that ended here and whether it had completed, for IsComplete.
    uint32_t endedGeneration = 0;
    bool endedComplete = false;
    NodeState state = NodeState::Free;
    bool isSequence = false;
    bool paused = false;
    bool captured = false;   // start values read
    bool startFired = false; // OnStart ran
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool busy = false;        // a top-level tween advancing: its callbacks may be running
    bool atLoopStart = true;  // events at the start of the current loop have not run yet
    PendingOp pending = PendingOp::None;
    uint32_t parent = 0;
    double time = 0; // within the current loop, 0..loopDuration
    double loopDuration = 0;
    Track track;

    double delay = 0;
    double delayElapsed = 0;
    int loops = 1; // -1: infinite
    LoopType loopType = LoopType::Restart;
    int64_t loop = 0;  // current loop
    int64_t shifted = 0; // incremental sequences: loops the children were moved on by

    Ease ease = Ease::OutQuad;
    HandleId owner{};
    std::unique_ptr<AnimationCurve> curve;

    std::unique_ptr<Callbacks> callbacks;

    std::vector<SequenceItem> items;
    double lastStart = 0;

    bool Infinite() const { return loops < 0; }
    double Span() const { return loopDuration * loops; } // finite loops only
};

// The pool and the frame hook. Nodes live in fixed chunks, so references stay valid while new
// tweens are created from callbacks; a killed node is recycled only once no callback can be
// running (at depth 0).
class System : public IFrameHook {
public:
    static System& Get();

    uint32_t Create(bool sequence);
    Node& At(uint32_t index) { return chunks[index / ChunkSize][index % ChunkSize]; }
    const Node& At(uint32_t index) const { return chunks[index / ChunkSize][index % ChunkSize]; }
    uint32_t Capacity() const { return static_cast<uint32_t>(chunks.size() * ChunkSize); }
    // The live node of a handle, or nullptr.
    Node* Find(uint32_t index, uint32_t generation);
    // Takes a tween out of the top-level list (it joined a sequence).
    void Adopt(uint32_t child, uint32_t parent);

    // Kills the node and its children; fires OnKill (children first).
    void Kill(uint32_t index);
    void Complete(uint32_t index);
    void Restart(uint32_t index);
    void Goto(uint32_t index, double seconds);

    void RunPhase(FramePhase phase) override;
    void Reset();

    std::vector<uint32_t> TopLevel() const; // live top-level tweens, in creation order
    int LiveCount() const { return live; }

    Ease defaultEase = Ease::OutQuad;

private:
    static constexpr uint32_t ChunkSize = 256;
    System();
    void Grow();
    void Flush();
    void Advance(uint32_t index, double dt);
    // Runs an operation on a top-level tween that may fire its callbacks: marks it busy, logs an
    // exception and kills the tween, runs what its callbacks asked for, auto-kills it when it
    // completed, and recycles killed nodes when the outermost operation ends.
    template <typename Fn>
    void Drive(uint32_t index, Fn&& operation);

    struct Entry {
        uint32_t index = 0;
        uint32_t generation = 0;
    };
    std::vector<std::unique_ptr<Node[]>> chunks;
    // Free slots as a ring, oldest freed first, sized to the pool so pushing never allocates.
    std::vector<uint32_t> freeRing;
    size_t freeHead = 0;
    size_t freeCount = 0;
    std::vector<uint32_t> graveyard; // killed, waiting to be recycled; sized to the pool
    std::vector<Entry> active;       // top-level tweens in creation order
    int depth = 0;
    int live = 0;
};

// Makes handles, which only the module may.
struct Access {
    static Tween MakeTween(uint32_t index, uint32_t generation) { return Tween(index, generation); }
    static Sequence MakeSequence(uint32_t index, uint32_t generation) { return Sequence(index, generation); }
};

// Playback (TweenPlay.cpp).
bool OwnerGone(const Node& node);
void Capture(Node& node);
void ApplyValue(Node& node, int64_t loop, double time);
// Moves to (loop, time) forwards; forceFinal completes at the end of that loop even if more loops
// remain. Returns false once the node was killed by a callback.
bool MoveForward(System& s, Node& node, int64_t toLoop, double toTime, bool silent, bool forceFinal = false);
bool MoveZeroLength(System& s, Node& node, bool silent, bool forceFinal);
// Back to the start without callbacks, applying start values if they had been read.
void Rewind(System& s, Node& node);
// Where a top-level tween lands after dt more seconds.
void Target(const Node& node, double dt, int64_t& toLoop, double& toTime);
// Moves a node to a place given in seconds from its start (silent: no callbacks).
bool MoveTo(System& s, Node& node, double position, bool silent);

} // namespace Trovask::Engine::TweenDetail
