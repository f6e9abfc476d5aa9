#pragma once
// The debug menu: a panel that gathers the options of every options provider in the loaded
// scenes each time it opens, one tab per tab name, one row per option. Development builds only
// (VORN_DEBUG_MENU); its scene and widgets are the debug catalogue part's (content/debug/).
//
// Opening rebuilds the tabs: every tab page and tab button but the first of each container (the
// inactive templates) is removed, the providers are ordered by tab name then by class name, and
// each provider's options are listed, absent ones dropped (with a warning) and the rest sorted
// (by sorting order when any is above 0, else by label; ties keep the provider's order). A fault
// in one provider is logged and the others are still shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/ui/Graphic.h"
#include "game/debug/DebugOption.h"
#include "game/ui/Panel.h"

#include <memory>
#include <string>
#include <vector>

namespace Trovask::Engine {
class LayoutElement;
class RectTransform;
} // namespace Trovask::Engine

namespace Trovask::Vorn::UI {

class DebugMenu;

// One row: the option's label, its icon (hidden without one) and its widget.
class DebugOptionDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Image> iconContainer;
    Engine::Ref<Engine::SceneObject> widgetContainer;
    std::shared_ptr<IDebugOption> debugOption;

    // Shows the option in this row and instantiates its widget (std::runtime_error from the
    // widget passes through).
    void Show(std::shared_ptr<IDebugOption> option);

protected:
    void OnDestroyed() override;
};

class DebugMenu : public Panel, public IDebugMenu {
public:
    // The row template (inactive, under the menu); the containers of the tab pages and of the tab
    // buttons, whose first children are the page and button templates.
    Engine::Ref<DebugOptionDisplay> optionDisplayTemplate;
    Engine::Ref<Engine::SceneObject> tabPageContainer;
    Engine::Ref<Engine::SceneObject> tabButtonContainer;

    bool AllowBackButton() const override { return true; }
    void Open(bool playAnimation) override;
    using Panel::Open;
    void CloseInstantly() override { Close(false); }

    // The tab pages made by the last opening, in order (the template excluded).
    std::vector<Engine::SceneObject*> TabPages() const;

    // --- The steps of an opening, for tests ------------------------------------------------
    struct Provider {
        IDebugOptionsProvider* provider = nullptr;
        // The provider's class, for the order; its object's name, for warnings.
        std::string className;
        std::string objectName;
    };
    // Every provider of every loaded scene (scenes in the world's order), in tab name then
    // class name order (ordinal; ties keep the scene order).
    static std::vector<Provider> CollectProviders();
    static void OrderProviders(std::vector<Provider>& providers);
    // The options in the order they are shown, absent ones dropped with the warning
    // "Skipping invalid null option provided by: <name>".
    static std::vector<std::shared_ptr<IDebugOption>> ArrangeOptions(std::vector<std::shared_ptr<IDebugOption>> options,
                                                                     const std::string& providerName);

protected:
    void OnCreated() override;

private:
    void RegisterOptions();
    void ClearTabs();
    Engine::SceneObject& ContentArea(const std::string& tabName);
};

// The menu in the loaded scenes, when there is one.
DebugMenu* FindDebugMenu();

} // namespace Trovask::Vorn::UI
