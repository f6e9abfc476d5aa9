// The lighter and read-mode tutorials: each waits for its moment, plays once, and is never
// offered again to the same profile; meanwhile the bag stays open on the item and read mode is
// kept until its last step.
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ITitleFadeProvider.h"
#include "game/items/ReadMode.h"
#include "game/items/Workbench.h"
#include "game/tools/LighterTool.h"
#include "game/tutorials/ToolTutorial.h"
#include "tests/game/tutorials/TutorialFixture.h"

namespace Trovask::Vorn::Tutorials {
namespace {

using namespace Engine;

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
            inventory->identifier = "InventoryPanel";
        });
    }

    // An item model on the workbench; readable ones have a read mode on their camera.
    SceneObject& ShowItem(bool readable)
    {
        SceneObject& root = Create("Item");
        root.SetActive(false);
        SceneObject& camera = Create("Camera", &root);
        camera.AddComponent<Engine::Camera>();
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
        sequence.tutorialID = "LighterTutorial";
        sequence.toolID = "Item_Lighter";
        AddStep<LighterTutorial>(sequence, "Tutorial_Lighter");
        Activate(sequence);
        return sequence;
    }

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
    save->ActiveItems().AddItem("Item_Lighter");
    Step(2);
    ASSERT_TRUE(first.IsPlaying());
    // Offered once: the key is recorded as it begins, and the bag stays open on the item.
    EXPECT_TRUE(save->ContainsSaveKey("LighterTutorial"));
    EXPECT_FALSE(inventory->allowBackButton);
    StepSeconds(1.0);
    EXPECT_TRUE(ITitleFadeProvider::TutorialOverride());
    EXPECT_TRUE(first.IsPlaying()) << "the flame not lit yet";
    LighterTool::Activated.Raise();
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
    EXPECT_FALSE(again.Waiting());
}

TEST_F(ToolTutorialTest, TheReadModeTutorialKeepsReadingUntilItsLastStepAndPlaysOncePerProfile)
{
    auto& sequence = ReadSequence();
    ShowItem(false);
    StepSeconds(0.5);
    EXPECT_FALSE(sequence.IsPlaying()) << "the item does not read";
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
    camera.GetTransform().localPosition.y -= 0.3f;
    StepSeconds(1.0);
    EXPECT_TRUE(zoom->Enabled());
    EXPECT_TRUE(zoom->AllowExit);
    EXPECT_TRUE(sequence.IsPlaying());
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
    ASSERT_FALSE(zoom->Enabled());
    sequence.SkipTutorials();
    EXPECT_TRUE(zoom->Enabled());
    EXPECT_TRUE(zoom->AllowExit);
    EXPECT_TRUE(inventory->allowBackButton);
}

} // namespace
} // namespace Trovask::Vorn::Tutorials
