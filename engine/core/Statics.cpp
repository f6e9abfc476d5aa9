/*
 * Keeps an ordered list of reset callbacks in a function-local static, which is built on first
 * use, so registering from another file's static initialiser works. Registration hands out a
 * rising token, and Unregister uses it to find and erase the entry.
 */
#include "engine/core/Statics.h"

#include <utility>
#include <vector>

namespace Trovask::Engine {
namespace {

struct Entry {
    int token = 0;
    Statics::ResetFn reset;
};

struct Registry {
    int nextToken = 1;
    std::vector<Entry> entries;
};

Registry& Get()
{
    static Registry registry;
    return registry;
}

} // namespace

int Statics::RegisterReset(ResetFn reset)
{
    Registry& r = Get();
    const int token = r.nextToken++;
    r.entries.push_back({token, std::move(reset)});
    return token;
}

void Statics::Unregister(int token)
{
    auto& entries = Get().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->token == token) {
            entries.erase(it);
            return;
        }
    }
}

void Statics::ResetAll()
{
    // A reset may register further statics; iterate by index over a stable snapshot of the size.
    auto& entries = Get().entries;
    const size_t count = entries.size();
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        if (entries[i].reset) {
            // Run a copy: the callback may register or unregister resets, which can move or
            // destroy the stored function while it is still executing.
            ResetFn fn = entries[i].reset;
            fn();
        }
    }
}

} // namespace Trovask::Engine
