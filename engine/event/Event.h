#pragma once
// Multicast events.
//
// - Handlers run in the order they were added.
// - Removing a handler that is absent does nothing.
// - A handler added during a raise first runs at the next raise; a handler removed during a raise
//   is not called for the rest of that raise. Nested raises are allowed.
// - Raising allocates nothing.
// - An event declared with `StaticEvent` clears its handlers when the engine resets its statics.
#include "engine/core/Statics.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Trovask::Engine {

// Identifies a subscription for removal. Zero is never handed out.
struct Subscription {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct StaticEventTag {};
inline constexpr StaticEventTag StaticEvent{};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    explicit Event(StaticEventTag) { resetToken = Statics::RegisterReset([this] { Clear(); }); }
    ~Event()
    {
        if (resetToken != 0) {
            Statics::Unregister(resetToken);
        }
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Add(Handler handler)
    {
        const uint32_t id = nextId++;
        entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), nullptr, {}}));
        return {id};
    }

    // A member-function handler, removable by the same object and method (like a delegate).
    template <typename T>
    Subscription Add(T* object, void (T::*method)(Args...))
    {
        const uint32_t id = nextId++;
        entries.push_back(std::make_unique<Entry>(
            Entry{id, [object, method](Args... args) { (object->*method)(args...); }, object, MethodKey(method)}));
        return {id};
    }

    void Remove(Subscription subscription)
    {
        for (auto& e : entries) {
            if (e->id == subscription.id && e->id != 0) {
                Kill(*e);
                CompactIfIdle();
                return;
            }
        }
    }

    template <typename T>
    void Remove(T* object, void (T::*method)(Args...))
    {
        const MethodBytes key = MethodKey(method);
        for (auto& e : entries) {
            if (e->id != 0 && e->object == object && e->method == key) {
                Kill(*e);
                CompactIfIdle();
                return;
            }
        }
    }

    // Removes every handler bound to the object.
    void RemoveAll(const void* object)
    {
        for (auto& e : entries) {
            if (e->id != 0 && e->object == object) {
                Kill(*e);
            }
        }
        CompactIfIdle();
    }

    void Raise(Args... args)
    {
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries are boxed, so a handler that adds to this event never moves the one running.
            Entry& e = *entries[i];
            if (e.id != 0) {
                e.handler(args...);
            }
        }
        if (--raising == 0 && dead > 0) {
            Compact();
        }
    }

    void operator()(Args... args) { Raise(args...); }

    bool Empty() const { return Count() == 0; }
    size_t Count() const { return entries.size() - dead; }

    void Clear()
    {
        if (raising > 0) {
            for (auto& e : entries) {
                if (e->id != 0) {
                    Kill(*e);
                }
            }
        } else {
            entries.clear();
            dead = 0;
        }
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        uint32_t id = 0;
        Handler handler;
        const void* object = nullptr;
        MethodBytes method{};
    };

    template <typename M>
    static MethodBytes MethodKey(M method)
    {
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    void Kill(Entry& e)
    {
        e.id = 0;
        e.object = nullptr;
        ++dead;
    }

    void CompactIfIdle()
    {
        if (raising == 0 && dead > 0) {
            Compact();
        }
    }

    void Compact()
    {
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
        dead = 0;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    uint32_t nextId = 1;
    size_t dead = 0;
    int raising = 0;
    int resetToken = 0;
};

} // namespace Trovask::Engine
