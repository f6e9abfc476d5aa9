// The foyer of 1921 as authored: loaded through the real catalogue and the scene loader, then
// played with presses and drags on the screen positions of its objects: "harrow" keyed in Morse on
// the telegraph, the telegram taken from the ticker, the safe dialled 20, 65 to the left, 40 to the
// right, and notebook 04 and the slate tablet taken from it; the same inputs the walkthrough plays.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/GameTypes.h"
#include "game/devices/Safe.h"
#include "game/devices/Telegraph.h"
#include "game/devices/TimeTravel.h"
#include "game/exploration/BackNavigation.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/exploration/RoomIntro.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/Panel.h"
#include "tests/support/TestInput.h"
#include "tests/game/rooms/RoomPlayTest.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

class Foyer1921RoomTest : public RoomTests::RoomPlayTest {
protected:
    Foyer1921RoomTest()
    {
        // A player who has come through to 1921 with the second notebook.
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_foyer1921.vorn");
        save->SetMainTutorialCompleted(true);
        for (const char* puzzle : {"Puzzle_CheckIn", "Puzzle_Strongbox", "Puzzle_LiftUp", "Puzzle_Globe", "Puzzle_Briefcase",
                                   "Puzzle_Journey1921"}) {
            save->ReportPuzzleSolved(puzzle);
        }
        save->SetCurrentPuzzle("Puzzle_Telegraph");
        save->ActiveItems().AddItem("Item_Notebook_02");
        save->OneTimeAction(RoomIntro::DefaultKey("Room_Foyer1921"), [] {});
        SaveFile::SetCurrent(save);
    }
    bool Enter() { return RoomPlayTest::Enter("Room_Foyer1921"); }
    // Drags a finger from the dial's top round its centre by the angle (degrees, towards the
    // screen's left, counter-clockwise, numbers rising; under 180), and lets go.
    void TurnDial(const SceneObject& dial, float degrees)
    {
        const Vector3 centre = dial.GetTransform().Position();
        const float r = 0.5f;
        const float a = degrees * 3.14159265f / 180.0f;
        input.Drag(ScreenOf(centre + Vector3(0, r, 0)), ScreenOf(centre + Vector3(-r * std::sin(a), r * std::cos(a), 0)), 12);
        StepSeconds(0.6);
    }
    // Keys a word on the telegraph by touch: a dot is a press of 0.1 s, a dash 0.6 s, 0.2 s apart
    // within a letter and 1.2 s between letters (the key reads up to 0.3 s as a dot and a pause
    // over 0.8 s as the end of a letter).
    void Key(const SceneObject& key, const std::string& code)
    {
        const Vector2 at = ScreenOf(key);
        for (const char symbol : code) {
            if (symbol == ' ') {
                StepSeconds(1.2);
                continue;
            }
            input.Hold(at, symbol == '.' ? 0.1 : 0.6);
            StepSeconds(0.2);
        }
        StepSeconds(1.2);
    }

};

TEST_F(Foyer1921RoomTest, EveryTapTargetIsAtLeast48dpAndTheHubLeadsTo2024)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    std::vector<BoxCollider2D*> boxes;
    Get("Foyer1921").GetComponentsInChildren(boxes, true);
    ASSERT_GT(boxes.size(), 9u);
    for (BoxCollider2D* box : boxes) {
        EXPECT_GE(ShorterSideDp(box->Object(), *box), 47.5f) << box->Object().Path();
    }
    TimeTravelHub* hub = TimeTravelHub::Current();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->CurrentYear()->value, "1921");
    EXPECT_EQ(hub->ConnectionExists(Year::Of("Year_2024", "2024")), TimeTravelRequest::ConnectionExists);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Foyer1921RoomTest, HarrowKeyedPrintsTheTelegramAndItsDirectionsOpenTheSafe)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    Open("Foyer1921/Room_Foyer1921/Trigger_Desk");
    ASSERT_EQ(ShownView(), "CloseUp_Desk1921");
    Open("Foyer1921/CloseUp_Desk1921/Trigger_Telegraph");
    ASSERT_EQ(ShownView(), "CloseUp_Telegraph");

    // "harrow": .... .- .-. .-. --- .--
    const std::string telegraph = "Foyer1921/CloseUp_Telegraph/Telegraph";
    Key(Get(telegraph + "/Key"), ".... .- .-. .-. --- .--");
    StepSeconds(1.0);
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_Telegraph"));
    ASSERT_TRUE(Get(telegraph + "/Ticker/Printed").ActiveInHierarchy());
    Collect(telegraph + "/Ticker/Printed/Item_Telegram");
    EXPECT_TRUE(save->IsActiveItem("Item_Telegram"));
    Back();

    Open("Foyer1921/CloseUp_Desk1921/Trigger_Safe");
    ASSERT_EQ(ShownView(), "CloseUp_Safe");
    const SceneObject& dial = Get("Foyer1921/CloseUp_Safe/Safe/Door/Dial");
    // 20 any way (to the left from 0), 65 to the left (45 numbers more), 40 to the right (25 back).
    TurnDial(dial, 72.0f);
    TurnDial(dial, 162.0f);
    EXPECT_EQ(save->GetInteractionElementSaveData<SafeSaveData>()->LastInputNumber, 65);
    TurnDial(dial, -90.0f);
    StepSeconds(1.5);
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_Safe"));
    EXPECT_FALSE(save->IsActiveItem("Item_Telegram")) << "the puzzle takes the telegram";
    ASSERT_TRUE(Get("Foyer1921/CloseUp_Safe/Open").ActiveSelf());
    Collect("Foyer1921/CloseUp_Safe/Open/Item_Notebook_04");
    Collect("Foyer1921/CloseUp_Safe/Open/Item_SigilTablet");
    EXPECT_TRUE(save->IsActiveItem("Item_Notebook_04"));
    EXPECT_TRUE(save->IsActiveItem("Item_SigilTablet"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
