#pragma once
// Delayed invocation: run an action after a number of seconds, owned by a component. The action
// is dropped if its owner is destroyed first. Due actions run in the routines phase (order 100),
// in the order they fall due (ties in scheduling order).
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>

namespace Trovask::Engine {

struct InvokeId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

class Invoke {
public:
    static InvokeId After(Component& owner, float seconds, std::function<void()> action, bool unscaled = false);
    static void Cancel(InvokeId id);
    static void CancelAll(const Component& owner);
    static bool IsPending(InvokeId id);
    static bool AnyPending(const Component& owner);
};

} // namespace Trovask::Engine
