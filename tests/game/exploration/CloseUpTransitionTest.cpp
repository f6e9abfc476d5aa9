/*
 * Drives the switch between the views of a room and checks what is shown, saved and announced. The
 * fixture builds a hall, a desk and a drawer and logs the transition's events and the views
 * entered or left. A test starts a switch with Forward or Backward, steps until it is finished and
 * compares those logs in order. The views swap and the save happens at the black midpoint, while
 * player input stays off from the start to the end. The save file is set up before the room is
 * built, because the first view comes from it.
 */
#include "game/puzzles/PuzzleSolvedSound.h"
#include "game/exploration/WaitForTransition.h"
#include "game/exploration/AttentionEffect.h"
#include "tests/game/exploration/RoomFixture.h"

#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

namespace Trovask::Vorn::Testing {
namespace {

using Engine::LogLevel;

// One stored name with the view it must lead to and the text left in the save file afterwards.
// Empty text stands for the room view.
struct RestoreCase {
    const char* name;
    bool withSaveFile;
    const char* saved;
    const char* expectedView;
    // Not compared when there is no save file.
    const char* expectedStored;
};

class RestoreTest : public RoomTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, ShowsExactlyOneViewAndWritesItBack)
{
    const RestoreCase& c = GetParam();
    if (c.withSaveFile) {
        UseSaveFile(c.saved);
    }
    BuildRoom();
    Step();

    Engine::SceneObject* shown = transition->CurrentSource();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Name(), c.expectedView);
    int active = 0;
    // Counts over the whole hierarchy, so a second visible view fails the test even when the
    // current view is the right one.
    for (Engine::SceneObject* view : {room, desk, drawer}) {
        active += view->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
    // The restored view must be the first one entered; a short visit to the hall before the desk
    // would show up here.
    EXPECT_EQ(views.front(), std::string("enter ") + c.expectedView);
    if (c.withSaveFile) {
        // A name that matches no view is replaced by empty text, and so is the room view's own
        // name.
        EXPECT_EQ(saveFile->CurrentCloseUp(), c.expectedStored);
    }
    // Starting a room never saves.
    EXPECT_EQ(SaveAttempts(), 0);
}

// The names become part of the test names, where the framework accepts letters, digits and
// underscores and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(
    SavedViews, RestoreTest,
    ::testing::Values(RestoreCase{"Existing", true, "CloseUp_Desk", "CloseUp_Desk", "CloseUp_Desk"},
                      RestoreCase{"Empty", true, "", "Room_Hall", ""},
                      RestoreCase{"Unknown", true, "CloseUp_Gone", "Room_Hall", ""},
                      RestoreCase{"RoomViewName", true, "Room_Hall", "Room_Hall", ""},
                      RestoreCase{"NoSaveFile", false, "", "Room_Hall", ""}),
    [](const ::testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

TEST_F(RoomTest, EachCloseUpChangeSavesOnceAtTheBlackMidpoint)
{
    UseSaveFile();
    BuildRoom();
    Step();
    // Drops the entry from starting the room, so the log below holds the switch alone.
    views.clear();

    transition->Forward(desk);
    // Input is locked inside the call, before a frame has passed, which leaves no gap for another
    // tap.
    EXPECT_FALSE(PlayerInputController::InputEnabled());
    // A second tap while the switch runs is dropped.
    transition->Forward(drawer);
    Step();
    // One frame in, the screen is still fading, so the old view has to stay and nothing may be
    // saved yet.
    EXPECT_TRUE(room->ActiveSelf());
    EXPECT_EQ(SaveAttempts(), 0);
    FinishTransition();

    // A single start and the desk as the target show that the request for the drawer left no
    // trace.
    EXPECT_EQ(events, (std::vector<std::string>{"Started", "Midpoint CloseUp_Desk", "Finished"}));
    EXPECT_EQ(views, (std::vector<std::string>{"exit Room_Hall", "enter CloseUp_Desk", "enter Hidden"}));
    EXPECT_EQ(SaveAttempts(), 1);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_EQ(fade->reveals, 1);
    EXPECT_EQ(transition->CurrentSource(), desk);

    // Back to the room view stores the empty text, not the room view's name.
    transition->Backward(room);
    FinishTransition();
    EXPECT_EQ(events.back(), "Finished");
    EXPECT_EQ(events[events.size() - 2], "Midpoint ");
    EXPECT_EQ(saveFile->CurrentCloseUp(), "");
    EXPECT_EQ(SaveAttempts(), 2);
    // Idle frames after the end, to catch a save that comes late or repeats.
    Step(10);
    EXPECT_EQ(SaveAttempts(), 2);
}

TEST_F(RoomTest, TheSavedFileHoldsTheNewView)
{
    UseSaveFile()->SetMainTutorialCompleted(true);
    BuildRoom();
    Step();
    transition->Forward(desk);
    FinishTransition();

    // A second object reads the file from disk, so the check does not rest on values held in
    // memory by the first.
    SaveFile reread;
    reread.SetSavePath(DataFolder() + "/0_secret.vorn");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.CurrentCloseUp(), "CloseUp_Desk");
}

TEST_F(RoomTest, WithoutASaveFileTheSwitchStillWorksAndNothingIsSaved)
{
    BuildRoom();
    Step();
    transition->Forward(desk);
    FinishTransition();
    EXPECT_EQ(transition->CurrentSource(), desk);
    EXPECT_TRUE(desk->ActiveSelf());
    EXPECT_EQ(SaveAttempts(), 0);
}

TEST_F(RoomTest, AMissingTargetKeepsAVisibleView)
{
    UseSaveFile();
    BuildRoom();
    Step();

    transition->Forward(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Close Up Transition] No target view given"));
    // The request is refused before anything begins, so there is no start event and no lock on
    // input to undo.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(PlayerInputController::InputEnabled());

    // A target that goes away during the fade: the shown view stays.
    Engine::SceneObject& shelf = View("CloseUp_Shelf", nullptr);
    transition->Forward(&shelf);
    // Destroyed at once and with no frame in between, so the view is already gone when the
    // midpoint comes.
    Engine::World::Get().DestroyImmediate(shelf);
    // The switch still runs to its end without a target, which is what gives the input back.
    FinishTransition();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Close Up Transition] Target view is gone"));
    EXPECT_TRUE(room->ActiveSelf());
    EXPECT_EQ(transition->CurrentSource(), room);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
}

TEST_F(RoomTest, TheZoomMovesThroughTheBlackFrameInOneSense)
{
    // Forward goes from -10 to -8, jumps to -12 while the screen is black, then returns to -10, so
    // both halves move toward larger z. Backward is the mirror image.
    struct Case {
        TransitionDirection direction;
        float firstHalf;  // z offset at the black frame
        float secondStart; // z offset right after the views swap
    };
    // zoomPercentage 4 of a distance 50 is 2 world units.
    for (const Case& c : {Case{TransitionDirection::Forward, 2.0f, -2.0f}, Case{TransitionDirection::Backward, -2.0f, 2.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Engine::SceneObject& cameraObject = CreateObject("Zoom camera");
        cameraObject.GetTransform().localPosition = {1, 2, -10};
        CameraZoomAnimation& camZoom = cameraObject.AddComponent<CameraZoomAnimation>();
        Step();
        // The static animation calls below act on this instance, so it must be the camera of the
        // current pass.
        CameraZoomAnimation::SetInstance(&camZoom);

        Engine::Tween in = CameraZoomAnimation::AnimateFromCurrent(static_cast<int>(c.direction), 0.25f, 50.0f);
        StepUntil([&in] { return !in.IsActive(); });
        EXPECT_NEAR(cameraObject.GetTransform().Position().z, -10.0f + c.firstHalf, 1e-4f);
        EXPECT_FLOAT_EQ(cameraObject.GetTransform().Position().x, 1.0f);

        Engine::Tween out = CameraZoomAnimation::AnimateContinuation(static_cast<int>(c.direction), 0.25f, 50.0f);
        // Checked before a step: the jump to the other side belongs to the call itself, and a
        // frame's delay would show the new view from the wrong place.
        EXPECT_NEAR(cameraObject.GetTransform().Position().z, -10.0f + c.secondStart, 1e-4f);
        StepUntil([&out] { return !out.IsActive(); });
        EXPECT_NEAR(cameraObject.GetTransform().Position().z, -10.0f, 1e-4f);
        cameraObject.Destroy();
        Step();
    }
}

TEST_F(RoomTest, WaitObjectsSeeTheNextStartAndEnd)
{
    UseSaveFile();
    BuildRoom();
    Step();
    struct Runner : Engine::Component {};
    Runner& runner = CreateObject("Runner").AddComponent<Runner>();
    std::vector<std::string> seen;
    // The pointers come in as parameters because a coroutine copies those into its own frame,
    // where they last across its waits.
    auto watch = [](CloseUpTransition* t, std::vector<std::string>* out) -> Engine::Routine {
        UI::WaitForTransitionStart started(*t);
        // Both wait objects exist before the first wait, so the one for the end is ready before a
        // switch has begun.
        UI::WaitForTransitionEnd ended(*t);
        co_await started;
        out->push_back("started");
        co_await ended;
        out->push_back("ended");
    };
    Engine::Routines::Start(runner, watch(transition, &seen));
    Step(3);
    // Frames without a switch must not release the first wait.
    EXPECT_TRUE(seen.empty());
    transition->Forward(desk);
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"started"});
    FinishTransition();
    // One more frame lets the routine resume after the transition has finished.
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"started", "ended"}));
}

TEST_F(RoomTest, TapsOpenTheCloseUpThroughTheDetectorOrClicks)
{
    UseSaveFile();
    BuildRoom();
    Step();
    Engine::SceneObject& tapHolder = CreateObject("DeskTrigger", room);
    // Inactive until the detector is assigned, since the trigger warns on activation when it has
    // none.
    tapHolder.SetActive(false);
    TapDetector& detector = tapHolder.AddComponent<TapDetector>();
    CloseUpTransitionTrigger& trigger = tapHolder.AddComponent<CloseUpTransitionTrigger>();
    trigger.tapDetector = &detector;
    trigger.target = desk;
    tapHolder.SetActive(true);
    EXPECT_EQ(trigger.Transition(), transition);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Missing TapDetector"));

    Engine::PointerEventData click;
    trigger.OnPointerClick(click);
    // With a detector present the plain click is ignored; the detector's tap is what starts the
    // switch.
    EXPECT_FALSE(transition->TransitionInProgress());
    detector.Tapped.Raise();
    EXPECT_TRUE(transition->TransitionInProgress());
    FinishTransition();
    EXPECT_EQ(transition->CurrentSource(), desk);

    Engine::SceneObject& bare = CreateObject("DrawerTrigger", desk);
    bare.SetActive(false);
    CloseUpTransitionTrigger& clickOnly = bare.AddComponent<CloseUpTransitionTrigger>();
    clickOnly.target = drawer;
    bare.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Close Up Transition Trigger] Missing TapDetector. Please add one for performance reasons."));
    // Without a detector the click takes over, so the trigger works in spite of the warning.
    clickOnly.OnPointerClick(click);
    FinishTransition();
    EXPECT_EQ(transition->CurrentSource(), drawer);
}

TEST_F(RoomTest, OpeningACloseUpTellsTheAttentionEffectsWhichOne)
{
    BuildRoom();
    Step();
    std::vector<std::string> opened;
    const auto subscription =
        AttentionEffectSaveStateCloseUp::CloseUpTransitionStarted.Add([&](const std::string& t) { opened.push_back(t); });
    transition->Forward(desk);
    FinishTransition();
    transition->Backward(room);
    FinishTransition();
    // This event carries the room view's real name, unlike the midpoint event and the save file,
    // which use empty text for it.
    EXPECT_EQ(opened, (std::vector<std::string>{"CloseUp_Desk", "Room_Hall"}));
    AttentionEffectSaveStateCloseUp::CloseUpTransitionStarted.Remove(subscription);
}

} // namespace
} // namespace Trovask::Vorn::Testing
