// A breakable item on the workbench is tapped through the item's own camera: the taps of a finger
// on the model count, a finger beside it or held too long does not (the room's camera never sees
// the model, and the workbench's interface lies in front of it).
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/PointerInputHandler.h"
#include "game/ui/TapDetector.h"
#include "tests/support/RepositoryContent.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <memory>

namespace Trovask::Vorn::Testing {
namespace {

using namespace Engine;

class WorkbenchTapTest : public Engine::Testing::TestWorld {
protected:
    WorkbenchTapTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Engine::Testing::UseRepositoryContentWithTestRoom();
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
    }
    ~WorkbenchTapTest() override
    {
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }
    std::shared_ptr<SaveFile> save;
};

TEST_F(WorkbenchTapTest, TapsOnTheModelCountThroughTheItemCamera)
{
    InputFeed::ScreenSize(1280, 720);
    SceneObject& inputObject = CreateObject("WorkbenchInput");
    inputObject.SetTag("WorkbenchInput");
    inputObject.AddComponent<PointerInputHandler>();
    auto handle = Assets::LoadAsync<SceneTemplate>("Model_FortuneCookie");
    ASSERT_TRUE(handle.WaitForCompletion());
    SceneObject* root = Assets::Instantiate(handle, TestScene());
    ASSERT_NE(root, nullptr);
    root->GetTransform().localPosition = {0, 0, -2.5f};
    Step(3);
    auto* detector = root->GetComponentInChildren<TapDetector>();
    ASSERT_NE(detector, nullptr);
    ASSERT_TRUE(detector->touchCamera.IsAlive());
    int taps = 0;
    const Subscription subscription = detector->Tapped.Add([&taps] { ++taps; });
    const Vector3 onModel = detector->touchCamera->WorldToScreenPoint(detector->Object().GetTransform().Position());
    Engine::Testing::TestInput input{*this};
    input.Tap({onModel.x, onModel.y});
    Step(2);
    EXPECT_EQ(taps, 1) << "a tap on the cookie";
    input.Tap({20.0f, 20.0f});
    Step(2);
    EXPECT_EQ(taps, 1) << "a tap beside it";
    input.Drag({onModel.x, onModel.y}, {onModel.x + 200.0f, onModel.y}, 10);
    Step(2);
    EXPECT_EQ(taps, 1) << "a drag across it turns the item, it is no tap";
    input.Hold({onModel.x, onModel.y}, 1.5);
    Step(2);
    EXPECT_EQ(taps, 1) << "a press held too long";
    input.Tap({onModel.x, onModel.y});
    Step(2);
    EXPECT_EQ(taps, 2);
    detector->Tapped.Remove(subscription);
    root->Destroy();
    Step();
    handle.Release();
}

} // namespace
} // namespace Trovask::Vorn::Testing
