#pragma once
// A wait that holds until the workbench's active item changes to a present item with the given
// id: `co_await WaitForItemChange(workbench, "Item_Notebook_01");`. It holds the workbench weakly,
// so a workbench destroyed first leaves it waiting without touching freed memory.
#include "engine/core/Ref.h"
#include "game/items/Workbench.h"
#include "game/ui/PanelWaits.h"

#include <string>

namespace Trovask::Vorn::UI {

class WaitForItemChange : public SuspendedYield {
public:
    WaitForItemChange(Workbench& workbench, std::string itemID) : workbench(&workbench), itemID(std::move(itemID))
    {
        subscription = workbench.ActiveItemChanged.Add([this](const ItemUIDataPtr& data) {
            if (data != nullptr && data->ItemID() == this->itemID) {
                suspend = false;
                Unsubscribe();
            }
        });
    }
    ~WaitForItemChange() override { Unsubscribe(); }

private:
    void Unsubscribe()
    {
        if (Workbench* bench = workbench.Get(); bench != nullptr && subscription) {
            bench->ActiveItemChanged.Remove(subscription);
        }
        subscription = {};
    }

    Engine::Ref<Workbench> workbench;
    std::string itemID;
    Engine::Subscription subscription{};
};

} // namespace Trovask::Vorn::UI
