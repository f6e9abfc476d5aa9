// The scene loader's sequence: the order of one change, one request at a time, what each kind of
// change keeps and unloads, the wait for item data, start-up from "Boot", and recovery from
// failures inside a change.
#include "tests/game/scenes/SceneFlowFixture.h"

#include <stdexcept>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using namespace Trovask::Vorn::Testing;

namespace {

class SceneLoaderTest : public SceneFlowFixture {
protected:
    // Every loader event in the trace, with what the handlers could see at that moment.
    void TraceEvents()
    {
        SceneLoader::RoomSceneLoadRequested.Add([] { Trace().push_back("RoomSceneLoadRequested"); });
        SceneLoader::FromToTransitionStarted.Add([](const std::string& from, const std::string& to) {
            Trace().push_back("FromToTransitionStarted " + from + " -> " + to);
        });
        SceneLoader::BeforeTransitionStarted.Add(
            [](float duration) { Trace().push_back("BeforeTransitionStarted " + std::to_string(duration)); });
        SceneLoader::TransitionMidpointReached.Add([] {
            // Read while the event is raised, since the camera is off again by the end of the
            // change.
            const Camera* camera = SceneLoader::instance()->loadingCamera.Get();
            Trace().push_back(std::string("TransitionMidpointReached camera:") + (camera != nullptr && camera->Enabled() ? "on" : "off"));
        });
        SceneLoader::RoomEnteredBeforeFade.Add([] {
            Trace().push_back(std::string("RoomEnteredBeforeFade input:") + (PlayerInputController::InputEnabled() ? "on" : "off"));
        });
    }
};

TEST_F(SceneLoaderTest, OneRoomChangeRunsEveryStepInItsOrder)
{
    NewSaveFile(false);
    // Visiting the menu and a room first brings in the loading scene and "UI", so the cleared
    // trace then holds one room-to-room change alone. The handlers are added last to stay out of
    // the earlier changes.
    ToScene("MainMenu");
    ToRoom("Room_A");
    Trace().clear();
    TraceEvents();

    ToRoom("Room_B");

    // The old room goes only behind the covered screen and before the new one is made. No "UI"
    // entry may appear, because that scene stays. The tutorial is not completed, so the save is
    // refused in between, and input is still off just before the reveal.
    const std::vector<std::string> golden = {
        "RoomSceneLoadRequested",
        "FromToTransitionStarted Room_A -> Room_B",
        "BeforeTransitionStarted 0.500000",
        "cover",
        "covered",
        "TransitionMidpointReached camera:on",
        "log:[SceneLoader] Unloading previous scenes",
        "destroyed:Room_A",
        "log:[SaveFile] not saving because tutorial hasn't been completed.",
        "log:[SceneLoader] Executing request: Active: Room_B\nUI: UI",
        "created:Room_B",
        "RoomEnteredBeforeFade input:off",
        "reveal",
        "revealed",
    };
    EXPECT_EQ(Trace(), golden);
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    ASSERT_TRUE(SceneLoader::instance()->loadingCamera);
    EXPECT_FALSE(SceneLoader::instance()->loadingCamera->Enabled()) << "the loading camera is off again";
    EXPECT_EQ(ActiveSceneName(), "Room_B");
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[SceneLoader] Transition from Room_A to Room_B took "));
    // Cover and reveal take 0.5 s each, and the loading between them pushes the sum above 1.
    EXPECT_GT(SceneLoader::LastSceneLoadDuration(), 1.0f) << "two half-second fades at least";
}

TEST_F(SceneLoaderTest, TheFirstRequestLoadsTheLoadingSceneAndASecondInTheSameFrameIsRefused)
{
    // No loader exists yet, so the request is queued until the loading scene brings one. The
    // loading state is taken within this call, so the next one is refused with no step between.
    EXPECT_TRUE(SceneLoader::LoadScene(std::make_shared<SingleSceneLoadRequest>("MainMenu")));
    EXPECT_FALSE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_A")));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SceneLoader] Already loading a scene. Ignoring."));
    EXPECT_TRUE(log.Contains("[SceneLoader] No instance set. Load the loading scene now."));

    ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }, 2000));
    EXPECT_TRUE(log.Contains("[SceneLoader] Awake in loading scene. Queued request: MainMenu"));
    EXPECT_TRUE(HasScene("Loading"));
    EXPECT_TRUE(HasScene("MainMenu"));
    // The refused request was dropped, not put off: neither its room nor "UI" turns up later.
    EXPECT_FALSE(HasScene("Room_A"));
    EXPECT_FALSE(HasScene("UI"));
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
}

TEST_F(SceneLoaderTest, UIStaysFromRoomToRoomGoesWithTheMenuAndComesBackWithTheNextRoom)
{
    auto save = NewSaveFile(true);
    save->SetPreviousRoomScene("Room_Old");
    int roomRequests = 0;
    int entered = 0;
    SceneLoader::RoomSceneLoadRequested.Add([&] { ++roomRequests; });
    SceneLoader::RoomEnteredBeforeFade.Add([&] { ++entered; });
    ToScene("MainMenu");

    // Menu to room: "UI" comes with the room; leaving the menu leaves the previous room alone.
    ToRoom("Room_A");
    EXPECT_EQ(roomRequests, 1);
    EXPECT_FALSE(HasScene("MainMenu"));
    EXPECT_TRUE(HasScene("UI"));
    EXPECT_EQ(ActiveSceneName(), "Room_A") << "the room, never UI, is active";
    EXPECT_EQ(save->CurrentRoomScene(), "Room_A");
    EXPECT_EQ(save->PreviousRoomScene(), "Room_Old");

    // Room to room: "UI" stays, its components are not made again.
    ToRoom("Room_B");
    EXPECT_EQ(roomRequests, 2);
    EXPECT_EQ(CountInTrace("created:UI"), 1);
    EXPECT_EQ(CountInTrace("destroyed:UI"), 0);
    EXPECT_FALSE(HasScene("Room_A"));
    EXPECT_EQ(save->CurrentRoomScene(), "Room_B");
    EXPECT_EQ(save->PreviousRoomScene(), "Room_A");

    // Room to menu: the room and "UI" go (UI through the handle the first room request kept); the
    // room stays recorded; the reveal is still announced.
    ToScene("MainMenu");
    EXPECT_EQ(roomRequests, 2);
    // Raised once per change, menus included: MainMenu, Room_A, Room_B and MainMenu make four,
    // while just the two rooms raised a room request.
    EXPECT_EQ(entered, 4);
    EXPECT_FALSE(HasScene("Room_B"));
    EXPECT_FALSE(HasScene("UI"));
    EXPECT_EQ(save->CurrentRoomScene(), "Room_B");

    // Menu to room again: "UI" is loaded afresh.
    ToRoom("Room_A");
    // Counted since the start: one for each of the two ways from the menu into a room.
    EXPECT_EQ(CountInTrace("created:UI"), 2);
    EXPECT_TRUE(HasScene("UI"));
    EXPECT_TRUE(Trovask::Engine::Files::Exists(save->SavePath())) << "a completed tutorial lets the change save";
}

TEST_F(SceneLoaderTest, TheRevealWaitsForItemData)
{
    ToScene("MainMenu");
    int entered = 0;
    SceneLoader::RoomEnteredBeforeFade.Add([&] { ++entered; });
    ASSERT_TRUE(SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>("Room_A")));
    // Set between the request and its first step, so the flag is in place whenever the loader
    // comes to its wait.
    SceneLoader::SetItemsWaitingForLoad(true);

    ASSERT_TRUE(StepUntil([this] { return HasScene("Room_A"); }));
    // The room is there already; the extra steps give a reveal that did not wait the time to
    // start.
    Step(120);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(CountInTrace("reveal"), 1) << "only the menu's reveal so far";
    EXPECT_TRUE(SceneLoader::IsLoading());

    SceneLoader::SetItemsWaitingForLoad(false);
    ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(CountInTrace("revealed"), 2);
}

TEST_F(SceneLoaderTest, BootStartsTheGameAndIsUnloadedByTheFirstChange)
{
    // This goes round the scene loader, so the change to the menu has to come from the component
    // in "Boot".
    SceneLoading::LoadSceneAsync("Boot");
    ASSERT_TRUE(StepUntil([this] { return HasScene("MainMenu") && !SceneLoader::IsLoading(); }, 2000));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "Bootstrap is alive. Development build: True"));
    EXPECT_EQ(Log::Filter(), LogLevel::Warning);
    EXPECT_FALSE(HasScene("Boot"));
    EXPECT_TRUE(HasScene("Loading"));
    EXPECT_EQ(ActiveSceneName(), "MainMenu");
}

TEST_F(SceneLoaderTest, ASecondLoaderInALaterSceneNeitherReplacesTheFirstNorRunsChanges)
{
    ToScene("MainMenu");
    SceneLoader* first = SceneLoader::instance();
    ASSERT_NE(first, nullptr);
    Write("scenes/Loading2.json", R"({"name":"Loading2","objects":[{"name":"Loader","components":[{"type":"Trovask.Vorn.SceneLoader"}]}]})");
    // The catalog is written anew, so it also names the room and "UI" that the later change needs.
    Catalog("[" + Entry("Loading2", "scenes/Loading2.json", "scene") + "," + Entry("Room_A", "scenes/Room_A.json", "scene") + "," +
            Entry("UI", "scenes/UI.json", "scene") + "]");
    SceneLoading::LoadSceneAsync("Loading2");
    Step(3);
    ASSERT_TRUE(HasScene("Loading2"));
    EXPECT_EQ(SceneLoader::instance(), first);

    log.Clear();
    ToRoom("Room_A");
    int started = 0;
    for (const auto& entry : log.Entries()) {
        // rfind with position 0 matches at the start only. With the log cleared before, two
        // loaders taking the same request would give 2.
        started += entry.message.rfind("[SceneLoader] LoadAsync started", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(started, 1);
}

// --- Failures inside a change -------------------------------------------------------------------

// A request whose routines throw after a frame.
class ThrowingRequest : public SingleSceneLoadRequest {
public:
    ThrowingRequest(std::string scene, bool throwOnLoad, bool throwOnUnload)
        : SingleSceneLoadRequest(std::move(scene)), throwOnLoad(throwOnLoad), throwOnUnload(throwOnUnload)
    {
    }
    Routine Load() override
    {
        Routine load = SingleSceneLoadRequest::Load();
        // The base routine finishes before the throw, so the scene is loaded by then and stays
        // when the failure is handled.
        co_await std::move(load);
        if (throwOnLoad) {
            throw std::runtime_error("load broke");
        }
    }
    Routine Unload() override
    {
        // The frame in between makes the error come out of a resumed routine and not of the first
        // call. The scene is not unloaded here, with or without the throw.
        co_await NextFrame();
        if (throwOnUnload) {
            throw std::runtime_error("unload broke");
        }
    }

private:
    bool throwOnLoad;
    bool throwOnUnload;
};

class SceneLoaderFailureTest : public SceneLoaderTest {
protected:
    // After a failed change the loader is idle, the screen revealed and input back.
    void ExpectRecovered(const std::string& error)
    {
        EXPECT_FALSE(SceneLoader::IsLoading());
        EXPECT_TRUE(PlayerInputController::InputEnabled());
        // The reveal has to be the newest entry, so this is to be called before a further change
        // is started.
        EXPECT_EQ(Trace().back(), "revealed");
        EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
    }
};

TEST_F(SceneLoaderFailureTest, ASceneThatFailsToLoadLeavesTheActiveSceneAndTheLoaderUsable)
{
    ToScene("MainMenu");
    Assets::FailKey("Room_B");
    // The request is accepted as usual; the failure comes out during the load, so the change must
    // still run to its end.
    ToRoom("Room_B");
    ExpectRecovered("[SceneLoader] Scene 'Room_B' did not load, the active scene stays");
    EXPECT_NE(ActiveSceneName(), "Room_B");

    // A further change shows that nothing of the failed one still blocks the loader.
    ToRoom("Room_A");
    EXPECT_EQ(ActiveSceneName(), "Room_A");
}

TEST_F(SceneLoaderFailureTest, AThrowingLoadStillRevealsAndReleases)
{
    ToScene("MainMenu");
    Change(std::make_shared<ThrowingRequest>("Room_A", true, false));
    ExpectRecovered("[SceneLoader] Loading Room_A failed: load broke");
    EXPECT_TRUE(HasScene("Room_A")) << "what did load stays";
}

TEST_F(SceneLoaderFailureTest, AThrowingUnloadStillLoadsTheNextScene)
{
    // The throw is not met here but in the next change, which unloads the menu through the request
    // that loaded it.
    Change(std::make_shared<ThrowingRequest>("MainMenu", false, true));
    ToRoom("Room_A");
    ExpectRecovered("[SceneLoader] Unloading MainMenu failed: unload broke");
    EXPECT_EQ(ActiveSceneName(), "Room_A");
}

TEST_F(SceneLoaderFailureTest, AThrowingEventHandlerDoesNotEndTheChange)
{
    ToScene("MainMenu");
    // The loader logs the failure under the event's name and carries on with the steps after it.
    SceneLoader::BeforeTransitionStarted.Add([](float) { throw std::runtime_error("handler broke"); });
    ToRoom("Room_A");
    ExpectRecovered("[SceneLoader] A handler of BeforeTransitionStarted failed: handler broke");
    EXPECT_EQ(ActiveSceneName(), "Room_A");
}

TEST_F(SceneLoaderFailureTest, ALoadingSceneWithoutALoaderDoesNotLeaveTheLoaderLoading)
{
    // With no loader there is no sequence to end the loading state, so it must be cleared another
    // way; left set, each later request would be refused as already loading. No reveal runs, so
    // ExpectRecovered does not apply.
    Assets::FailKey(SceneLoader::LoadingSceneName);
    EXPECT_TRUE(SceneLoader::LoadScene(std::make_shared<SingleSceneLoadRequest>("MainMenu")));
    ASSERT_TRUE(StepUntil([] { return !SceneLoader::IsLoading(); }, 100));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[SceneLoader] The scene \"Loading\" brought no scene loader"));
}

TEST_F(SceneLoaderFailureTest, WithoutASaveFileTheChangeRecordsNothingAndGoesOn)
{
    // A save file left current would make the rest prove nothing about the missing one.
    ASSERT_EQ(SaveFile::Current(), nullptr);
    ToScene("MainMenu");
    ToRoom("Room_A");
    EXPECT_EQ(ActiveSceneName(), "Room_A");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

} // namespace
