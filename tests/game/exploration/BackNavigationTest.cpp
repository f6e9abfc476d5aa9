/*
 * Tests the back arrow and the back key on live objects that are stepped frame by frame. Two
 * helpers build a panel and an arrow bound to it, filling in their fields while the object is
 * inactive and activating it last. The arrow's panel follows two shared statics, the list of
 * active triggers and the tutorial flag, so each change is followed by a few frames before the
 * panel is checked. A click on the arrow is raised as a static event and acts within the call.
 */
#include "engine/ui/UI.h"
#include "game/loading/SceneLoader.h"
#include "game/exploration/BackNavigation.h"
#include "tests/game/exploration/RoomFixture.h"
#include "tests/support/TestInput.h"

#include <gtest/gtest.h>

namespace Trovask::Vorn::Testing {
namespace {

// A panel that counts the back key.
struct BackPanel : UI::Panel {
    // Read on each query, so a test can flip it between two presses of the key.
    bool allow = true;
    int backPresses = 0;
    bool AllowBackButton() const override { return allow; }
    void OnBackButtonPressed() override { ++backPresses; }
};

class BackNavigationTest : public RoomTest {
protected:
    template <typename T>
    T& MakePanel(const std::string& id)
    {
        Engine::SceneObject& o = CreateObject(id);
        o.SetActive(false);
        o.AddComponent<Engine::RectTransform>();
        o.AddComponent<Engine::Canvas>();
        T& panel = o.AddComponent<T>();
        panel.identifier = id;
        o.SetActive(true);
        return panel;
    }

    // The arrow keeps the address of the panel, so the panel must live at least as long as the
    // arrow.
    BackNavigation& MakeArrow(UI::Panel& panel)
    {
        Engine::SceneObject& o = CreateObject("BackArrow");
        o.SetActive(false);
        BackNavigation& arrow = o.AddComponent<BackNavigation>();
        arrow.panel = &panel;
        o.SetActive(true);
        return arrow;
    }
};

TEST_F(BackNavigationTest, OneClickRunsEveryActiveTriggerAndTheTutorialHidesTheArrow)
{
    // With the desk as the saved view the room starts there, which makes triggers placed on the
    // desk active without a switch.
    UseSaveFile("CloseUp_Desk");
    BuildRoom();
    Engine::SceneObject& loaderObject = CreateObject("SceneLoader");
    loaderObject.SetActive(false);
    loaderObject.AddComponent<SceneLoader>().DefaultTransition = &loaderObject.AddComponent<TestFade>();
    loaderObject.SetActive(true);

    UI::Panel& arrowPanel = MakePanel<UI::Panel>("BackArrowPanel");
    MakeArrow(arrowPanel);
    // The desk leads back to the room; a door trigger in the desk view leads to another room.
    desk->AddComponent<BackNavigationTrigger>().target = room;
    RoomTransitionTrigger& door = CreateObject("Door").AddComponent<RoomTransitionTrigger>();
    door.target = SceneReference("Room_Cellar");
    desk->AddComponent<BackNavigationTriggerRoom>().transitionTrigger = &door;
    Step(2);
    // Both triggers sit on the same object and are still counted one by one.
    EXPECT_EQ(BackNavigationTriggerBase::ActiveTriggers().size(), 2u);
    EXPECT_TRUE(arrowPanel.IsOpen());

    BackNavigation::BlockForTutorial = true;
    Step(2);
    EXPECT_FALSE(arrowPanel.IsOpen());
    // The triggers stay active all this time, so an arrow that reopened on a later frame would be
    // caught here.
    Step(10);
    EXPECT_FALSE(arrowPanel.IsOpen());
    BackNavigation::BlockForTutorial = false;
    Step(2);
    EXPECT_TRUE(arrowPanel.IsOpen());

    // One click reaches both triggers: the first starts the way back to the room, the second
    // starts the door's load.
    BackNavigation::RaiseBackArrowClicked();
    EXPECT_TRUE(transition->TransitionInProgress());
    EXPECT_EQ(transition->Direction(), TransitionDirection::Backward);
    EXPECT_TRUE(door.IsLoading());

    // Leaving the last view with triggers hides the arrow.
    StepUntil([this] { return transition->CurrentSource() == room; }, 64);
    Step(2);
    EXPECT_FALSE(BackNavigationTriggerBase::HasActiveTrigger());
    EXPECT_FALSE(arrowPanel.IsOpen());
}

TEST_F(BackNavigationTest, DestroyingTheArrowDropsEveryHandler)
{
    UI::Panel& arrowPanel = MakePanel<UI::Panel>("BackArrowPanel");
    BackNavigation& arrow = MakeArrow(arrowPanel);
    CreateObject("Trigger").AddComponent<BackNavigationTrigger>();
    Step();
    EXPECT_EQ(BackNavigation::CallbackCount(), 1);
    // The handler count is static, so a handler left behind would outlast the arrow and be called
    // for a destroyed object.
    arrow.Object().Destroy();
    Step();
    EXPECT_EQ(BackNavigation::CallbackCount(), 0);
}

TEST_F(BackNavigationTest, TheBackKeyGoesOnlyToTheMostRecentPanel)
{
    CreateObject("BackKey").AddComponent<UI::AndroidBackButton>();
    BackPanel& below = MakePanel<BackPanel>("Below");
    BackPanel& top = MakePanel<BackPanel>("Top");
    // The order of opening decides which panel is the most recent.
    below.OpenInstant();
    top.OpenInstant();
    top.allow = false;
    Step();

    Engine::Testing::TestInput input(*this);
    input.PressBack();
    // A top panel that refuses the key still keeps it from the panel below, so neither count
    // moves.
    EXPECT_EQ(top.backPresses, 0);
    EXPECT_EQ(below.backPresses, 0);

    top.allow = true;
    input.PressBack();
    EXPECT_EQ(top.backPresses, 1);
    EXPECT_EQ(below.backPresses, 0);
}

} // namespace
} // namespace Trovask::Vorn::Testing
