/*
 * Shows a collected item's title, text and icon, and holds the action that adds it to the
 * inventory until the popup is done with it. Opening with a model first settles the previous
 * model's action, then fills the view and opens the panel. Closing, taking another model and
 * destruction all pass through RunCloseAction, which empties the action before running it. The
 * shortcut button closes the popup and leads on to the workbench and the inventory.
 */
#include "game/items/ItemPopup.h"

#include "game/items/InventoryDisplay.h"
#include "game/items/ItemUIData.h"
#include "game/items/Workbench.h"
#include "game/localization/Localization.h"

namespace Trovask::Vorn::UI {

using MirelLocalization::Localization;

// Asks the same lookup that OnViewModelUpdated reads, so a caller can find out beforehand whether
// the popup would fall back to the unknown title.
bool ItemPopup::CanDisplayID(const std::string& itemID) const
{
    ItemUIDataPtr data;
    return ItemUIDataLookup::Shared().TryGet(itemID, data);
}

void ItemPopup::OnCreated()
{
    ModelPanel::OnCreated();
    if (Engine::Button* shortcut = button.Get()) {
        buttonClicked = shortcut->onClick.Add([this] { OnShortcutClicked(); });
    }
}

void ItemPopup::OnDestroyed()
{
    if (Engine::Button* shortcut = button.Get()) {
        shortcut->onClick.Remove(buttonClicked);
    }
    // An item still waiting for its popup to close is added rather than lost.
    RunCloseAction();
    ModelPanel::OnDestroyed();
}

// The action is taken out of the model before it is called, so a close triggered from inside it
// finds nothing left to run. The explicit reset is needed because a moved-from std::function is
// not guaranteed to be empty.
void ItemPopup::RunCloseAction()
{
    if (viewModel == nullptr || !viewModel->ActionOnClose) {
        return;
    }
    std::function<void()> action = std::move(viewModel->ActionOnClose);
    viewModel->ActionOnClose = nullptr;
    action();
}

void ItemPopup::Open(std::shared_ptr<ItemPopupData> model, bool playAnimation)
{
    // Compares pointers, not item ids: reopening with the same model keeps its action waiting,
    // while a new model for the same item settles the old one first.
    if (viewModel != model) {
        RunCloseAction();
    }
    SetViewModel(std::move(model));
    // Through this popup's own opening, so the shortcut button shows (or hides) and wiggles.
    Open(playAnimation);
}

void ItemPopup::Open(bool playAnimation)
{
    // An animated open on a popup that is already open does not replay the panel or the wiggle. An
    // instant open goes through regardless.
    if (playAnimation && IsOpen()) {
        return;
    }
    ShowShortcut();
    Panel::Open(playAnimation);
    if (AllowItemShortcut) {
        if (Engine::Animator* animator = wiggleAnimation.Get()) {
            animator->SetTrigger("Play");
        }
    }
}

void ItemPopup::ShowShortcut()
{
    // A button that does nothing must not look as if it would: while the shortcut is off (the
    // tutorial's first item) the button is not shown at all.
    if (Engine::Button* shortcut = button.Get()) {
        shortcut->Object().SetActive(AllowItemShortcut);
    }
}

// The action runs as soon as closing has been requested, without waiting for
// OnCloseTransitionFinished.
void ItemPopup::Close(bool playAnimation)
{
    Panel::Close(playAnimation);
    RunCloseAction();
}

void ItemPopup::OnCloseTransitionFinished()
{
    if (Engine::Animator* animator = wiggleAnimation.Get()) {
        animator->SetTrigger("Stop");
    }
}

// Without a model or data, every field is overwritten with a fallback, so nothing of the previous
// item stays on screen.
void ItemPopup::OnViewModelUpdated(const std::shared_ptr<ItemPopupData>& model)
{
    ItemUIDataPtr data;
    if (model != nullptr && ItemUIDataLookup::Shared().TryGet(model->ItemID, data)) {
        const std::string title = Localization::GetString(data->TitleKeyItemPopup());
        // With header formatting on, the translated title becomes the argument of a second
        // localized text; otherwise it is shown alone.
        SetText(titleText.Get(),
                useHeaderFormatting ? Localization::GetString(headerTitleTextKey, MirelLocalization::FormatArgument(title))
                                    : title);
        SetLocalizedText(descriptionText.Get(), data->DescriptionKeyItemPopup());
        SetImage(iconImage.Get(), data->ItemPopupIcon());
        return;
    }
    SetText(titleText.Get(), UnknownItemTitle);
    SetText(descriptionText.Get(), "");
    SetImage(iconImage.Get(), "");
}

void ItemPopup::OnShortcutClicked()
{
    if (!AllowItemShortcut) {
        return;
    }
    Panel* inventory = nullptr;
    Panel::TryGet(inventoryPanelID, inventory);
    // Copied before the popup closes, so the steps after it do not depend on the view model.
    const std::string itemID = viewModel != nullptr ? viewModel->ItemID : std::string();
    CloseInstant();
    ItemUIDataPtr data;
    // Tools are not placed on the workbench, but the inventory still opens for them.
    if (!itemID.empty() && ItemUIDataLookup::Shared().TryGet(itemID, data) && data->itemType != ItemType::Tool) {
        if (Workbench* workbench = Workbench::Instance()) {
            workbench->SetActiveItem(data, true);
        }
    }
    if (inventory != nullptr) {
        inventory->OpenInstant();
    }
}

} // namespace Trovask::Vorn::UI
