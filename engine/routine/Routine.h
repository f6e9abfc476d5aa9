#pragma once
// Routines: coroutines owned by a component and resumed by the frame loop.
//
//     Routine Blink(Lamp* lamp)
//     {
//         for (;;) {
//             lamp->Toggle();
//             co_await Seconds(0.5f);
//         }
//     }
//     RoutineHandle blink = Routines::Start(*this, Blink(this));
//
// - Started, a routine runs at once up to its first suspension. Started from inside another
//   routine, it begins right after that routine suspends, in the same pass.
// - It is stopped (its frames destroyed with their locals, never resumed again) when its owner
//   component is destroyed: the owner is checked before every resume, and the routines of
//   destroyed owners are swept in the Destroy phase of every frame. Disabling the owner does
//   NOT stop its routines; stop them in OnDisabled if a component needs that.
// - The scheduler resumes routines from one flat queue, never from inside another routine: a
//   routine that finishes, a child that completes or a signal that fires only queues the
//   routines waiting for it, so thousands completing together never grow the stack.
// - An exception escaping a routine awaited by another is rethrown in the awaiting routine;
//   escaping the started routine, it is logged (Log::Exception) and that routine ends.
// - Resuming waiting routines allocates nothing; starting one allocates its frames.
//
// When each wait resumes (phases as in engine/loop/Loop.h):
//   NextFrame()          the Routines phase of the next frame (between frames: the coming one).
//   EndOfFrame()         this frame's EndOfFrame phase if awaited before it, else the next one's.
//   Seconds(s)           the first Routines phase at which the scaled clock has advanced s seconds;
//   SecondsUnscaled(s)   the same on the unscaled clock. A time or condition wait made during the
//                        Routines phase is first checked in the next frame's.
//   Until(condition)     at once if it holds, else the first Routines phase in which it holds.
//   While(condition)     Until the condition no longer holds.
//   WaitForEvent(event)  the next raise, never inside it: in that frame's routine pass (Routines,
//                        order 0) if raised before it or by a routine during it, else the next
//                        frame's. Gives back the raise's arguments. If the event is destroyed
//                        first, the routine waits until it is stopped.
//   co_await signal      at once if fired, else when it fires (see Signal).
//   co_await Child(...)  the child starts once the parent has suspended, in the same pass (or
//                        before Start returns); the parent resumes in the pass the child ends in.
// Within a pass, waits are checked in a stable order: the order they were made, a routine that
// waits again keeping its place. A condition that throws is logged and ends its routine.
// A routine stopping itself is destroyed at its next suspension. Loop::ResetEngine (which
// destroys every routine) must not be called from inside one.
#include "engine/core/Compat.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Trovask::Engine {

// Identifies a started routine. Zero is never handed out.
struct RoutineHandle {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine;

namespace RoutineDetail {

struct Promise;
using Frame = std::coroutine_handle<Promise>;

// A suspended frame of a started routine. The slot and serial tell a stale entry (its routine
// was stopped) from a live one.
struct ResumePoint {
    uint32_t slot = 0;
    uint32_t serial = 0;
    Frame frame{};
};

struct Promise {
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    uint32_t slot = 0;
    uint32_t serial = 0;           // set when started or awaited
    Frame parent{};                // the frame awaiting this one, if any
    std::exception_ptr error;      // escaped this frame
    std::exception_ptr childError; // escaped the child this frame awaited
};

inline ResumePoint PointOf(Frame frame) { return {frame.promise().slot, frame.promise().serial, frame}; }

// The scheduler's side of the awaitables below.
void WaitNextFrame(const ResumePoint& point);
void WaitEndOfFrame(const ResumePoint& point);
void WaitSeconds(const ResumePoint& point, float seconds, bool unscaled);
void WaitCondition(const ResumePoint& point, const std::function<bool()>* condition, bool expected);
void AwaitChild(const ResumePoint& parent, Frame child);
void PostFromEvent(const ResumePoint& point);

enum class PhaseWaitKind : uint8_t { NextFrame, EndOfFrame };

struct PhaseWait {
    PhaseWaitKind kind = PhaseWaitKind::NextFrame;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Frame frame) const
    {
        if (kind == PhaseWaitKind::NextFrame) {
            WaitNextFrame(PointOf(frame));
        } else {
            WaitEndOfFrame(PointOf(frame));
        }
    }
    void await_resume() const noexcept {}
};

struct TimeWait {
    float seconds = 0;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Frame frame) const { WaitSeconds(PointOf(frame), seconds, unscaled); }
    void await_resume() const noexcept {}
};

// Lives in the awaiting frame while it waits, so the scheduler keeps a pointer to the condition.
struct ConditionWait {
    std::function<bool()> condition;
    bool expected = true;
    bool await_ready() const
    {
        if (!condition) {
            throw std::invalid_argument("Until/While: the condition is empty");
        }
        return condition() == expected;
    }
    void await_suspend(Frame frame) const { WaitCondition(PointOf(frame), &condition, expected); }
    void await_resume() const noexcept {}
};

struct ChildWait {
    Frame child{};
    Frame parent{};
    bool await_ready() const
    {
        if (!child) {
            throw std::invalid_argument("co_await: the routine is empty (already started or awaited)");
        }
        return false;
    }
    void await_suspend(Frame frame)
    {
        parent = frame;
        AwaitChild(PointOf(frame), child);
    }
    void await_resume()
    {
        if (std::exception_ptr e = std::exchange(parent.promise().childError, nullptr)) {
            std::rethrow_exception(e);
        }
    }
};

template <typename... Args>
class EventWait {
public:
    explicit EventWait(Event<Args...>& e) : event(&e) {}
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;
    // Stopped while waiting: the handler goes with the frame, unless the event went first.
    ~EventWait()
    {
        if (subscription && !handlerAlive.expired()) {
            event->Remove(subscription);
        }
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Frame frame)
    {
        point = PointOf(frame);
        // The handler shares the token: once the event destroys the handler, the token expires.
        auto token = std::make_shared<bool>(true);
        handlerAlive = token;
        subscription = event->Add([this, token](Args... args) {
            values.emplace(args...);
            event->Remove(std::exchange(subscription, {}));
            PostFromEvent(point);
        });
    }
    auto await_resume()
    {
        if constexpr (sizeof...(Args) == 1) {
            return std::get<0>(std::move(*values));
        } else if constexpr (sizeof...(Args) > 1) {
            return std::move(*values);
        }
    }

private:
    Event<Args...>* event = nullptr;
    Subscription subscription{};
    ResumePoint point{};
    std::weak_ptr<bool> handlerAlive;
    std::optional<std::tuple<std::decay_t<Args>...>> values;
};

} // namespace RoutineDetail

// The return type of a routine. Until started or awaited it owns its (not yet run) frame.
class Routine {
public:
    using promise_type = RoutineDetail::Promise;

    Routine() = default;
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            frame = std::exchange(other.frame, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // False once started or awaited.
    bool Valid() const { return static_cast<bool>(frame); }

    // Runs the routine as a child of the awaiting one.
    RoutineDetail::ChildWait operator co_await() && { return {std::exchange(frame, {}), {}}; }

private:
    friend struct RoutineDetail::Promise;
    friend class Routines;
    explicit Routine(RoutineDetail::Frame f) : frame(f) {}
    void Reset()
    {
        if (frame) {
            frame.destroy();
            frame = {};
        }
    }

    RoutineDetail::Frame frame{};
};

inline Routine RoutineDetail::Promise::get_return_object() { return Routine(Frame::from_promise(*this)); }

class Routines {
public:
    // Runs the routine up to its first suspension (see the top of this file) and keeps it until it
    // ends, is stopped or its owner is destroyed. Throws std::invalid_argument for an empty
    // routine or an owner that is not a live component.
    static RoutineHandle Start(Component& owner, Routine routine);
    // Destroys the routine's frames. A routine stopping itself runs on to its next suspension and
    // is destroyed there. Unknown or finished handles are ignored.
    static void Stop(RoutineHandle handle);
    static void StopAll(const Component& owner);
    static bool IsRunning(RoutineHandle handle);
    static size_t RunningCount();
};

// A one-shot signal routines can wait for; services expose one for work that completes later
// (a tween, an asset load). Firing resumes the waiting routines before Fire returns, unless it is
// called from inside a routine: then they resume right after that routine suspends, in the same
// pass. Firing again does nothing. A routine waiting on a signal destroyed unfired waits until
// it is stopped.
class Signal {
public:
    Signal() = default;
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void Fire();
    bool IsFired() const { return fired; }

    struct Awaiter {
        Signal* signal = nullptr;
        bool await_ready() const noexcept { return signal->fired; }
        void await_suspend(RoutineDetail::Frame frame) const { signal->waiters.push_back(RoutineDetail::PointOf(frame)); }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return {this}; }

private:
    bool fired = false;
    std::vector<RoutineDetail::ResumePoint> waiters;
};

inline RoutineDetail::PhaseWait NextFrame() { return {RoutineDetail::PhaseWaitKind::NextFrame}; }
inline RoutineDetail::PhaseWait EndOfFrame() { return {RoutineDetail::PhaseWaitKind::EndOfFrame}; }
inline RoutineDetail::TimeWait Seconds(float seconds) { return {seconds, false}; }
inline RoutineDetail::TimeWait SecondsUnscaled(float seconds) { return {seconds, true}; }
inline RoutineDetail::ConditionWait Until(std::function<bool()> condition) { return {std::move(condition), true}; }
inline RoutineDetail::ConditionWait While(std::function<bool()> condition) { return {std::move(condition), false}; }

template <typename... Args>
RoutineDetail::EventWait<Args...> WaitForEvent(Event<Args...>& event)
{
    return RoutineDetail::EventWait<Args...>(event);
}

} // namespace Trovask::Engine
