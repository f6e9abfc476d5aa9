// The tool slot: taps switch the tools on and off, one at a time; the slot of the tool in hand
// shows its mark; closing the inventory, a tool switched off or destroyed elsewhere leave nothing
// stuck.
#include "engine/ui/Graphic.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ToolSlots.h"
#include "game/items/Workbench.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;

// Drives ToolSlots with a lighter and a marker by raising the display's tap event, and reads the
// outcome as a short string. The fixture builds a panel whose list display has two slots, each
// with a mark as a child, and keeps the tools on objects of their own. After each action a frame
// is stepped; the tool in hand then comes from the static ToolBehaviour::ActiveTool and the marks
// from the slots. Tool adds nothing to its base, as switching on and off is what is tested.
struct Tool : ToolBehaviour {};

class ToolSlotsTest : public ItemFixture {
protected:
    ToolSlotsTest()
    {
        SceneObject& panelObject = CreateObject("Inventory");
        panelObject.SetActive(false);
        panel = &panelObject.AddComponent<UI::InventoryPanel>();
        panel->identifier = "InventoryPanel";
        panelObject.SetActive(true);
        workbench = &CreateObject("Workbench").AddComponent<Workbench>();
        for (const char* id : {"Item_Lighter", "Item_Marker"}) {
            // Both the lookup and the save's active items need the tools before RefreshSlots runs
            // below. The order counts too: the lighter is expected in slot 0 and the marker in
            // slot 1.
            AddData(id, ItemType::Tool);
            save->ActiveItems().AddItem(id);
        }
        SceneObject& o = CreateObject("ToolSlots", &panelObject);
        o.SetActive(false);
        display = &o.AddComponent<InventoryListDisplay>();
        display->itemType = ItemType::Tool;
        display->workbench = workbench;
        for (int i = 0; i < 2; ++i) {
            SceneObject& slotObject = CreateObject("Slot" + std::to_string(i), &o);
            slotObject.AddComponent<Engine::Image>();
            display->itemSlots.push_back(&slotObject.AddComponent<ItemSlot>());
            CreateObject(ToolSlots::OnMarkName, &slotObject).SetActive(false);
        }
        slots = &o.AddComponent<ToolSlots>();
        for (const char* id : {"Item_Lighter", "Item_Marker"}) {
            SceneObject& toolObject = CreateObject(std::string(id) + "Tool");
            toolObject.SetActive(false);
            // toolIDs and tools are parallel lists: the tool at an index belongs to the id at the
            // same index.
            slots->toolIDs.push_back(id);
            slots->tools.push_back(&toolObject.AddComponent<Tool>());
            toolObject.SetActive(true);
        }
        o.SetActive(true);
        display->RefreshSlots();
        Step();
    }

    ToolBehaviour* ToolOf(const std::string& id) const { return slots->ToolFor(id); }
    // "L" / "M" for the tool in hand, "-" for none; then the marks shown, slot by slot.
    std::string State() const
    {
        const ToolBehaviour* active = ToolBehaviour::ActiveTool();
        // The test for null has to come first. Once the lighter is destroyed, ToolOf returns null
        // for it as well, and "no tool in hand" would otherwise read as "L".
        std::string s = active == nullptr ? "-" : active == ToolOf("Item_Lighter") ? "L" : active == ToolOf("Item_Marker") ? "M" : "?";
        s += " ";
        for (const auto& slot : display->itemSlots) {
            s += slot->Object().FindChild(ToolSlots::OnMarkName)->ActiveSelf() ? "1" : "0";
        }
        return s;
    }

    UI::InventoryPanel* panel = nullptr;
    Workbench* workbench = nullptr;
    InventoryListDisplay* display = nullptr;
    ToolSlots* slots = nullptr;
};

TEST_F(ToolSlotsTest, TapsSwitchOneToolAtATimeAndNothingIsLeftStuck)
{
    enum class Do { TapLighter, TapMarker, CloseInventory, LighterOffElsewhere, DestroyLighter };
    struct Case {
        const char* name;
        std::vector<Do> actions;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"nothing tapped: every tool off", {}, "- 00"},
        {"a tap switches on", {Do::TapLighter}, "L 10"},
        {"a second tap switches off", {Do::TapLighter, Do::TapLighter}, "- 00"},
        {"another tool takes over", {Do::TapLighter, Do::TapMarker}, "M 01"},
        {"and hands back", {Do::TapLighter, Do::TapMarker, Do::TapLighter}, "L 10"},
        {"closing the inventory switches off", {Do::TapMarker, Do::CloseInventory}, "- 00"},
        {"switched off mid-drag elsewhere", {Do::TapLighter, Do::LighterOffElsewhere}, "- 00"},
        {"then one tap switches it on again", {Do::TapLighter, Do::LighterOffElsewhere, Do::TapLighter}, "L 10"},
        {"the tool in hand destroyed", {Do::TapLighter, Do::DestroyLighter}, "- 00"},
        {"a tap on a destroyed tool does nothing", {Do::TapLighter, Do::DestroyLighter, Do::TapLighter}, "- 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemFixture::Step();
        for (Do action : c.actions) {
            switch (action) {
            case Do::TapLighter: display->ToolTapped.Raise(ItemUIDataLookup::Shared().Find("Item_Lighter")); break;
            case Do::TapMarker: display->ToolTapped.Raise(ItemUIDataLookup::Shared().Find("Item_Marker")); break;
            case Do::CloseInventory:
                // The panel is opened first so that there is something to close. The instant forms
                // need no frames in between.
                panel->OpenInstant();
                panel->CloseInstant();
                break;
            // Turns the component off directly, so ToolSlots has to notice a change it did not
            // make itself.
            case Do::LighterOffElsewhere: ToolOf("Item_Lighter")->SetEnabled(false); break;
            case Do::DestroyLighter: ToolOf("Item_Lighter")->Object().Destroy(); break;
            }
            Step();
        }
        EXPECT_EQ(State(), c.after);
        // The next row starts with every tool off and both tools there.
        slots->SwitchAllOff();
        // All rows share one fixture, so a destroyed lighter is rebuilt in index 0, the place of
        // its id. The new object is active from the start, hence the explicit SetEnabled(false) to
        // begin the next row with no tool in hand.
        if (ToolOf("Item_Lighter") == nullptr) {
            SceneObject& toolObject = CreateObject("Item_LighterTool");
            slots->tools[0] = &toolObject.AddComponent<Tool>();
            slots->tools[0]->SetEnabled(false);
        }
        Step();
    }
}

TEST_F(ToolSlotsTest, ABagLockedToItsItemKeepsTheToolsAtHand)
{
    // No item is active here, yet the tool slots must stay interactable under the lock.
    panel->LockAllButActiveItem();
    for (const auto& slot : display->itemSlots) {
        EXPECT_TRUE(slot->interactable);
    }
    display->ToolTapped.Raise(ItemUIDataLookup::Shared().Find("Item_Lighter"));
    // Read without a step: the tap takes effect within the event itself.
    EXPECT_EQ(State(), "L 10");
}

} // namespace
} // namespace Trovask::Vorn::Testing
