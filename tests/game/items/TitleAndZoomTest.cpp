// The workbench title (selection, replacement, the model's provider and the tutorial override),
// the switch between pinch zoom and read mode, and the desktop mouse mode of the pinch zoom.
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/exploration/BoxVolume.h"
#include "game/exploration/ConeVolume.h"
#include "game/items/PinchZoom.h"
#include "game/items/CameraItemFitter.h"
#include "game/items/ITitleFadeProvider.h"
#include "game/items/ReadMode.h"
#include "game/items/TitlePanel.h"
#include "game/items/Workbench.h"
#include "game/items/ZoomModeChanger.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using MirelLocalization::LocalizedText;

// Checks the title shown for the workbench's item and the two zoom cameras of an item model, in
// two fixtures that share the save data and frame stepping of ItemFixture. TitlePanelTest wires
// workbench, texts, fade and panel by hand; its tests change the active item, the model's provider
// or the tutorial override, step the clock and read alpha and text keys. ZoomModelTest builds a
// model with one camera for each zoom mode; its tests switch modes or feed mouse input and read
// camera positions. Both destructors reset the static state that would otherwise reach the next
// test.
class TitlePanelTest : public ItemFixture {
protected:
    TitlePanelTest()
    {
        workbench = &CreateObject("Workbench").AddComponent<Workbench>();
        SceneObject& title = CreateObject("Title", &workbench->Object());
        // The object stays inactive until the fade has its group and the panel its two texts, so
        // the activation at the end finds everything wired.
        title.SetActive(false);
        group = &title.AddComponent<Engine::CanvasGroup>();
        fade = &title.AddComponent<TitlePanelFade>();
        fade->group = group;
        titleText = &CreateObject("TitleText", &title).AddComponent<LocalizedText>();
        descriptionText = &CreateObject("DescriptionText", &title).AddComponent<LocalizedText>();
        panel = &title.AddComponent<TitlePanel>();
        panel->titleText = titleText;
        panel->descriptionText = descriptionText;
        title.SetActive(true);
        Step();
    }
    // The override is static and outlives the fixture. Resetting it here also covers a test that
    // ends early on a failed ASSERT.
    ~TitlePanelTest() override { ITitleFadeProvider::SetTutorialOverride(false); }

    // Builds an item whose string keys follow from its id: "Item_Key" gives "Item_Key_Title" and
    // "Item_Key_Description". It is also added to the shared lookup, because a replacement in the
    // save data names items by id alone.
    ItemUIDataPtr Data(const std::string& id, const std::string& model = "")
    {
        auto data = std::make_shared<ItemUIData>();
        data->itemID = id;
        data->titleKey = id + "_Title";
        data->descriptionKey = id + "_Description";
        data->model.value = model;
        ItemUIDataLookup::Shared().AddItem(data);
        return data;
    }

    Workbench* workbench = nullptr;
    Engine::CanvasGroup* group = nullptr;
    TitlePanelFade* fade = nullptr;
    LocalizedText* titleText = nullptr;
    LocalizedText* descriptionText = nullptr;
    TitlePanel* panel = nullptr;
};

TEST_F(TitlePanelTest, SelectionShowsTheTextsAndReplacementShowsTheNewItem)
{
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // IsEnabled returns an optional, so the ASSERT has to come before the dereference.
    ASSERT_TRUE(fade->IsEnabled().has_value());
    EXPECT_FALSE(*fade->IsEnabled());

    const ItemUIDataPtr key = Data("Item_Key");
    Data("Item_KeyBent");
    // The item must be among the save's active items, since ReplaceItem further down swaps it
    // there.
    save->ActiveItems().AddItem("Item_Key");
    workbench->SetActiveItem(key, false);
    EXPECT_EQ(titleText->key, "Item_Key_Title");
    EXPECT_EQ(descriptionText->key, "Item_Key_Description");
    // A quarter of a second in, the fade must be under way but not done; at 0.6 s in total it must
    // have arrived. The wide bounds do not tie the test to an exact curve.
    StepSeconds(0.25);
    EXPECT_GT(group->alpha, 0.1f);
    EXPECT_LT(group->alpha, 0.9f);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // Clearing fades out and leaves the texts as they were.
    workbench->SetActiveItem(nullptr, false);
    // The fade's target flips within the SetActiveItem call, before any frame has run; the alpha
    // needs the following steps to get there.
    EXPECT_FALSE(*fade->IsEnabled());
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(titleText->key, "Item_Key_Title");

    // Nothing is selected at this point, yet replacing the item in the save data alone must put
    // the new texts up and start the fade in, without a SetActiveItem call or a step.
    save->ActiveItems().ReplaceItem("Item_Key", "Item_KeyBent");
    EXPECT_EQ(titleText->key, "Item_KeyBent_Title");
    EXPECT_EQ(descriptionText->key, "Item_KeyBent_Description");
    EXPECT_TRUE(*fade->IsEnabled());
}

TEST_F(TitlePanelTest, TheShownModelsProviderAndTheTutorialDecide)
{
    // The catalogue key "Model_Lens" links the two halves: it is registered here for the written
    // file and passed to Data as the item's model, so selecting the item creates an object that
    // carries the detector.
    Write("models/Lens.json", R"({"name":"Model_Lens","components":[{"type":"Trovask.Vorn.PinchZoomDetector"}]})");
    Catalog("[" + Entry("Model_Lens", "models/Lens.json", "template") + "]");
    workbench->SetActiveItem(Data("Item_Lens", "Model_Lens"), false);
    ASSERT_NE(workbench->CurrentItemModel(), nullptr);
    auto* detector = workbench->CurrentItemModel()->GetComponent<PinchZoomDetector>();
    ASSERT_NE(detector, nullptr);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // Zoomed in: the detector hides the title; the fade is started once, not every frame.
    detector->titleShouldShow = false;
    Step();
    EXPECT_FALSE(*fade->IsEnabled());
    StepSeconds(0.25);
    const float halfway = group->alpha;
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.9f);
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    detector->titleShouldShow = true;
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    // The tutorial's override hides it at once, whatever the provider says.
    ITitleFadeProvider::SetTutorialOverride(true);
    // One frame is enough for the override to bring the alpha to 0, where the detector's own
    // hiding was still halfway after 0.25 s. The detector keeps saying "show" throughout, so the
    // longer wait below proves that it cannot bring the title back.
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(*fade->IsEnabled());
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    ITitleFadeProvider::SetTutorialOverride(false);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// A model whose pinch-zoom camera and (inactive) read-mode camera sit apart.
class ZoomModelTest : public ItemFixture {
protected:
    ZoomModelTest()
    {
        root = &CreateObject("Item_Letter");
        // Inactive until both cameras, the changer and the setup exist. Nothing here assigns the
        // changer's two zoom references; the first test checks that it found them itself.
        root->SetActive(false);
        root->AddComponent<BoxVolume>().size = {1.0f, 1.5f};
        CreateObject("LetterModel", root);
        cone = &CreateObject("Cone", root).AddComponent<ConeVolume>();
        pinchObject = &Camera("PinchCamera", {0, 0, -3});
        pinch = &pinchObject->AddComponent<PinchZoom>();
        readObject = &Camera("ReadCamera", {0.5f, 0, -4});
        readObject->AddComponent<ReadModeScroll>();
        read = &readObject->AddComponent<ReadModeZoom>();
        readObject->SetActive(false);
        changer = &root->AddComponent<ZoomModeChanger>();
        setup = &root->AddComponent<ItemSetup>();
        root->SetActive(true);
        // The tests take their rest position after this fit, not from the local positions given
        // above.
        setup->Refit();
    }
    ~ZoomModelTest() override
    {
        PinchZoom::MouseModeKeyHeld = nullptr;
        Engine::Device::SetMobile(false);
    }

    // Inside this class the plain name Camera means this method, so the component type has to be
    // written Engine::Camera.
    SceneObject& Camera(const std::string& name, Vector3 at)
    {
        SceneObject& o = CreateObject(name, root);
        o.GetTransform().localPosition = at;
        o.AddComponent<Engine::Camera>();
        o.AddComponent<CameraItemFitter>().useSafeArea = false;
        return o;
    }
    Vector3 PinchPosition() const { return pinchObject->GetTransform().Position(); }

    SceneObject* root = nullptr;
    ConeVolume* cone = nullptr;
    SceneObject* pinchObject = nullptr;
    PinchZoom* pinch = nullptr;
    SceneObject* readObject = nullptr;
    ReadModeZoom* read = nullptr;
    ZoomModeChanger* changer = nullptr;
    ItemSetup* setup = nullptr;
};

TEST_F(ZoomModelTest, SwitchingSwapsTheCamerasAndWaitsForReadModeToEnd)
{
    EXPECT_EQ(changer->pinchZoom.Get(), pinch);
    EXPECT_EQ(changer->readMode.Get(), read);
    const Vector3 rest = PinchPosition();

    changer->SetReadModeState(*setup);
    EXPECT_FALSE(pinchObject->ActiveInHierarchy());
    EXPECT_TRUE(readObject->ActiveInHierarchy());
    // The camera that takes over starts where the other one stood, so the view does not jump at
    // the switch.
    EXPECT_TRUE(ApproxEqual(readObject->GetTransform().Position(), rest, 1e-4f));
    EXPECT_EQ(setup->zoomBehaviour.Get(), read);
    EXPECT_EQ(PinchZoomBase::ActiveItemCamera(), readObject->GetComponent<Engine::Camera>());

    // Reading: the switch back waits until the camera has left read mode.
    read->EnterReadMode({640, 400});
    StepSeconds(0.85);
    // An ASSERT, because the wait checked below would prove nothing if reading had not begun.
    ASSERT_TRUE(read->InReadMode);
    changer->SetPinchZoomState(*setup);
    // InReadMode drops at once while the read camera stays active for the way back, so this flag
    // alone does not tell that the switch is done.
    EXPECT_FALSE(read->InReadMode);
    EXPECT_TRUE(readObject->ActiveInHierarchy());
    EXPECT_FALSE(pinchObject->ActiveInHierarchy());
    StepSeconds(0.85);
    EXPECT_TRUE(pinchObject->ActiveInHierarchy());
    EXPECT_FALSE(readObject->ActiveInHierarchy());
    EXPECT_TRUE(ApproxEqual(PinchPosition(), readObject->GetTransform().Position(), 1e-4f));
    EXPECT_EQ(setup->zoomBehaviour.Get(), pinch);
    EXPECT_EQ(PinchZoomBase::ActiveItemCamera(), pinchObject->GetComponent<Engine::Camera>());

    // Not reading: at once.
    changer->SetReadModeState(*setup);
    changer->SetPinchZoomState(*setup);
    EXPECT_TRUE(pinchObject->ActiveInHierarchy());
    EXPECT_FALSE(readObject->ActiveInHierarchy());
}

TEST_F(ZoomModelTest, ReadingThatMayNotEndKeepsReadModeWithAWarning)
{
    changer->SetReadModeState(*setup);
    read->EnterReadMode({640, 400});
    StepSeconds(0.85);
    read->AllowExit = false;
    // The same call and the same 0.85 s that completed the switch in the test above; with
    // AllowExit false neither the mode nor the camera may change.
    changer->SetPinchZoomState(*setup);
    StepSeconds(0.85);
    EXPECT_TRUE(read->InReadMode);
    EXPECT_TRUE(readObject->ActiveInHierarchy());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "stays in read mode"));
}

// The key callback captures nothing and reads this variable when it is called, so a test presses
// or releases the key by assigning it.
bool altHeld = false;

TEST_F(ZoomModelTest, AltMouseModeZoomsWithTheWheelInsideTheConeAndPansWithTheRightButton)
{
    altHeld = false;
    PinchZoom::MouseModeKeyHeld = [] { return altHeld; };
    const Vector3 rest = PinchPosition();
    const Vector2 centre(Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.5f);
    // With the mouse in the middle of the screen the wheel moves the camera along z only, which
    // the check on x below relies on.
    Engine::InputFeed::MouseMove(centre);

    // Without the key the wheel does nothing.
    Engine::InputFeed::MouseWheel({0, 0.5f});
    Step();
    EXPECT_TRUE(ApproxEqual(PinchPosition(), rest, 1e-4f));

    altHeld = true;
    Engine::InputFeed::MouseWheel({0, 0.5f});
    Step();
    // Half a unit of wheel moves the camera half a unit towards the item: a rest z of -3 would
    // become -2.5.
    EXPECT_NEAR(PinchPosition().z, rest.z + 0.5f, 1e-3f);
    EXPECT_NEAR(PinchPosition().x, rest.x, 1e-3f);

    // Dragging with the right button pans, and the camera stays inside the cone.
    Engine::InputFeed::MouseButton(1, true);
    // This frame sees the button go down at the centre, so the move of 120 pixels that follows
    // counts as a drag from there.
    Step();
    Engine::InputFeed::MouseMove(centre + Vector2(120, 0));
    Step();
    // The point under the mouse stays under it: the camera moves the other way.
    EXPECT_LT(PinchPosition().x, rest.x - 1e-2f);
    EXPECT_TRUE(cone->ContainsSlice(PinchPosition()));
    Engine::InputFeed::MouseButton(1, false);

    // A huge turn of the wheel stops at the cone's near end.
    Engine::InputFeed::MouseWheel({0, 100.0f});
    Step();
    EXPECT_NEAR(PinchPosition().z, cone->pointAtItem().z, 1e-3f);

    // Letting go of the key leaves the camera where the wheel put it, as the fingers do.
    altHeld = false;
    // Three seconds give any movement back to the rest position time to show.
    StepSeconds(3.0);
    const Vector3 left = PinchPosition();
    EXPECT_NEAR(left.z, cone->pointAtItem().z, 1e-3f);

    // Never on a phone.
    Engine::Device::SetMobile(true);
    // Key and wheel are both given, so the mobile flag is all that can hold the camera at the
    // position noted before.
    altHeld = true;
    Engine::InputFeed::MouseWheel({0, -0.5f});
    Step();
    EXPECT_TRUE(ApproxEqual(PinchPosition(), left, 1e-3f));
}

} // namespace
} // namespace Trovask::Vorn::Testing
