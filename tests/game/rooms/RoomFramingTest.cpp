// Every room frames what it asks the player to look at on every landscape screen: loaded through
// the real catalogue on a 16:9 screen, a wide phone (844 x 390), the same with a notch, and a tablet
// (4:3), and turned from one to the next, each view's tap targets (those of its opened states
// too) and its authored focus points show inside the safe area.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/exploration/RoomFitter.h"
#include "game/exploration/RoomIntro.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

// The fixture prepares a save in which the rooms' intros are already recorded, loads each room and
// gathers whatever falls outside the safe area as text. The single test goes through rooms in an
// outer loop and screen shapes in an inner one, so a room stays loaded while the screen changes
// around it. An empty report means that the view passes.
class RoomFramingTest : public Testing::TestWorld {
protected:
    RoomFramingTest()
    {
        RegisterGameTypes();
        // Console logging is switched off for the whole process, so the destructor switches it
        // back on.
        Log::SetConsoleEnabled(false);
        const auto source = Trovask::Engine::Testing::SourceFileFolder(__FILE__);
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
        save = std::make_shared<SaveFile>();
        save->SetSavePath(DataFolder() + "/0_framing.vorn");
        save->SetMainTutorialCompleted(true);
        // One intro key for each room the test enters; a room added to the table there needs its
        // key here as well, before the save becomes current.
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Foyer"));
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Bar"));
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Elevator"));
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Suite"));
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Suite1921"));
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Bar1921"));
        save->RecordSaveKey(RoomIntro::DefaultKey("Room_Foyer1921"));
        SaveFile::SetCurrent(save);
    }
    ~RoomFramingTest() override
    {
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }

    // Returns null if the load is refused or the scene is not there after the wait. The result of
    // StepUntil is not looked at; the final lookup decides. The extra 1.5 s let the room settle
    // before it is measured.
    Scene* Enter(const std::string& name)
    {
        if (!SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>(name))) {
            return nullptr;
        }
        StepUntil([&] { return World::Get().FindScene(name) != nullptr && !SceneLoader::IsLoading(); }, 3000);
        StepSeconds(1.5);
        return World::Get().FindScene(name);
    }

    // What of a view lies outside the safe area, one line each (empty when all shows).
    static std::string OutsideTheSafeArea(const SceneObject& view)
    {
        const Camera* camera = Camera::Main();
        const Rect safe = Screen::SafeArea();
        std::ostringstream out;
        // A point fails when its depth is zero or negative, which means it is not in front of the
        // camera, or when it lies beyond an edge of the safe area; a point exactly on the edge
        // passes.
        const auto check = [&](const std::string& what, Vector3 screen) {
            if (screen.z <= 0 || screen.x < safe.XMin() || screen.x > safe.XMax() || screen.y < safe.YMin() ||
                screen.y > safe.YMax()) {
                out << "  " << what << " at (" << screen.x << ", " << screen.y << ")\n";
            }
        };
        std::vector<BoxCollider2D*> targets;
        // The true flag takes in inactive children too, which is how the targets of states not yet
        // opened are measured.
        view.GetComponentsInChildren(targets, true);
        for (const BoxCollider2D* target : targets) {
            const Transform& t = target->Object().GetTransform();
            // Only the centre of the collider is tested, with its offset carried through the
            // object's transform, so a box may overlap the edge and still pass.
            check("tap target " + target->Object().Name(),
                  camera->WorldToScreenPoint(t.TransformPoint(Vector3(target->offset.x, target->offset.y, 0))));
        }
        std::vector<FramingFocus*> focus;
        view.GetComponentsInChildren(focus, true);
        for (const FramingFocus* f : focus) {
            // The index starts again for each focus component, so a report such as "Name[1]"
            // points to the second point of that one.
            int index = 0;
            for (const Vector3& screen : f->ScreenPoints(*camera)) {
                check("focus point " + f->Object().Name() + "[" + std::to_string(index++) + "]", screen);
            }
        }
        return out.str();
    }

    std::shared_ptr<SaveFile> save;
};

TEST_F(RoomFramingTest, EveryViewShowsItsTargetsAndFocusPointsOnEveryLandscapeScreen)
{
    struct Shape {
        const char* name;
        int width, height;
        Rect safe;
    };
    // Sizes are in pixels, with the phones at three per point. With the notch the safe area runs
    // from x = 141 to 141 + 2250 = 2391 on a screen 2532 wide, and from y = 63 to 63 + 1107 =
    // 1170, the full height.
    const Shape screens[] = {
        {"16:9", 1280, 720, Rect{0, 0, 1280, 720}},
        {"wide phone", 844 * 3, 390 * 3, Rect{0, 0, 844 * 3, 390 * 3}},
        {"wide phone with a notch", 844 * 3, 390 * 3, Rect{47 * 3, 21 * 3, 750 * 3, 369 * 3}},
        {"4:3 tablet", 1024, 768, Rect{0, 0, 1024, 768}},
    };
    struct Room {
        const char* scene;
        const char* root;
        // The number of the root's direct children that count as views: the foyer's 5 are
        // Room_Foyer and four close-ups.
        int views;
    };
    for (const Room room : {Room{"Room_Foyer", "Foyer", 5}, Room{"Room_Bar", "Bar", 7}, Room{"Room_Elevator", "Lift", 4},
                            Room{"Room_Suite", "Suite", 5}, Room{"Room_Suite1921", "Suite1921", 6},
                            Room{"Room_Bar1921", "Bar1921", 4}, Room{"Room_Foyer1921", "Foyer1921", 4}}) {
        SCOPED_TRACE(room.scene);
        // The previous room ended on the tablet shape, so the screen is set back to 16:9 before
        // loading; every room then meets the same sequence of changes.
        InputFeed::ScreenSize(1280, 720);
        InputFeed::SafeArea(Rect{0, 0, 1280, 720});
        Scene* scene = Enter(room.scene);
        ASSERT_NE(scene, nullptr);
        const SceneObject* root = scene->Find(room.root);
        ASSERT_NE(root, nullptr);
        int views = 0;
        for (const Shape& screen : screens) {
            SCOPED_TRACE(screen.name);
            // Turned or resized while in the room: the fitter frames it again.
            InputFeed::ScreenSize(screen.width, screen.height);
            InputFeed::SafeArea(screen.safe);
            StepSeconds(1.5);
            // Reset for each screen, so the count compared after the loop is that of the last
            // screen and not a sum over all four.
            views = 0;
            for (const auto& view : root->Children()) {
                // rfind with position 0 can match only at the very start, so this is a prefix
                // test: other children of the root are skipped.
                if (view->Name().rfind("CloseUp_", 0) != 0 && view->Name().rfind("Room_", 0) != 0) {
                    continue;
                }
                ++views;
                const std::string outside = OutsideTheSafeArea(*view);
                EXPECT_TRUE(outside.empty()) << view->Name() << " has outside the safe area:\n" << outside;
            }
        }
        // Guards against an empty pass: if views were renamed or removed, the loop above would
        // check fewer of them without failing.
        EXPECT_EQ(views, room.views);
        // Each room is left through the main menu before the next is entered; scene and root are
        // looked up afresh for every room.
        ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<SingleSceneLoadRequest>("MainMenu")));
        StepUntil([] { return World::Get().FindScene("MainMenu") != nullptr && !SceneLoader::IsLoading(); }, 3000);
    }
}

} // namespace
