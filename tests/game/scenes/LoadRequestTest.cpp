// Load requests and scene references: which scenes a request keeps, how names are derived, and
// which room the save-file request resumes.
#include "tests/game/scenes/SceneFlowFixture.h"

#include "engine/assets/Assets.h"
#include "engine/files/Files.h"

#include <filesystem>
#include <unordered_set>

using namespace Trovask;
using namespace Trovask::Vorn;

namespace {

// Load requests, scene references and the choice of the room to resume are checked by their return
// values, without running a scene change. The first three tests need neither a world nor a
// catalogue. The later ones write a small catalogue into the test's data folder, make it the
// content root, and then vary the current save file, which the request asset reads each time it is
// asked.
TEST(LoadRequestTest, RequestsKeepTheirOwnScenesAndRoomsKeepUI)
{
    const RoomLoadRequest room("Room_Hall");
    const SingleSceneLoadRequest menu("MainMenu");
    struct Case {
        const ILoadRequest& request;
        const char* scene;
        bool contained;
    };
    // The "room_hall" entry shows that scene names are compared with their case.
    const Case cases[] = {
        {room, "Room_Hall", true}, {room, "UI", true},       {room, "MainMenu", false}, {room, "room_hall", false},
        {menu, "MainMenu", true},  {menu, "UI", false},      {menu, "Room_Hall", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.ContainsScene(c.scene), c.contained) << c.request.ActiveSceneName() << " / " << c.scene;
    }
    EXPECT_TRUE(room.IsRoom());
    EXPECT_FALSE(menu.IsRoom());
    EXPECT_EQ(room.ToString(), "Active: Room_Hall\nUI: UI");
    EXPECT_EQ(menu.ToString(), "Trovask.Vorn.SingleSceneLoadRequest");
    // Null means that the request has no transition of its own.
    EXPECT_EQ(menu.Transition(), nullptr);
    EXPECT_EQ(room.Transition(), nullptr);
}

TEST(LoadRequestTest, OnlyNamesStartingWithTheRoomPrefixAreRooms)
{
    // The underscore belongs to the prefix and nothing has to follow it: "Room_" passes, "Room"
    // does not.
    const std::pair<const char*, bool> cases[] = {
        {"Room_Hall", true}, {"Room_", true}, {"room_Hall", false}, {"Room", false}, {"MainMenu", false}, {"", false}};
    for (const auto& [name, room] : cases) {
        EXPECT_EQ(SceneLoader::IsRoom(name), room) << name;
    }
}

TEST(LoadRequestTest, ASceneReferenceIsNamedByItsFileButComparedByItsPath)
{
    const SceneReference full("Content/Scenes/Room_Hall.json");
    const SceneReference bare("Room_Hall");
    EXPECT_EQ(full.Name(), "Room_Hall");
    EXPECT_EQ(bare.Name(), "Room_Hall");
    // The name is what follows the last separator, less the extension. A backslash separates too,
    // and the extension need not be .json.
    EXPECT_EQ(SceneReference("Scenes\\Room_Cellar.unity").Name(), "Room_Cellar");
    EXPECT_FALSE(full == bare);
    EXPECT_TRUE(bare == SceneReference("Room_Hall"));

    // Three references go in and two stay: the second "Room_Hall" is a duplicate, while the full
    // path counts as another scene despite its equal name. Hash and equality have to agree for
    // this.
    std::unordered_set<SceneReference> set{full, bare, SceneReference("Room_Hall")};
    EXPECT_EQ(set.size(), 2u);

    EXPECT_TRUE(bare.IsValid());
    EXPECT_FALSE(SceneReference().IsValid());
    EXPECT_EQ(bare.ToString(), "Room_Hall");
    EXPECT_EQ(full.Describe(), "Room_Hall\nContent/Scenes/Room_Hall.json\nEditor Asset: ");
}

// A catalogue of the usual scenes in the test's data folder: two rooms and the scenes that are
// not rooms.
class SaveFileRequestTest : public Engine::Testing::TestWorld {
protected:
    SaveFileRequestTest()
    {
        const std::string root = Engine::Files::Combine(DataFolder(), "content");
        std::filesystem::create_directories(root);
        std::string assets;
        // Only the first entry goes without a leading comma. The rooms below can always put one in
        // front, as the list is no longer empty by then.
        for (const char* scene : {"Boot", "MainMenu", "UI", "Loading"}) {
            // The file s.json is never written: these tests only look entries up and load no
            // scene.
            assets += std::string(assets.empty() ? "" : ",") + "{\"key\":\"" + scene + "\",\"file\":\"s.json\"," +
                      "\"type\":\"scene\",\"labels\":[\"Scene\"]}";
        }
        for (const char* room : {"Room_Start", "Room_Cellar"}) {
            assets += std::string(",{\"key\":\"") + room + "\",\"file\":\"s.json\",\"type\":\"scene\"," +
                      "\"labels\":[\"Scene\",\"Room\"]}";
        }
        // The catalogue must be on disk before the content root is pointed at its folder.
        Engine::Files::WriteAtomic(Engine::Files::Combine(root, "catalog.json"), "{\"assets\":[" + assets + "]}");
        Engine::Assets::SetContentRoot(root);
    }
    ~SaveFileRequestTest() override { Engine::Assets::SetContentRoot(""); }
};

TEST_F(SaveFileRequestTest, TheSavedRoomWinsElseTheDefaultRoom)
{
    SaveFileLoadRequestAsset asset;
    asset.defaultScene = SceneReference("Scenes/Room_Start.json");
    // The default is given as a path, but the answer is the bare scene name:
    // "Scenes/Room_Start.json" gives "Room_Start".
    EXPECT_EQ(asset.RoomToLoad(), "Room_Start") << "no save file";

    auto save = std::make_shared<SaveFile>();
    SaveFile::SetCurrent(save);
    EXPECT_EQ(asset.RoomToLoad(), "Room_Start") << "nothing saved yet";
    save->SetCurrentRoomScene("Room_Cellar");
    EXPECT_EQ(asset.RoomToLoad(), "Room_Cellar");
}

TEST_F(SaveFileRequestTest, OnlyACataloguedRoomIsResumed)
{
    SaveFileLoadRequestAsset asset;
    asset.defaultScene = SceneReference("Scenes/Room_Start.json");
    auto save = std::make_shared<SaveFile>();
    SaveFile::SetCurrent(save);
    // Room_Gone has the prefix but no entry, the next four have entries without the "Room" label,
    // and the last two miss Room_Cellar by case or by a trailing space. So the match has to be
    // exact.
    for (const char* named : {"Room_Gone", "Boot", "MainMenu", "UI", "Loading", "room_cellar", "Room_Cellar "}) {
        save->SetCurrentRoomScene(named);
        EXPECT_EQ(asset.RoomToLoad(), "Room_Start") << named;
    }
    EXPECT_TRUE(log.Contains("'Room_Gone', which is no room of the game"));
}

} // namespace
