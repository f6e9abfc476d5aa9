// The one file of this test executable that links the counting allocator.
#define VORN_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"

#include "engine/physics2d/Physics2D.h"
#include "game/ui/PointerInputHandler.h"
#include "game/ui/TapDetector.h"
#include "tests/game/ui/UiGameFixture.h"

namespace Trovask::Vorn {
namespace {

using namespace Engine;
using PointerAllocationTest = Testing::GameUiTest;

// Reads every query a tool makes per frame.
class ToolProbe : public Component {
public:
    PointerInputHandler* handler = nullptr;
    float sum = 0;

protected:
    void Update() override
    {
        // Asking about an invalid pointer id logs a warning, which would bring allocations of its
        // own into the count, so frames without a pointer are left out.
        if (!handler->PointerAvailable()) {
            return;
        }
        const int id = handler->GetValidPointerID();
        Vector3 value;
        handler->GetPointerHold(id, value);
        handler->GetNormalizedPointerDelta(id, value);
        sum += value.x + handler->GetPointerPosition(id).y;
    }
};

TEST_F(PointerAllocationTest, GesturesThroughGameHandlersAllocateNothingAfterWarmUp)
{
    MakeMainCamera();
    Canvas& canvas = MakeCanvas("Canvas");
    // Forty images in a grid of 8 by 5 give the canvas a realistic load. They end at x 470, left
    // of the area at 600, so they do not catch the gestures.
    for (int i = 0; i < 40; ++i) {
        MakeImage(canvas.Object(), "Image", {static_cast<float>(i % 8) * 60, static_cast<float>(i / 8) * 60, 50, 50});
    }
    SceneObject& area = MakeImage(canvas.Object(), "Area", {600, 0, 400, 400}).Object();
    PointerInputHandler& handler = area.AddComponent<PointerInputHandler>();
    TapDetector& tap = area.AddComponent<TapDetector>();
    UI::SwipeGesture& swipe = area.AddComponent<UI::SwipeGesture>();
    int gestures = 0;
    tap.Tapped.Add([&] { ++gestures; });
    swipe.onRightSwipe.Add([&] { ++gestures; });
    Create("Probe").AddComponent<ToolProbe>().handler = &handler;

    const auto gesture = [&] {
        input.Tap({700, 100});
        input.Drag({650, 200}, {900, 210}, 8);
    };
    // Two unmeasured rounds let buffers that grow on first use reach their size, so the scope
    // below sees the steady state.
    gesture();
    gesture();
    long allocations = 0;
    {
        Engine::Testing::AllocationScope scope;
        gesture();
        gesture();
        // Read while the scope is still alive. The expectations stay outside it, so their own
        // allocations are not counted.
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
    // Four rounds with one tap and one right swipe each make 8. Without this check, gestures that
    // failed to register would also pass with zero allocations.
    EXPECT_EQ(gestures, 8);
}

} // namespace
} // namespace Trovask::Vorn
