// Edda's suite in 1921 as authored: loaded through the real catalogue and the scene loader, then
// played with taps and drags on the screen positions of its objects: the insurance form ticked
// until it releases the vase, the vase taken (which uncovers the stand), the zodiac tiles dragged
// into their element slots and the sheet music taken from the drawer.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/VaseForm.h"
#include "game/devices/ZodiacLock.h"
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

class Suite1921RoomTest : public RoomTests::RoomPlayTest {
protected:
    Suite1921RoomTest()
    {
        // A player who has just come through the tunnel to 1921.
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_suite1921.vorn");
        save->SetMainTutorialCompleted(true);
        for (const char* puzzle : {"Puzzle_CheckIn", "Puzzle_Strongbox", "Puzzle_LiftUp", "Puzzle_Globe", "Puzzle_Briefcase",
                                   "Puzzle_Journey1921"}) {
            save->ReportPuzzleSolved(puzzle);
        }
        save->SetCurrentPuzzle("Puzzle_VaseForm");
        save->ActiveItems().AddItem("Item_Notebook_02");
        save->ActiveItems().AddItem("Item_TimeMachine");
        save->OneTimeAction(RoomIntro::DefaultKey("Room_Suite1921"), [] {});
        SaveFile::SetCurrent(save);
    }
    bool Enter() { return RoomPlayTest::Enter("Room_Suite1921"); }
    // The shorter side of a collider on the 1280 x 720 screen, in dp of the 640 x 360 phone, and
    // its screen rectangle.
    static Rect ScreenRect(const SceneObject& object, const BoxCollider2D& box)
    {
        const Vector3 c = object.GetTransform().TransformPoint(Vector3(box.offset.x, box.offset.y, 0));
        const Vector3 scale = object.GetTransform().LossyScale();
        const float w = box.size.x * scale.x / 2;
        const float h = box.size.y * scale.y / 2;
        const Vector2 lo = ScreenOf(c - Vector3(w, h, 0));
        const Vector2 hi = ScreenOf(c + Vector3(w, h, 0));
        return Rect{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    }
    void DragOnto(const std::string& from, const std::string& to)
    {
        input.Drag(ScreenOf(Get(from)), ScreenOf(Get(to)), 12);
        StepSeconds(1.2);
    }

};

TEST_F(Suite1921RoomTest, EveryTapTargetIsAtLeast48dpAndClearOfTheCornersAndTheHubLeadsBackTo2024)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    std::vector<BoxCollider2D*> boxes;
    Get("Suite1921").GetComponentsInChildren(boxes, true);
    ASSERT_GT(boxes.size(), 30u);
    // The bag and the back arrow, the menu button and the far corner: 96 dp squares at the corners.
    const float corner = 96.0f * 2.0f;
    for (BoxCollider2D* box : boxes) {
        const Rect r = ScreenRect(box->Object(), *box);
        EXPECT_GE(std::min(r.width, r.height) / 2.0f, 47.5f) << box->Object().Path();
        const bool left = r.XMin() < corner;
        const bool right = r.XMax() > 1280.0f - corner;
        const bool bottom = r.YMin() < corner;
        const bool top = r.YMax() > 720.0f - corner;
        EXPECT_FALSE((left || right) && (top || bottom)) << box->Object().Path() << " reaches into a corner";
    }
    TimeTravelHub* hub = TimeTravelHub::Current();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->CurrentYear()->value, "1921");
    EXPECT_EQ(hub->ConnectionExists(Year::Of("Year_2024", "2024")), TimeTravelRequest::ConnectionExists);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Suite1921RoomTest, TheFormReleasesTheVaseAndTheStandsBeastsOpenItsDrawer)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    // Until the vase is taken the stand only answers with a remark.
    EXPECT_FALSE(Get("Suite1921/Room_Suite1921/Trigger_Stand").ActiveSelf());
    EXPECT_TRUE(Get("Suite1921/Room_Suite1921/Remark_Stand").ActiveSelf());

    // The form: the four true properties and the "crack"; released only once the crack is unticked.
    Open("Suite1921/Room_Suite1921/Trigger_Desk");
    ASSERT_EQ(ShownView(), "CloseUp_InsuranceForm");
    const std::string form = "Suite1921/CloseUp_InsuranceForm/InsuranceForm/Box_";
    for (const char* property : {"BlueGlaze", "TwoHandles", "PaintedKestrel", "Cracked", "SignedBase"}) {
        TapOn(form + property);
    }
    StepSeconds(0.3);
    const auto record = save->GetInteractionElementSaveData<VaseFormSaveData>();
    EXPECT_EQ(record->CheckedProperties.size(), 5u);
    EXPECT_FALSE(record->Solved()) << "one property too many";
    EXPECT_FALSE(Get("Suite1921/CloseUp_InsuranceForm/InsuranceForm/Stamp").ActiveSelf());
    TapOn(form + "Cracked");
    StepSeconds(1.0);
    EXPECT_TRUE(record->Solved());
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_VaseForm"));
    EXPECT_TRUE(Get("Suite1921/CloseUp_InsuranceForm/InsuranceForm/Stamp").ActiveSelf());
    TapOn(form + "Lid");
    EXPECT_FALSE(record->IsChecked("VaseProperty_Lid")) << "a released form is frozen";
    Back();

    // The cabinet stands open: the vase, its back in the mirror first.
    Open("Suite1921/Room_Suite1921/Trigger_Cabinet");
    ASSERT_EQ(ShownView(), "CloseUp_VaseCabinet");
    StepSeconds(1.0);
    ASSERT_TRUE(Get("Suite1921/CloseUp_VaseCabinet/Cabinet/Open").ActiveSelf());
    Open("Suite1921/CloseUp_VaseCabinet/Trigger_Mirror");
    ASSERT_EQ(ShownView(), "CloseUp_CabinetMirror");
    Back();
    Collect("Suite1921/CloseUp_VaseCabinet/Cabinet/Open/Item_Vase");
    EXPECT_TRUE(save->IsActiveItem("Item_Vase"));
    Back();
    EXPECT_TRUE(Get("Suite1921/Room_Suite1921/Trigger_Stand").ActiveSelf());
    EXPECT_FALSE(Get("Suite1921/Room_Suite1921/Remark_Stand").ActiveSelf());

    // The cookie from the tea tray; its slip (cracked on the workbench) names the beasts.
    Open("Suite1921/Room_Suite1921/Trigger_TeaTable");
    Collect("Suite1921/CloseUp_TeaTray/Item_FortuneCookie");
    EXPECT_TRUE(save->IsActiveItem("Item_FortuneCookie"));
    Back();
    save->ActiveItems().ReplaceItem("Item_FortuneCookie", "Item_FortuneSlip");

    Open("Suite1921/Room_Suite1921/Trigger_Stand");
    ASSERT_EQ(ShownView(), "CloseUp_ZodiacStand");
    const std::string stand = "Suite1921/CloseUp_ZodiacStand/ZodiacStand/";
    // A tile dropped on the board's wood flies home; one dropped on a slot stays there.
    DragOnto(stand + "Tile_Dog", stand + "Drawer/Closed/Front");
    EXPECT_EQ(Get(stand + "Tile_Dog").GetComponent<ZodiacTile>()->CurrentSlot(), nullptr);
    const std::vector<std::pair<std::string, std::string>> code = {
        {"Fire", "Horse"}, {"Water", "Rat"}, {"Wood", "Rabbit"}, {"Metal", "Monkey"}, {"Earth", "Ox"}};
    for (const auto& [element, animal] : code) {
        DragOnto(stand + "Tile_" + animal, stand + "Slot_" + element);
        const ZodiacSlot* slot = Get(stand + "Slot_" + element).GetComponent<ZodiacSlot>();
        ASSERT_NE(slot->CurrentTile(), nullptr) << element;
        EXPECT_EQ(slot->CurrentTile()->Object().Name(), "Tile_" + animal);
    }
    StepSeconds(2.0);
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_Zodiac"));
    EXPECT_FALSE(save->IsActiveItem("Item_FortuneSlip")) << "the puzzle takes the slip";
    ASSERT_TRUE(Get(stand + "Drawer/Open").ActiveSelf());
    Collect(stand + "Drawer/Open/Item_SheetMusic");
    EXPECT_TRUE(save->IsActiveItem("Item_SheetMusic"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
