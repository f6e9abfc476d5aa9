// Edda's suite as authored: loaded through the real catalogue and the scene loader, then played
// with taps and drags on the screen positions of its objects: the globe's dials to 5-2-7, the
// luggage label, the briefcase's notice and its three rings, the year-wheel and the notebook.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/GameTypes.h"
#include "game/devices/GlobeDial.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/locks/BriefcaseLock.h"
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

class SuiteRoomTest : public RoomTests::RoomPlayTest {
protected:
    SuiteRoomTest()
    {
        // A player who has ridden the lift up to floor 1.
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_suite.vorn");
        save->SetMainTutorialCompleted(true);
        for (const char* puzzle : {"Puzzle_CheckIn", "Puzzle_Strongbox", "Puzzle_LiftUp"}) {
            save->ReportPuzzleSolved(puzzle);
        }
        save->SetCurrentPuzzle("Puzzle_Globe");
        save->ActiveItems().AddItem("Item_Notebook_01");
        save->OneTimeAction(RoomIntro::DefaultKey("Room_Suite"), [] {});
        SaveFile::SetCurrent(save);
    }
    bool Enter() { return RoomPlayTest::Enter("Room_Suite"); }
    // Drags a finger from the dial's top round its centre by the angle (degrees, towards the
    // screen's left; under 180), and lets go.
    void TurnDial(const SceneObject& dial, float degrees)
    {
        const Vector3 centre = dial.GetTransform().Position();
        const float r = 0.5f;
        const float a = degrees * 3.14159265f / 180.0f;
        input.Drag(ScreenOf(centre + Vector3(0, r, 0)), ScreenOf(centre + Vector3(-r * std::sin(a), r * std::cos(a), 0)), 12);
        StepSeconds(0.6);
    }
    // The digit drawn nearest the dial's top on the screen: the one the player reads at the mark.
    static std::string DigitAtTop(const SceneObject& dial)
    {
        std::string top;
        float highest = -1e9f;
        for (const auto& child : dial.Children()) {
            if (child->Name().rfind("Digit", 0) == 0 && child->GetTransform().Position().y > highest) {
                highest = child->GetTransform().Position().y;
                top = child->Name().substr(5);
            }
        }
        return top;
    }
    // Drags a ring up across its axis until its drum reads the area (at most 12 drags).
    void DialRing(const SceneObject& ring, int area)
    {
        auto* control = ring.GetComponent<Rotatable1DRing>();
        const Vector3 axis = ring.GetTransform().Position();
        const Vector2 from = ScreenOf(axis - Vector3(0, 0.5f, 1.0f));
        const Vector2 to = ScreenOf(axis + Vector3(0, 0.5f, -1.0f));
        for (int i = 0; i < 12 && control->GetNearestAreaIndex() != area; ++i) {
            input.Drag(from, to, 8);
            StepSeconds(0.4);
        }
    }
    // The drum face nearest the camera: the one the player reads.
    static std::string FrontFace(const SceneObject& ring)
    {
        std::string front;
        float nearest = 1e9f;
        for (const auto& child : ring.Children()) {
            const SceneObject* slat = child->FindChild("Slat");
            if (child->Name().rfind("Face", 0) == 0 && slat != nullptr && slat->GetTransform().Position().z < nearest) {
                nearest = slat->GetTransform().Position().z;
                front = child->Name().substr(child->Name().find('_') + 1);
            }
        }
        return front;
    }

};

TEST_F(SuiteRoomTest, EveryTapTargetOfTheSuiteIsAtLeast48dpAndItsHubLeadsTo1921)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    std::vector<BoxCollider2D*> boxes;
    Get("Suite").GetComponentsInChildren(boxes, true);
    ASSERT_GT(boxes.size(), 14u);
    for (BoxCollider2D* box : boxes) {
        EXPECT_GE(ShorterSideDp(box->Object(), *box), 47.5f) << box->Object().Path();
    }
    TimeTravelHub* hub = TimeTravelHub::Current();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->CurrentYear()->value, "2024");
    EXPECT_EQ(hub->ConnectionExists(Year::Of("Year_1921", "1921")), TimeTravelRequest::ConnectionExists);
    EXPECT_TRUE(Assets::Contains("Room_Suite1921"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SuiteRoomTest, TheGlobeOpensOnTheLabelAndTheLabelOpensTheBriefcase)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    ASSERT_FALSE(Input::AccelerometerAvailable());

    // The globe: each dial shows at its mark the number it reports.
    Open("Suite/Room_Suite/Trigger_Globe");
    ASSERT_EQ(ShownView(), "CloseUp_Globe");
    const char* dials[] = {"Suite/CloseUp_Globe/Globe/Dials/Dial1", "Suite/CloseUp_Globe/Globe/Dials/Dial2",
                           "Suite/CloseUp_Globe/Globe/Dials/Dial3"};
    // As on a safe: 5 is half a turn (two tenths, then three more, to the left), 2 two tenths to
    // the left, 7 three tenths to the right. A dial whose digits ran the other way would show 5, 8
    // and 3 at its mark.
    TurnDial(Get(dials[0]), 72.0f);
    const float turns[] = {108.0f, 72.0f, -108.0f};
    for (int i = 0; i < 3; ++i) {
        TurnDial(Get(dials[i]), turns[i]);
        EXPECT_EQ(DigitAtTop(Get(dials[i])), std::to_string(save->GetInteractionElementSaveData<GlobeDialSaveData>()
                                                                  ->CurrentDialNumbers[static_cast<size_t>(i)]))
            << dials[i];
    }
    EXPECT_EQ(save->GetInteractionElementSaveData<GlobeDialSaveData>()->CurrentDialNumbers, (std::vector<int>{5, 2, 7}));
    StepSeconds(1.5);
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_Globe"));
    ASSERT_TRUE(Get("Suite/CloseUp_Globe/Globe/Open").ActiveSelf());
    Collect("Suite/CloseUp_Globe/Globe/Open/Item_LuggageLabel");
    EXPECT_TRUE(save->IsActiveItem("Item_LuggageLabel"));
    Back();

    // The briefcase: without an accelerometer its notice opens once; closing it opens the latch.
    Open("Suite/Room_Suite/Trigger_Desk");
    ASSERT_EQ(ShownView(), "CloseUp_Desk");
    ASSERT_NE(room->Find("Suite/CloseUp_Desk/PenTray/PenTray_ItemSpot"), nullptr);
    Open("Suite/CloseUp_Desk/Trigger_Briefcase");
    ASSERT_EQ(ShownView(), "CloseUp_Briefcase");
    StepSeconds(0.5);
    UI::Panel* notice = nullptr;
    ASSERT_TRUE(UI::Panel::TryGet("Panel_NoAccelerometer", notice));
    ASSERT_TRUE(notice->IsOpen());
    SceneObject* close = room->Find("NoAccelerometerNotice/SafeArea/Window/CloseButton");
    ASSERT_NE(close, nullptr);
    input.Tap(close->GetComponent<RectTransform>()->WorldRect().Center());
    StepSeconds(1.5);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_TRUE(save->GetInteractionElementSaveData<BriefcaseLockSaveData>()->CorrectRotated);

    // The label's three pairs, each the second symbol of its ring; the drum in front shows it.
    const std::vector<std::string> code = {"CircleTriangle", "PentagonUDPentagon", "TriangleUDCircle"};
    for (int i = 0; i < 3; ++i) {
        const SceneObject& ring = Get("Suite/CloseUp_Briefcase/Briefcase/Closed/Rings/Ring" + std::to_string(i + 1));
        DialRing(ring, 1);
        EXPECT_EQ(FrontFace(ring), code[static_cast<size_t>(i)]) << ring.Name();
    }
    StepSeconds(2.0);
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_Briefcase"));
    EXPECT_FALSE(save->IsActiveItem("Item_LuggageLabel")) << "the puzzle takes the label";
    ASSERT_TRUE(Get("Suite/CloseUp_Briefcase/Briefcase/Open").ActiveSelf());
    Collect("Suite/CloseUp_Briefcase/Briefcase/Open/Item_TimeMachine");
    Collect("Suite/CloseUp_Briefcase/Briefcase/Open/Item_Notebook_02");
    EXPECT_TRUE(save->IsActiveItem("Item_TimeMachine"));
    EXPECT_TRUE(save->IsActiveItem("Item_Notebook_02"));

    // The notice is shown once per profile.
    Back();
    Open("Suite/CloseUp_Desk/Trigger_Briefcase");
    StepSeconds(0.5);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
