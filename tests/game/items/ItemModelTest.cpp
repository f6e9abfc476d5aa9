// An item model on the workbench: read mode thresholds and moves, turning by a finger, and no
// heap allocation per frame while a finger turns it.
#define VORN_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/exploration/BoxVolume.h"
#include "game/exploration/ConeVolume.h"
#include "game/items/PinchZoom.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/ChangeableItem.h"
#include "game/items/ItemRotation.h"
#include "game/items/ReadMode.h"
#include "game/items/Workbench.h"
#include "game/tools/ToolBehaviour.h"
#include "game/ui/PointerInputHandler.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

class ItemModelTest : public ItemFixture {
protected:
    // Root at the origin: a 1 x 1.5 box, the cone, a "Model" part, and the camera object.
    void BuildModel(bool readMode)
    {
        root = &CreateObject("Item_Note");
        // The tree is built while inactive and switched on once complete, so components that look
        // for each other on activation find their siblings and children.
        root->SetActive(false);
        root->AddComponent<BoxVolume>().size = {1.0f, 1.5f};
        SceneObject& model = CreateObject("NoteModel", root);
        (void)model;
        cone = &CreateObject("Cone", root).AddComponent<ConeVolume>();
        rotation = &root->AddComponent<ItemRotation>();
        SceneObject& cameraObject = CreateObject("Camera", root);
        cameraObject.GetTransform().localPosition = {0, 0, -3};
        camera = &cameraObject.AddComponent<Engine::Camera>();
        fitter = &cameraObject.AddComponent<CameraItemFitter>();
        // Keeps a device's safe area out of the fit, so the expected distances follow from the
        // screen size alone.
        fitter->useSafeArea = false;
        // Read mode and pinch zoom exclude each other. Only the pointers of the chosen mode are
        // set, so Spread, which goes through zoom, needs a model built with readMode true.
        if (readMode) {
            scroll = &cameraObject.AddComponent<ReadModeScroll>();
            zoom = &cameraObject.AddComponent<ReadModeZoom>();
        } else {
            pinch = &cameraObject.AddComponent<PinchZoom>();
        }
        setup = &root->AddComponent<ItemSetup>();
        root->SetActive(true);
        // Runs after activation and moves the camera from its provisional z of -3 to the fitted
        // distance.
        setup->Refit();
    }

    // The two-finger steps of a horizontal spread around the screen centre.
    void Spread(float from, float to, int frames)
    {
        const Vector2 centre(640, 400);
        // Starts at 0 so that the first step sets down both fingers at the starting distance; the
        // change is measured from there.
        for (int i = 0; i <= frames; ++i) {
            const float d = from + (to - from) * i / frames;
            zoom->Step(2, centre - Vector2(d / 2, 0), centre + Vector2(d / 2, 0));
        }
        // A step with no fingers ends the gesture, so the next spread is measured from its own
        // start.
        zoom->Step(0, {}, {});
    }

    // These pointers own nothing. After root->Destroy() they must not be used until BuildModel has
    // set them again.
    SceneObject* root = nullptr;
    ConeVolume* cone = nullptr;
    ItemRotation* rotation = nullptr;
    Engine::Camera* camera = nullptr;
    CameraItemFitter* fitter = nullptr;
    ReadModeScroll* scroll = nullptr;
    ReadModeZoom* zoom = nullptr;
    PinchZoom* pinch = nullptr;
    ItemSetup* setup = nullptr;
};

TEST_F(ItemModelTest, RefitPutsTheCameraAtTheConesRestingPoint)
{
    BuildModel(false);
    const Vector3 position = camera->Object().GetTransform().Position();
    EXPECT_TRUE(ApproxEqual(cone->pointAtCamera(), position, 1e-4f));
    // The box is 1.5 high on a 16:9 screen: it is fitted by its height.
    EXPECT_NEAR(position.z, -0.75f / std::tan(30.0f * 3.14159265f / 180.0f), 1e-3f);
    // The active camera is shared through a static, and the model just built must have claimed it.
    EXPECT_EQ(PinchZoomBase::ActiveItemCamera(), camera);
}

TEST_F(ItemModelTest, ReadModeNeedsMoreThanSeventyPixelsAndLeavingStartsAtOnce)
{
    BuildModel(true);
    int entered = 0;
    int exited = 0;
    zoom->Entered.Add([&entered] { ++entered; });
    zoom->Exited.Add([&exited] { ++exited; });
    // Taken before any gesture, because entering read mode moves the camera away from this point.
    const Vector3 rest = cone->pointAtCamera();

    // 60 pixels of spread stay below the threshold of 70, and the 80 of the next spread pass it.
    Spread(200, 260, 6);
    EXPECT_FALSE(zoom->InReadMode);
    Spread(200, 280, 8);
    EXPECT_TRUE(zoom->InReadMode);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Information, "Enter Read Mode: "));
    // InReadMode changes at once, but Entered fires and scrolling starts only when the camera's
    // move is over, which 0.85 seconds covers.
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(scroll->Enabled());
    StepSeconds(0.85);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(scroll->Enabled());
    // The resting point has a negative z, so a greater z means that the camera came closer to the
    // item.
    EXPECT_GT(camera->Object().GetTransform().Position().z, rest.z);

    // Entering again does nothing; the tutorial can forbid leaving.
    zoom->EnterReadMode({0, 0});
    // The same 80 pixel pinch is made twice, so the flag is the only difference between staying in
    // and leaving.
    zoom->AllowExit = false;
    Spread(280, 200, 8);
    EXPECT_TRUE(zoom->InReadMode);
    zoom->AllowExit = true;
    Spread(280, 200, 8);
    EXPECT_FALSE(zoom->InReadMode);
    // Leaving is the reverse of entering: Exited fires and scrolling stops at once, while the
    // camera is still on its way back.
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(scroll->Enabled());
    EXPECT_FALSE(ApproxEqual(camera->Object().GetTransform().Position(), rest, 1e-3f));
    StepSeconds(0.85);
    EXPECT_TRUE(ApproxEqual(camera->Object().GetTransform().Position(), rest, 1e-3f));
}

TEST_F(ItemModelTest, ReadingAModelTurnedAwayKeepsItsBackWhenItsRotationSitsOnTheRoot)
{
    // The rotation component sits on the model's root, beside the camera object.
    struct Case {
        const char* name;
        float turnedBy;
        float readAt;
    };
    // The model settles on whichever side is nearer: 20 degrees goes to the front at 0, and 160
    // goes to the back at 180 instead of swinging all the way round.
    const Case cases[] = {
        {"facing the camera", 20.0f, 0.0f},
        {"turned away", 160.0f, 180.0f},
    };
    for (const Case& c : cases) {
        BuildModel(true);
        Step();
        // Guards the premise of the test: with a parent above the rotation, the cases would no
        // longer cover a component on the root.
        ASSERT_EQ(rotation->Object().Parent(), nullptr);
        SceneObject& model = *rotation->TargetTransform();
        model.GetTransform().localRotation = Engine::Quaternion::AngleAxis(c.turnedBy, Vector3::Up());
        rotation->AnimateToReadModeRotation();
        StepSeconds(1.1);
        // Forward directions are compared instead of quaternions, since a quaternion and its
        // negative describe the same rotation.
        const Vector3 forward = model.GetTransform().localRotation * Vector3::Forward();
        const Vector3 expected = Engine::Quaternion::AngleAxis(c.readAt, Vector3::Up()) * Vector3::Forward();
        EXPECT_TRUE(ApproxEqual(forward, expected, 1e-3f)) << c.name;
        root->Destroy();
        Step();
    }
}

TEST_F(ItemModelTest, OneFingerTurnsTheModelAndAToolOrASecondFingerStopsIt)
{
    // Created before the model, so the input handler is already in the scene when the model's
    // components become active.
    SceneObject& inputObject = CreateObject("WorkbenchInput");
    inputObject.SetTag("WorkbenchInput");
    inputObject.AddComponent<PointerInputHandler>();
    BuildModel(false);
    SceneObject& model = *root->FindChild("NoteModel");
    Step();

    Engine::InputFeed::TouchDown(0, {600, 300});
    // A frame between press and move lets the press register first; the move of 200 px then counts
    // as a drag and gives 20 degrees.
    Step();
    Engine::InputFeed::TouchMove(0, {600, 500});
    Step();
    EXPECT_NEAR(rotation->Motion().targetEulerAngles.x, 20.0f, 1e-3f);
    EXPECT_TRUE(ApproxEqual(model.GetTransform().localRotation,
                            Engine::Quaternion::AngleAxis(20.0f, Vector3::Right()), 1e-2f));

    // A second finger: no direct turn, only the coasting that decays.
    Engine::InputFeed::TouchDown(1, {900, 300});
    // Followed directly, these 400 px would add 40 degrees and reach the limit of 60. Staying
    // below it shows that the finger no longer steers.
    Engine::InputFeed::TouchMove(0, {600, 900});
    Step();
    EXPECT_LT(rotation->Motion().targetEulerAngles.x, 60.0f);
    Engine::InputFeed::TouchUp(1, {900, 300});
    Engine::InputFeed::TouchUp(0, {600, 900});
    Step(2);

    struct Marker : ToolBehaviour {};
    SceneObject& tool = CreateObject("Marker");
    tool.AddComponent<Marker>();
    EXPECT_NE(ToolBehaviour::ActiveTool(), nullptr);
    const float before = rotation->Motion().targetEulerAngles.y;
    Engine::InputFeed::TouchDown(0, {600, 300});
    Step();
    // Without the tool, 300 px to the right would turn the model by -30 degrees.
    Engine::InputFeed::TouchMove(0, {900, 300});
    Step();
    EXPECT_FLOAT_EQ(rotation->Motion().targetEulerAngles.y, before);
    // The active tool is static, so it is released here and does not stay set after this test.
    tool.SetActive(false);
    EXPECT_EQ(ToolBehaviour::ActiveTool(), nullptr);
}

TEST_F(ItemModelTest, ABreakableItemBreaksAfterItsAnticipationsAndIsReplacedInPlace)
{
    AddData("Item_Cookie");
    ItemUIDataPtr slip = AddData("Item_Slip");
    // The cookie sits between two other items so that the later check can tell a replacement in
    // place from a removal and an append.
    save->ActiveItems().AddItem("Item_Tea");
    save->ActiveItems().AddItem("Item_Cookie");
    save->ActiveItems().AddItem("Item_Lamp");
    BuildModel(false);
    // Switched off while the component is added, so its fields are filled in before it becomes
    // active.
    root->SetActive(false);
    auto& cookie = root->AddComponent<BreakableItem>();
    cookie.defaultItemID = "Item_Cookie";
    cookie.changedItemID = "Item_Slip";
    cookie.anticipationPhaseCount = 2;
    cookie.changedItemBounds = {2.0f, 0.5f};
    root->SetActive(true);
    std::vector<int> phases;
    int changes = 0;
    cookie.Anticipation.Add([&phases](int phase) { phases.push_back(phase); });
    cookie.Changed.Add([&changes] { ++changes; });

    // Two anticipation phases take the first two taps, the third tap breaks the item, and the
    // fourth must do nothing.
    for (int tap = 0; tap < 4; ++tap) {
        cookie.OnTapped();
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(save->ActiveItems().Items(), (std::vector<std::string>{"Item_Tea", "Item_Slip", "Item_Lamp"}));
    EXPECT_TRUE(save->IsArchivedItem("Item_Cookie"));
    EXPECT_EQ(save->ActiveWorkbenchItem(), "Item_Slip");
    EXPECT_EQ(setup->ItemID, "Item_Slip");
    EXPECT_EQ(root->GetComponent<BoxVolume>()->LocalSize(), Engine::Vector2(2.0f, 0.5f));

    // The next model of it starts changed and never changes again.
    root->Destroy();
    Step();
    BuildModel(false);
    root->SetActive(false);
    auto& again = root->AddComponent<BreakableItem>();
    again.defaultItemID = "Item_Cookie";
    again.changedItemID = "Item_Slip";
    root->SetActive(true);
    // Nothing taps this model, so the changed state has to come from something that outlived the
    // destroyed root. The save still lists Item_Slip as active and Item_Cookie as archived.
    EXPECT_TRUE(again.IsChanged);
    (void)slip;
}

TEST_F(ItemModelTest, FramesOfAFingerTurningTheModelAllocateNothing)
{
    SceneObject& inputObject = CreateObject("WorkbenchInput");
    inputObject.SetTag("WorkbenchInput");
    inputObject.AddComponent<PointerInputHandler>();
    BuildModel(false);
    Vector2 finger(600, 300);
    Engine::InputFeed::TouchDown(0, finger);
    // Warm-up frames: one-time allocations, such as buffers growing to their size, happen here and
    // are not counted.
    for (int frame = 0; frame < 20; ++frame) {
        finger += Vector2(2, 1);
        Engine::InputFeed::TouchMove(0, finger);
        Step();
    }
    long allocations = 0;
    {
        Engine::Testing::AllocationScope scope;
        for (int frame = 0; frame < 60; ++frame) {
            finger += Vector2(2, 1);
            Engine::InputFeed::TouchMove(0, finger);
            Step();
        }
        // The count is read and the scope closed before the checks, so the test framework's own
        // allocations cannot add to it.
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
    // Proves that the counted frames did real work: 80 frames of 1 px upwards come to about 8
    // degrees of tilt.
    EXPECT_GT(rotation->Motion().targetEulerAngles.x, 5.0f);
}

TEST_F(ItemModelTest, TurningAndZoomingAllocateNothingPerFrame)
{
    BuildModel(false);
    ItemRotationMotion motion;
    motion.Reset({});
    PinchZoomCore core;
    Engine::CameraProjection projection = camera->Projection();
    core.Initialize(projection.position);
    const ConeShape shape = cone->Shape();
    CameraItemFitter::FitInput input;
    input.extents = {0.5f, 0.75f};
    input.area = Engine::Rect(0, 0, 1280, 720);
    input.screenSize = {1280, 720};
    input.camera = projection;
    Vector2 finger(600, 300);
    core.StartGesture(projection, {}, {500, 360}, {780, 360});
    Vector2 p0(500, 360), p1(780, 360);
    float sink = 0;
    // Opened after all the inputs are built, so only the work of the frames is counted.
    Engine::Testing::AllocationScope scope;
    for (int frame = 0; frame < 120; ++frame) {
        const Vector2 next = finger + Vector2(3, 2);
        // The last frame ends the drag, so the computation of the flick velocity is covered by the
        // count as well.
        motion.Drag(finger, next, frame == 119);
        finger = next;
        // Adding up the distances gives the result a use, so the optimiser cannot drop the call.
        sink += CameraItemFitter::Compute(input).distance;
        const Vector2 n0 = p0 - Vector2(1, 0), n1 = p1 + Vector2(1, 0);
        core.UpdateGesture(projection, shape, {}, n0, n1, p0, p1);
        p0 = n0;
        p1 = n1;
    }
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_GT(sink, 0.0f);
}

} // namespace
} // namespace Trovask::Vorn::Testing

namespace Trovask::Vorn::Testing {
namespace {

// The padding is given in the interface's reference units: on a screen half the reference size
// it is half as many pixels, also when the canvas it is measured by is nested in the scaled one.
TEST_F(ItemModelTest, ThePaddingScalesWithTheInterfaceOfANestedCanvas)
{
    // Half the reference resolution in both directions, which makes the interface scale 0.5. It is
    // set before the model is built and fitted.
    Engine::InputFeed::ScreenSize(640, 360);
    Step();
    SceneObject& rootCanvas = CreateObject("MainUI");
    rootCanvas.AddComponent<Engine::RectTransform>();
    rootCanvas.AddComponent<Engine::Canvas>();
    auto& scaler = rootCanvas.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    SceneObject& panel = CreateObject("InventoryPanel", &rootCanvas);
    panel.AddComponent<Engine::RectTransform>();
    // This canvas has no scaler of its own, so the scale has to come from the root canvas above
    // it.
    auto& nested = panel.AddComponent<Engine::Canvas>();
    BuildModel(false);
    fitter->canvas = &nested;
    fitter->defaultPixelPadding = {100, 20, 200, 200};
    const Engine::Rect area = fitter->FreeArea();
    // Left and right padding are 200 + 200 units, or 200 pixels at half scale; top and bottom are
    // 100 + 20 units, or 60 pixels. The free area is 440 x 300.
    EXPECT_NEAR(area.width, 640 - 200, 1e-3f);
    EXPECT_NEAR(area.height, 360 - 60, 1e-3f);
}

} // namespace
} // namespace Trovask::Vorn::Testing
