#pragma once
// Counts heap allocations made while a scope is open. Link the counting allocator into a test
// executable by including this header in exactly one of its files with VORN_COUNT_ALLOCATIONS
// defined before the include.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace Trovask::Engine::Testing {

inline std::atomic<bool> countingAllocations{false};
inline std::atomic<long> allocationCount{0};

class AllocationScope {
public:
    AllocationScope()
    {
        allocationCount = 0;
        countingAllocations = true;
    }
    ~AllocationScope() { countingAllocations = false; }
    long Count() const { return allocationCount.load(); }
};

} // namespace Trovask::Engine::Testing

#ifdef VORN_COUNT_ALLOCATIONS
// The replacement pairs malloc with free on purpose; GCC cannot see that across the operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (Trovask::Engine::Testing::countingAllocations.load(std::memory_order_relaxed)) {
        ++Trovask::Engine::Testing::allocationCount;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too (std::stable_sort's buffer uses them), so every block is freed by the
// allocator that made it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (Trovask::Engine::Testing::countingAllocations.load(std::memory_order_relaxed)) {
        ++Trovask::Engine::Testing::allocationCount;
    }
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
