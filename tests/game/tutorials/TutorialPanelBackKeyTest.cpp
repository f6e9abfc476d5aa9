#include "engine/input/Input.h"
#include "game/exploration/BackNavigation.h"
#include "game/tutorials/Tutorial.h"
#include "game/ui/Panel.h"
#include "game/ui/SettingsPanel.h"
#include "tests/game/ui/UiGameFixture.h"

namespace Trovask::Vorn::UI {
namespace {

using namespace Engine;

using TutorialPanelBackKeyTest = Testing::GameUiTest;

// The tutorial's text opens over the panel it talks about ("Close the bag with the arrow"); the
// back key still reaches that panel, and only a panel that takes input can swallow it.
TEST_F(TutorialPanelBackKeyTest, TheBackKeyPassesTheTutorialTextByToThePanelUnderIt)
{
    Create("BackKey").AddComponent<AndroidBackButton>();
    auto make = [&]<typename T>(const std::string& name, T*) -> T& {
        T* panel = nullptr;
        Authored(name, [&](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            o.AddComponent<CanvasGroup>();
            panel = &o.AddComponent<T>();
        });
        return *panel;
    };
    auto& settings = make("Settings", static_cast<SettingsPanel*>(nullptr));
    auto& tutorial = make("TutorialPanel", static_cast<TutorialPanel*>(nullptr));
    auto& plain = make("Plain", static_cast<Panel*>(nullptr));
    auto pressBack = [&] {
        InputFeed::Key(KeyCode::Back, true);
        Step();
        InputFeed::Key(KeyCode::Back, false);
        Step();
    };

    settings.OpenInstant();
    tutorial.OpenInstant("Tutorial_CloseInventory");
    pressBack();
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_TRUE(tutorial.IsOpen());

    // A panel that refuses the key still keeps it from the one below.
    settings.OpenInstant();
    plain.OpenInstant();
    tutorial.OpenInstant("Tutorial_CloseInventory");
    pressBack();
    EXPECT_TRUE(settings.IsOpen());
    EXPECT_TRUE(plain.IsOpen());
    EXPECT_TRUE(tutorial.IsOpen());
}

} // namespace
} // namespace Trovask::Vorn::UI
