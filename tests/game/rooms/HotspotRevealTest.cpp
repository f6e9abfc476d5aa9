// The hotspot reveal over the shipped foyer: in each view it lights exactly the things a tap
// there would reach (no remark props, nothing of another view), two fingers held still for 0.6 s
// or the space bar show it, and lifting, moving or the interface take it away.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTypes.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/exploration/HotspotReveal.h"
#include "game/exploration/RoomIntro.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestWorld.h"

#include <algorithm>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

// The fixture loads the real foyer with a prepared save and keeps pointers to its view switcher
// and reveal component. One test walks the foyer's views and compares the sorted names from
// FindTappable with a written list. The other feeds raw touches and key presses, steps the clock
// around the hold time and reads IsRevealing. EnterFoyer has to run before Show, which works
// through the pointers it fills in.
class HotspotRevealTest : public Testing::TestWorld {
protected:
    HotspotRevealTest()
    {
        RegisterGameTypes();
        const auto source = Testing::SourceFileFolder(__FILE__);
        // Three steps up from tests/game/rooms reach the project root, where the content folder
        // lies, so moving this file to another depth means changing the count.
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_reveal.vorn");
    }
    ~HotspotRevealTest() override { Assets::SetContentRoot(""); }

    void EnterFoyer()
    {
        // The tutorial flag and the foyer's intro key go into the save before it becomes current
        // and the scene loads, so the room starts as one already introduced.
        save->SetMainTutorialCompleted(true);
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Foyer"));
        SaveFile::SetCurrent(save);
        ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Foyer")));
        ASSERT_TRUE(StepUntil([] { return World::Get().FindScene("Room_Foyer") != nullptr && !SceneLoader::IsLoading(); },
                              3000));
        StepSeconds(1.5);
        room = World::Get().FindScene("Room_Foyer");
        transition = room->Find("Foyer")->GetComponent<CloseUpTransition>();
        reveal = World::Get().FindComponent<HotspotReveal>();
        ASSERT_NE(reveal, nullptr);
    }

    void Show(const std::string& view)
    {
        // The view already on screen is left alone, as with Room_Foyer right after entering;
        // Forward is called only for a different view, or when none is current.
        const SceneObject* shown = transition->CurrentSource();
        if (shown == nullptr || shown->Name() != view) {
            transition->Forward(room->Find("Foyer/" + view));
        }
        // Both conditions matter: the right view must be the current source and its transition
        // must have ended, or the tappable things could be read halfway through a switch.
        ASSERT_TRUE(StepUntil([&] {
            const SceneObject* now = transition->CurrentSource();
            return now != nullptr && now->Name() == view && !transition->TransitionInProgress();
        }, 300));
        StepSeconds(0.3);
    }

    static std::vector<std::string> Names(const std::vector<HotspotReveal::Hotspot>& spots)
    {
        std::vector<std::string> names;
        for (const auto& spot : spots) {
            std::string path = spot.collider->Object().Path();
            // Cuts off the first two path segments, the room root and the view:
            // "Foyer/CloseUp_CheckInBox/CheckInBox/Ring1" becomes "CheckInBox/Ring1". A path with
            // fewer than two slashes stays whole, because npos + 1 wraps round to 0.
            names.push_back(path.substr(path.find('/', path.find('/') + 1) + 1));
        }
        // Sorting makes the comparison independent of the order in which hotspots are found, so
        // the lists written in the tests must be in sorted order too.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> Tappable()
    {
        std::vector<HotspotReveal::Hotspot> spots;
        HotspotReveal::FindTappable(spots);
        return Names(spots);
    }

    std::shared_ptr<SaveFile> save;
    Scene* room = nullptr;
    CloseUpTransition* transition = nullptr;
    HotspotReveal* reveal = nullptr;
};

TEST_F(HotspotRevealTest, EachViewRevealsExactlyItsTappableThings)
{
    EnterFoyer();
    struct View {
        const char* name;
        // Names relative to the view, in the sorted form that Names returns; an empty list means
        // that nothing in the view may be tappable.
        std::vector<std::string> tappable;
    };
    const View views[] = {
        {"Room_Foyer", {"BarDoor/Closed", "Desk", "Item_CheckInKey", "KeyBoardTrigger", "LiftGate", "StreetDoor"}},
        {"CloseUp_Reception", {"Bell", "Box", "KeyBoard"}},
        {"CloseUp_CheckInBox", {"CheckInBox/Ring1", "CheckInBox/Ring2", "CheckInBox/Ring3", "CheckInBox/Ring4"}},
        {"CloseUp_KeyBoard", {}},
        {"CloseUp_LiftGate", {"Gate"}},
    };
    for (const View& view : views) {
        Show(view.name);
        EXPECT_EQ(Tappable(), view.tappable) << view.name;
    }
}

TEST_F(HotspotRevealTest, TwoFingersHeldStillOrTheSpaceBarShowTheGlintsUntilLetGo)
{
    EnterFoyer();
    // Taken before any gesture, as the reference for what the reveal shows; the check that it is
    // not empty keeps the later comparison from passing on two empty lists.
    const std::vector<std::string> expected = Tappable();
    ASSERT_FALSE(expected.empty());
    const int hints = save->UsedHintCount("Puzzle_CheckIn");

    // Two fingers on an empty stretch of wall, still.
    const Vector2 a(620, 560), b(700, 560);
    InputFeed::TouchDown(0, a);
    InputFeed::TouchDown(1, b);
    // 0.5 s is still short of the 0.6 s hold, and the next 0.15 s bring it to 0.65 s, so the two
    // checks bracket the threshold.
    StepSeconds(0.5);
    EXPECT_FALSE(reveal->IsRevealing());
    StepSeconds(0.15);
    EXPECT_TRUE(reveal->IsRevealing());
    EXPECT_EQ(Names(reveal->Shown()), expected);
    // Lifting one of the two fingers is enough to end the reveal, within a single step.
    InputFeed::TouchUp(1, b);
    Step();
    EXPECT_FALSE(reveal->IsRevealing());
    InputFeed::TouchUp(0, a);
    Step();

    // A finger that wanders spoils it.
    InputFeed::TouchDown(0, a);
    InputFeed::TouchDown(1, b);
    Step();
    // The second finger slides 40 pixels along and then rests for a full second, well past the
    // hold time, so only the movement can account for the reveal staying away.
    InputFeed::TouchMove(1, b + Vector2(40, 0));
    StepSeconds(1.0);
    EXPECT_FALSE(reveal->IsRevealing());
    InputFeed::TouchUp(0, a);
    InputFeed::TouchUp(1, b + Vector2(40, 0));
    Step();

    InputFeed::Key(KeyCode::Space, true);
    StepSeconds(0.7);
    EXPECT_TRUE(reveal->IsRevealing());
    InputFeed::Key(KeyCode::Space, false);
    Step();
    EXPECT_FALSE(reveal->IsRevealing());

    // Switched off in the settings, the gesture does nothing.
    HotspotReveal::SetSettingEnabled(false);
    InputFeed::Key(KeyCode::Space, true);
    StepSeconds(0.7);
    EXPECT_FALSE(reveal->IsRevealing());
    InputFeed::Key(KeyCode::Space, false);
    Step();
    // The setting is changed through a static call, not on this test's component, so it is put
    // back to on before the test ends.
    HotspotReveal::SetSettingEnabled(true);

    // Showing the glints must not count as using a hint for the puzzle.
    EXPECT_EQ(save->UsedHintCount("Puzzle_CheckIn"), hints);
}

} // namespace
