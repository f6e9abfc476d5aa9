#pragma once
// Tabs: a group of tab buttons, one selected at a time, each showing its own page.
//
// A tab button shows itself deselected and joins its group when created, and leaves it when
// destroyed. The group, when created, hides every page (the children of tabPagesParent) and
// selects the button at selectedTabIndex once a button has joined; buttons below the group are
// created after it, so a group left without a selection then selects in its Start. A selected
// button has selectedColor as background and deselectedColor as label colour and shows its
// page; a deselected one the reverse colours and hides its page.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Trovask::Vorn::UI {

class TabButton;

class TabGroup : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> tabPagesParent;
    // Negative values are raised to 0; it must name a button that joined the group.
    int selectedTabIndex = 0;
    // Filled by the buttons, in the order they join.
    std::vector<Engine::Ref<TabButton>> tabButtons;
    Engine::Ref<TabButton> selectedTab;

    // Deselects the previous button, remembers this one and selects it.
    void Select(TabButton& button);
    void Register(TabButton& button);
    void Unregister(TabButton& button);
    TabButton* SelectedTab() const { return selectedTab.Get(); }

protected:
    void OnCreated() override;
    void Start() override;

private:
    // Before Start more buttons may still join, so only Start warns about a missing one.
    void SelectIndex(bool warn);
};

class TabButton : public Engine::Component, public Engine::IPointerClickHandler {
public:
    Engine::Ref<TabGroup> group;
    Engine::Ref<Engine::Graphic> background;
    Engine::Ref<Engine::Text> label;
    // May be none.
    Engine::Ref<Engine::SceneObject> tabPage;
    Engine::Color selectedColor = Engine::Color::White();
    Engine::Color deselectedColor = Engine::Color::Black();

    void Select();
    void Deselect();
    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Show(bool selected);
};

} // namespace Trovask::Vorn::UI
