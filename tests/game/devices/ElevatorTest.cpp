/*
 * Runs the lift from button press to arrival: a press gives the cabin a target, the end of the
 * black fade starts the ride, and the arrival moves the current floor, the saved room and the door
 * on together. The save file decides where the cabin starts, so it has to be filled before the
 * cabin is switched on. Two listeners note the starts and finishes of rides for the tests to
 * compare. Time is stepped by hand, which lets a check sit just before and just after the moment a
 * ride ends.
 */
#include "game/devices/Elevator.h"
#include "game/devices/WirePanel.h"
#include "game/ui/PlayerInputController.h"
#include "tests/game/devices/DeviceWorld.h"

#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::SceneReference;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

// A cabin with the house's three floors, a door, a ride animation with a floor needle, and the
// buttons "1" and "B"; the lift puzzle watches for floor 1.
class ElevatorTest : public DeviceWorld {
protected:
    ElevatorTest() { CreateObject("Input").AddComponent<PlayerInputController>(); }

    // Both room names go into the save file first, because the cabin picks its starting floor from
    // them once it is running. The cabin is then put together while its root is inactive and
    // switched on last, so its parts start with their references already set.
    void Build(const std::string& roomTarget, const std::string& previousRoom = "")
    {
        saveFile->SetElevatorRoomTarget(roomTarget);
        saveFile->SetPreviousRoomScene(previousRoom);
        root = &CreateObject("Elevator");
        root->SetActive(false);
        fade = &CreateObject("Fade", root).AddComponent<BlackFade>();
        door = &CreateObject("Door", root).AddComponent<ElevatorDoorTransitionTrigger>();
        animation = &CreateObject("Ride", root).AddComponent<ElevatorAnimation>();
        needle = &CreateObject("Needle", root).AddComponent<ElevatorAnimateToPosition>();
        animation->animationSlider = *needle;
        elevator = &root->AddComponent<Elevator>();
        elevator->blackFade = *fade;
        elevator->roomTransitionTrigger = *door;
        elevator->elevatorAnimation = *animation;
        const struct {
            const char* name;
            int index;
            const char* room;
        } floors[] = {{"Floor_B", -1, "Room_Cellar"}, {"Floor_L", 0, "Room_Foyer"}, {"Floor_1", 1, "Room_Suite"}};
        for (const auto& f : floors) {
            SceneObject& object = CreateObject(f.name, root);
            ElevatorFloor& floor = object.AddComponent<ElevatorFloor>();
            floor.floorIndex = f.index;
            floor.targetScene = SceneReference(f.room);
            elevator->allFloors.emplace_back(floor);
            SceneObject& pose = CreateObject(std::string("Needle_") + f.name, root);
            // The pose stands at x = floor index, so the needle's x tells which floor it points
            // to: -1 for Floor_B, 0 for Floor_L, 1 for Floor_1.
            pose.GetTransform().localPosition = {static_cast<float>(f.index), 0, 0};
            needle->transformReferences.emplace_back(pose.AddComponent<FloorTransformReference>());
            pose.GetComponent<FloorTransformReference>()->floor = f.index;
        }
        // Only this ordered pair, from Floor_L down to Floor_B, counts as the time-travel ride;
        // the same two floors the other way round make an ordinary ride.
        animation->floorFromTimeTravel = *Floor("Floor_L");
        animation->floorToTimeTravel = *Floor("Floor_B");
        button1 = &AddButton("1", "Floor_1");
        buttonB = &AddButton("B", "Floor_B");
        SceneObject& puzzles = CreateObject("Puzzle_LiftUp");
        // Switched off while the component is added, so that targetFloor is already filled in when
        // the puzzle becomes active.
        puzzles.SetActive(false);
        puzzles.AddComponent<ElevatorPuzzle>().targetFloor = "Floor_1";
        puzzles.SetActive(true);
        root->SetActive(true);
        Step();
        // Drops whatever was noted so far, so that the tests count only rides that they start
        // themselves.
        starts.clear();
        finishes = 0;
        Elevator::FloorChangeStarted.Add([this](const ElevatorFloor& from, const ElevatorFloor& to) {
            starts.push_back(from.FloorName() + ">" + to.FloorName());
        });
        ElevatorAnimation::RideFinished.Add([this] { ++finishes; });
    }
    ElevatorButton& AddButton(const std::string& name, const std::string& floor)
    {
        ElevatorButton& button = CreateObject("Button" + name, root).AddComponent<ElevatorButton>();
        button.saveKey = "ElevatorButton_" + name;
        button.elevatorButtonItem = "Item_ElevatorButton_" + name;
        button.elevator = *elevator;
        button.targetFloor = *Floor(floor);
        return button;
    }
    // Looks the floor up in the cabin's own table, so the elevator and its allFloors must be in
    // place before this or AddButton is called.
    ElevatorFloor* Floor(const std::string& name) { return elevator->FindFloorNamed(name); }
    // A present, powered button pressed; the ride starts when the fade has cleared.
    void Ride(ElevatorButton& button)
    {
        // The order matters: the button must be saved as fitted before Initialize reads that, and
        // powered before Press, or the press sets no target. Raising the fade's event by hand
        // stands for the fade having run its course.
        saveFile->AddButtonToElevator(button.saveKey);
        button.Initialize(true);
        button.Press();
        fade->BlackFadeFinished.Raise();
    }

    // These pointers own nothing. Build sets them anew, and they dangle once the root is destroyed
    // until the next Build.
    SceneObject* root = nullptr;
    BlackFade* fade = nullptr;
    ElevatorDoorTransitionTrigger* door = nullptr;
    ElevatorAnimation* animation = nullptr;
    ElevatorAnimateToPosition* needle = nullptr;
    Elevator* elevator = nullptr;
    ElevatorButton* button1 = nullptr;
    ElevatorButton* buttonB = nullptr;
    // One entry per ride begun, written "from>to", such as "Floor_B>Floor_1".
    std::vector<std::string> starts;
    int finishes = 0;
};

// A saved room wins over the previous room, which counts only when no room is saved. A name that
// matches no floor leaves the cabin without a current floor.
TEST_F(ElevatorTest, TheCurrentFloorIsTheSavedRoomOrTheRoomThePlayerCameFrom)
{
    struct Case {
        const char* saved;
        const char* previous;
        const char* floor; // expected current floor, "" for none
        const char* door;
    };
    const Case cases[] = {
        {"Room_Suite", "Room_Foyer", "Floor_1", "Room_Suite"},
        {"", "Room_Cellar", "Floor_B", "Room_Cellar"},
        {"", "Room_Bar", "", ""},
        {"Room_Attic", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " / " + c.previous);
        // The cabin of the case before must be gone before a second one is built; the step lets
        // the destruction take effect.
        if (root != nullptr) {
            root->Destroy();
            Step();
        }
        // Cleared before Build, since the unknown floor is reported while the cabin starts up, and
        // an error from an earlier case would satisfy the check.
        log.Clear();
        Build(c.saved, c.previous);
        ElevatorFloor* current = elevator->CurrentFloor();
        EXPECT_EQ(current != nullptr ? current->FloorName() : std::string(), c.floor);
        EXPECT_EQ(door->target.Name(), c.door);
        if (std::string(c.floor).empty()) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, "Elevator: Unknown floor '"));
            // Inert: neither a press nor a move request gives it a target.
            saveFile->AddButtonToElevator("ElevatorButton_1");
            button1->Initialize(true);
            button1->Press();
            elevator->RequestMove(*Floor("Floor_1"));
            EXPECT_FALSE(elevator->HasTarget());
            // Even a finished fade must not start a ride, as there is no target to ride to.
            fade->BlackFadeFinished.Raise();
            EXPECT_TRUE(starts.empty());
        } else {
            EXPECT_FALSE(log.Contains(LogLevel::Error, "Elevator"));
            // The floor found is also written back to the save: with nothing saved and Room_Cellar
            // as the previous room, the saved target becomes Room_Cellar.
            EXPECT_EQ(saveFile->ElevatorRoomTarget(), c.door);
        }
    }
    // The floor table.
    EXPECT_EQ(elevator->GetFloor("Room_Foyer"), Floor("Floor_L"));
    EXPECT_EQ(elevator->GetFloor("Room_Bar"), nullptr);
    EXPECT_EQ(elevator->GetFloor(""), nullptr);
}

TEST_F(ElevatorTest, AButtonSendsTheLiftOnlyWhenPresentPoweredAndForAnotherFloor)
{
    Build("Room_Foyer");
    struct Case {
        const char* name;
        bool present;
        bool powered;
        bool rides;
    };
    // The order of the cases matters, because a button added to the save file stays there.
    // "absent" has to come first, and the one that rides last, as it leaves a target behind.
    const Case cases[] = {
        {"absent", false, true, false},
        {"unpowered", true, false, false},
        {"present and powered", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElevatorButton& button = *button1;
        if (c.present) {
            saveFile->AddButtonToElevator(button.saveKey);
        }
        button.Initialize(c.powered);
        button.Press();
        EXPECT_EQ(elevator->HasTarget(), c.rides);
    }
    // The button of the floor the cabin is at does nothing.
    fade->BlackFadeFinished.Raise();
    // Floor_L to Floor_1 is one floor, so 7 s; the extra 0.2 s puts the check safely past the
    // arrival.
    StepSeconds(7.2);
    ASSERT_EQ(elevator->CurrentFloor(), Floor("Floor_1"));
    button1->Press();
    EXPECT_FALSE(elevator->HasTarget());
}

TEST_F(ElevatorTest, ARideBlocksInputForSevenSecondsAFloorThenArrivesAndOpensTheWayToTheNewRoom)
{
    Build("Room_Cellar");
    Ride(*button1);
    ASSERT_EQ(starts, (std::vector<std::string>{"Floor_B>Floor_1"}));
    EXPECT_FALSE(PlayerInputController::InputEnabled());
    // The puzzle is solved as the ride towards its floor begins, not on arrival: the cabin is
    // still at Floor_B here.
    EXPECT_TRUE(saveFile->IsPuzzleSolved("Puzzle_LiftUp"));
    // From index -1 to index 1 is two floors, 2 x 7 = 14 s. At 13.9 s nothing has changed yet, and
    // the next 0.2 s carry the ride past its end.
    StepSeconds(13.9);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(elevator->CurrentFloor(), Floor("Floor_B"));
    EXPECT_EQ(door->target.Name(), "Room_Cellar");
    StepSeconds(0.2);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    EXPECT_EQ(elevator->CurrentFloor(), Floor("Floor_1"));
    EXPECT_EQ(saveFile->ElevatorRoomTarget(), "Room_Suite");
    EXPECT_EQ(door->target.Name(), "Room_Suite");
    EXPECT_NEAR(needle->Object().GetTransform().Position().x, 1.0f, 1e-3f);

    // The authored pair is the time-travel ride: 12 s, whatever the floors.
    EXPECT_FLOAT_EQ(animation->RideDuration(*Floor("Floor_L"), *Floor("Floor_B")), 12.0f);
    // The reversed pair falls back to 7 s for its single floor.
    EXPECT_FLOAT_EQ(animation->RideDuration(*Floor("Floor_B"), *Floor("Floor_L")), 7.0f);
    EXPECT_FLOAT_EQ(animation->RideDuration(*Floor("Floor_B"), *Floor("Floor_1")), 14.0f);
}

TEST_F(ElevatorTest, ALiftDestroyedMidRideEndsTheRideWithoutTouchingWhatIsGone)
{
    Build("Room_Foyer");
    Ride(*button1);
    StepSeconds(2);
    ASSERT_FALSE(PlayerInputController::InputEnabled());
    // Destroyed 2 s into a 7 s ride. The finish must still be raised, or the input blocked at the
    // start would stay blocked for good.
    root->Destroy();
    Step();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    // By now 10 s have passed since the start, well beyond the planned arrival, so a ride still
    // running in secret would have raised a second finish.
    StepSeconds(8);
    EXPECT_EQ(finishes, 1);
}

TEST_F(ElevatorTest, AHeldButtonItemIsFittedAndFliesInOnce)
{
    Build("Room_Foyer");
    ElevatorButtonVisuals& visuals = button1->Object().AddComponent<ElevatorButtonVisuals>();
    SceneObject& look = CreateObject("Look", &button1->Object());
    visuals.flyingPart = look;
    int flights = 0;
    ElevatorButtonVisuals::FlyInStarted.Add([&](const ElevatorButtonVisuals&) { ++flights; });
    saveFile->ActiveItems().AddItem("Item_ElevatorButton_1");

    // Power plays no part in fitting: the button is initialized unpowered, yet the held item is
    // used up and moves from the active to the archived items.
    button1->Initialize(false);
    EXPECT_TRUE(button1->IsButtonPresent());
    EXPECT_FALSE(saveFile->IsActiveItem("Item_ElevatorButton_1"));
    EXPECT_TRUE(saveFile->IsArchivedItem("Item_ElevatorButton_1"));
    EXPECT_EQ(flights, 1);
    EXPECT_TRUE(visuals.IsFlyingIn());
    // Long enough for the flight to end, after which the flying part has to sit at the button's
    // own place.
    StepSeconds(1.6);
    EXPECT_NEAR(look.GetTransform().Position().x, button1->Object().GetTransform().Position().x, 1e-3f);
    // The button is already saved as fitted, so initializing it again must not start a second
    // flight.
    button1->Initialize(false);
    EXPECT_EQ(flights, 1);
    // A button whose item the player does not hold stays missing.
    buttonB->Initialize(true);
    EXPECT_FALSE(buttonB->IsButtonPresent());
}

TEST_F(ElevatorTest, ALiftCallDoorCallsTheCabinToItsRoom)
{
    // No cabin exists in this test: the door calls the lift by overwriting the saved room alone.
    // What it writes is floorScene, the room the door stands in, not the scene it leads to.
    saveFile->SetElevatorRoomTarget("Room_Suite");
    LiftCallDoor& gate = CreateObject("Gate").AddComponent<LiftCallDoor>();
    gate.target = SceneReference("Room_Elevator");
    gate.floorScene = "Room_Foyer";
    gate.TriggerLoad();
    EXPECT_EQ(saveFile->ElevatorRoomTarget(), "Room_Foyer");
}

} // namespace
