// The lighter and read-mode tutorials: each waits for its moment, plays once, and is never
// offered again to the same profile; meanwhile the bag stays open on the item and read mode is
// kept until its last step.
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ITitleFadeProvider.h"
#include "game/items/ReadMode.h"
#include "game/items/Workbench.h"
#include "engine/paint/Paintable.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/tools/LighterTool.h"
#include "game/tools/MarkerTool.h"
#include "game/tutorials/ToolTutorial.h"
#include "tests/game/tutorials/TutorialFixture.h"

namespace Trovask::Vorn::Tutorials {
namespace {

using namespace Engine;

// Here the tests play the part of the tools and of read mode: they raise the events and set the
// flags that the steps listen to, and watch the inventory panel to see whether the bag may close.
class ToolTutorialTest : public Vorn::Testing::TutorialFixture {
protected:
    ToolTutorialTest() { Build(); }

    void Build()
    {
        Authored("Panel_Inventory", [this](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            o.AddComponent<CanvasGroup>();
            inventory = &o.AddComponent<UI::InventoryPanel>();
            // Set by hand, because the object's name does not match this identifier.
            inventory->identifier = "InventoryPanel";
        });
    }

    // An item model on the workbench; readable ones have a read mode on their camera.
    SceneObject& ShowItem(bool readable)
    {
        SceneObject& root = Create("Item");
        // The root stays inactive until the camera, any read mode and ItemSetup are all in place,
        // so the item appears on the workbench complete.
        root.SetActive(false);
        SceneObject& camera = Create("Camera", &root);
        camera.AddComponent<Engine::Camera>();
        // Only a readable item replaces scroll and zoom. After ShowItem(false) they keep their old
        // values, which are null in a new fixture.
        if (readable) {
            scroll = &camera.AddComponent<ReadModeScroll>();
            zoom = &camera.AddComponent<ReadModeZoom>();
            zoom->readModeScroll = scroll;
        }
        root.AddComponent<ItemSetup>();
        root.SetActive(true);
        return root;
    }

    ToolTutorialSequence& LighterSequence()
    {
        auto& sequence = MakeSequence<ToolTutorialSequence>("LighterTutorial");
        // The ID doubles as the save key that marks the tutorial as offered, while toolID names
        // the item the player must own before it can start.
        sequence.tutorialID = "LighterTutorial";
        sequence.toolID = "Item_Lighter";
        AddStep<LighterTutorial>(sequence, "Tutorial_Lighter");
        Activate(sequence);
        return sequence;
    }

    // A drawable item: one 32 x 32 paint surface (or none).
    SceneObject& ShowDrawable(bool paintable)
    {
        SceneObject& root = Create("Page");
        root.SetActive(false);
        Create("Camera", &root).AddComponent<Engine::Camera>();
        SceneObject& surface = Create("Ink", &root);
        surface.AddComponent<MeshRenderer>().mesh = Mesh::Quad();
        // Without this component the page has a mesh but takes no paint, which must keep the
        // marker tutorial from starting.
        if (paintable) {
            Paintable& p = surface.AddComponent<Paintable>();
            p.width = 32;
            p.height = 32;
        }
        root.AddComponent<ItemSetup>();
        root.SetActive(true);
        return root;
    }

    // The three steps form one path: draw, rub out, put the marker down. The tests tell them apart
    // by the type of the current step.
    MarkerTutorialSequence& MarkerSequence()
    {
        auto& sequence = MakeSequence<MarkerTutorialSequence>("MarkerTutorial");
        sequence.tutorialID = "MarkerTutorial";
        sequence.toolID = "Item_Marker";
        AddStep<MarkerTutorial_UseMarker>(sequence, "Tutorial_MarkerDraw");
        AddStep<MarkerTutorial_UseEraser>(sequence, "Tutorial_MarkerErase");
        AddStep<MarkerTutorial_StopUsingMarker>(sequence, "Tutorial_MarkerPutDown");
        Activate(sequence);
        return sequence;
    }

    // Paints `count` pixels of the first row of the item's surface.
    static void PaintPixels(SceneObject& item, int count)
    {
        // Needs an item made by ShowDrawable(true), since the component found is used without a
        // check.
        PaintTexture& texture = item.GetComponentInChildren<Paintable>(true)->Texture();
        for (int i = 0; i < count; ++i) {
            // Four bytes to a pixel, written from the start of the buffer. The last of 64 pixels
            // starts at byte 252, far inside the 32 x 32 surface of 4096 bytes. Each call starts
            // again at pixel 0, so painting 63 and then 64 leaves 64 painted, not 127.
            uint8_t* pixel = texture.Pixels() + i * 4;
            pixel[0] = 200;
            pixel[3] = 255;
        }
    }

    // Sets no toolID: this tutorial depends on an item that can be read, not on a tool the player
    // owns.
    ReadModeTutorialSequence& ReadSequence()
    {
        auto& sequence = MakeSequence<ReadModeTutorialSequence>("ReadModeTutorial");
        sequence.tutorialID = "ReadModeTutorial";
        AddStep<ReadModeTutorial_Enter>(sequence, "Tutorial_ReadModeEnter");
        AddStep<ReadModeTutorial_Scroll>(sequence, "Tutorial_ReadModeScroll",
                                         [](ReadModeTutorial_Scroll& s) { s.zoomDistanceThreshold = 0.2f; });
        AddStep<ReadModeTutorial_Exit>(sequence, "Tutorial_ReadModeExit");
        Activate(sequence);
        return sequence;
    }

    UI::InventoryPanel* inventory = nullptr;
    ReadModeZoom* zoom = nullptr;
    ReadModeScroll* scroll = nullptr;
};

TEST_F(ToolTutorialTest, TheLighterTutorialWaitsForTheLighterAndAnItemThenPlaysOncePerProfile)
{
    auto& first = LighterSequence();
    StepSeconds(0.5);
    EXPECT_FALSE(first.IsPlaying()) << "neither the lighter nor an item";
    SceneObject& item = ShowItem(false);
    StepSeconds(0.5);
    EXPECT_FALSE(first.IsPlaying()) << "an item but no lighter";
    // The last missing condition: with the item already shown, two frames are enough for the
    // tutorial to begin.
    save->ActiveItems().AddItem("Item_Lighter");
    Step(2);
    ASSERT_TRUE(first.IsPlaying());
    // Offered once: the key is recorded as it begins, and the bag stays open on the item.
    EXPECT_TRUE(save->ContainsSaveKey("LighterTutorial"));
    EXPECT_FALSE(inventory->allowBackButton);
    StepSeconds(1.0);
    EXPECT_TRUE(ITitleFadeProvider::TutorialOverride());
    EXPECT_TRUE(first.IsPlaying()) << "the flame not lit yet";
    // Raised by the test in place of a real lighter. The step hears the static event and needs no
    // tool in the scene.
    LighterTool::Activated.Raise();
    // 0.3 seconds falls inside the half second for which the text stays; the next wait brings the
    // total to 0.8 and so past it.
    StepSeconds(0.3);
    EXPECT_TRUE(first.IsPlaying()) << "the text stays half a second";
    StepSeconds(0.5);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(inventory->allowBackButton);
    EXPECT_FALSE(ITitleFadeProvider::TutorialOverride());

    // The same profile in a later visit: never again.
    first.Object().Destroy();
    item.SetActive(false);
    Step();
    auto& again = LighterSequence();
    item.SetActive(true);
    StepSeconds(1.0);
    EXPECT_FALSE(again.IsPlaying());
    // It has given up altogether: it is not merely waiting for a better moment.
    EXPECT_FALSE(again.Waiting());
}

TEST_F(ToolTutorialTest, TheReadModeTutorialKeepsReadingUntilItsLastStepAndPlaysOncePerProfile)
{
    auto& sequence = ReadSequence();
    ShowItem(false);
    StepSeconds(0.5);
    EXPECT_FALSE(sequence.IsPlaying()) << "the item does not read";
    // The first item has no read mode, so only this one can start the tutorial.
    SceneObject& note = ShowItem(true);
    Step(2);
    ASSERT_TRUE(sequence.IsPlaying());
    StepSeconds(1.0);
    EXPECT_FALSE(zoom->AllowExit);
    EXPECT_FALSE(inventory->allowBackButton);
    // Entered: the pinch may not leave until the exit step.
    zoom->InReadMode = true;
    zoom->Entered.Raise();
    StepSeconds(0.5);
    EXPECT_FALSE(zoom->Enabled());
    // Scrolled down the page.
    scroll->SetEnabled(false);
    SceneObject& camera = scroll->Object();
    // 0.3 down the page is beyond the 0.2 set in ReadSequence, so the scroll step ends and the
    // exit step gives the zoom back.
    camera.GetTransform().localPosition.y -= 0.3f;
    StepSeconds(1.0);
    EXPECT_TRUE(zoom->Enabled());
    EXPECT_TRUE(zoom->AllowExit);
    EXPECT_TRUE(sequence.IsPlaying());
    // Unlike the lighter's key, which is written as the tutorial begins, this one is still missing
    // while the last step waits.
    EXPECT_FALSE(save->ContainsSaveKey("ReadModeTutorial")) << "recorded at its end";
    zoom->InReadMode = false;
    zoom->Exited.Raise();
    StepSeconds(0.5);
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_TRUE(save->ContainsSaveKey("ReadModeTutorial"));
    EXPECT_TRUE(inventory->allowBackButton);

    sequence.Object().Destroy();
    note.SetActive(false);
    Step();
    // Made before the note is shown again, with the key now saved, so the item's return must not
    // start it a second time.
    auto& again = ReadSequence();
    note.SetActive(true);
    StepSeconds(1.0);
    EXPECT_FALSE(again.IsPlaying());
}

TEST_F(ToolTutorialTest, SkippingTheReadModeTutorialLetsThePlayerLeaveReadModeAndTheBag)
{
    auto& sequence = ReadSequence();
    ShowItem(true);
    StepSeconds(1.0);
    ASSERT_TRUE(sequence.IsPlaying());
    zoom->InReadMode = true;
    zoom->Entered.Raise();
    StepSeconds(0.5);
    // Confirms that the zoom really was taken away; otherwise the check after the skip would prove
    // nothing.
    ASSERT_FALSE(zoom->Enabled());
    // Skipped from inside read mode, where the player would be stuck if the zoom stayed off. The
    // checks follow without a frame in between.
    sequence.SkipTutorials();
    EXPECT_TRUE(zoom->Enabled());
    EXPECT_TRUE(zoom->AllowExit);
    EXPECT_TRUE(inventory->allowBackButton);
}

} // namespace
} // namespace Trovask::Vorn::Tutorials

namespace Trovask::Vorn::Tutorials {
namespace {

TEST_F(ToolTutorialTest, TheMarkerTutorialWaitsForADrawableItemDrawsRubsOutAndPutsDownOncePerProfile)
{
    auto& sequence = MarkerSequence();
    // The marker is owned from the start, so the only thing still missing is an item that takes
    // paint.
    save->ActiveItems().AddItem("Item_Marker");
    SceneObject& plain = ShowDrawable(false);
    StepSeconds(0.5);
    EXPECT_FALSE(sequence.IsPlaying()) << "nothing on the workbench takes paint";
    plain.SetActive(false);
    SceneObject& page = ShowDrawable(true);
    Step(2);
    ASSERT_TRUE(sequence.IsPlaying());
    EXPECT_TRUE(save->ContainsSaveKey("MarkerTutorial"));

    SceneObject& tools = Create("Tools");
    // The two tools refer to each other, so they stay inactive until both links are set and the
    // eraser is off. Activation then makes the marker the active tool.
    tools.SetActive(false);
    auto& marker = Create("Marker", &tools).AddComponent<MarkerTool>();
    auto& eraser = Create("Eraser", &tools).AddComponent<EraserTool>();
    eraser.partOf = Ref<ToolBehaviour>(&marker);
    marker.eraser = Ref<EraserTool>(&eraser);
    eraser.SetEnabled(false);
    tools.SetActive(true);
    ASSERT_EQ(ToolBehaviour::ActiveTool(), &marker);
    StepSeconds(1.0);
    EXPECT_TRUE(ITitleFadeProvider::TutorialOverride());
    // 63 pixels leave the drawing step running; the 64th ends it half a second later.
    PaintPixels(page, 63);
    // Twice the half second of delay, so a step that counted 63 as enough would have moved on.
    StepSeconds(1.0);
    EXPECT_TRUE(dynamic_cast<MarkerTutorial_UseMarker*>(sequence.Current()) != nullptr);
    PaintPixels(page, 64);
    // 0.3 seconds after the 64th pixel the drawing step is still current; at 0.8 the eraser step
    // has taken over.
    StepSeconds(0.3);
    EXPECT_TRUE(dynamic_cast<MarkerTutorial_UseMarker*>(sequence.Current()) != nullptr);
    StepSeconds(0.5);
    ASSERT_TRUE(dynamic_cast<MarkerTutorial_UseEraser*>(sequence.Current()) != nullptr);
    EXPECT_FALSE(inventory->allowBackButton);
    // One touch of the eraser ends it, erased or not; the bag may close again.
    StepSeconds(1.0);
    // Nothing is rubbed out: the test only switches the eraser on and raises its event.
    eraser.SetEnabled(true);
    EraserTool::Activated.Raise();
    StepSeconds(1.0);
    EXPECT_TRUE(inventory->allowBackButton);
    EXPECT_FALSE(ITitleFadeProvider::TutorialOverride());
    ASSERT_TRUE(dynamic_cast<MarkerTutorial_StopUsingMarker*>(sequence.Current()) != nullptr);
    StepSeconds(1.0);
    EXPECT_TRUE(sequence.IsPlaying()) << "the eraser, part of the marker, is still in hand";
    // Only the marker is put down; the test leaves the eraser enabled. As the eraser is part of
    // the marker, this is enough to end the last step.
    marker.SetEnabled(false);
    StepSeconds(1.0);
    EXPECT_FALSE(sequence.IsPlaying());

    sequence.Object().Destroy();
    page.SetActive(false);
    Step();
    auto& again = MarkerSequence();
    page.SetActive(true);
    StepSeconds(1.0);
    EXPECT_FALSE(again.IsPlaying());
}

// A step that listens to a tool's static event lets go of it when it ends and when it is
// destroyed mid-step (its scene left), so no listener of a gone step is ever called.
TEST_F(ToolTutorialTest, ToolStepsLetGoOfTheToolsStaticEventsWhenTheyEndOrAreDestroyed)
{
    struct Case {
        const char* name;
        bool destroy;
    } cases[] = {{"destroyed mid-step", true}, {"ended", false}};
    // The save file is shared by both rounds, so each one has to remove its keys at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew in each round, so a listener left behind by the first shows up there and
        // does not hide in the second.
        const size_t lighterBefore = LighterTool::Activated.Count();
        const size_t eraserBefore = EraserTool::Activated.Count();
        save->ActiveItems().AddItem("Item_Lighter");
        save->ActiveItems().AddItem("Item_Marker");
        auto& lighter = LighterSequence();
        // A sequence of the erasing step alone, so that the static eraser event is in use as soon
        // as it plays, with no drawing first.
        auto& marker = MakeSequence<MarkerTutorialSequence>("MarkerErase");
        marker.tutorialID = "MarkerErase";
        marker.toolID = "Item_Marker";
        AddStep<MarkerTutorial_UseEraser>(marker, "Tutorial_MarkerErase");
        Activate(marker);
        SceneObject& page = ShowDrawable(true);
        // One page serves both sequences, yet only one tutorial plays at a time: the lighter's
        // goes first and the marker's waits.
        StepSeconds(1.5);
        ASSERT_TRUE(lighter.IsPlaying());
        EXPECT_EQ(LighterTool::Activated.Count(), lighterBefore + 1);
        if (c.destroy) {
            // The event is never raised in this round, so the listener can only go through the
            // step's destruction.
            lighter.Object().Destroy();
        } else {
            LighterTool::Activated.Raise();
        }
        StepSeconds(1.5);
        EXPECT_EQ(LighterTool::Activated.Count(), lighterBefore);
        // The marker's sequence waited for the lighter's to end.
        ASSERT_TRUE(marker.IsPlaying());
        EXPECT_EQ(EraserTool::Activated.Count(), eraserBefore + 1);
        if (c.destroy) {
            marker.Object().Destroy();
        } else {
            EraserTool::Activated.Raise();
        }
        StepSeconds(1.0);
        EXPECT_EQ(EraserTool::Activated.Count(), eraserBefore);
        // In the other round both sequences were destroyed in mid-step, so only the ones that
        // ended normally are still there to remove.
        if (!c.destroy) {
            lighter.Object().Destroy();
            marker.Object().Destroy();
        }
        page.Destroy();
        // Both tutorials are offered once per profile. With their keys still saved, the second
        // round's sequences would not start.
        save->RemoveSaveKey("LighterTutorial");
        save->RemoveSaveKey("MarkerErase");
        Step();
    }
}

} // namespace
} // namespace Trovask::Vorn::Tutorials
