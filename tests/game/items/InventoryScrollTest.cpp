// The scrolling inventory list: slots pass their drags on to the list's scroll view, and the fade
// image above the list follows the scroll position while the inventory is open.
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/items/DraggableItemSlot.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/InventoryFade.h"
#include "game/ui/Widgets.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

// Builds an inventory panel with a 200 pixel window over a 600 pixel list of two item slots, then
// drives pointer events and scroll positions through it. The slots publish the list's scroll view
// as one static pointer, so the tests depend on which slots are alive. The fade test lays an image
// over the same list and steps frames with the panel closed, open and closed again. The alpha
// formula is checked apart from any scene, as a plain function of position and window.
class InventoryScrollTest : public ItemFixture {
protected:
    InventoryScrollTest()
    {
        SceneObject& panelObject = CreateObject("Inventory");
        // The object stays inactive until the identifier, rect and canvas are all in place, so
        // whatever runs on activation sees a complete panel.
        panelObject.SetActive(false);
        panel = &panelObject.AddComponent<UI::InventoryPanel>();
        panel->identifier = "InventoryPanel";
        panelObject.AddComponent<RectTransform>();
        panelObject.AddComponent<Engine::Canvas>();
        panelObject.SetActive(true);

        RectTransform& view = Rect(panelObject, "List", {100, 100}, {200, 200});
        view.Object().AddComponent<Engine::Image>();
        scroll = &view.Object().AddComponent<UI::SnappingScrollRect>();
        content = &Rect(view.Object(), "Content", {0, 0}, {0, 600});
        // Full width, 600 tall, hanging from the view's top edge.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        scroll->content = *content;
        scroll->horizontal = false;
        // Without inertia the list stops where a drag leaves it, so the position read after one
        // drag can be compared with the position after the next.
        scroll->inertia = false;
        for (int i = 0; i < 2; ++i) {
            SceneObject& icon = Rect(content->Object(), "Slot" + std::to_string(i), {0, 500 - 100.0f * i}, {200, 100}).Object();
            icon.AddComponent<Engine::Image>();
            slots.push_back(&icon.AddComponent<DraggableItemSlot>());
        }
        Step();
    }

    // Anchors and pivot at the lower left make `at` the offset of the rect's lower left corner
    // from the parent's. A caller that needs another layout, as the content does, overrides them
    // afterwards.
    static RectTransform& Rect(SceneObject& parent, const std::string& name, Vector2 at, Vector2 size)
    {
        SceneObject& o = parent.OwnerScene().CreateObject(name, &parent);
        RectTransform& r = o.AddComponent<RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = at;
        r.sizeDelta = size;
        return r;
    }

    // A drag on the slot upwards by `up` pixels, in `steps` moves.
    static void Drag(DraggableItemSlot& slot, float up, int steps)
    {
        Engine::PointerEventData data;
        data.pressPosition = data.position = {200, 200};
        slot.OnBeginDrag(data);
        for (int i = 0; i < steps; ++i) {
            // The deltas add up to `up`: 100 in 4 moves gives 25 each. The position moves before
            // OnDrag so that both fields describe the same event.
            data.delta = {0, up / steps};
            data.position += data.delta;
            slot.OnDrag(data);
        }
        slot.OnEndDrag(data);
    }

    UI::InventoryPanel* panel = nullptr;
    UI::SnappingScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<DraggableItemSlot*> slots;
};

TEST_F(InventoryScrollTest, SlotsShareTheListsScrollViewAndForwardTheirDrags)
{
    for (const DraggableItemSlot* slot : slots) {
        EXPECT_TRUE(slot->ValidSetup());
    }
    EXPECT_EQ(DraggableItemSlot::SharedScrollRect(), scroll);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    // Dragging up on an icon scrolls the list down; the slot still counts the drag.
    Engine::PointerEventData begin;
    begin.pressPosition = begin.position = {200, 200};
    slots[0]->OnBeginDrag(begin);
    EXPECT_TRUE(scroll->IsDragging());
    begin.delta = {0, 100};
    begin.position += begin.delta;
    slots[0]->OnDrag(begin);
    EXPECT_FLOAT_EQ(slots[0]->dragDistance.y, 100.0f);
    slots[0]->OnEndDrag(begin);
    EXPECT_FALSE(scroll->IsDragging());
    const float scrolled = scroll->VerticalNormalizedPosition();
    EXPECT_LT(scrolled, 1.0f);

    // Turned off, the slot keeps its drags.
    slots[1]->forwardDragToParentScrollRect = false;
    Drag(*slots[1], 100, 4);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), scrolled);

    // A slot going away forgets the shared view; a slot outside any list has none.
    slots[1]->Object().Destroy();
    Step();
    // Slot 0 is still alive here, so a leaving slot clears the shared pointer without being the
    // last one.
    EXPECT_EQ(DraggableItemSlot::SharedScrollRect(), nullptr);
    SceneObject& loose = CreateObject("Loose");
    loose.AddComponent<Engine::Image>();
    auto& looseSlot = loose.AddComponent<DraggableItemSlot>();
    Step();
    EXPECT_FALSE(looseSlot.ValidSetup());
    Drag(looseSlot, 50, 2);
    EXPECT_FLOAT_EQ(looseSlot.dragDistance.y, 0.0f);
}

TEST(InventoryFadeAlpha, FollowsTheTopOfTheListOverTheFadeWindow)
{
    struct Case {
        float position, window, alpha;
    };
    // Alpha is the distance from the top divided by the window, held to 0..1: (1 - 0.95) / 0.1 =
    // 0.5. Positions past either end, 1.2 and -0.3, are held too, and a zero window gives 0
    // instead of a division by zero.
    const Case cases[] = {
        {1.0f, 0.1f, 0.0f}, {0.95f, 0.1f, 0.5f}, {0.9f, 0.1f, 1.0f}, {0.2f, 0.1f, 1.0f},
        {1.2f, 0.1f, 0.0f}, {-0.3f, 0.1f, 1.0f}, {0.75f, 0.5f, 0.5f}, {0.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(InventoryFade::Alpha(c.position, c.window), c.alpha, 1e-5f) << c.position << " / " << c.window;
    }
}

TEST_F(InventoryScrollTest, TheFadeImageFollowsTheScrollOnlyWhileTheInventoryIsOpen)
{
    SceneObject& fadeObject = Rect(panel->Object(), "Fade", {100, 280}, {200, 20}).Object();
    auto& image = fadeObject.AddComponent<Engine::Image>();
    image.color.a = 0.42f;
    auto& fade = fadeObject.AddComponent<InventoryFade>();
    fade.image = image;
    fade.scrollRect = *scroll;
    fade.parentPanel = *panel;

    scroll->SetNormalizedPosition({0, 0.5f});
    Step();
    EXPECT_FLOAT_EQ(image.color.a, 0.42f);

    panel->OpenInstant();
    Step();
    EXPECT_NEAR(image.color.a, 1.0f, 1e-4f);
    scroll->SetNormalizedPosition({0, 0.95f});
    Step();
    // Half alpha at 0.05 below the top means the fade works with a window of 0.1 without the test
    // setting one.
    EXPECT_NEAR(image.color.a, 0.5f, 1e-3f);
    scroll->SetNormalizedPosition({0, 1.0f});
    Step();
    EXPECT_NEAR(image.color.a, 0.0f, 1e-4f);

    panel->CloseInstant();
    Step();
    // With the panel open this position would give alpha 1; the 0 left from the last open frame
    // must stay.
    scroll->SetNormalizedPosition({0, 0.5f});
    Step();
    EXPECT_NEAR(image.color.a, 0.0f, 1e-4f);
}

} // namespace
} // namespace Trovask::Vorn::Testing
