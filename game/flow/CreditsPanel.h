#pragma once
// The credits: one block per department (its icon, its name and the people in it), built from
// data assets each time the panel opens, then a closing block, rolled by an AutoScroller. Back,
// and resting at the end of the list, return to the main menu by loading it again.
#include "engine/assets/Assets.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/flow/AutoScroll.h"
#include "game/ui/Panel.h"

#include <string>
#include <vector>

namespace Trovask::Vorn {

struct Contributor {
    std::string Name;
    // Name is a key of the string tables.
    bool IsLocalized = false;
};

// Data asset "Trovask.Vorn.Department".
struct Department {
    // A sprite key; none when empty.
    std::string Icon;
    std::string DepartmentNameKey;
    std::vector<Contributor> Contributors2;
};

class DepartmentDisplay : public Engine::Component {
public:
    Engine::Ref<Engine::Image> iconDisplay;
    Engine::Ref<Engine::Text> departmentNameLabel;
    // Kept inactive; each contributor gets an active copy beside it.
    Engine::Ref<Engine::Text> contributorNameTemplate;

    void Display(const Department& department);
    // No icon, no name, no contributors.
    void Clear();
    const std::vector<Engine::Ref<Engine::Text>>& ContributorTexts() const { return entries; }

private:
    std::vector<Engine::Ref<Engine::Text>> entries;
};

class CreditsPanel : public UI::Panel {
public:
    static constexpr const char* MainMenuScene = "MainMenu";

    Engine::Ref<UI::AutoScroller> autoScroller;
    // Copied after the departments (a thank-you line); kept inactive.
    Engine::Ref<Engine::SceneObject> closingDisplayTemplate;
    // Kept inactive; each department gets a copy beside it.
    Engine::Ref<DepartmentDisplay> departmentDisplayTemplate;
    // Keys of "Trovask.Vorn.Department" assets, in the order shown.
    std::vector<Engine::AssetKey> departments;

    // Used instead of the authored assets when not empty (tests, tools).
    std::vector<Department> departmentData;

    using Panel::Open;
    using Panel::Close;
    // Opens, rebuilds the list from the top and starts rolling it.
    void Open(bool playAnimation) override;
    void Close(bool playAnimation) override;
    bool AllowBackButton() const override { return true; }
    void OnBackButtonPressed() override { ReturnToMainMenu(); }
    // A fresh main menu (single-scene load of "MainMenu"); refused while another load runs.
    void ReturnToMainMenu();

    // The displays made by the last opening, in order.
    std::vector<DepartmentDisplay*> Displays() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void ClearDisplay();
    void BuildDisplay();
    std::vector<Department> LoadedDepartments();

    std::vector<Engine::AssetHandle<Department>> handles;
    std::vector<Engine::Ref<Engine::SceneObject>> made;
    Engine::Subscription endReached{};
};

void RegisterCreditsTypes();

} // namespace Trovask::Vorn
