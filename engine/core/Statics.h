#pragma once
// Static state (single-instance slots, static events, registries) registers a reset here, so that
// every test and the debug menu's restart start from a clean world.
#include <functional>

namespace Trovask::Engine {

class Statics {
public:
    using ResetFn = std::function<void()>;
    // Returns a token for Unregister. Resets run in registration order.
    static int RegisterReset(ResetFn reset);
    static void Unregister(int token);
    static void ResetAll();
};

} // namespace Trovask::Engine
