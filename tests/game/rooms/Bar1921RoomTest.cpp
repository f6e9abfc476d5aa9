// The bar of 1921 as authored: loaded through the real catalogue and the scene loader with a
// player who brings the sheet music, then played with taps and drags on the screen positions of
// its objects: the melody at its volume steps opens the curtain, the band's note is taken from
// the gramophone's lid, the records are stacked and turned, and the drawer gives the third
// notebook.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/gramophone/Gramophone.h"
#include "game/devices/piano/Piano.h"
#include "game/exploration/BackNavigation.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/exploration/RoomIntro.h"
#include "game/exploration/RoomTransitionTrigger.h"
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
#include <utility>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

constexpr const char* KeyPath = "Bar1921/CloseUp_Piano/Piano/Keys/Key_";
constexpr const char* RecordPath = "Bar1921/CloseUp_Gramophone/Gramophone/Records/Record_";

class Bar1921RoomTest : public RoomTests::RoomPlayTest {
protected:
    Bar1921RoomTest()
    {
        // A player who has opened the zodiac stand in the suite of 1921 and carries its sheet music.
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_bar1921.vorn");
        save->SetMainTutorialCompleted(true);
        for (const char* puzzle : {"Puzzle_CheckIn", "Puzzle_Strongbox", "Puzzle_LiftUp", "Puzzle_Globe", "Puzzle_Briefcase",
                                   "Puzzle_Journey1921"}) {
            save->ReportPuzzleSolved(puzzle);
        }
        save->SetCurrentPuzzle("Puzzle_Piano");
        save->ActiveItems().AddItem("Item_Notebook_02");
        save->ActiveItems().AddItem("Item_SheetMusic");
        save->OneTimeAction(RoomIntro::DefaultKey("Room_Bar1921"), [] {});
        SaveFile::SetCurrent(save);
    }
    bool Enter() { return RoomPlayTest::Enter("Room_Bar1921"); }
    // The volume step the settings' slider would store (p 0, mf 1, f 2), then a tap on each key.
    void Play(int step, std::initializer_list<const char*> notes)
    {
        save->SetSoundVolume(step);
        for (const char* note : notes) {
            TapOn(std::string(KeyPath) + note);
            StepSeconds(0.2);
        }
    }
    // A finger from the record's top round its centre a quarter turn, to the left (counter-
    // clockwise as seen) or to the right.
    void QuarterTurn(const std::string& record, bool left)
    {
        const Vector3 centre = Get(record).GetTransform().Position();
        const float r = 0.6f;
        input.Drag(ScreenOf(centre + Vector3(0, r, 0)), ScreenOf(centre + Vector3(left ? -r : r, 0, 0)), 12);
        StepSeconds(0.4);
    }
    std::string Errors() const
    {
        std::string out;
        for (const LogEntry& entry : log.Entries()) {
            if (entry.level == LogLevel::Error) {
                out += entry.message + "\n";
            }
        }
        return out;
    }

};

TEST_F(Bar1921RoomTest, EveryTapTargetIsAtLeast48dpTheKeysAsWideAsTwoOctavesAllowAndTheHubLeadsTo2024)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());
    std::vector<BoxCollider2D*> boxes;
    Get("Bar1921").GetComponentsInChildren(boxes, true);
    ASSERT_GT(boxes.size(), 30u);
    for (BoxCollider2D* box : boxes) {
        const SceneObject& object = box->Object();
        // Two octaves cannot have 48 dp keys on a 640 dp phone: the white keys fill the width,
        // the black ones are as wide as a piano's.
        const bool key = object.GetComponent<PianoKey>() != nullptr;
        const bool black = key && object.Name().find('b') != std::string::npos;
        EXPECT_GE(ShorterSideDp(object, *box), key ? (black ? 23.0f : 37.0f) : 47.5f) << object.Path();
    }
    TimeTravelHub* hub = TimeTravelHub::Current();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->CurrentYear()->value, "1921");
    EXPECT_EQ(hub->ConnectionExists(Year::Of("Year_2024", "2024")), TimeTravelRequest::ConnectionExists);
    // The door leads back to the foyer of 1921.
    const Scene* bar = World::Get().FindScene("Room_Bar1921");
    ASSERT_NE(bar, nullptr);
    const SceneObject* door = bar->Find("Bar1921/Room_Bar1921/Door_Foyer1921");
    ASSERT_NE(door, nullptr);
    const auto* trigger = door->GetComponent<RoomTransitionTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Target().Name(), "Room_Foyer1921");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors();
}

TEST_F(Bar1921RoomTest, TheMelodyAtItsStepsOpensTheCurtainAndTheStackedRecordsOpenTheDrawer)
{
    InputFeed::ScreenSize(1280, 720);
    ASSERT_TRUE(Enter());

    // The piano: the right notes at the wrong step count for nothing; the melody as written solves.
    Open("Bar1921/Room_Bar1921/Trigger_Piano");
    ASSERT_EQ(ShownView(), "CloseUp_Piano");
    Play(2, {"E4", "G4", "A4", "G4", "C5", "E4"});
    EXPECT_FALSE(save->IsPuzzleSolved("Puzzle_Piano"));
    Play(0, {"E4", "G4"});
    Play(1, {"A4", "G4"});
    Play(2, {"C5", "E4"});
    StepSeconds(1.0);
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_Piano"));
    EXPECT_FALSE(save->IsActiveItem("Item_SheetMusic")) << "the puzzle takes the sheet music";
    Back();
    EXPECT_TRUE(Get("Bar1921/Room_Bar1921/Bandstand/Open").ActiveSelf()) << "the curtain open from the room too";

    // Behind the curtain: the gramophone with the band's note on its lid.
    Open("Bar1921/Room_Bar1921/Trigger_Bandstand");
    ASSERT_EQ(ShownView(), "CloseUp_Bandstand");
    ASSERT_TRUE(Get("Bar1921/CloseUp_Bandstand/Curtain/Open").ActiveSelf());
    Collect("Bar1921/CloseUp_Bandstand/Curtain/Open/Item_BandNote");
    EXPECT_TRUE(save->IsActiveItem("Item_BandNote"));
    Open("Bar1921/CloseUp_Bandstand/Curtain/Open/Trigger_Gramophone");
    ASSERT_EQ(ShownView(), "CloseUp_Gramophone");

    // Dusk, Midnight, Dawn from the bottom, each kestrel turned to its hour: a quarter to the
    // left for the setting sun, half round for the clock, a quarter to the right for the sunrise.
    const SceneObject& platter = Get("Bar1921/CloseUp_Gramophone/Gramophone/Platter");
    const std::pair<const char*, std::vector<bool>> records[] = {
        {"Dusk", {true}}, {"Midnight", {true, true}}, {"Dawn", {false}}};
    for (const auto& [name, turns] : records) {
        const std::string path = std::string(RecordPath) + name;
        input.Drag(ScreenOf(Get(path)), ScreenOf(platter), 12);
        StepSeconds(1.0);
        for (const bool left : turns) {
            QuarterTurn(path, left);
        }
    }
    const GramophoneSaveData& record = *save->GetInteractionElementSaveData<GramophoneSaveData>();
    EXPECT_EQ(record.RecordsOnGramophone, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(record.RecordRotations.size(), 3u);
    const float angles[] = {90, 180, 270};
    for (size_t i = 0; i < 3; ++i) {
        const float z = std::fmod(record.RecordRotations[i].z + 360.0f, 360.0f);
        EXPECT_NEAR(z, angles[i], 15.0f) << "record " << i;
    }
    // The waltz, the arm down, and the drawer springs open on the third notebook.
    StepSeconds(6.0);
    EXPECT_TRUE(save->IsPuzzleSolved("Puzzle_Gramophone"));
    EXPECT_FALSE(save->IsActiveItem("Item_BandNote")) << "the puzzle takes the band's note";
    ASSERT_TRUE(Get("Bar1921/CloseUp_Gramophone/Gramophone/Drawer/Open").ActiveSelf());
    Collect("Bar1921/CloseUp_Gramophone/Gramophone/Drawer/Open/Item_Notebook_03");
    EXPECT_TRUE(save->IsActiveItem("Item_Notebook_03"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << Errors();
}

} // namespace
