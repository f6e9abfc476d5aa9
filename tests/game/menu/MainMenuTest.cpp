// The profile selection screen and the main menu's start-up and start button, on scenes built
// in code. Without string tables a text shows its key, so labels read as their keys here.
#include "engine/device/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/flow/MainMenu.h"
#include "game/persistence/ProfileManager.h"
#include "game/ui/ProfileScreen.h"
#include "game/persistence/SaveFile.h"
#include "game/exploration/BackNavigation.h"
#include "tests/game/ui/UiGameFixture.h"

namespace Trovask::Vorn {
namespace {

using namespace Engine;

// A keyboard the test answers: each request waits until Answer or Cancel.
class ScriptedKeyboard : public ITextInputKeyboard {
public:
    const std::string& Text() const override { return text; }
    bool Submitted() const override { return submitted; }
    // Notes what was asked for, then waits as a coroutine until the test answers. The waiting side
    // sees an answer only when the routine next runs, which is why the tests step a few frames
    // after Answer or Cancel.
    Routine RequestText(std::string placeHolder, size_t limit) override
    {
        ++requests;
        lastPlaceHolder = placeHolder;
        lastLimit = limit;
        // Cleared for each request; otherwise a second one would end at once with the previous
        // answer.
        done = false;
        co_await Until([this] { return done; });
    }
    void Answer(std::string value)
    {
        text = std::move(value);
        submitted = true;
        done = true;
    }
    void Cancel()
    {
        // Drops an earlier answer, so that a cancelled request cannot hand over an old name.
        text.clear();
        submitted = false;
        done = true;
    }

    int requests = 0;
    std::string lastPlaceHolder;
    size_t lastLimit = 0;

private:
    std::string text;
    bool submitted = false;
    bool done = false;
};

// Stands in for a scene load: it counts the attempts and lets the test decide whether they are
// accepted. Refused attempts count too.
class RecordingRequest : public LoadRequestAssetBase {
public:
    bool Load() const override
    {
        ++loads;
        return accept;
    }
    // Mutable because Load is const.
    mutable int loads = 0;
    bool accept = true;
};

class MainMenuTest : public Testing::GameUiTest {
protected:
    // The preference store is not part of an engine reset: every test starts without profiles.
    MainMenuTest()
    {
        // The order matters: the store is emptied first, then the manager reads its names again,
        // so that profiles it still held from an earlier test disappear.
        Prefs::ResetForTests();
        ProfileManager::LoadProfileNames();
    }
    ~MainMenuTest() override { Prefs::ResetForTests(); }

    template <typename T>
    T& MakePanel(const std::string& name)
    {
        T* panel = nullptr;
        // The callback has run by the time Authored returns, so the pointer is set. The panel type
        // comes last, when the transform, canvas and group it sits beside already exist.
        Authored(name, [&](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            o.AddComponent<CanvasGroup>();
            panel = &o.AddComponent<T>();
        });
        return *panel;
    }

    // Builds the selection screen with one text per slot, a close button and the scripted
    // keyboard. Call it once per test: texts is appended to and never cleared, so a second screen
    // would also receive the first one's labels.
    ProfileSelectionScreen& MakeScreen(int slots = 3)
    {
        auto keyboardOwned = std::make_unique<ScriptedKeyboard>();
        // Taken before ownership moves to the screen. The pointer is good only while the screen
        // keeps this keyboard, so a test that sets another one must not use it afterwards.
        keyboard = keyboardOwned.get();
        ProfileSelectionScreen* screen = nullptr;
        Authored("Panel_ProfileSelection", [&](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            o.AddComponent<CanvasGroup>();
            for (int i = 0; i < slots; ++i) {
                texts.push_back(&MakeRect(o, "Slot" + std::to_string(i), Rect(0, 0, 10, 10)).Object().AddComponent<Text>());
            }
            closeButton = &MakeRect(o, "Close", Rect(0, 0, 10, 10)).Object().AddComponent<Button>();
            screen = &o.AddComponent<ProfileSelectionScreen>();
            screen->closeButton = closeButton;
            for (Text* t : texts) {
                screen->slotTexts.emplace_back(t);
            }
            // The slot number put in is one above the index, so slot 1 suggests "Player 2".
            screen->defaultProfileNameKey = "Player {0}"; // no table: the key is its own text
            screen->SetKeyboard(std::move(keyboardOwned));
        });
        screen->ProfileSelected.Add([this] { ++selectedEvents; });
        return *screen;
    }

    std::vector<Text*> texts;
    Button* closeButton = nullptr;
    ScriptedKeyboard* keyboard = nullptr;
    int selectedEvents = 0;
};

TEST_F(MainMenuTest, AnEmptySlotIsNamedAndABlankNameGivesTheSuggestion)
{
    ProfileSelectionScreen& screen = MakeScreen();
    screen.Open(false);
    EXPECT_EQ(texts[1]->text, "Profile_EmptySlot");
    screen.SelectProfile(1);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Requested keyboard."));
    EXPECT_EQ(keyboard->lastPlaceHolder, "Player 2");
    EXPECT_EQ(keyboard->lastLimit, 30u);
    keyboard->Answer("   ");
    // Gives the waiting routine time to notice the answer and finish the selection.
    Step(2);
    // A name of blanks counts as no name, so the suggestion shown as placeholder is stored
    // instead.
    EXPECT_EQ(ProfileManager::GetProfile(1).Name(), "Player 2");
    EXPECT_EQ(ProfileManager::ProfileIndex(), 1);
    ASSERT_NE(SaveFile::Current(), nullptr);
    EXPECT_EQ(selectedEvents, 1);
    EXPECT_FALSE(screen.IsOpen());

    // Opened again, the slot shows its name; choosing it selects at once, without a keyboard.
    screen.Open(false);
    EXPECT_EQ(texts[1]->text, "Player 2");
    screen.SelectProfile(1);
    // Still one request in total: a slot that has a name is selected directly and raises the event
    // without a frame passing.
    EXPECT_EQ(keyboard->requests, 1);
    EXPECT_EQ(selectedEvents, 2);
}

TEST_F(MainMenuTest, CancellingLeavesTheSlotEmptyAndTheScreenOpen)
{
    ProfileSelectionScreen& screen = MakeScreen();
    screen.Open(false);
    screen.SelectProfile(0);
    // The screen must stay usable after this: no profile is created, no event is raised, and
    // another slot can still be chosen.
    keyboard->Cancel();
    Step(2);
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Keyboard was cancelled."));
    EXPECT_FALSE(ProfileManager::GetProfile(0).Exists());
    EXPECT_TRUE(screen.IsOpen());
    EXPECT_EQ(selectedEvents, 0);
}

TEST_F(MainMenuTest, ChoosingAnotherSlotAbandonsTheFirstNaming)
{
    ProfileSelectionScreen& screen = MakeScreen();
    screen.Open(false);
    screen.SelectProfile(0);
    // Starts a second request while the first still waits. Only the newer naming may take the
    // answer; if the older one were still running, slot 0 would get a profile as well.
    screen.SelectProfile(2);
    EXPECT_EQ(keyboard->lastPlaceHolder, "Player 3");
    keyboard->Answer("Ida with a name far longer than thirty characters");
    Step(2);
    EXPECT_FALSE(ProfileManager::GetProfile(0).Exists());
    // Cut to the limit of 30 characters, which ends inside "than". The scripted keyboard ignores
    // the limit, so the cut is made on the receiving side.
    EXPECT_EQ(ProfileManager::GetProfile(2).Name(), "Ida with a name far longer tha");
    EXPECT_EQ(selectedEvents, 1);
}

TEST_F(MainMenuTest, AbandoningANamingPutsThePhoneKeyboardAway)
{
    ProfileManager::CreateProfile(1, "Mira");
    ProfileSelectionScreen& screen = MakeScreen();
    screen.Open(false);
    // Both real keyboards are tried, because each has to withdraw its request for text input when
    // the naming is abandoned, not only when it ends normally.
    for (bool mobile : {true, false}) {
        if (mobile) {
            screen.SetKeyboard(std::make_unique<MobileKeyboard>());
        } else {
            screen.SetKeyboard(std::make_unique<EditorKeyboard>());
        }
        screen.SelectProfile(0);
        Step();
        EXPECT_TRUE(screen.IsNaming());
        EXPECT_TRUE(Device::TextInputRequested());
        // The existing slot is chosen while the empty one waits for its name.
        screen.SelectProfile(1);
        EXPECT_FALSE(screen.IsNaming());
        EXPECT_FALSE(Device::TextInputRequested()) << (mobile ? "on-screen keyboard" : "typing");
        // Choosing a profile closes the screen, so it is opened again for the next keyboard.
        screen.Open(false);
    }
}

TEST_F(MainMenuTest, AWrongSlotCountIsLogged)
{
    MakeScreen(2).Open(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid slot count."));
}

class MainMenuStartTest : public MainMenuTest {
protected:
    // Plain pointers to objects that the scene owns, valid as long as the scene keeps them.
    struct Menu {
        MainMenuManager* manager = nullptr;
        MainMenuPanel* panel = nullptr;
        ProfileSelectionScreen* screen = nullptr;
        StartGameButton* start = nullptr;
        Text* startText = nullptr;
        CanvasGroup* mainUI = nullptr;
        UI::Panel* intro = nullptr;
    };

    // Builds the profile screen and the introduction first, because the start button and the
    // manager refer to them. The step at the end runs the start-up, which opens either the profile
    // screen or the menu, so profiles and saved rooms have to exist before this is called.
    Menu MakeMenu()
    {
        Menu m;
        m.screen = &MakeScreen();
        m.intro = &MakePanel<UI::Panel>("Panel_Intro");
        Authored("Panel_MainMenu", [&](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            m.mainUI = &o.AddComponent<CanvasGroup>();
            m.panel = &o.AddComponent<MainMenuPanel>();
            SceneObject& button = MakeRect(o, "Start", Rect(0, 0, 10, 10)).Object();
            m.startText = &button.AddComponent<Text>();
            auto& label = button.AddComponent<StartGameButtonText>();
            label.text = m.startText;
            m.start = &button.AddComponent<StartGameButton>();
            m.start->mainUI = m.mainUI;
            m.start->introPanel = m.intro;
            m.start->mainUIFadeOutDuration = 0.5f;
            // Shared with the button, so a test can change accept or read loads after the menu is
            // built.
            m.start->request = request;
        });
        Authored("MainMenu", [&](SceneObject& o) {
            m.manager = &o.AddComponent<MainMenuManager>();
            m.manager->profileSelectScreen = m.screen;
            m.manager->mainMenu = m.panel;
        });
        Step();
        return m;
    }

    // A member of the fixture, so that both refusal tests can run the same steps with a different
    // way of starting.
    void RefusedStart(bool continues);

    std::shared_ptr<RecordingRequest> request = std::make_shared<RecordingRequest>();
};

TEST_F(MainMenuStartTest, TheFirstStartAsksForAProfileThenOpensTheMenu)
{
    Menu m = MakeMenu();
    EXPECT_EQ(m.panel->Identifier(), "MainMenu_UI");
    EXPECT_TRUE(m.screen->IsOpen());
    EXPECT_TRUE(m.screen->IsFirstAppOpen);
    // The profile screen appears without animation at start-up, while the menu that follows the
    // choice is animated.
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[UI] Open panel: Panel_ProfileSelection, animation: False"));
    EXPECT_FALSE(m.panel->IsOpen());
    m.screen->SelectProfile(0);
    keyboard->Answer("Mira");
    Step(2);
    EXPECT_TRUE(m.panel->IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[UI] Open panel: Panel_MainMenu, animation: True"));
    EXPECT_EQ(m.startText->text, "MainMenu_Start");
}

TEST_F(MainMenuStartTest, ASavedRoomContinuesWithoutTheIntroduction)
{
    ProfileManager::CreateProfile(0, "Mira");
    // There is a current save file only once a profile is selected, so this comes before the room
    // is stored.
    ProfileManager::SelectProfile(0);
    SaveFile::Current()->SetCurrentRoomScene("Room_Foyer");
    SaveFile::Current()->Save(true);
    Menu m = MakeMenu();
    EXPECT_FALSE(m.screen->IsOpen());
    EXPECT_TRUE(m.panel->IsOpen());
    EXPECT_EQ(m.startText->text, "MainMenu_Continue");
    // Continuing requests the load inside the press itself, with no fade or introduction to wait
    // for. The menu stops taking input at the same moment, so a second press cannot reach it.
    m.start->OnButtonPressed();
    EXPECT_EQ(request->loads, 1);
    EXPECT_FALSE(m.mainUI->interactable);
    EXPECT_FALSE(m.mainUI->blocksRaycasts);
    EXPECT_FALSE(m.intro->IsOpen());
    EXPECT_FALSE(m.panel->BlockBackButton);
}

TEST_F(MainMenuStartTest, ANewGamePlaysTheIntroductionWithBackBlocked)
{
    ProfileManager::CreateProfile(0, "Mira");
    Menu m = MakeMenu();
    EXPECT_EQ(m.startText->text, "MainMenu_Start");
    m.start->OnButtonPressed();
    EXPECT_TRUE(m.panel->BlockBackButton);
    EXPECT_FALSE(m.panel->AllowBackButton());
    // Called directly to show that the press does nothing while blocked, even if it gets past
    // AllowBackButton.
    m.panel->OnBackButtonPressed();
    EXPECT_FALSE(Device::QuitRequested());
    // Just beyond the 0.5 s fade set in MakeMenu; the introduction opens once the menu is gone.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(m.mainUI->alpha, 0.0f);
    EXPECT_TRUE(m.intro->IsOpen());
    // The load waits for the introduction to close, not for a length of time.
    StepSeconds(5);
    EXPECT_EQ(request->loads, 0); // the introduction is still open
    m.intro->Close(false);
    // A short pause follows the closing: nothing is loaded after 0.2 s, and the load has been
    // requested by 0.4 s.
    StepSeconds(0.2);
    EXPECT_EQ(request->loads, 0);
    StepSeconds(0.2);
    EXPECT_EQ(request->loads, 1);
}

TEST_F(MainMenuStartTest, TheSwitchScreenIsLeftByBackOrItsCloseControlWithoutChoosing)
{
    ProfileManager::CreateProfile(0, "Mira");
    Menu m = MakeMenu();
    auto& management = MakePanel<ProfileManagementScreen>("Panel_ProfileManagement");
    Step();
    // Both ways out must do the same: close the screen, end the naming and open the management
    // panel, with profile 0 still selected.
    for (bool byBackKey : {true, false}) {
        // "Switch" on the profile hub.
        m.screen->IsFirstAppOpen = false;
        m.screen->Open(true);
        StepSeconds(0.5);
        // The back key acts on the panel opened last, so this has to hold before it is pressed.
        ASSERT_EQ(UI::Panel::MostRecentOpenPanel(), m.screen);
        EXPECT_TRUE(m.screen->AllowBackButton());
        EXPECT_TRUE(closeButton->Object().ActiveSelf());
        m.screen->SelectProfile(1); // naming begun, then left
        if (byBackKey) {
            UI::AndroidBackButton::OnBackButtonPressed();
        } else {
            closeButton->onClick.Raise();
        }
        StepSeconds(0.5);
        EXPECT_FALSE(m.screen->IsOpen());
        EXPECT_FALSE(m.screen->IsNaming());
        EXPECT_TRUE(management.IsOpen());
        EXPECT_EQ(ProfileManager::ProfileIndex(), 0);
        EXPECT_FALSE(Device::QuitRequested());
        // Closed again so that the second round proves its own way out opens it.
        management.Close(false);
    }
    EXPECT_EQ(selectedEvents, 0);
}

TEST_F(MainMenuStartTest, AtTheFirstStartTheProfileScreenCannotBeLeft)
{
    Menu m = MakeMenu();
    ASSERT_EQ(UI::Panel::MostRecentOpenPanel(), m.screen);
    EXPECT_FALSE(m.screen->AllowBackButton());
    EXPECT_FALSE(closeButton->Object().ActiveSelf());
    UI::AndroidBackButton::OnBackButtonPressed();
    // Raised directly although the button is inactive, so the handler itself has to refuse, not
    // just the hidden control.
    closeButton->onClick.Raise();
    Step();
    EXPECT_TRUE(m.screen->IsOpen());
    EXPECT_FALSE(Device::QuitRequested());
}

// A refusal (another scene change is running) gives the menu back; pressed again once the
// loader is free, the game starts.
void MainMenuStartTest::RefusedStart(bool continues)
{
    ProfileManager::CreateProfile(0, "Mira");
    ProfileManager::SelectProfile(0);
    // The stored room decides the path: with one the press continues directly, otherwise it goes
    // through the introduction.
    SaveFile::Current()->SetCurrentRoomScene(continues ? "Room_Foyer" : "");
    SaveFile::Current()->Save(true);
    Menu m = MakeMenu();
    // A new game needs time to pass: 1 s covers the 0.5 s fade and opens the introduction, and the
    // 3 s after closing it cover the pause before the load and the return of the menu if it is
    // refused.
    auto press = [&] {
        m.start->OnButtonPressed();
        if (!continues) {
            StepSeconds(1.0);
            m.intro->Close(false);
            StepSeconds(3.0);
        }
    };
    request->accept = false;
    press();
    // The refused attempt was made, and everything the press had changed is back: input, alpha and
    // the back button.
    EXPECT_EQ(request->loads, 1);
    EXPECT_FALSE(m.start->IsStarting());
    EXPECT_TRUE(m.mainUI->interactable);
    EXPECT_TRUE(m.mainUI->blocksRaycasts);
    EXPECT_FLOAT_EQ(m.mainUI->alpha, 1.0f);
    EXPECT_FALSE(m.panel->BlockBackButton);
    EXPECT_TRUE(m.panel->AllowBackButton());
    request->accept = true;
    press();
    // An accepted start keeps this set, unlike the refused one, and the count of two shows that
    // the second press asked again.
    EXPECT_TRUE(m.start->IsStarting());
    EXPECT_EQ(request->loads, 2);
}

TEST_F(MainMenuStartTest, ARefusedContinueGivesTheMenuBack) { RefusedStart(true); }
TEST_F(MainMenuStartTest, ARefusedNewGameGivesTheMenuBack) { RefusedStart(false); }

TEST_F(MainMenuStartTest, DeletingTheProfileAsksForOneAgain)
{
    ProfileManager::CreateProfile(0, "Mira");
    Menu m = MakeMenu();
    m.manager->RequestDeleteProfile();
    EXPECT_FALSE(ProfileManager::GetProfile(0).Exists());
    EXPECT_TRUE(m.screen->IsOpen());
    // The screen is back because no profile is left, but it does not count as the first opening
    // after the app's start.
    EXPECT_FALSE(m.screen->IsFirstAppOpen);
    EXPECT_EQ(texts[0]->text, "Profile_EmptySlot");
}

TEST_F(MainMenuStartTest, TheActiveProfileLabelFollowsTheName)
{
    ProfileManager::CreateProfile(0, "Mira");
    ProfileManager::SelectProfile(0);
    Text* label = nullptr;
    Authored("Label", [&](SceneObject& o) {
        o.AddComponent<RectTransform>();
        label = &o.AddComponent<Text>();
        o.AddComponent<ActiveProfileText>().nameText = label;
    });
    Step();
    EXPECT_EQ(label->text, "Mira");
    ProfileManager::GetProfile(0).SetName("Ida");
    // The label catches up with a rename by the next frame, without the profile being selected
    // again.
    Step();
    EXPECT_EQ(label->text, "Ida");
}

} // namespace
} // namespace Trovask::Vorn
