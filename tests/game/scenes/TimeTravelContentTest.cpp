// The shipped year-wheel in the shipped foyer: the room's hub knows 2024 and its way to 1921, the
// tunnel waits beside the loader's fade, and a dialled 1921 whose room is missing from the content
// ends in the no-connection remark and a clear error, with the machine and the input given back.
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "game/GameTypes.h"
#include "game/devices/TimeTravel.h"
#include "game/devices/TimeTunnel.h"
#include "game/exploration/RoomIntro.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/PlayerInputController.h"
#include "tests/support/RepositoryContent.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

class TimeTravelContentTest : public Trovask::Engine::Testing::TestWorld {
protected:
    TimeTravelContentTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Trovask::Engine::Testing::UseRepositoryContentWithTestRoom();
    }
    ~TimeTravelContentTest() override
    {
        Log::SetFilter(LogLevel::Information);
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }
};

TEST_F(TimeTravelContentTest, TheFoyerKnowsItsYearAndADialledJourneyToAMissingRoomComesBack)
{
    auto save = std::make_shared<SaveFile>();
    save->SetSavePath(SaveFile::DisallowSavePath);
    save->SetMainTutorialCompleted(true);
    SaveFile::SetCurrent(save);
    SceneLoading::LoadSceneAsync("Boot");
    ASSERT_TRUE(StepUntil([] { return World::Get().FindScene("MainMenu") != nullptr && !SceneLoader::IsLoading(); }, 2000));
    ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_Foyer")));
    ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }, 2000));

    TimeTravelHub* hub = TimeTravelHub::Current();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->CurrentYear().has_value());
    EXPECT_EQ(hub->CurrentYear()->value, "2024");
    EXPECT_EQ(hub->ConnectionExists(Year::Of("Year_1921", "1921")), TimeTravelRequest::ConnectionExists);
    ASSERT_NE(TimeTunnel::Current(), nullptr);
    EXPECT_TRUE(TimeTunnel::Current()->HasMaterialInstance());
    // The foyer's way to 1921 leads to the foyer of 1921; pointed at a room the content does not
    // have, a journey there comes back.
    ASSERT_EQ(hub->ConnectionCount(), 1);
    Year year;
    SceneReference room;
    ASSERT_TRUE(hub->ConnectionAt(0, year, room));
    EXPECT_EQ(room.Name(), "Room_Foyer1921");
    hub->AddConnection(year, "Room_Nowhere");

    std::vector<std::string> said;
    Subscription remarks = FeedbackTrigger::Triggered.Add([&](FeedbackTrigger& t) { said.push_back(t.LocalizationKey()); });
    auto handle = Assets::LoadAsync<SceneTemplate>("Model_TimeMachine");
    ASSERT_TRUE(handle.WaitForCompletion());
    SceneObject* item = Assets::Instantiate(handle, TestScene());
    ASSERT_NE(item, nullptr);
    Step();
    auto* machine = item->GetComponentInChildren<TimeMachine>();
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(PlayerInputController::InputEnabled());
    log.Clear();
    const int digits[] = {1, 9, 2, 1};
    for (size_t i = 0; i < 4; ++i) {
        machine->wheels[i]->rotatable->SetAreaAnimated(digits[i]);
    }
    ASSERT_TRUE(StepUntil([&] { return !machine->IsTravelling() && !machine->IsReacting(); }, 1000));
    Step(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The room 'Room_Nowhere' of the year '1921' is not in the content; no journey."));
    EXPECT_EQ(said, std::vector<std::string>{"TimeMachine_NoConnection"});
    EXPECT_EQ(machine->Record().UnlockedYears, std::vector<std::string>{"1921"});
    // Only the remark on screen holds the input now; the machine has let go of it.
    for (const BlockingRequest& request : PlayerInputController::BlockingRequests()) {
        EXPECT_EQ(request.DebugName().rfind("EnvironmentFeedback", 0), 0U) << request.DebugName();
    }
    EXPECT_EQ(World::Get().ActiveScene()->Name(), "Room_Foyer");
    FeedbackTrigger::Triggered.Remove(remarks);
    item->Destroy();
    Step();
    handle.Release();
}

} // namespace
