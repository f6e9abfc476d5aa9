/*
 * Runs delayed actions from a list kept by one scheduler, which hooks itself into the routines
 * phase on first use. Invoke::After stores an action with its owner's handle and a due time;
 * RunPhase gathers the ids that have come due, sorts them by time and runs them one by one.
 * Cancelling simply erases entries, so the run looks each id up again before using it.
 */
#include "engine/loop/Invoke.h"

#include "engine/core/Statics.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

struct Pending {
    uint64_t id = 0;
    HandleId owner{};
    // An absolute time on the clock chosen by the unscaled flag, not a remaining delay.
    double due = 0;
    bool unscaled = false;
    std::function<void()> action;
};

class Scheduler : public IFrameHook {
public:
    Scheduler()
    {
        Loop::AddHook(FramePhase::Routines, 100, this);
        // Only the entries go. The hook stays registered and nextId keeps counting, so an id from
        // before the reset cannot match a later action.
        Statics::RegisterReset([this] { pending.clear(); });
    }

    void RunPhase(FramePhase) override
    {
        if (pending.empty()) {
            return;
        }
        const double scaledNow = Time::TimeSinceStart();
        const double unscaledNow = Time::UnscaledTimeSinceStart();
        // Collected before anything runs, so an action scheduled by another action waits for a
        // later run, even with zero delay. Ids stay valid while actions change pending; iterators
        // would not.
        due.clear();
        for (const Pending& p : pending) {
            if (p.due <= (p.unscaled ? unscaledNow : scaledNow)) {
                due.push_back(p.id);
            }
        }
        if (due.empty()) {
            return;
        }
        // Sort the due ones by their time so a shorter delay scheduled later still runs first.
        std::stable_sort(due.begin(), due.end(), [this](uint64_t a, uint64_t b) { return Find(a)->due < Find(b)->due; });
        for (uint64_t id : due) {
            auto it = std::find_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
            if (it == pending.end()) {
                continue; // cancelled by an earlier action
            }
            // Taken out before the call, because the action may itself schedule or cancel and so
            // move the vector's elements. IsPending is already false for it by then.
            Pending p = std::move(*it);
            pending.erase(it);
            if (HandleTable::Resolve(p.owner) == nullptr) {
                continue;
            }
            try {
                // An empty function throws std::bad_function_call, which is caught and logged too,
                // and the remaining due actions still run.
                p.action();
            } catch (const std::exception& e) {
                Log::Exception(std::string("delayed invocation: ") + e.what());
            }
        }
    }

    // Null once an action has run or been cancelled. The sort can dereference the result because
    // its ids were just read from pending and nothing has been erased yet.
    const Pending* Find(uint64_t id) const
    {
        for (const Pending& p : pending) {
            if (p.id == id) {
                return &p;
            }
        }
        return nullptr;
    }

    std::vector<Pending> pending;
    std::vector<uint64_t> due;
    // Starts at 1, since 0 is the value of an empty InvokeId.
    uint64_t nextId = 1;
};

Scheduler& Get()
{
    static Scheduler scheduler;
    return scheduler;
}

} // namespace

InvokeId Invoke::After(Component& owner, float seconds, std::function<void()> action, bool unscaled)
{
    Scheduler& s = Get();
    const double now = unscaled ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
    const uint64_t id = s.nextId++;
    // A negative delay counts as zero. At time 2.0 a delay of 0.5 is due at 2.5 and runs in the
    // first routines phase whose clock has reached that.
    s.pending.push_back({id, owner.Handle(), now + std::max(0.0f, seconds), unscaled, std::move(action)});
    return {id};
}

void Invoke::Cancel(InvokeId id)
{
    auto& pending = Get().pending;
    std::erase_if(pending, [id](const Pending& p) { return p.id == id.value; });
}

void Invoke::CancelAll(const Component& owner)
{
    auto& pending = Get().pending;
    const HandleId handle = owner.Handle();
    std::erase_if(pending, [handle](const Pending& p) { return p.owner == handle; });
}

bool Invoke::IsPending(InvokeId id) { return Get().Find(id.value) != nullptr; }

bool Invoke::AnyPending(const Component& owner)
{
    const HandleId handle = owner.Handle();
    const auto& pending = Get().pending;
    return std::any_of(pending.begin(), pending.end(), [handle](const Pending& p) { return p.owner == handle; });
}

} // namespace Trovask::Engine
