/*
 * Fades the interface groups through tweens on their alpha and switches their pointer input at the
 * start of each fade. The static functions look up the single instance and return quietly if there
 * is none. FadeToTarget drives all three groups in one sequence, which a later call kills and
 * replaces; the Enable functions bring back one group through FadeGroupIn. Creation also supplies
 * Panel with the modal sorting order.
 */
#include "game/ui/MainUI.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/ui/ComfortToggle.h"
#include "game/ui/GiveWayToPanels.h"
#include "game/ui/MenuBar.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/VolumeSlider.h"

#include <vector>

namespace Trovask::Vorn::UI {

namespace {

// The tween holds a Ref instead of the group itself and checks it on each read and write, so a
// group destroyed during the fade is simply no longer written.
Engine::Tween FadeAlpha(Engine::CanvasGroup& group, float target, float duration)
{
    Engine::Ref<Engine::CanvasGroup> ref(group);
    return Engine::Tweens::To(
        [ref] {
            const Engine::CanvasGroup* g = ref.Get();
            return g != nullptr ? g->alpha : 0.0f;
        },
        [ref](float alpha) {
            if (Engine::CanvasGroup* g = ref.Get()) {
                g->alpha = alpha;
            }
        },
        target, duration);
}

// The handlers are called directly, so they hear of the fade before its tween has been added to
// the sequence.
void NotifyHandlers(Engine::CanvasGroup& group, bool fadingIn)
{
    std::vector<IMainUIFadeHandler*> handlers;
    group.Object().GetComponentsInChildren(handlers, false);
    for (IMainUIFadeHandler* handler : handlers) {
        if (fadingIn) {
            handler->OnFadeIn();
        } else {
            handler->OnFadeOut();
        }
    }
}

} // namespace

void MainUI::FadeToTarget(float target)
{
    MainUI* ui = instance();
    if (ui == nullptr) {
        return;
    }
    // Two running sequences would both write the same alphas, so the earlier one is stopped first.
    ui->fadeTween.Kill();
    // A target of exactly 0.5 counts as fading out.
    const bool fadingIn = target > 0.5f;
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    for (Engine::CanvasGroup* group : {ui->inventoryUI.Get(), ui->menuBarUI.Get(), ui->backNavigationUI.Get()}) {
        if (group == nullptr) {
            continue;
        }
        NotifyHandlers(*group, fadingIn);
        // Pointer hits change now, not at the end of the fade: a group on its way out can no
        // longer be tapped.
        group->blocksRaycasts = fadingIn;
        // Set only on the way in; fading out leaves `interactable` as it was.
        if (fadingIn) {
            group->interactable = true;
        }
        // Joined, so that the groups fade side by side over the same duration.
        sequence.Join(FadeAlpha(*group, target, ui->fadeDuration));
    }
    sequence.SetOwner(*ui);
    ui->fadeTween = sequence;
}

void MainUI::SetFade(float target)
{
    MainUI* ui = instance();
    if (ui == nullptr) {
        return;
    }
    // A sequence still running is not stopped here and goes on writing these alphas.
    for (Engine::CanvasGroup* group : {ui->inventoryUI.Get(), ui->menuBarUI.Get()}) {
        if (group != nullptr) {
            group->alpha = target;
            group->blocksRaycasts = target > 0.5f;
        }
    }
}

void MainUI::FadeGroupIn(Engine::CanvasGroup* group)
{
    if (group == nullptr) {
        return;
    }
    // The tutorial may have left the group non-interactable as well as hidden.
    group->interactable = true;
    group->blocksRaycasts = true;
    FadeAlpha(*group, 1.0f, fadeDuration).SetOwner(*this);
}

void MainUI::EnableInventoryUI()
{
    if (MainUI* ui = instance()) {
        ui->FadeGroupIn(ui->inventoryUI.Get());
    }
}

void MainUI::EnableMenuBar()
{
    if (MainUI* ui = instance()) {
        ui->FadeGroupIn(ui->menuBarUI.Get());
    }
}

void MainUI::SortModalOnTop(Panel& panel)
{
    if (MainUI* ui = instance()) {
        panel.SetSortingOrder(ui->sortingOrderForModalPanels);
    }
}

void MainUI::ResetModalSorting(Panel& panel)
{
    // Like SortModalOnTop, this leaves the panel's order alone without a main interface.
    if (instance() != nullptr) {
        panel.SetSortingOrder(0);
    }
}

void MainUI::OnCreated()
{
    SingletonComponent::OnCreated();
    Panel::SetModalSortingOrderSource([]() -> std::optional<int> {
        // Looks the instance up on each call instead of capturing `this`, and answers nullopt when
        // there is none, so Panel can tell "no modal order" from an order of 0.
        if (const MainUI* ui = instance()) {
            return ui->sortingOrderForModalPanels;
        }
        return std::nullopt;
    });
}

void MainUI::OnDisabled() { fadeTween.Kill(); }

void RegisterMainUITypes()
{
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<MainUI>("Trovask.Vorn.UI.MainUI")
        .Field("fadeDuration", &MainUI::fadeDuration)
        .Field("sortingOrderForModalPanels", &MainUI::sortingOrderForModalPanels)
        .Field("inventoryUI", &MainUI::inventoryUI)
        .Field("menuBarUI", &MainUI::menuBarUI)
        .Field("backNavigationUI", &MainUI::backNavigationUI);
    RegisterMenuBarTypes();
    RegisterVolumeSliderTypes();
    RegisterSettingsPanelTypes();
    RegisterComfortToggleTypes();
    RegisterGiveWayToPanelsTypes();
}

} // namespace Trovask::Vorn::UI
