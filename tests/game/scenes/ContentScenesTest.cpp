// The game's own scene files in content/: they use registered types only, the game starts from
// "Boot" into the main menu through "Loading", and the placeholder room loads with "UI".
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "game/GameTypes.h"
#include "game/flow/BuildInfo.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "tests/support/RepositoryContent.h"
#include "tests/support/TestWorld.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

class ContentScenesTest : public Testing::TestWorld {
protected:
    ContentScenesTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Testing::UseRepositoryContentWithTestRoom();
    }
    ~ContentScenesTest() override
    {
        Log::SetFilter(LogLevel::Information);
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }
    static bool Loaded(const char* name) { return World::Get().FindScene(name) != nullptr; }
};

TEST_F(ContentScenesTest, TheGameStartsInBootAndReachesTheMenuThenARoom)
{
    SceneLoading::LoadSceneAsync("Boot");
    // IsLoading is also false before the start-up has asked for its first change, so the wait
    // needs the menu scene as well.
    ASSERT_TRUE(StepUntil([] { return Loaded("MainMenu") && !SceneLoader::IsLoading(); }, 2000));
    EXPECT_TRUE(Loaded("Loading"));
    EXPECT_FALSE(Loaded("Boot"));

    ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Test")));
    ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }, 2000));
    EXPECT_TRUE(Loaded("Room_Test"));
    EXPECT_TRUE(Loaded("UI"));
    EXPECT_FALSE(Loaded("MainMenu"));
    EXPECT_EQ(World::Get().ActiveScene()->Name(), "Room_Test");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

// What a player's copy holds: the test room and everything of it only with the test part.
TEST_F(ContentScenesTest, TheShippedCatalogueLeavesTheTestRoomOut)
{
    Assets::SetContentRoot(Testing::RepositoryContentFolder());
    for (const char* key : {"Room_Test", "Item_TestBox", "Model_TestBox", "Icon_TestBox", "StringTable_Test_en"}) {
        EXPECT_FALSE(Assets::Contains(key)) << key;
    }
    EXPECT_TRUE(Assets::Contains("Room_Foyer"));
    Testing::UseRepositoryContentWithTestRoom();
    EXPECT_TRUE(Assets::Contains("Room_Test"));
}

TEST_F(ContentScenesTest, TheBuildNumberComesFromTheBuildInfoAsset)
{
    const Trovask::Build::BuildInfo* info = nullptr;
    // TryLoad hands the asset out through the pointer, so a failure must end the test before the
    // pointer is used.
    ASSERT_TRUE(Trovask::Build::BuildInfo::TryLoad(info));
    EXPECT_FALSE(info->BuildNumber.empty());
}

} // namespace
