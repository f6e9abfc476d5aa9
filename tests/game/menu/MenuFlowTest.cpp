// The main menu as shipped in content/: booted from "Boot" on a 1280 x 720 screen and played by
// taps at the places the controls are drawn. Covers the layout (only the open panel takes taps),
// the introduction of a new game up to the first room, the credits and the way back to the menu.
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Timeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/GameTypes.h"
#include "game/audio/MusicSystem.h"
#include "game/flow/CreditsPanel.h"
#include "game/flow/IntroPanel.h"
#include "game/flow/MainMenu.h"
#include "game/flow/MenuButtons.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/ProfileScreen.h"
#include "tests/support/TestInput.h"
#include "tests/support/RepositoryContent.h"
#include "tests/support/TestWorld.h"


namespace Trovask::Vorn {
namespace {

using namespace Engine;

class MenuFlowTest : public Testing::TestWorld {
protected:
    MenuFlowTest()
    {
        RegisterGameTypes();
        Trovask::Engine::Testing::UseRepositoryContentWithTestRoom();
        Prefs::ResetForTests();
        Device::ResetForTests();
    }
    ~MenuFlowTest() override
    {
        Log::SetFilter(LogLevel::Information);
        Assets::SetContentRoot("");
        Prefs::ResetForTests();
    }

    static bool Loaded(const char* name) { return World::Get().FindScene(name) != nullptr; }
    static bool Idle() { return !SceneLoader::IsLoading(); }

    // Boots into the menu and waits until its opening fades are over.
    void Boot(bool withProfile)
    {
        if (withProfile) {
            ProfileManager::CreateProfile(0, "Mira");
        }
        ProfileManager::LoadProfileNames();
        SceneLoading::LoadSceneAsync("Boot");
        ASSERT_TRUE(StepUntil([] { return Loaded("MainMenu") && Idle(); }, 3000));
        StepSeconds(1.0);
    }

    static SceneObject& Find(const std::string& path)
    {
        Scene* menu = World::Get().FindScene("MainMenu");
        SceneObject* found = menu != nullptr ? menu->Find(path) : nullptr;
        if (found == nullptr) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }
    template <typename T>
    static T& Get(const std::string& path)
    {
        T* component = Find(path).GetComponent<T>();
        if (component == nullptr) {
            throw std::runtime_error("no fitting component on " + path);
        }
        return *component;
    }
    static Vector2 CentreOf(const std::string& path) { return Get<RectTransform>(path).WorldRect().Center(); }
    void Tap(const std::string& path) { input.Tap(CentreOf(path)); }

    static constexpr const char* Menu = "MenuCanvas/Panel_MainMenu";
    Testing::TestInput input{*this};
};

TEST_F(MenuFlowTest, TheFirstStartShowsOnlyTheProfileScreenAndTapsReachNothingBehindIt)
{
    Boot(false);
    auto& selection = Get<ProfileSelectionScreen>("MenuCanvas/Panel_ProfileSelection");
    EXPECT_TRUE(selection.IsOpen());
    // Every closed panel is invisible and lets taps through.
    for (const char* closed : {Menu, "MenuCanvas/Panel_ProfileManagement", "MenuCanvas/Panel_ConfirmDelete",
                               "MenuCanvas/Panel_Credits", "MenuCanvas/Panel_Intro"}) {
        SCOPED_TRACE(closed);
        const auto& group = Get<CanvasGroup>(closed);
        EXPECT_FLOAT_EQ(group.alpha, 0.0f);
        EXPECT_FALSE(group.blocksRaycasts);
    }
    // The start button lies under the profile card: a tap there reaches the slot drawn over it,
    // not the game.
    Tap(std::string(Menu) + "/Start");
    EXPECT_FALSE(Get<StartGameButton>(std::string(Menu) + "/Start").IsStarting());
    EXPECT_TRUE(selection.IsNaming());
    // Slots are big enough for a finger: 48 dp are 96 canvas units.
    EXPECT_GE(Get<RectTransform>("MenuCanvas/Panel_ProfileSelection/Card/Face/Slot0").Size().y, 96.0f);
}

TEST_F(MenuFlowTest, AcceptingTheDeleteConfirmationDeletesTheProfileAndAsksForOneAgain)
{
    Boot(true);
    ASSERT_TRUE(ProfileManager::AnyProfilesExist());
    auto& selection = Get<ProfileSelectionScreen>("MenuCanvas/Panel_ProfileSelection");
    ASSERT_FALSE(selection.IsOpen());
    Get<UI::ConfirmDeletePanel>("MenuCanvas/Panel_ConfirmDelete").Accept();
    StepSeconds(1.0);
    EXPECT_FALSE(ProfileManager::AnyProfilesExist());
    EXPECT_TRUE(selection.IsOpen());
    EXPECT_FALSE(selection.IsFirstAppOpen);
}

TEST_F(MenuFlowTest, ANewGamePlaysTheTelegramThenTheTimelineThenLoadsTheFirstRoom)
{
    Boot(true);
    // The introduction's timeline is made ready before it is ever played.
    auto& timeline = Get<TimelinePlayer>("MenuCanvas/IntroTimeline");
    EXPECT_TRUE(timeline.IsGraphBuilt());
    EXPECT_FALSE(timeline.IsPlaying());
    EXPECT_EQ(Get<Text>(std::string(Menu) + "/Start/Label").text, "Start");
    Tap(std::string(Menu) + "/Start");
    // Its music begins with the press, not once the menu has faded.
    ASSERT_NE(Audio::MusicSystem::Current(), nullptr);
    EXPECT_EQ(Audio::MusicSystem::Current()->CurrentMusic().value, "Music_MenuIntro");
    input.PressBack(); // blocked from now on: the game does not quit
    EXPECT_FALSE(Device::QuitRequested());
    StepSeconds(2.5);
    auto& intro = Get<IntroPanel>("MenuCanvas/Panel_Intro");
    auto& scroll = Get<UI::AutoScroll>("MenuCanvas/Panel_Intro/Paper/Face/Text");
    ASSERT_TRUE(intro.IsOpen());
    EXPECT_FLOAT_EQ(Get<CanvasGroup>(Menu).alpha, 0.0f);
    EXPECT_NE(Get<Text>("MenuCanvas/Panel_Intro/Paper/Face/Text/Content/Story").text.find(
                  "Check in. Find my notebook. Set the water running, and I can come home."),
              std::string::npos);

    // The text rests for the delay of its language, then creeps down.
    ASSERT_TRUE(scroll.allowScrolling);
    EXPECT_FLOAT_EQ(scroll.currentSettings.Delay, 13.5f);
    StepSeconds(12.5);
    EXPECT_FLOAT_EQ(UI::VerticalPosition(intro.scrollRect.Get()), 1.0f);
    StepSeconds(2.0);
    const float moved = UI::VerticalPosition(intro.scrollRect.Get());
    EXPECT_LT(moved, 1.0f);
    // A tap on the text hands it to the player: it stays where it is.
    Tap("MenuCanvas/Panel_Intro/Paper/Face/Text");
    EXPECT_FALSE(scroll.allowScrolling);
    StepSeconds(1.0);
    EXPECT_NEAR(UI::VerticalPosition(intro.scrollRect.Get()), moved, 1e-3f);
    EXPECT_TRUE(intro.IsOpen());
    EXPECT_TRUE(Idle());

    // "Check in" closes the telegram; the caption timeline runs before the room is asked for.
    Tap("MenuCanvas/Panel_Intro/Paper/Face/CheckIn");
    StepSeconds(1.5);
    EXPECT_FALSE(intro.IsOpen());
    EXPECT_TRUE(Find("MenuCanvas/IntroTimeline/Caption").ActiveSelf());
    EXPECT_TRUE(Idle());
    ASSERT_TRUE(StepUntil([] { return !Idle(); }, 64 * 5));
    EXPECT_EQ(SceneLoader::QueuedLoadRequest()->ActiveSceneName(), "Room_Foyer");
    ASSERT_TRUE(StepUntil([] { return Loaded("Room_Foyer") && Idle(); }, 3000));
    EXPECT_FALSE(Loaded("MainMenu"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MenuFlowTest, TheTelegramShowsThereIsMoreBelowItsCutUntilThePlayerDragsToTheEnd)
{
    Boot(true);
    Tap(std::string(Menu) + "/Start");
    StepSeconds(2.5);
    auto& intro = Get<IntroPanel>("MenuCanvas/Panel_Intro");
    ASSERT_TRUE(intro.IsOpen());
    const std::string face = "MenuCanvas/Panel_Intro/Paper/Face/";
    auto& cue = Get<CanvasGroup>(face + "MoreBelow");
    EXPECT_EQ(Get<Text>(face + "MoreBelow/Arrow").text, "\u25BC");
    // The cue lies over the bottom of the text, not over "Check in".
    const Rect cut = Get<RectTransform>(face + "MoreBelow").WorldRect();
    const Rect text = Get<RectTransform>(face + "Text").WorldRect();
    EXPECT_NEAR(cut.YMin(), text.YMin(), 1.0f);
    EXPECT_FALSE(cut.Overlaps(Get<RectTransform>(face + "CheckIn").WorldRect()));
    EXPECT_GT(cue.alpha, 0.9f);

    // The player drags the text up to its last line: the cue goes.
    for (int drag = 0; drag < 6 && UI::VerticalPosition(intro.scrollRect.Get()) > 0.001f; ++drag) {
        input.Drag(text.Center() + Vector2(0, -120), text.Center() + Vector2(0, 160), 20);
        StepSeconds(0.3);
    }
    ASSERT_LT(UI::VerticalPosition(intro.scrollRect.Get()), 0.01f);
    StepSeconds(0.5);
    EXPECT_LT(cue.alpha, 0.01f);
    // Back up, it is there again.
    input.Drag(text.Center() + Vector2(0, 120), text.Center() + Vector2(0, -160), 20);
    StepSeconds(0.5);
    EXPECT_GT(cue.alpha, 0.9f);
}

TEST_F(MenuFlowTest, TheCreditsRollPauseUnderAFingerAndReturnToTheMenu)
{
    Boot(true);
    Tap(std::string(Menu) + "/Credits");
    auto& credits = Get<CreditsPanel>("MenuCanvas/Panel_Credits");
    ASSERT_TRUE(credits.IsOpen());
    const std::vector<DepartmentDisplay*> displays = credits.Displays();
    ASSERT_EQ(displays.size(), 5u);
    EXPECT_EQ(displays[0]->departmentNameLabel->text, "Game design");
    ASSERT_EQ(displays[0]->ContributorTexts().size(), 2u);
    EXPECT_EQ(displays[0]->ContributorTexts()[0]->text, "Ilka Marsh");
    // A localized contributor reads from the string tables.
    EXPECT_EQ(displays[4]->ContributorTexts().back()->text, "Every guest who checked in early");
    const SceneObject* list = Find("MenuCanvas/Panel_Credits/Card/Face/List/Content").Children().back().get();
    EXPECT_EQ(list->Name(), "Closing");

    // Two percent of the range per second.
    auto& scroller = Get<UI::AutoScroller>("MenuCanvas/Panel_Credits/Card/Face/List");
    StepSeconds(2.0);
    EXPECT_NEAR(UI::VerticalPosition(scroller.target.Get()), 0.96f, 0.01f);
    // A finger resting on the list holds it.
    const float held = UI::VerticalPosition(scroller.target.Get());
    input.Hold(CentreOf("MenuCanvas/Panel_Credits/Card/Face/List"), 1.0);
    EXPECT_NEAR(UI::VerticalPosition(scroller.target.Get()), held, 1e-3f);

    // Opening again rebuilds the list instead of adding to it.
    credits.Close(false);
    Step();
    credits.Open(false);
    Step();
    EXPECT_EQ(Find("MenuCanvas/Panel_Credits/Card/Face/List/Content").ChildCount(), 1u + 5u + 1u);

    // Three seconds at the end of the list, then a fresh menu.
    UI::SetVerticalPosition(scroller.target.Get(), 0.001f);
    StepSeconds(2.8);
    EXPECT_TRUE(Idle());
    StepSeconds(0.4);
    ASSERT_FALSE(Idle());
    EXPECT_EQ(SceneLoader::QueuedLoadRequest()->ActiveSceneName(), "MainMenu");
    ASSERT_TRUE(StepUntil([] { return Idle(); }, 3000));
    EXPECT_FALSE(Get<CreditsPanel>("MenuCanvas/Panel_Credits").IsOpen());
    EXPECT_TRUE(Get<MainMenuPanel>(Menu).IsOpen());

    // The back key leaves the credits the same way.
    StepSeconds(1.0);
    Tap(std::string(Menu) + "/Credits");
    input.PressBack();
    ASSERT_FALSE(Idle());
    EXPECT_EQ(SceneLoader::QueuedLoadRequest()->ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(Device::QuitRequested());
}

TEST_F(MenuFlowTest, TheReturnButtonBringsARoomBackToTheMenu)
{
    Boot(true);
    ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Test")));
    ASSERT_TRUE(StepUntil([] { return Loaded("Room_Test") && Idle(); }, 3000));

    Scene& room = *World::Get().FindScene("Room_Test");
    SceneObject& o = room.CreateObject("ReturnToMenu");
    o.SetActive(false);
    o.AddComponent<RectTransform>();
    auto& button = o.AddComponent<Button>();
    auto& back = o.AddComponent<ReturnToMenuButton>();
    o.SetActive(true);
    EXPECT_EQ(back.button.Get(), &button);

    button.onClick.Raise();
    EXPECT_FALSE(back.ReturnToMenu()); // one change at a time
    ASSERT_TRUE(StepUntil([] { return Loaded("MainMenu") && Idle(); }, 3000));
    EXPECT_FALSE(Loaded("Room_Test"));
    EXPECT_FALSE(Loaded("UI"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
} // namespace Trovask::Vorn
