// The lift cabin as authored: loaded through the real catalogue and the scene loader, then played
// with taps and drags on the screen positions of its objects, from the "L" button on the floor to
// the ride up to the suite.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/devices/Elevator.h"
#include "game/devices/WirePanel.h"
#include "game/exploration/BackNavigation.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/exploration/RoomIntro.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/Panel.h"
#include "game/ui/PlayerInputController.h"
#include "tests/support/TestInput.h"
#include "tests/game/rooms/RoomPlayTest.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

// Plays the lift cabin from a prepared profile. The constructor fills a save file and makes it
// current, Enter loads the room on top of it, and the tests then drive it through the tap and drag
// helpers of RoomPlayTest. Outcomes are read back from the same save file and from the objects in
// the scene, so the save has to be current before the room loads.
class ElevatorRoomTest : public RoomTests::RoomPlayTest {
protected:
    ElevatorRoomTest()
    {
        // A player who has emptied the strongbox and called the lift from the foyer.
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_lift.vorn");
        save->SetMainTutorialCompleted(true);
        save->ReportPuzzleSolved("Puzzle_CheckIn");
        save->ReportPuzzleSolved("Puzzle_Strongbox");
        save->SetCurrentPuzzle("Puzzle_LiftUp");
        // Button 1 is already in the bag; button L is collected from the cabin floor during the
        // play test, which is why two buttons fly in there.
        save->ActiveItems().AddItem("Item_ElevatorButton_1");
        save->SetElevatorRoomTarget("Room_Foyer");
        // Spends the intro's one-time action with an empty body, so the profile counts as having
        // seen the intro.
        save->OneTimeAction(RoomIntro::DefaultKey("Room_Elevator"), [] {});
        SaveFile::SetCurrent(save);
    }
    bool Enter() { return RoomPlayTest::Enter("Room_Elevator"); }
    // Both ends of the drag come from the objects' own screen positions, so the helper follows the
    // layout. The steps at the end give the panel time to take the jack before the next drag.
    void PlugInto(const std::string& colour, int socket)
    {
        const std::string panel = "Lift/CloseUp_CableBox/Panel/";
        input.Drag(ScreenOf(Get(panel + "Cable_" + colour + "/Jack")), ScreenOf(Get(panel + "Socket" + std::to_string(socket))),
                   10);
        Step(3);
    }

};

TEST_F(ElevatorRoomTest, EveryTapTargetOfTheCabinIsAtLeast48dp)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    std::vector<BoxCollider2D*> boxes;
    Get("Lift").GetComponentsInChildren(boxes, true);
    // Without this bound a short or empty list would let the loop below pass while checking almost
    // nothing.
    ASSERT_GT(boxes.size(), 20u);
    for (BoxCollider2D* box : boxes) {
        // The half dp below 48 absorbs rounding: 47.6 passes, 47.4 fails.
        EXPECT_GE(ShorterSideDp(box->Object(), *box), 47.5f) << box->Object().Path();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ElevatorRoomTest, TheButtonsFlyInTheWiringPowersOneAndItRidesUpToTheSuite)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    EXPECT_EQ(ShownView(), "Room_Elevator");
    // Before the ride the door leads back to the foyer, the target recorded in the constructor.
    EXPECT_EQ(Get("Lift/Room_Elevator/Door").GetComponent<ElevatorDoorTransitionTrigger>()->target.Name(), "Room_Foyer");

    Open("Lift/Room_Elevator/Trigger_CabinFloor");
    ASSERT_EQ(ShownView(), "CloseUp_CabinFloor");
    Collect("Lift/CloseUp_CabinFloor/Item_ElevatorButton_L");
    EXPECT_TRUE(save->IsActiveItem("Item_ElevatorButton_L"));
    Back();

    int flights = 0;
    // Subscribed before the cable box opens because the flights start while it opens. The handler
    // writes to a local, so it must be removed before the test ends.
    auto flight = ElevatorButtonVisuals::FlyInStarted.Add([&](const ElevatorButtonVisuals&) { ++flights; });
    Open("Lift/Room_Elevator/Trigger_CableBox");
    ElevatorButtonVisuals::FlyInStarted.Remove(flight);
    ASSERT_EQ(ShownView(), "CloseUp_CableBox");
    EXPECT_EQ(flights, 2);
    EXPECT_TRUE(save->IsElevatorButtonPresent("ElevatorButton_L"));
    EXPECT_TRUE(save->IsElevatorButtonPresent("ElevatorButton_1"));
    EXPECT_FALSE(save->IsActiveItem("Item_ElevatorButton_1"));
    EXPECT_FALSE(save->IsActiveItem("Item_ElevatorButton_L"));
    StepSeconds(4.0);

    PlugInto("Red", 1);
    PlugInto("Green", 3);
    PlugInto("Purple", 4);
    // Three drags leave three non-zero entries out of five. The whole list is compared, so a cable
    // in the wrong socket fails as well as a missing one.
    EXPECT_EQ(save->GetInteractionElementSaveData<WirePanelSaveData>()->CurrentConnectionState,
              (std::vector<int>{4, 0, 3, 1, 0}));
    EXPECT_TRUE(Get("Lift/CloseUp_CableBox/Buttons/Button_1/Glow").ActiveSelf());
    EXPECT_FALSE(Get("Lift/CloseUp_CableBox/Buttons/Button_L/Glow").ActiveSelf());

    TapOn("Lift/CloseUp_CableBox/Buttons/Button_1");
    FinishSwitch();
    EXPECT_EQ(ShownView(), "Room_Elevator");
    StepSeconds(0.5);
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_LiftUp"));
    // The puzzle is already recorded as solved while input is still locked for the ride; input
    // returns within the seven seconds stepped next.
    EXPECT_FALSE(PlayerInputController::InputEnabled());
    StepSeconds(7.0);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_EQ(save->ElevatorRoomTarget(), "Room_Suite");

    // Keeps the destination the door asks for, which is enough to show that the ride changed it
    // without waiting for the suite to load.
    std::string requested;
    auto started = SceneLoader::FromToTransitionStarted.Add(
        [&requested](const std::string&, const std::string& to) { requested = to; });
    TapOn("Lift/Room_Elevator/Door");
    SceneLoader::FromToTransitionStarted.Remove(started);
    EXPECT_EQ(requested, "Room_Suite");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
