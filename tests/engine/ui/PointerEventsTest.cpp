/*
 * Checks which objects lie under a screen point and which pointer events they hear as a touch or
 * the mouse presses, moves and releases. A test builds canvases and colliders with the fixture's
 * helpers, feeds a gesture through the simulated input, which also runs the frames, and compares
 * the event list its recorders share. That list keeps one order across objects, so an exit sent
 * after the wrong enter fails too. Tests that loop over cases call Fresh() first, so that objects
 * and events of one case cannot reach the next.
 */
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

using Testing::DragRecorder;
using Testing::PointerRecorder;
using Testing::UiTest;

using PointerEventsTest = UiTest;

TEST_F(PointerEventsTest, RaycastAllOrdersCanvasesHierarchyAndColliders)
{
    MakeMainCamera();
    Canvas& low = MakeCanvas("Low", 0);
    Image& a1 = MakeImage(low.Object(), "a1", {600, 300, 100, 100});
    MakeImage(a1.Object(), "a1child", {0, 0, 100, 100});
    MakeImage(low.Object(), "a2", {600, 300, 100, 100});
    MakeImage(low.Object(), "notTarget", {600, 300, 100, 100}).raycastTarget = false;
    MakeImage(low.Object(), "elsewhere", {0, 0, 100, 100});
    Canvas& high = MakeCanvas("High", 5);
    MakeImage(high.Object(), "b1", {600, 300, 100, 100});
    Canvas& highLater = MakeCanvas("HighLater", 5);
    MakeImage(highLater.Object(), "c1", {600, 300, 100, 100});
    Canvas& camera = MakeCanvas("CameraCanvas", 100);
    // Render mode counts before sorting order: this canvas has order 100, yet d1 is expected
    // behind a1, whose canvas has order 0.
    camera.renderMode = RenderMode::ScreenSpaceCamera;
    MakeImage(camera.Object(), "d1", {600, 300, 100, 100});
    Canvas& off = MakeCanvas("Off", 50);
    MakeImage(off.Object(), "disabledCanvas", {600, 300, 100, 100});
    off.SetEnabled(false);
    // A nested canvas switched off hides its subtree from hits, as it does from drawing.
    RectTransform& nested = MakeRect(low.Object(), "Nested", {600, 300, 100, 100});
    nested.Object().AddComponent<Canvas>().SetEnabled(false);
    MakeImage(nested.Object(), "underSwitchedOffCanvas", {0, 0, 100, 100});
    // Left at the world origin, the collider shows at the screen centre, (640, 360), under the
    // images there.
    SceneObject& box = Create("collider");
    box.AddComponent<BoxCollider2D>();

    // b1 and c1 tie at order 5, so the canvas made later comes first. Inside Low a later sibling
    // beats an earlier one and a child beats its parent, which gives a2, a1child, a1.
    EXPECT_EQ(Hits({640, 360}), (Names{"c1", "b1", "a2", "a1child", "a1", "d1", "collider"}));
    EXPECT_EQ(Hits({10, 10}), (Names{"elsewhere"}));
    EXPECT_TRUE(Hits({1000, 700}).empty());

    // A later sibling index puts a root canvas in front of an equal one.
    high.Object().SetParent(nullptr);
    // High is already a root, so giving it a null parent again must not move it past HighLater.
    EXPECT_EQ(Hits({640, 360}).front(), "c1");
}

TEST_F(PointerEventsTest, CanvasGroupsGateRaycastsAndInteraction)
{
    Canvas& canvas = MakeCanvas("Canvas");
    MakeImage(canvas.Object(), "under", {0, 0, 200, 200});
    RectTransform& panel = MakeRect(canvas.Object(), "Panel", {0, 0, 200, 200});
    CanvasGroup& group = panel.Object().AddComponent<CanvasGroup>();
    MakeImage(panel.Object(), "blocked", {0, 0, 100, 100});
    RectTransform& island = MakeRect(panel.Object(), "Island", {100, 100, 100, 100});
    // Ignoring parent groups cuts this subtree off from the panel's settings, so "free" can still
    // be hit once the panel stops blocking raycasts.
    island.Object().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    MakeImage(island.Object(), "free", {0, 0, 100, 100});

    EXPECT_EQ(Hits({50, 50}).front(), "blocked");
    group.blocksRaycasts = false;
    // With the panel's group out of the way the ray reaches the image behind it, rather than
    // ending with no hit.
    EXPECT_EQ(Hits({50, 50}), (Names{"under"}));
    EXPECT_EQ(Hits({150, 150}), (Names{"free", "under"}));

    // interactable off: the button hears the tap but does not click.
    group.blocksRaycasts = true;
    Button& button = MakeImage(panel.Object(), "Button", {0, 0, 100, 100}).Object().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    group.interactable = false;
    input.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
    group.interactable = true;
    input.Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, MasksClipTheirChildrensRaycasts)
{
    for (bool rectMask : {false, true}) {
        Fresh();
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& window = MakeRect(canvas.Object(), "Window", {100, 100, 100, 100});
        if (rectMask) {
            window.Object().AddComponent<RectMask2D>();
        } else {
            window.Object().AddComponent<Mask>();
        }
        RectTransform& inner = MakeRect(window.Object(), "Inner", {0, 0, 100, 100});
        // Overflow covers 150 to 350 on both axes and the window 100 to 200. So (180, 180) is
        // inside both, while (250, 250) is on the image but outside the mask. Inner sits between
        // them to show that clipping reaches past direct children.
        MakeImage(inner.Object(), "Overflow", {50, 50, 200, 200});
        EXPECT_EQ(Hits({180, 180}), (Names{"Overflow"})) << rectMask;
        EXPECT_TRUE(Hits({250, 250}).empty()) << rectMask;
    }
}

TEST_F(PointerEventsTest, TapGivesEnterDownUpClickExitOnce)
{
    Canvas& canvas = MakeCanvas("Canvas");
    PointerRecorder& r = Record(MakeImage(canvas.Object(), "B", {100, 100, 100, 100}).Object());
    input.Tap({150, 150});
    // One set of events although the touch also drives the simulated mouse.
    EXPECT_EQ(events, (Names{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
    EXPECT_EQ(r.lastPointerId, 0);
    EXPECT_EQ(r.lastClickCount, 1);
    input.Tap({150, 150});
    // A second tap at the same spot soon after the first continues the click count instead of
    // starting again at 1.
    EXPECT_EQ(r.lastClickCount, 2);
}

TEST_F(PointerEventsTest, DragsAndPressesReleasedElsewhere)
{
    struct Case {
        const char* what;
        Vector2 to;
        Names expected;
    };
    // The last argument of Drag is the number of moves, hence three D:drag events. Once a drag has
    // begun the release sends end and up but no click, even over D itself. When the pointer
    // changes objects, exit and enter come before the drag event of that move: Other:enter stands
    // ahead of the third D:drag.
    const Case cases[] = {
        {"a drag past the threshold",
         {190, 150},
         {"D:enter", "D:down", "D:begin", "D:drag", "D:drag", "D:drag", "D:end", "D:up", "D:exit"}},
        {"a wobble under the threshold still clicks",
         {158, 150},
         {"D:enter", "D:down", "D:up", "D:click", "D:exit"}},
        {"released over another object",
         {450, 150},
         {"D:enter", "D:down", "D:exit", "D:begin", "D:drag", "D:drag", "Other:enter", "D:drag", "D:end", "D:up",
          "Other:exit"}},
    };
    for (const Case& c : cases) {
        Fresh();
        Canvas& canvas = MakeCanvas("Canvas");
        Record<DragRecorder>(MakeImage(canvas.Object(), "D", {100, 100, 100, 100}).Object());
        Record(MakeImage(canvas.Object(), "Other", {400, 100, 100, 100}).Object());
        input.Drag({150, 150}, c.to, 3);
        EXPECT_EQ(events, c.expected) << c.what;
    }

    // Without a drag handler, a press moved off its object and released elsewhere never clicks.
    Fresh();
    Canvas& canvas = MakeCanvas("Canvas");
    Record(MakeImage(canvas.Object(), "A", {100, 100, 100, 100}).Object());
    Record(MakeImage(canvas.Object(), "B", {400, 100, 100, 100}).Object());
    input.Drag({150, 150}, {450, 150}, 2);
    // The up goes to A, which took the press, while the closing exit goes to B, which the pointer
    // is over by then.
    EXPECT_EQ(events, (Names{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerAndHoverStaysInsideIt)
{
    Canvas& canvas = MakeCanvas("Canvas");
    Image& card = MakeImage(canvas.Object(), "Card", {100, 100, 300, 100});
    Record(card.Object());
    // Left and Right have no recorder, so their hits bubble up to Card. Left spans x 100 to 200
    // and Right 300 to 400 on screen.
    MakeImage(card.Object(), "Left", {0, 0, 100, 100});
    MakeImage(card.Object(), "Right", {200, 0, 100, 100});
    Record(MakeImage(canvas.Object(), "Far", {800, 100, 100, 100}).Object());

    // The desktop mouse is pointer -1: it hovers, then clicks.
    InputFeed::MouseMove({150, 150});
    Step();
    InputFeed::MouseMove({350, 150}); // from child to child: the card is not left
    Step();
    EXPECT_EQ(events, (Names{"Card:enter"}));
    InputFeed::MouseButton(0, true);
    Step();
    InputFeed::MouseButton(0, false);
    Step();
    InputFeed::MouseMove({850, 150});
    Step();
    EXPECT_EQ(events, (Names{"Card:enter", "Card:down", "Card:up", "Card:click", "Card:exit", "Far:enter"}));
    ASSERT_NE(EventSystem::GetPointer(EventSystem::MousePointerId), nullptr);
    // A mouse stays tracked after its button is released, so Far gets no exit here, and no touch
    // pointer 0 was ever created.
    EXPECT_EQ(EventSystem::GetPointer(0), nullptr);
}

// Notes what the pointer queries answer during Update, inside the frames of a gesture.
class PointerProbe : public Component {
public:
    std::vector<int> overUI;
    std::vector<int> tracked;

protected:
    void Update() override
    {
        overUI.push_back(EventSystem::IsPointerOverUI() ? 1 : 0);
        tracked.push_back(EventSystem::GetPointer(0) != nullptr ? 1 : 0);
    }
};

TEST_F(PointerEventsTest, CollidersBehindTheUiReceiveEventsAndUiQueriesLastThroughRelease)
{
    MakeMainCamera();
    Canvas& canvas = MakeCanvas("Canvas");
    Record(MakeImage(canvas.Object(), "Panel", {0, 0, 200, 720}).Object());
    SceneObject& lever = Create("Lever");
    lever.AddComponent<CircleCollider2D>().radius = 1;
    Record(lever);
    auto& probe = Create("Probe").AddComponent<PointerProbe>();

    input.Tap({640, 360}); // the screen centre sees the lever at (0, 0)
    EXPECT_EQ(events, (Names{"Lever:enter", "Lever:down", "Lever:up", "Lever:click", "Lever:exit"}));
    events.clear();
    input.Tap({100, 360});
    EXPECT_EQ(events[1], "Panel:down");
    Step();
    // A tap takes two frames, press and release, and the probe adds one entry per Update: two for
    // the lever, two for the panel, one for the idle Step. The release frame still answers 1, so
    // game code can tell there that a tap belonged to the UI.
    EXPECT_EQ(probe.overUI, (std::vector<int>{0, 0, 1, 1, 0}));
    // The touch is tracked over the lever as well, since tracking does not depend on what was hit.
    EXPECT_EQ(probe.tracked, (std::vector<int>{1, 1, 1, 1, 0}));
}

// Destroys its own object from inside one of its handlers.
class SelfDestroyer : public DragRecorder {
public:
    bool immediate = false;
    void OnBeginDrag(PointerEventData& d) override
    {
        // Recorded first, because the component may be gone once the destroy call below returns.
        DragRecorder::OnBeginDrag(d);
        if (immediate) {
            World::Get().DestroyImmediate(Object());
        } else {
            Object().Destroy();
        }
    }
};

TEST_F(PointerEventsTest, AHandlerDestroyedMidGestureHearsNothingMore)
{
    for (bool immediate : {false, true}) {
        Fresh();
        Canvas& canvas = MakeCanvas("Canvas");
        Image& parent = MakeImage(canvas.Object(), "Parent", {100, 100, 200, 200});
        Record(parent.Object());
        Image& item = MakeImage(parent.Object(), "Item", {0, 0, 100, 100});
        Record<SelfDestroyer>(item.Object()).immediate = immediate;
        input.Drag({150, 150}, {250, 250}, 4);
        // Enter goes to both Item and Parent, but down stops at Item, the nearest handler. After
        // the destroy Item gets no drag, end, up or exit, and Parent does not inherit them; it
        // hears just its own exit when the touch ends.
        EXPECT_EQ(events, (Names{"Item:enter", "Parent:enter", "Item:down", "Item:begin", "Parent:exit"}))
            << (immediate ? "immediate" : "deferred");
        EXPECT_EQ(EventSystem::PointerCount(), 0);
    }
}

TEST_F(PointerEventsTest, DragThresholdIsAuthored)
{
    EXPECT_FLOAT_EQ(EventSystem::DragThreshold(), EventSystem::DefaultDragThreshold);
    EXPECT_THROW(EventSystem::SetDragThreshold(-1), std::invalid_argument);
    EventSystem::SetDragThreshold(50);
    Canvas& canvas = MakeCanvas("Canvas");
    Record<DragRecorder>(MakeImage(canvas.Object(), "D", {100, 100, 100, 100}).Object());
    input.Drag({110, 150}, {150, 150}, 2);
    // The move is 40 pixels, under the threshold of 50, so the list is enter, down, up, click. The
    // same distance starts a drag at the default threshold in the drag table above.
    EXPECT_EQ(events.at(3), "D:click");
}

} // namespace
} // namespace Trovask::Engine
