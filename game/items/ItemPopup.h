#pragma once
// The popup that shows a collected item ("ItemPopup"). Its view model carries the action that
// adds the item; that action runs exactly once: when the popup closes (however it closes), or
// before the popup takes another item's model, so a second popup never loses the first item.
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/Panel.h"

#include <functional>
#include <memory>
#include <string>

namespace Trovask::Vorn {

struct ItemPopupData {
    std::string ItemID;
    std::function<void()> ActionOnClose;
};

} // namespace Trovask::Vorn

namespace Trovask::Vorn::UI {

class ItemPopup : public ModelPanel<std::shared_ptr<ItemPopupData>> {
public:
    static constexpr const char* UnknownItemTitle = "Unknown Item";

    bool AllowItemShortcut = true;
    std::string inventoryPanelID = "InventoryPanel";
    std::string headerTitleTextKey = "Popup_Header";
    bool useHeaderFormatting = false;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Animator> wiggleAnimation;

    bool CanDisplayID(const std::string& itemID) const;

    using ModelPanel::Open;
    void Open(std::shared_ptr<ItemPopupData> model, bool playAnimation) override;
    void Open(bool playAnimation) override;
    void Close(bool playAnimation) override;
    void OnShortcutClicked();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnViewModelUpdated(const std::shared_ptr<ItemPopupData>& model) override;
    void OnCloseTransitionFinished() override;

private:
    void RunCloseAction();
    void ShowShortcut();
    Engine::Subscription buttonClicked{};
};

} // namespace Trovask::Vorn::UI
