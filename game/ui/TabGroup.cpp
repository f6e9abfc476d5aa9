/*
 * Runs a set of tabs in which the group owns the selection and the buttons own their appearance.
 * Buttons register themselves on creation, and a click goes back through the group so that the
 * previous tab is deselected first. The initial tab is tried in OnCreated and, if nothing is
 * selected by then, once more in Start.
 */
#include "game/ui/TabGroup.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace Trovask::Vorn::UI {

using namespace Engine;

void TabGroup::OnCreated()
{
    if (selectedTabIndex < 0) {
        selectedTabIndex = 0;
    }
    if (SceneObject* pages = tabPagesParent.Get()) {
        // Pages are hidden before the selection below, which would otherwise have its page
        // switched off again.
        for (const auto& page : pages->Children()) {
            page->SetActive(false);
        }
    }
    if (!tabButtons.empty()) {
        SelectIndex(false);
    }
}

void TabGroup::Start()
{
    // A tab selected before Start, by OnCreated or by a call to Select, is left in place.
    if (selectedTab.IsNull() && !tabButtons.empty()) {
        SelectIndex(true);
    }
}

void TabGroup::SelectIndex(bool warn)
{
    // A negative index becomes a huge unsigned number and fails the bounds check.
    const auto index = static_cast<size_t>(selectedTabIndex);
    TabButton* button = index < tabButtons.size() ? tabButtons[index].Get() : nullptr;
    if (button == nullptr) {
        if (warn) {
            Log::Warning("TabGroup on '" + Object().Path() + "': no tab button at index " + std::to_string(selectedTabIndex));
        }
        return;
    }
    Select(*button);
}

void TabGroup::Select(TabButton& button)
{
    // The old tab goes first, so a page shared by both buttons ends up visible. Selecting the
    // current tab again skips the deselection, so its page is not switched off and on.
    if (TabButton* previous = selectedTab.Get(); previous != nullptr && previous != &button) {
        previous->Deselect();
    }
    selectedTab = &button;
    button.Select();
}

void TabGroup::Register(TabButton& button)
{
    const Ref<TabButton> ref(&button);
    // Joining twice has no effect, so each button keeps a single index.
    if (std::find(tabButtons.begin(), tabButtons.end(), ref) == tabButtons.end()) {
        tabButtons.push_back(ref);
    }
}

void TabGroup::Unregister(TabButton& button)
{
    const Ref<TabButton> ref(&button);
    // Later buttons move down one index, while selectedTabIndex keeps its value.
    tabButtons.erase(std::remove(tabButtons.begin(), tabButtons.end(), ref), tabButtons.end());
    if (selectedTab == ref) {
        // No replacement is chosen; the group stays without a selection until the next Select.
        selectedTab.Reset();
    }
}

void TabButton::OnCreated()
{
    Show(false);
    if (TabGroup* g = group.Get()) {
        g->Register(*this);
    }
}

void TabButton::OnDestroyed()
{
    if (TabGroup* g = group.Get()) {
        g->Unregister(*this);
    }
}

void TabButton::OnPointerClick(PointerEventData&)
{
    if (TabGroup* g = group.Get()) {
        g->Select(*this);
    }
}

// These two change only the button's look and page; the group's record of the selection changes
// through TabGroup::Select.
void TabButton::Select() { Show(true); }
void TabButton::Deselect() { Show(false); }

void TabButton::Show(bool selected)
{
    if (Graphic* b = background.Get()) {
        b->color = selected ? selectedColor : deselectedColor;
    }
    if (Text* l = label.Get()) {
        // The label takes the opposite colour to the background, which keeps it readable in both
        // states.
        l->color = selected ? deselectedColor : selectedColor;
    }
    if (SceneObject* page = tabPage.Get()) {
        page->SetActive(selected);
    }
}

} // namespace Trovask::Vorn::UI
