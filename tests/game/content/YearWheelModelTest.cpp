// The year-wheel as the game ships it: each drum shows in its window the sign it reports, the
// machine knows the three years' codes from the year assets, and a finger on the workbench turns
// a drum (the touch aimed through the item's own camera).
#include "tests/support/RepositoryContent.h"
#include "engine/assets/Assets.h"
#include "game/GameTypes.h"
#include "game/devices/TimeTravel.h"
#include "game/persistence/SaveFile.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/ui/PointerInputHandler.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::Testing {
namespace {

using namespace Engine;

// Each test gets a fresh save, which carries DisallowSavePath before it becomes the current one.
// The destructor resets the console and the content root, which would otherwise stay changed for
// later tests.
class YearWheelModelTest : public Engine::Testing::TestWorld {
protected:
    YearWheelModelTest()
    {
        RegisterGameTypes();
        Log::SetConsoleEnabled(false);
        Engine::Testing::UseRepositoryContentWithTestRoom();
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
    }
    ~YearWheelModelTest() override
    {
        Log::SetConsoleEnabled(true);
        Assets::SetContentRoot("");
    }
    // Held by the fixture too, so the save lives at least as long as the test body.
    std::shared_ptr<SaveFile> save;
};

// The face of the drum nearest the item camera (at -z): the one in the reading window.
std::string FrontFace(const SceneObject& drum)
{
    std::string front;
    // Starts at the largest float, so the first usable face is taken whatever its z; after that
    // only a smaller z replaces it, and of two equal ones the earlier child stays.
    float nearest = std::numeric_limits<float>::max();
    for (const auto& child : drum.Children()) {
        const SceneObject& face = *child;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // Faces without children are passed over because the depth is read from the first child.
        if (face.Name().rfind("Face", 0) != 0 || face.Children().empty()) {
            continue;
        }
        // World z, so the drum's present turn is included. With faces at -0.3 and 0.2 the one at
        // -0.3 is in front.
        const float z = face.Children().front()->GetTransform().Position().z;
        if (z < nearest) {
            nearest = z;
            front = face.Name();
        }
    }
    // Empty when the drum has no usable face, which then fails the comparison in the test, as an
    // expected name is never empty.
    return front;
}

TEST_F(YearWheelModelTest, EachDrumShowsTheSignItReportsAndTheYearsAreKnown)
{
    auto handle = Assets::LoadAsync<SceneTemplate>("Model_TimeMachine");
    ASSERT_TRUE(handle.WaitForCompletion());
    SceneObject* root = Assets::Instantiate(handle, TestScene());
    ASSERT_NE(root, nullptr);
    Step();
    auto* machine = root->GetComponentInChildren<TimeMachine>();
    ASSERT_NE(machine, nullptr);
    // The loops and the record below are indexed by wheel, so the count is settled first.
    ASSERT_EQ(machine->wheels.size(), 4U);
    std::vector<std::string> years;
    // Each code becomes one line of year and signs. Comparing the whole list checks the order of
    // the years and of the signs, and a failure prints both lists in readable form.
    for (const TimeMachineCode& code : machine->codes) {
        years.push_back(code.year.value + ": " + code.ToString());
    }
    EXPECT_EQ(years, (std::vector<std::string>{
                         "2024: SemicircleUpPoint, CircleSeperated, SemicircleUpPoint, Quad",
                         "1921: Point, CirclePoint, SemicircleUpPoint, Point",
                         "1888: Point, ArrowDownPoint, ArrowDownPoint, ArrowDownPoint",
                     }));
    for (size_t w = 0; w < machine->wheels.size(); ++w) {
        TimeMachineWheel& wheel = *machine->wheels[w].Get();
        ASSERT_NE(wheel.rotatable.Get(), nullptr);
        for (int digit = 0; digit < 10; ++digit) {
            // The turn is animated, so the drum is read only after the 30 steps that follow; read
            // at once, it could still show the digit before.
            wheel.rotatable->SetAreaAnimated(digit);
            Step(30);
            // For digit 3 the name is "Face3_" and the sign's name. The face in front and the
            // machine's record are both held against wheel.symbols, so the picture, the wheel and
            // the saved state must agree.
            const std::string expected = "Face" + std::to_string(digit) + "_" + SymbolName(wheel.symbols[digit]);
            EXPECT_EQ(FrontFace(wheel.Object()), expected) << "wheel " << w;
            EXPECT_EQ(machine->Record().CurrentSymbols[w], static_cast<int>(wheel.symbols[digit])) << "wheel " << w;
        }
    }
    root->Destroy();
    Step();
    handle.Release();
}

TEST_F(YearWheelModelTest, AFingerOnTheWorkbenchTurnsTheDrumItTouches)
{
    InputFeed::ScreenSize(1280, 720);
    // The workbench's input area, as the interface has it; no room camera is needed.
    SceneObject& inputObject = CreateObject("WorkbenchInput");
    // The input area is built by hand with this tag and handler before the model is instantiated,
    // so it is already there when the model's components start.
    inputObject.SetTag("WorkbenchInput");
    inputObject.AddComponent<PointerInputHandler>();
    auto handle = Assets::LoadAsync<SceneTemplate>("Model_TimeMachine");
    ASSERT_TRUE(handle.WaitForCompletion());
    SceneObject* root = Assets::Instantiate(handle, TestScene());
    ASSERT_NE(root, nullptr);
    // Moved before the first steps, so the points on the screen worked out below belong to the
    // model's final place.
    root->GetTransform().localPosition = {0, 0, -2.5f};
    Step(3);
    auto* machine = root->GetComponentInChildren<TimeMachine>();
    ASSERT_NE(machine, nullptr);
    Camera* camera = root->FindChild("Camera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    // Turns a world point into the finger's position in pixels; the depth in z is dropped, since a
    // touch has none.
    const auto screen = [camera](Vector3 world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Vector2(p.x, p.y);
    };
    Engine::Testing::TestInput input{*this};
    // Only the two middle drums are dragged. Drum 0 is left alone and serves as the control in the
    // last check of the loop.
    for (size_t w : {size_t{1}, size_t{2}}) {
        TimeMachineWheel& wheel = *machine->wheels[w].Get();
        const int before = wheel.rotatable->GetNearestAreaIndex();
        // The drag is laid out from the drum's own position: 0.26 towards the camera, and from
        // 0.12 below to 0.3 above, a path of 0.42 units.
        const Vector3 axis = wheel.Object().GetTransform().Position();
        // Low on the drum's front, up past its top: the drum turns, the others stay.
        input.Drag(screen(axis + Vector3(0, -0.12f, -0.26f)), screen(axis + Vector3(0, 0.3f, -0.26f)), 12);
        // Gives the drum time to come to rest after the finger lifts, so the nearest area and the
        // record are compared once it has settled.
        Step(40);
        const int after = wheel.rotatable->GetNearestAreaIndex();
        EXPECT_NE(after, before) << "wheel " << w;
        // The record has to follow a turn by finger just as it follows one by SetAreaAnimated: it
        // holds the sign of the area where the drum stopped.
        EXPECT_EQ(machine->Record().CurrentSymbols[w], static_cast<int>(wheel.symbols[static_cast<size_t>(after)])) << "wheel " << w;
        // Drum 0 must still report -1 after each drag; any other index would mean that a
        // neighbour's touch had reached it.
        EXPECT_EQ(machine->wheels[0]->rotatable->LastConfirmedAreaIndex(), -1) << "only the touched drum turns";
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Active pointer went missing"));
    root->Destroy();
    Step();
    handle.Release();
}

} // namespace
} // namespace Trovask::Vorn::Testing
