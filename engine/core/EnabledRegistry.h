#pragma once
// The enabled instances of one component type, in enable order: what cameras, renderers and
// similar services walk every frame. Components add themselves when enabled and remove
// themselves when disabled or destroyed; an engine reset empties the list. Removal after the
// list itself is gone at program exit does nothing.
#include "engine/core/Statics.h"

#include <algorithm>
#include <vector>

namespace Trovask::Engine {

template <typename T>
class EnabledRegistry {
public:
    // Moves an entry already present to the end, so the order is always the latest enable order.
    static void Add(T* item)
    {
        Remove(item);
        Get().items.push_back(item);
    }
    static void Remove(T* item)
    {
        if (!alive) {
            return;
        }
        auto& items = Get().items;
        items.erase(std::remove(items.begin(), items.end(), item), items.end());
    }
    static const std::vector<T*>& Items() { return Get().items; }

private:
    struct Store {
        Store()
        {
            alive = true;
            items.reserve(64);
            Statics::RegisterReset([this] { items.clear(); });
        }
        ~Store() { alive = false; }
        std::vector<T*> items;
    };

    static Store& Get()
    {
        static Store store;
        return store;
    }

    static inline bool alive = false;
};

} // namespace Trovask::Engine
