/*
 * Maps small index and generation pairs to object addresses, reusing freed slots. Acquire fills a
 * slot, Resolve reads it, and Release retires it by raising its generation.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace Trovask::Engine {
namespace {

struct Slot {
    void* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 stays empty: the null handle
    std::vector<uint32_t> freeList;
    uint32_t live = 0;
};

Table& Get()
{
    static Table table;
    return table;
}

} // namespace

HandleId HandleTable::Acquire(void* object)
{
    Table& t = Get();
    uint32_t index = 0;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void HandleTable::Release(HandleId id)
{
    Table& t = Get();
    // A null, out-of-range or stale handle is ignored, so releasing twice cannot put a slot on the
    // free list twice.
    if (id.index == 0 || id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) {
        return;
    }
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    // Old handles stop matching here: after {1, 1} is released, slot 1 is handed out again as {1,
    // 2}, and {1, 1} resolves to nullptr.
    ++slot.generation;
    t.freeList.push_back(id.index);
    --t.live;
}

void* HandleTable::Resolve(HandleId id)
{
    const Table& t = Get();
    if (id.index == 0 || id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

uint32_t HandleTable::LiveCount() { return Get().live; }

} // namespace Trovask::Engine
