// Selecting an inventory slot with a finger: a tap or a small drag that ends on the slot selects
// it, a longer vertical drag (a scroll of the list) does not, and neither does one ending beside
// it. Driven through the event system, which cuts its own clicks once a press starts dragging.
#include "engine/ui/ScrollRect.h"
#include "game/items/DraggableItemSlot.h"
#include "game/items/InventoryDisplay.h"
#include "game/ui/Widgets.h"
#include "tests/game/ui/UiGameFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using namespace Engine;

class SlotSelectionTest : public GameUiTest {
protected:
    SlotSelectionTest()
    {
        Canvas& canvas = MakeCanvas("Inventory");
        // A slot on its own, 200 x 200 at (100, 100).
        slot = &MakeImage(canvas.Object(), "Slot", Rect(100, 100, 200, 200)).Object().AddComponent<ItemSlot>();
        // A vertical list at (600, 100), 200 x 400, whose content holds two 200-high slots.
        RectTransform& view = MakeRect(canvas.Object(), "List", Rect(600, 100, 200, 400));
        view.Object().AddComponent<Image>();
        auto& scroll = view.Object().AddComponent<UI::SnappingScrollRect>();
        RectTransform& content = MakeRect(view.Object(), "Content", Rect(0, -400, 200, 800));
        scroll.content = content;
        scroll.horizontal = false;
        scroll.inertia = false;
        listSlot = &MakeImage(content.Object(), "ListSlot", Rect(0, 600, 200, 200)).Object().AddComponent<DraggableItemSlot>();
        for (ItemSlot* s : {slot, static_cast<ItemSlot*>(listSlot)}) {
            s->Clicked.Add([this](ItemSlot& clicked) { selected.push_back(clicked.Object().Name()); });
            s->ClickedNonInteractable.Add([this](ItemSlot& clicked) { refused.push_back(clicked.Object().Name()); });
        }
        Step();
    }

    ItemSlot* slot = nullptr;
    DraggableItemSlot* listSlot = nullptr;
    std::vector<std::string> selected;
    std::vector<std::string> refused;
};

TEST_F(SlotSelectionTest, ASlotIsSelectedByATapOrADragOfLessThanFiftyPixelsEndingOnIt)
{
    struct Case {
        const char* name;
        Vector2 from;
        Vector2 to;
        bool selects;
    };
    const Case cases[] = {
        {"tap", {200, 200}, {200, 200}, true},
        {"40 px up", {200, 150}, {200, 190}, true},
        {"40 px down", {200, 250}, {200, 210}, true},
        {"40 px up and 60 px sideways", {130, 150}, {190, 190}, true},
        {"60 px up", {200, 150}, {200, 210}, false},
        {"40 px up, ending beside the slot", {200, 280}, {200, 320}, false},
        {"list slot, 40 px up", {700, 400}, {700, 440}, true},
        {"list slot, 60 px up", {700, 400}, {700, 460}, false},
    };
    for (const Case& c : cases) {
        selected.clear();
        if (c.from == c.to) {
            input.Tap(c.from);
        } else {
            input.Drag(c.from, c.to, 4);
        }
        Step(2);
        EXPECT_EQ(selected.size(), c.selects ? 1u : 0u) << c.name;
    }

    // A slot that may not be chosen reports a small drag as a refused click, not a selection.
    selected.clear();
    slot->SetInteractable(false);
    input.Drag({200, 150}, {200, 190}, 4);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(refused, std::vector<std::string>{"Slot"});
}

} // namespace
} // namespace Trovask::Vorn::Testing
