// The one file of this test executable that links the counting allocator.
#define VORN_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"

#include "engine/physics2d/Physics2D.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

using Testing::AllocationScope;
using Testing::UiTest;

// Takes every pointer and drag event into one counter. The handlers only increment an int, so they
// add no allocation of their own to the measurement.
class CountingHandler : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    int calls = 0;
    void OnPointerDown(PointerEventData&) override { ++calls; }
    void OnPointerUp(PointerEventData&) override { ++calls; }
    void OnPointerClick(PointerEventData&) override { ++calls; }
    void OnPointerEnter(PointerEventData&) override { ++calls; }
    void OnPointerExit(PointerEventData&) override { ++calls; }
    void OnBeginDrag(PointerEventData&) override { ++calls; }
    void OnDrag(PointerEventData&) override { ++calls; }
    void OnEndDrag(PointerEventData&) override { ++calls; }
};

using DispatchAllocationTest = UiTest;

TEST_F(DispatchAllocationTest, GesturesAllocateNothingAfterWarmUp)
{
    MakeMainCamera();
    Canvas& canvas = MakeCanvas("Canvas");
    CountingHandler* handlers[2] = {};
    for (int i = 0; i < 40; ++i) {
        // Eight columns and five rows of 50-unit images, 60 apart. Image 0 covers 0 to 50 both
        // ways, so the tap at (20, 20) lands on its handler.
        Image& image = MakeImage(canvas.Object(), "Image", {static_cast<float>(i % 8) * 60, static_cast<float>(i / 8) * 60, 50, 50});
        if (i == 0) {
            handlers[0] = &image.Object().AddComponent<CountingHandler>();
        }
    }
    Button& button = MakeImage(canvas.Object(), "Button", {600, 0, 100, 100}).Object().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = Create("Collider");
        // Index 12 gives 12 % 5 - 2 = 0 and 12 / 5 - 2 = 0, which puts the collider with the
        // handler at the origin.
        o.GetTransform().localPosition = {static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 2, 0};
        o.AddComponent<BoxCollider2D>().size = {0.5f, 0.5f};
        if (i == 12) {
            handlers[1] = &o.AddComponent<CountingHandler>();
        }
    }
    auto gestures = [&] {
        input.Tap({20, 20});
        input.Drag({20, 20}, {300, 200}, 5);
        input.Tap({650, 50});
        input.Tap({640, 360}); // the collider at the origin
        InputFeed::MouseMove({25, 25});
        Step();
        InputFeed::MouseMove({900, 600});
        Step();
    };
    gestures(); // warm-up: buffers reach their size
    const int before = handlers[0]->calls + handlers[1]->calls;
    long allocations = 0;
    {
        // The count is copied out while the scope is alive and checked after it, so that whatever
        // the test macros allocate stays out of it.
        AllocationScope scope;
        gestures();
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
    // Zero allocations would prove nothing if no event had arrived, so the measured pass must have
    // raised the counters.
    EXPECT_GT(handlers[0]->calls + handlers[1]->calls, before);
    // One click from the warm-up and one from the measured pass.
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace Trovask::Engine
