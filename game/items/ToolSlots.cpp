/*
 * Turns taps on the tool list into enabled or disabled tool components and mirrors the result in
 * the slots' marks. A tap goes through Toggle, which looks the tool up by item id and changes the
 * components; the marks are not touched there but follow from the tool-changed event and from each
 * refresh of the list. All subscriptions last from OnEnabled to OnDisabled, except the one to the
 * inventory panel, which Update makes as soon as the panel can be found.
 */
#include "game/items/ToolSlots.h"

#include "engine/core/SceneObject.h"
#include "game/items/Workbench.h"

namespace Trovask::Vorn {

void ToolSlots::OnCreated()
{
    if (!display) {
        display = Object().GetComponent<InventoryListDisplay>();
    }
    // Tools may be authored as enabled; this puts all listed ones in the resting state before a
    // first tap.
    SwitchAllOff();
}

UI::Panel* ToolSlots::InventoryPanel() const
{
    UI::Panel* panel = nullptr;
    UI::Panel::TryGet(Workbench::InventoryPanelID, panel);
    return panel;
}

void ToolSlots::OnEnabled()
{
    if (InventoryListDisplay* list = display.Get()) {
        tapped = list->ToolTapped.Add([this](const ItemUIDataPtr& data) {
            if (data != nullptr) {
                Toggle(data->ItemID());
            }
        });
        refreshed = list->Refreshed.Add([this] { RefreshMarks(); });
    }
    activeChanged = ToolBehaviour::ActiveToolChanged.Add([this] { RefreshMarks(); });
    // Catches up with changes of tool or list that happened while this component was disabled and
    // heard no events.
    RefreshMarks();
}

void ToolSlots::OnDisabled()
{
    if (InventoryListDisplay* list = display.Get()) {
        list->ToolTapped.Remove(tapped);
        list->Refreshed.Remove(refreshed);
    }
    ToolBehaviour::ActiveToolChanged.Remove(activeChanged);
    if (UI::Panel* panel = subscribedPanel.Get()) {
        panel->CloseTransitionStarted.Remove(closing);
    }
    // Update takes an empty reference as the sign to look for the panel, so this makes it
    // subscribe again after the next enabling.
    subscribedPanel.Reset();
}

// The inventory panel may be registered after this component is enabled: it is looked up until
// found.
void ToolSlots::Update()
{
    if (subscribedPanel) {
        return;
    }
    if (UI::Panel* panel = InventoryPanel()) {
        subscribedPanel = panel;
        closing = panel->CloseTransitionStarted.Add([this](UI::Panel&, bool) { SwitchAllOff(); });
    }
}

ToolBehaviour* ToolSlots::ToolFor(const std::string& itemID) const
{
    // The shorter list sets the limit: with three ids and two tools, the third id finds no tool.
    // If an id is listed twice, its first entry counts.
    for (size_t i = 0; i < toolIDs.size() && i < tools.size(); ++i) {
        if (toolIDs[i] == itemID) {
            return tools[i].Get();
        }
    }
    return nullptr;
}

void ToolSlots::Toggle(const std::string& itemID)
{
    ToolBehaviour* tool = ToolFor(itemID);
    if (tool == nullptr) {
        return;
    }
    ToolBehaviour* active = ToolBehaviour::ActiveTool();
    // Being enabled is not enough: the active tool must also be held for this one. The answer is
    // taken before any tool is switched, since switching can change the active tool.
    const bool inHand = tool->Enabled() && active != nullptr && active->HeldFor() == tool;
    // The others go off before the tapped tool comes on, so two listed tools are not switched on
    // together by a tap.
    for (const auto& ref : tools) {
        if (ToolBehaviour* other = ref.Get(); other != nullptr && other != tool) {
            other->SetEnabled(false);
        }
    }
    if (inHand) {
        tool->SetEnabled(false);
        return;
    }
    // A tool left enabled without the slot (another took it meanwhile) is switched on afresh.
    tool->SetEnabled(false);
    tool->SetEnabled(true);
}

void ToolSlots::SwitchAllOff()
{
    for (const auto& ref : tools) {
        if (ToolBehaviour* tool = ref.Get()) {
            tool->SetEnabled(false);
        }
    }
}

void ToolSlots::RefreshMarks()
{
    const InventoryListDisplay* list = display.Get();
    if (list == nullptr) {
        return;
    }
    ToolBehaviour* active = ToolBehaviour::ActiveTool();
    if (active != nullptr) {
        // The active tool may be held for another one. The mark belongs to the tool it is held
        // for, as in Toggle.
        active = active->HeldFor();
    }
    for (const auto& ref : list->itemSlots) {
        ItemSlot* slot = ref.Get();
        if (slot == nullptr) {
            continue;
        }
        Engine::SceneObject* mark = slot->Object().FindChild(OnMarkName);
        if (mark == nullptr) {
            continue;
        }
        // The null check on the active tool matters: ToolFor also gives nullptr for an unlisted
        // id, and with no tool in hand such a slot would otherwise compare equal and be marked.
        const bool on = active != nullptr && slot->UIData() != nullptr && ToolFor(slot->UIData()->ItemID()) == active;
        mark->SetActive(on);
    }
}

} // namespace Trovask::Vorn
