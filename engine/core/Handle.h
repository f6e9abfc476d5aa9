#pragma once
// Handles: an index into a table of live engine objects plus a generation, so a reference held
// across frames answers "gone" once its object is destroyed, instead of dangling.
#include <cstdint>

namespace Trovask::Engine {

struct HandleId {
    uint32_t index = 0; // 0 is the null handle
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

class HandleTable {
public:
    static HandleId Acquire(void* object);
    static void Release(HandleId id);
    // The object, or nullptr when the handle is null or its object is gone.
    static void* Resolve(HandleId id);
    static uint32_t LiveCount();
};

} // namespace Trovask::Engine
