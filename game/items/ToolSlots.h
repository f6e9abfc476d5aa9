#pragma once
// The tool slot of the inventory: the list display of tools, each slot switching its tool. A tap
// on a tool's slot switches that tool on (every other tool off); a second tap switches it off;
// closing the inventory switches every tool off. The slot of the tool in hand shows its "On" mark
// (a child of the slot named "On"). Tools are the components listed beside their item ids; they
// stay disabled while not in hand.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/items/InventoryDisplay.h"
#include "game/tools/ToolBehaviour.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

class ToolSlots : public Engine::Component {
public:
    static constexpr const char* OnMarkName = "On";

    // Authoring default: the list display on the same object.
    Engine::Ref<InventoryListDisplay> display;
    // Parallel lists: the tool of each tool item.
    std::vector<std::string> toolIDs;
    std::vector<Engine::Ref<ToolBehaviour>> tools;

    // The tool of an item id; nullptr when none is listed.
    ToolBehaviour* ToolFor(const std::string& itemID) const;
    // What a tap on the item's slot does.
    void Toggle(const std::string& itemID);
    void SwitchAllOff();
    // Shows the "On" mark on the slot of the tool in hand, hides the others.
    void RefreshMarks();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

private:
    UI::Panel* InventoryPanel() const;
    Engine::Subscription tapped{}, refreshed{}, activeChanged{}, closing{};
    Engine::Ref<UI::Panel> subscribedPanel;
};

} // namespace Trovask::Vorn
