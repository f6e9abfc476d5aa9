#include "engine/routine/Routine.h"

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Statics.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace Trovask::Engine {
namespace RoutineDetail {
namespace {

constexpr uint32_t NoSlot = UINT32_MAX;
// Keeps exact multiples of the frame time (a half second of 1/64 s frames) from missing by a hair.
constexpr double TimeTolerance = 1e-9;

enum class WaitKind : uint8_t { Frame, ScaledTime, UnscaledTime, Condition, Posted };

struct Wait {
    ResumePoint point;
    WaitKind kind = WaitKind::Frame;
    int64_t frame = 0;
    double deadline = 0;
    const std::function<bool()>* condition = nullptr;
    bool expected = true;
};

// A started routine: its outermost frame and the innermost one, which is the one suspended.
struct Task {
    uint32_t serial = 0; // 0: a free slot
    HandleId owner{};
    Frame innermost{};
    bool stopRequested = false;
};

class Scheduler;

// Work that may queue resumes (a start, a stop, a firing): the outermost one drains the queue.
class Batch {
public:
    explicit Batch(Scheduler& s);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    Scheduler& scheduler;
    bool outer = false;
};

class Scheduler : public IFrameHook {
public:
    Scheduler()
    {
        Loop::AddHook(FramePhase::Routines, 0, this);
        Loop::AddHook(FramePhase::EndOfFrame, 0, this);
        Loop::AddHook(FramePhase::Destroy, 0, this);
        Statics::RegisterReset([this] { DestroyAll(); });
    }

    void RunPhase(FramePhase phase) override
    {
        if (phase == FramePhase::Routines) {
            RoutinePass();
        } else if (phase == FramePhase::EndOfFrame) {
            EndOfFramePass();
        } else if (phase == FramePhase::Destroy) {
            Sweep();
        }
    }

    bool IsLive(const ResumePoint& p) const { return p.slot < tasks.size() && tasks[p.slot].serial == p.serial; }
    bool OwnerAlive(uint32_t slot) const { return HandleTable::Resolve(tasks[slot].owner) != nullptr; }

    ResumePoint Add(HandleId owner, Frame root)
    {
        uint32_t slot = 0;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<uint32_t>(tasks.size());
            tasks.emplace_back();
        }
        if (++nextSerial == 0) {
            nextSerial = 1;
        }
        tasks[slot] = Task{nextSerial, owner, root, false};
        ++ownerRoutines[OwnerKey(owner)];
        root.promise().slot = slot;
        root.promise().serial = nextSerial;
        ++running;
        return {slot, nextSerial, root};
    }

    static uint64_t OwnerKey(HandleId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

    void Free(uint32_t slot)
    {
        const auto owner = ownerRoutines.find(OwnerKey(tasks[slot].owner));
        if (owner != ownerRoutines.end() && --owner->second == 0) {
            ownerRoutines.erase(owner);
        }
        tasks[slot] = Task{};
        freeSlots.push_back(slot);
        --running;
    }

    // A routine stopping itself (or its condition doing so) is only marked: its frame is running.
    void StopSlot(uint32_t slot)
    {
        if (slot == busySlot) {
            tasks[slot].stopRequested = true;
            return;
        }
        Frame frame = tasks[slot].innermost;
        Free(slot);
        // Innermost first, like unwinding. A frame holds only a plain handle to the child it
        // awaits, so no destructor recurses down a long chain.
        while (frame) {
            const Frame parent = frame.promise().parent;
            frame.destroy();
            frame = parent;
        }
    }

    void Resume(const ResumePoint& point)
    {
        if (!IsLive(point)) {
            return;
        }
        if (!OwnerAlive(point.slot)) {
            StopSlot(point.slot);
            return;
        }
        busySlot = point.slot;
        // A copy: the web toolchain's handle has no const resume or destroy.
        Frame frame = point.frame;
        frame.resume();
        busySlot = NoSlot;
        // An owner destroyed by its own routine is left to the next resume or the sweep.
        if (tasks[point.slot].stopRequested) {
            StopSlot(point.slot);
        } else if (point.frame.done()) {
            Finished(point);
        }
    }

    void Finished(const ResumePoint& point)
    {
        Promise& promise = point.frame.promise();
        if (const Frame parent = promise.parent) {
            parent.promise().childError = promise.error;
            tasks[point.slot].innermost = parent;
            ready.push_back({point.slot, point.serial, parent});
            Frame(point.frame).destroy();
            return;
        }
        const std::exception_ptr error = promise.error;
        const HandleId owner = tasks[point.slot].owner;
        Free(point.slot);
        Frame(point.frame).destroy();
        if (error) {
            LogEscaped(error, owner);
        }
    }

    static void LogEscaped(const std::exception_ptr& error, HandleId owner)
    {
        std::string where = "routine";
        if (void* raw = HandleTable::Resolve(owner)) {
            where += " of '" + static_cast<Component*>(raw)->Object().Name() + "'";
        }
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Exception(where + ": " + e.what());
        } catch (...) {
            Log::Exception(where + ": unknown exception");
        }
    }

    // Runs queued resumes until none is left; entries queued meanwhile join the same walk.
    void DrainReady()
    {
        while (readyNext < ready.size()) {
            const ResumePoint point = ready[readyNext++];
            if (!resetting) {
                Resume(point);
            }
        }
        ready.clear();
        readyNext = 0;
    }

    bool ConditionMet(const Wait& w)
    {
        const uint32_t slot = w.point.slot;
        if (!OwnerAlive(slot)) {
            return true; // the resume stops it
        }
        bool met = false;
        busySlot = slot;
        try {
            met = (*w.condition)() == w.expected;
        } catch (const std::exception& e) {
            Log::Exception(std::string("routine condition: ") + e.what());
            tasks[slot].stopRequested = true;
        } catch (...) {
            Log::Exception("routine condition: unknown exception");
            tasks[slot].stopRequested = true;
        }
        busySlot = NoSlot;
        if (tasks[slot].stopRequested) {
            StopSlot(slot);
            return false;
        }
        return met;
    }

    bool Due(const Wait& w, int64_t frame, double scaled, double unscaled)
    {
        switch (w.kind) {
        case WaitKind::Frame: return w.frame <= frame;
        case WaitKind::ScaledTime: return w.deadline <= scaled + TimeTolerance;
        case WaitKind::UnscaledTime: return w.deadline <= unscaled + TimeTolerance;
        case WaitKind::Condition: return ConditionMet(w);
        case WaitKind::Posted: return true;
        }
        return false;
    }

    // Walks the waits present when the pass began, resuming each due one (and what it queues)
    // before checking the next. The walk reads the list swapped out into `walked`: waits made
    // meanwhile, and those not yet due, go to the (emptied) list in walk order, so a routine
    // that waits again keeps its place among the others.
    void Pass(std::vector<Wait>& list, std::vector<Wait>& walked)
    {
        const int64_t frame = Time::FrameCount();
        const double scaled = Time::TimeSinceStart();
        const double unscaled = Time::UnscaledTimeSinceStart();
        walked.swap(list);
        for (const Wait& w : walked) {
            if (!IsLive(w.point)) {
                continue;
            }
            if (Due(w, frame, scaled, unscaled)) {
                Resume(w.point);
            } else if (IsLive(w.point)) { // a condition may have stopped its own routine
                list.push_back(w);
            }
            if (readyNext < ready.size()) {
                DrainReady();
            }
        }
        walked.clear();
    }

    void RoutinePass()
    {
        if (waits.empty()) {
            return;
        }
        Batch batch(*this);
        routinePass = true;
        passFrame = Time::FrameCount();
        Pass(waits, walkedWaits);
        routinePass = false;
    }

    void EndOfFramePass()
    {
        if (endWaits.empty()) {
            return;
        }
        Batch batch(*this);
        Pass(endWaits, walkedEndWaits);
    }

    // Checks each owner once, and walks the routines only when one has gone.
    void Sweep()
    {
        const bool anyGone = std::any_of(ownerRoutines.begin(), ownerRoutines.end(), [](const auto& entry) {
            return HandleTable::Resolve({static_cast<uint32_t>(entry.first >> 32), static_cast<uint32_t>(entry.first)}) == nullptr;
        });
        if (!anyGone) {
            return;
        }
        Batch batch(*this);
        for (uint32_t slot = 0; slot < tasks.size(); ++slot) {
            if (tasks[slot].serial != 0 && !OwnerAlive(slot)) {
                StopSlot(slot);
            }
        }
    }

    // Frames destroyed now may start or fire things; nothing resumes until the reset is over.
    void DestroyAll()
    {
        resetting = true;
        waits.clear();
        endWaits.clear();
        for (uint32_t slot = 0; slot < tasks.size(); ++slot) {
            if (tasks[slot].serial != 0) {
                StopSlot(slot);
            }
        }
        tasks.clear();
        freeSlots.clear();
        ownerRoutines.clear();
        ready.clear();
        readyNext = 0;
        running = 0;
        busySlot = NoSlot;
        resetting = false;
    }

    std::vector<Task> tasks;
    std::vector<uint32_t> freeSlots;
    std::unordered_map<uint64_t, uint32_t> ownerRoutines; // routines per owner, for the sweep
    std::vector<Wait> waits;    // resumed in the Routines phase
    std::vector<Wait> endWaits; // resumed in the EndOfFrame phase
    std::vector<Wait> walkedWaits;
    std::vector<Wait> walkedEndWaits;
    std::vector<ResumePoint> ready;
    size_t readyNext = 0;
    size_t running = 0;
    uint32_t nextSerial = 0;
    int64_t passFrame = 0;
    uint32_t busySlot = NoSlot;
    bool draining = false;
    bool routinePass = false;
    bool resetting = false;
};

Batch::Batch(Scheduler& s) : scheduler(s), outer(!s.draining) { s.draining = true; }

Batch::~Batch()
{
    if (outer) {
        scheduler.DrainReady();
        scheduler.draining = false;
    }
}

Scheduler* instance = nullptr;

Scheduler& Create()
{
    static Scheduler scheduler;
    instance = &scheduler;
    return scheduler;
}

// Every wait goes through here: the created scheduler is one load away.
inline Scheduler& Get() { return instance != nullptr ? *instance : Create(); }

RoutineHandle ToHandle(uint32_t slot, uint32_t serial) { return {(static_cast<uint64_t>(serial) << 32) | slot}; }

ResumePoint FromHandle(RoutineHandle handle)
{
    return {static_cast<uint32_t>(handle.value & 0xffffffffu), static_cast<uint32_t>(handle.value >> 32), {}};
}

// The frame a wait for the given phase resumes in: the coming one between frames, this one if
// the phase is still ahead, else the next.
int64_t TargetFrame(FramePhase phase)
{
    const FramePhase now = Loop::CurrentPhase();
    const int64_t frame = Time::FrameCount();
    return now == FramePhase::Count || now < phase ? frame : frame + 1;
}

} // namespace

void WaitNextFrame(const ResumePoint& point)
{
    Scheduler& s = Get();
    if (s.routinePass) {
        s.waits.push_back({point, WaitKind::Frame, s.passFrame + 1});
        return;
    }
    const bool between = Loop::CurrentPhase() == FramePhase::Count;
    s.waits.push_back({point, WaitKind::Frame, Time::FrameCount() + (between ? 0 : 1)});
}

void WaitEndOfFrame(const ResumePoint& point)
{
    Get().endWaits.push_back({point, WaitKind::Frame, TargetFrame(FramePhase::EndOfFrame)});
}

void WaitSeconds(const ResumePoint& point, float seconds, bool unscaled)
{
    const double now = unscaled ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
    const WaitKind kind = unscaled ? WaitKind::UnscaledTime : WaitKind::ScaledTime;
    Get().waits.push_back({point, kind, 0, now + std::max(0.0f, seconds)});
}

void WaitCondition(const ResumePoint& point, const std::function<bool()>* condition, bool expected)
{
    Get().waits.push_back({point, WaitKind::Condition, 0, 0, condition, expected});
}

void AwaitChild(const ResumePoint& parent, Frame child)
{
    Scheduler& s = Get();
    Promise& promise = child.promise();
    promise.slot = parent.slot;
    promise.serial = parent.serial;
    promise.parent = parent.frame;
    s.tasks[parent.slot].innermost = child;
    s.ready.push_back({parent.slot, parent.serial, child});
}

void PostFromEvent(const ResumePoint& point)
{
    Scheduler& s = Get();
    if (s.routinePass) {
        s.ready.push_back(point);
    } else {
        s.waits.push_back({point, WaitKind::Posted});
    }
}

} // namespace RoutineDetail

using RoutineDetail::Batch;
using RoutineDetail::Get;
using RoutineDetail::Scheduler;

RoutineHandle Routines::Start(Component& owner, Routine routine)
{
    if (!routine.Valid()) {
        throw std::invalid_argument("Routines::Start: the routine is empty (already started or awaited)");
    }
    if (HandleTable::Resolve(owner.Handle()) == nullptr) {
        throw std::invalid_argument("Routines::Start: the owner is not a live component");
    }
    Scheduler& s = Get();
    if (s.resetting) {
        return {}; // the routine's frame goes with the argument
    }
    Batch batch(s);
    const RoutineDetail::ResumePoint point = s.Add(owner.Handle(), std::exchange(routine.frame, {}));
    s.ready.push_back(point);
    return RoutineDetail::ToHandle(point.slot, point.serial);
}

void Routines::Stop(RoutineHandle handle)
{
    Scheduler& s = Get();
    const RoutineDetail::ResumePoint point = RoutineDetail::FromHandle(handle);
    if (handle && s.IsLive(point)) {
        Batch batch(s);
        s.StopSlot(point.slot);
    }
}

void Routines::StopAll(const Component& owner)
{
    Scheduler& s = Get();
    Batch batch(s);
    const HandleId id = owner.Handle();
    for (uint32_t slot = 0; slot < s.tasks.size(); ++slot) {
        if (s.tasks[slot].serial != 0 && s.tasks[slot].owner == id) {
            s.StopSlot(slot);
        }
    }
}

bool Routines::IsRunning(RoutineHandle handle)
{
    Scheduler& s = Get();
    const RoutineDetail::ResumePoint point = RoutineDetail::FromHandle(handle);
    return handle && s.IsLive(point) && !s.tasks[point.slot].stopRequested;
}

size_t Routines::RunningCount() { return Get().running; }

void Signal::Fire()
{
    if (fired) {
        return;
    }
    fired = true;
    Scheduler& s = Get();
    Batch batch(s);
    for (const RoutineDetail::ResumePoint& point : waiters) {
        s.ready.push_back(point);
    }
    waiters.clear();
}

} // namespace Trovask::Engine
