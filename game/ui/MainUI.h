#pragma once
// The main interface: the three always-present groups (the inventory bar, the menu bar and the back
// arrow) fade in and out together, for cut scenes, time travel, the elevator, the game end and the
// tutorial; and the sorting order that puts modal panels on top.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/core/SingletonComponent.h"
#include "game/ui/Panel.h"

namespace Trovask::Vorn::UI {

// Components inside the groups that react when the interface fades.
class IMainUIFadeHandler {
public:
    virtual ~IMainUIFadeHandler() = default;
    virtual void OnFadeIn() = 0;
    virtual void OnFadeOut() = 0;
};

class MainUI : public SingletonComponent<MainUI> {
public:
    float fadeDuration = 0.8f;
    int sortingOrderForModalPanels = 10;
    Engine::Ref<Engine::CanvasGroup> inventoryUI;
    Engine::Ref<Engine::CanvasGroup> menuBarUI;
    Engine::Ref<Engine::CanvasGroup> backNavigationUI;

    // All do nothing without a main interface.
    static void FadeIn() { FadeToTarget(1.0f); }
    static void FadeOut() { FadeToTarget(0.0f); }
    static void FadeToTarget(float target);
    // The inventory and menu bar groups (not the back arrow) at once, without handlers.
    static void SetFade(float target);
    // Fade the group in and make it interactable and hit by pointers again.
    static void EnableInventoryUI();
    static void EnableMenuBar();
    // The panel's sorting order: the modal order, or 0.
    static void SortModalOnTop(Panel& panel);
    static void ResetModalSorting(Panel& panel);

    const Engine::Tween& FadeTween() const { return fadeTween; }

protected:
    // Also makes this the source of the panels' modal sorting order.
    void OnCreated() override;
    void OnDisabled() override;

private:
    void FadeGroupIn(Engine::CanvasGroup* group);

    Engine::Sequence fadeTween;
};

void RegisterMainUITypes();

} // namespace Trovask::Vorn::UI
