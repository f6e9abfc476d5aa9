// The real content's start: Boot -> Loading -> MainMenu through the real catalogue, with the
// loader's default black fade from "Loading" covering every scene swap; and the real "UI" scene
// wired as authored.
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/GameTypes.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/loading/Transition.h"
#include "game/exploration/BackNavigation.h"
#include "game/ui/MainUI.h"
#include "game/ui/MenuBar.h"
#include "game/ui/Panel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/VolumeSlider.h"
#include "tests/support/RepositoryContent.h"
#include "tests/support/TestWorld.h"

#include <map>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

// Three tests start the game's real content from "Boot" and step the world until the loader is
// idle. The first samples the black fade's alpha in the frame in which a watched scene comes or
// goes; the other two go on into Room_Test and work the panels of the "UI" scene. Each waits for
// the menu before it asks for the room. The constructor registers the types and chooses the
// content before a scene can load, and the destructor puts the log and content settings back,
// since they outlive the fixture.
class ContentFadeTest : public Testing::TestWorld {
protected:
    ContentFadeTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Trovask::Engine::Testing::UseRepositoryContentWithTestRoom();
    }
    ~ContentFadeTest() override
    {
        Log::SetFilter(LogLevel::Information);
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }
    static bool Loaded(const char* name) { return World::Get().FindScene(name) != nullptr; }

    // Looked up afresh on each call, because "Loading" is itself a scene that comes in during the
    // start. Until then the result is null.
    static BlackFade* Fade()
    {
        Scene* loading = World::Get().FindScene("Loading");
        SceneObject* holder = loading != nullptr ? loading->Find("SceneLoader/BlackFade") : nullptr;
        return holder != nullptr ? holder->GetComponent<BlackFade>() : nullptr;
    }
    // Alpha runs from 0 to 1, so -1 tells "no fade found" apart from a fade that is there but
    // fully clear.
    static float FadeAlpha()
    {
        BlackFade* fade = Fade();
        return fade != nullptr ? fade->Alpha() : -1.0f;
    }

    // Steps until the loader is idle with `scene` loaded, noting the fade's alpha in the frame
    // each watched scene first appears or disappears.
    void RunUntilIdleWith(const char* scene, std::map<std::string, float>& seen)
    {
        // Taken before the first step, so a scene that is already loaded counts as the baseline
        // and not as one that has just appeared.
        std::map<std::string, bool> was;
        for (const char* name : {"Boot", "MainMenu", "UI", "Room_Test"}) {
            was[name] = Loaded(name);
        }
        const bool done = StepUntil(
            [&] {
                for (auto& [name, loaded] : was) {
                    if (Loaded(name.c_str()) != loaded) {
                        loaded = !loaded;
                        // The flag has been flipped by now, so "+MainMenu" means it came in and
                        // "-Boot" that it went. If a scene changes more than once, the last alpha
                        // replaces the earlier one.
                        seen[(loaded ? "+" : "-") + name] = FadeAlpha();
                    }
                }
                // Both conditions are needed: the change can still be running once the scene is
                // loaded, and a swap after that point would go unnoted.
                return Loaded(scene) && !SceneLoader::IsLoading();
            },
            2000);
        // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
        // void function, which is why the result comes back through `seen`.
        ASSERT_TRUE(done) << "the change to " << scene << " never finished";
    }
};

TEST_F(ContentFadeTest, TheBlackFadeCoversEverySceneSwapFromBootToTheMenuAndARoom)
{
    // Stays at -1 if the midpoint is never raised, which the check for 1 then reports.
    float coveredAtMidpoint = -1;
    auto midpoint = SceneLoader::TransitionMidpointReached.Add([&] { coveredAtMidpoint = FadeAlpha(); });

    SceneLoading::LoadSceneAsync("Boot");
    std::map<std::string, float> seen;
    RunUntilIdleWith("MainMenu", seen);
    ASSERT_NE(Fade(), nullptr);
    // Ties the fade being sampled to the one the loader uses when a request brings no transition
    // of its own. A missing loader gives null and fails here without a crash.
    EXPECT_EQ(SceneLoader::instance() != nullptr ? SceneLoader::instance()->DefaultTransition.Get() : nullptr, Fade());
    EXPECT_FLOAT_EQ(coveredAtMidpoint, 1.0f);
    // Indexing a map adds a missing key with the value 0, so a swap that was never noted fails
    // this check too.
    EXPECT_FLOAT_EQ(seen["+MainMenu"], 1.0f);
    EXPECT_FLOAT_EQ(seen["-Boot"], 1.0f);
    EXPECT_FALSE(Loaded("Boot"));
    // Revealed and letting input through once the change is over.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
    EXPECT_FALSE(Fade()->SwallowsInput());

    // Both records are cleared so that values left from the first change can't satisfy the checks
    // on the second.
    coveredAtMidpoint = -1;
    seen.clear();
    ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Test")));
    RunUntilIdleWith("Room_Test", seen);
    EXPECT_FLOAT_EQ(coveredAtMidpoint, 1.0f);
    for (const char* swap : {"-MainMenu", "+UI", "+Room_Test"}) {
        EXPECT_FLOAT_EQ(seen[swap], 1.0f) << swap;
    }
    SceneLoader::TransitionMidpointReached.Remove(midpoint);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(ContentFadeTest, TheInterfaceSceneIsWiredAsAuthored)
{
    SceneLoading::LoadSceneAsync("Boot");
    ASSERT_TRUE(StepUntil([] { return Loaded("MainMenu") && !SceneLoader::IsLoading(); }, 2000));
    ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Test")));
    // No scene is named here, so the wait counts on the loader being busy by the time the
    // condition is first tested. The null check on "UI" catches the case where it was not.
    ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }, 2000));

    Scene* ui = World::Get().FindScene("UI");
    ASSERT_NE(ui, nullptr);
    auto* main = ui->Find("MainUI")->GetComponent<UI::MainUI>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->inventoryUI && main->menuBarUI && main->backNavigationUI);
    auto* scaler = ui->Find("MainUI")->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, Vector2(1280, 720));

    UI::MenuBarPanel* bar = nullptr;
    ASSERT_TRUE(UI::Panel::TryGet("MenuBar", bar));
    EXPECT_TRUE(bar->openButton && bar->hintButton);
    EXPECT_EQ(bar->buttonsExceptHint.size(), 2u);
    UI::Panel* settings = nullptr;
    ASSERT_TRUE(UI::Panel::TryGet("Settings", settings));
    // Closed at the start, so finding the panel open further down must come from the click.
    EXPECT_FALSE(settings->IsOpen());

    // The settings button folds the bar and opens the settings with the volume slider.
    bar->Open(false);
    Step();
    auto* settingsButton = ui->Find("MainUI/MenuBar/Buttons/SettingsButton")->GetComponent<Button>();
    ASSERT_NE(settingsButton, nullptr);
    // Raises the click event directly, so this covers the button's wiring but not hit testing or
    // the pointer.
    settingsButton->onClick.Raise();
    StepSeconds(1.0);
    EXPECT_TRUE(settings->IsOpen());
    auto* volume = ui->Find("MainUI/Settings/Window/Rows/List/VolumeSlider")->GetComponent<UI::VolumeSlider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_NE(volume->slider.Get(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ContentFadeTest, TheSettingsCloseOnBackAndTheirButtonReturnsToTheMenu)
{
    SceneLoading::LoadSceneAsync("Boot");
    ASSERT_TRUE(StepUntil([] { return Loaded("MainMenu") && !SceneLoader::IsLoading(); }, 2000));
    ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Test")));
    ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }, 2000));

    UI::SettingsPanel* settings = nullptr;
    ASSERT_TRUE(UI::Panel::TryGet("Settings", settings));
    settings->Open(true);
    StepSeconds(1.0);
    // A precondition for the back press: the settings have to be the panel on top before it is
    // sent.
    ASSERT_EQ(UI::Panel::MostRecentOpenPanel(), settings);
    UI::AndroidBackButton::OnBackButtonPressed();
    StepSeconds(1.0);
    EXPECT_FALSE(settings->IsOpen());

    settings->Open(true);
    StepSeconds(1.0);
    Scene* ui = World::Get().FindScene("UI");
    auto* back = ui->Find("MainUI/Settings/Window/Rows/List/ReturnToMenu")->GetComponent<Button>();
    ASSERT_NE(back, nullptr);
    back->onClick.Raise();
    // The room must be gone as well as the menu loaded, as both can be present in the middle of a
    // change.
    ASSERT_TRUE(StepUntil([] { return Loaded("MainMenu") && !Loaded("Room_Test") && !SceneLoader::IsLoading(); }, 2000));
    EXPECT_FALSE(Loaded("UI"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
