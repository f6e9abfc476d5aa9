// Stepping existing tweens must not allocate: global operator new counts while a scope is open.
#include "engine/tween/Tween.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Atomic because the replaced operator new serves the whole program and may be called from any
// thread.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like a failure here; asking for one byte gives
    // even an empty request a pointer of its own.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// Counts allocations made while alive.
class CountAllocations {
public:
    CountAllocations()
    {
        // Cleared before counting is switched on, so nothing from before the scope is included.
        // The counter is shared, so a second scope opened inside this one would wipe its count.
        allocations = 0;
        counting = true;
    }
    ~CountAllocations() { counting = false; }
    long Count() const { return allocations.load(); }
};

} // namespace

// Every form, so that allocation and release always pair through malloc and free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // This form has to report failure as null: an exception leaving a noexcept function would end
    // the program.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Memory comes from malloc in every replaced form of new, so each matching delete has to hand it
// to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace Trovask::Engine {
namespace {

class TweenAllocationTest : public Testing::TestWorld {};

TEST_F(TweenAllocationTest, SteppingExistingTweensAllocatesNothing)
{
    // Sized once and never grown, so the element addresses captured by the setters stay valid.
    std::vector<float> values(2000, 0.0f);
    int completions = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        float* target = &values[i];
        // Durations run from 0.5 s to about 2.5 s, so loop ends are spread over many frames. Every
        // third tween loops forever; the others end after two loops, the shortest at about 1 s,
        // well inside the counted frames.
        Tweens::Float(0, 1, 0.5f + 0.001f * static_cast<float>(i), [target](float v) { *target = v; })
            .SetLoops(i % 3 == 0 ? -1 : 2, i % 2 == 0 ? LoopType::Yoyo : LoopType::Incremental)
            .OnComplete([&completions] { ++completions; });
    }
    Vector3 position;
    Quaternion rotation;
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::To([&] { return position; }, [&](Vector3 v) { position = v; }, Vector3(1, 2, 3), 0.5f))
        .Join(Tweens::ShakeRotation([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, 0.5f,
                                    Vector3(5, 5, 5)))
        .InsertCallback(0.25f, [&completions] { ++completions; })
        .SetLoops(-1, LoopType::Yoyo);
    // Warm-up frames start every tween (first reads of start values may allocate in user code).
    Step(2);

    // Opened only after the setup and the warm-up, so building the tweens and their first frames
    // are not counted.
    CountAllocations scope;
    // 120 frames are 1.875 s, enough for the shorter finite tweens to complete and be removed
    // while counting is on.
    Step(120);
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_GT(completions, 0) << "the frames crossed loop ends, completions and kills";
}

} // namespace
} // namespace Trovask::Engine
