// The main tutorial on a test room: saving stays off until its end, its end (or a skip) gives
// back everything its steps took over, and no step keeps a static subscription past its end.
#include "engine/files/Files.h"
#include "engine/physics2d/Physics2D.h"
#include "game/puzzles/HintMenu.h"
#include "game/exploration/BackNavigation.h"
#include "game/ui/MainUI.h"
#include "tests/game/tutorials/TutorialFixture.h"

namespace Trovask::Vorn::Tutorials {
namespace {

using namespace Engine;

// The constructor builds a room with a door, a zoomable item camera and a closed hint menu. Tests
// play the player by moving the camera and by opening or closing the menu directly.
class MainTutorialTest : public Vorn::Testing::TutorialFixture {
protected:
    MainTutorialTest()
    {
        // The event is static, so the handle is kept to remove this listener in the destructor.
        // Left behind, it would write to a fixture that is gone.
        completed = MainTutorialSequence::MainTutorialCompleted.Add([this] { ++completions; });
        collider = &Create("Door").AddComponent<BoxCollider2D>();
        zoomCamera = &Create("ItemCamera");
        // The camera is a plain object; changing its local position is all the zoom step needs to
        // see.
        Create("ItemEffects").AddComponent<ItemTutorialEffects>().zoomTransform = zoomCamera;
        Authored("Panel_HintMenu", [](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            o.AddComponent<CanvasGroup>();
            o.AddComponent<UI::Panel>();
        });
        // Nothing above sets an identifier, so the panel is looked up as "HintMenu", its object's
        // name without the "Panel_" prefix. The tests use the pointer unchecked.
        UI::Panel::TryGet("HintMenu", hintMenu);
    }
    ~MainTutorialTest() override
    {
        MainTutorialSequence::MainTutorialCompleted.Remove(completed);
        BackNavigation::BlockForTutorial = false;
    }

    // Zoom the item, then use a hint: the hint menu is open while the second step waits.
    MainTutorialSequence& MakeRoomTutorial()
    {
        // The two frames let the sequence begin if it is going to. For a completed profile the
        // returned sequence is simply not playing.
        auto& sequence = MakeSequence<MainTutorialSequence>("MainTutorial");
        AddStep<Tutorial_ZoomItem>(sequence, "Zoom");
        AddStep<Tutorial_UseHint>(sequence, "UseHint");
        Activate(sequence);
        Step(2);
        return sequence;
    }
    // Looks for the file on disk, not at the state in memory, since a refused save is only visible
    // there.
    bool SaveWritten() const { return Files::Exists(save->SavePath()); }

    BoxCollider2D* collider = nullptr;
    SceneObject* zoomCamera = nullptr;
    UI::Panel* hintMenu = nullptr;
    int completions = 0;
    Subscription completed{};
};

TEST_F(MainTutorialTest, SavingIsRefusedDuringTheTutorialAndWrittenAtItsEnd)
{
    // The event is static and may have other listeners, so the test compares against this starting
    // count instead of expecting zero.
    const size_t hintListeners = UI::HintMenu::HintUsed.Count();
    auto& sequence = MakeRoomTutorial();
    ASSERT_TRUE(sequence.IsPlaying());
    EXPECT_TRUE(BackNavigation::BlockForTutorial);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(ItemTitleOverride::TutorialOverride());
    // An explicit save in the middle of the tutorial must leave no file, only the log line that
    // tells why.
    save->Save(false);
    EXPECT_FALSE(SaveWritten());
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[SaveFile] not saving because tutorial hasn't been completed."));

    // Zooming is measured as a distance from the start, and by default 1 is just enough: from z =
    // 0 to z = 1.0 reaches it exactly.
    zoomCamera->GetTransform().localPosition = {0, 0, 1.0f};
    // Opened before the next frames run, so the menu is already open when the hint step takes over
    // from the zoom step.
    hintMenu->OpenInstant();
    Step(3);
    ASSERT_EQ(sequence.Current()->Object().Name(), "UseHint");
    EXPECT_FALSE(ItemTitleOverride::TutorialOverride());
    // Exactly one more listener than before: the hint step subscribes while it waits.
    EXPECT_EQ(UI::HintMenu::HintUsed.Count(), hintListeners + 1);
    // HintUsed is never raised in this test, so it is the closing of the open menu that ends the
    // last step.
    hintMenu->CloseInstant();
    Step(3);

    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_TRUE(save->MainTutorialCompleted());
    // The test has not called Save since the refused attempt, so the file comes from the end of
    // the tutorial itself.
    EXPECT_TRUE(SaveWritten());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(BackNavigation::BlockForTutorial);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_EQ(UI::HintMenu::HintUsed.Count(), hintListeners);
}

TEST_F(MainTutorialTest, ASkipUndoesWhatTheStepsTookOverAndCompletesTheProfile)
{
    const size_t hintListeners = UI::HintMenu::HintUsed.Count();
    struct Case {
        const char* name;
        bool atHintStep;
    };
    // The two cases skip from different steps, because each step has taken over different things
    // by then.
    for (const Case c : {Case{"while zooming", false}, Case{"while the hint menu is open", true}}) {
        // The loop starts each case from a new world, so the save file, item effects and hint menu
        // are made again here instead of using those from the constructor.
        Fresh();
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_secret.vorn");
        SaveFile::SetCurrent(save);
        Create("ItemEffects").AddComponent<ItemTutorialEffects>().zoomTransform = &Create("ItemCamera");
        Authored("Panel_HintMenu", [](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            o.AddComponent<CanvasGroup>();
            // Authored as open, so the hint step finds an open menu and keeps waiting without any
            // action by the test.
            o.AddComponent<UI::Panel>().panelState = UI::PanelState::Open;
        });
        // The main interface as the inventory step leaves it: hidden and not interactable.
        UI::MainUI* ui = nullptr;
        Authored("MainUI", [this, &ui](SceneObject& o) {
            ui = &o.AddComponent<UI::MainUI>();
            ui->inventoryUI = &Create("InventoryBar", &o).AddComponent<CanvasGroup>();
            ui->menuBarUI = &Create("MenuBarGroup", &o).AddComponent<CanvasGroup>();
        });
        for (CanvasGroup* group : {ui->inventoryUI.Get(), ui->menuBarUI.Get()}) {
            group->interactable = false;
            group->blocksRaycasts = false;
        }
        auto& sequence = MakeSequence<MainTutorialSequence>("MainTutorial");
        AddStep<Tutorial_ZoomItem>(sequence, "Zoom", [&c](Tutorial_ZoomItem& s) {
            // The camera never moves. A threshold of 0 is met at once, which takes the sequence on
            // to the hint step, while 1 is never met and holds it at the zoom.
            s.zoomDistanceThreshold = c.atHintStep ? 0.0f : 1.0f;
        });
        AddStep<Tutorial_UseHint>(sequence, "UseHint");
        Activate(sequence);
        Step(3);
        ASSERT_TRUE(sequence.IsPlaying()) << c.name;

        // The checks follow without a frame in between, so the skip has to clean up before it
        // returns.
        sequence.SkipTutorials();
        EXPECT_FALSE(ItemTitleOverride::TutorialOverride()) << c.name;
        EXPECT_FALSE(BackNavigation::BlockForTutorial) << c.name;
        // Covers both cases: the hint step must remove its listener, and a skip while zooming must
        // not leave one behind from a step that was still to come.
        EXPECT_EQ(UI::HintMenu::HintUsed.Count(), hintListeners) << c.name;
        EXPECT_TRUE(save->MainTutorialCompleted()) << c.name;
        EXPECT_TRUE(Files::Exists(save->SavePath())) << c.name;
        EXPECT_FALSE(TutorialSequence::AnyTutorialPlaying()) << c.name;
        for (const CanvasGroup* group : {ui->inventoryUI.Get(), ui->menuBarUI.Get()}) {
            EXPECT_TRUE(group->interactable) << c.name;
            EXPECT_TRUE(group->blocksRaycasts) << c.name;
        }
        // The next case checks that a file exists at the same path, and a leftover from this one
        // would make that check pass on its own.
        Files::Delete(save->SavePath());
    }
}

TEST_F(MainTutorialTest, ACompletedProfileNeverSeesItAndLeavingMidwayGivesTheRoomBack)
{
    // Has to be set before MakeRoomTutorial activates the sequence, which then leaves the collider
    // and back navigation alone.
    save->SetMainTutorialCompleted(true);
    auto& done = MakeRoomTutorial();
    EXPECT_FALSE(done.IsPlaying());
    EXPECT_TRUE(collider->Enabled());
    EXPECT_FALSE(BackNavigation::BlockForTutorial);

    // Clearing the flag lets a second sequence start in the same room.
    save->SetMainTutorialCompleted(false);
    const size_t hintListeners = UI::HintMenu::HintUsed.Count();
    auto& again = MakeRoomTutorial();
    // A move of 2 is past the threshold of 1, so the frames below bring the sequence to the hint
    // step, where it holds a static listener.
    zoomCamera->GetTransform().localPosition = {0, 0, 2.0f};
    hintMenu->OpenInstant();
    Step(3);
    ASSERT_TRUE(again.IsPlaying());
    // Stands for leaving the scene midway. The frame after it lets the destruction take effect
    // before the counts are read.
    again.Object().Destroy();
    Step();
    EXPECT_EQ(UI::HintMenu::HintUsed.Count(), hintListeners);
    EXPECT_FALSE(BackNavigation::BlockForTutorial);
    EXPECT_FALSE(TutorialSequence::AnyTutorialPlaying());
    // Leaving is not finishing: unlike a skip, it does not complete the profile, so the tutorial
    // can be offered again.
    EXPECT_FALSE(save->MainTutorialCompleted());
}

TEST_F(MainTutorialTest, ItemStepThresholds)
{
    struct Case {
        const char* name;
        float start;
        float current;
        bool crossed;
    };
    // From 350 to 80 degrees is a turn of 90 through zero, and to 79 one of 89. Plain subtraction
    // would give 270 and 271, so the last row fails if the wrap is ignored.
    const Case rotations[] = {
        {"89 degrees", 0, 89, false},      {"90 degrees", 0, 90, true},
        {"90 the other way", 0, -90, true}, {"across the wrap", 350, 80, true},
        {"short of it across the wrap", 350, 79, false},
    };
    // Used on its own without a sequence: only the tracking start and the threshold test are
    // called.
    Tutorial_RotateItem rotate;
    SceneObject& item = Create("Model");
    for (const Case& c : rotations) {
        item.GetTransform().SetLocalEulerAngles({0, c.start, 0});
        // Takes the current pose as the starting point, so it has to come after the start angle is
        // set and before the model is turned.
        rotate.OnTrackingStarted(item);
        item.GetTransform().SetLocalEulerAngles({0, c.current, 0});
        EXPECT_EQ(rotate.IsThresholdCrossed(item), c.crossed) << c.name;
    }

    Tutorial_ZoomItem zoom;
    SceneObject& camera = Create("Camera");
    camera.GetTransform().localPosition = {1, 2, 3};
    zoom.OnTrackingStarted(camera);
    // 0.99 away from the start at z = 3, just short of the default threshold.
    camera.GetTransform().localPosition = {1, 2, 3.99f};
    EXPECT_FALSE(zoom.IsThresholdCrossed(camera));
    // Exactly 1 in the other direction: zooming in and out both count, and the threshold itself is
    // enough.
    camera.GetTransform().localPosition = {1, 2, 2.0f};
    EXPECT_TRUE(zoom.IsThresholdCrossed(camera));
}

} // namespace
} // namespace Trovask::Vorn::Tutorials
