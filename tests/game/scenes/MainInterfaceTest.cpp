// The main interface's fades, the menu bar's unfolding and folding, and the volume slider.
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/persistence/SaveFile.h"
#include "game/ui/MainUI.h"
#include "game/ui/MenuBar.h"
#include "game/ui/VolumeSlider.h"
#include "tests/support/TestWorld.h"

#include <cmath>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using namespace Trovask::Vorn::UI;
using Trovask::Engine::Testing::TestWorld;

namespace {

// --- Menu bar transition ---------------------------------------------------------------------------

class MenuBarTest : public TestWorld {
protected:
    // Everything is built and wired before the first Step, because the transition measures its
    // buttons when it starts and then folds the container.
    MenuBarTest()
    {
        SceneObject& bar = CreateObject("MenuBar");
        bar.AddComponent<RectTransform>();
        openButton = &AddButton("OpenButton", &bar, 0);
        container = &CreateObject("Buttons", &bar);
        containerRect = &container->AddComponent<RectTransform>();
        mask = &container->AddComponent<RectMask2D>();
        transition = &bar.AddComponent<MenuBarTransition>();
        transition->openButton = openButton;
        transition->buttonsContainer = containerRect;
        transition->mask = Ref<Component>(static_cast<Component*>(mask));
        // Three 80-wide buttons at x = -100, 0, 100, faded out while folded.
        for (int i = 0; i < 3; ++i) {
            Button& button = AddButton("Button" + std::to_string(i), container, -100.0f + 100.0f * static_cast<float>(i));
            // Starting from zero lets a test take the first frame with a positive alpha as the
            // moment the button's fade began.
            button.Object().GetComponent<Image>()->color.a = 0.0f;
            buttons.push_back(&button);
            transition->buttons.emplace_back(&button);
        }
    }

    Button& AddButton(const std::string& name, SceneObject* parent, float x)
    {
        SceneObject& object = CreateObject(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        // The button is centred on x, so at 80 wide it covers x - 40 to x + 40. The three together
        // reach from -140 to 140.
        rect.anchoredPosition = {x, 0};
        rect.sizeDelta = {80, 80};
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }
    float Alpha(int i) const { return buttons[static_cast<size_t>(i)]->Object().GetComponent<Image>()->color.a; }
    double Now() const { return Time::TimeSinceStart(); }

    Button* openButton = nullptr;
    SceneObject* container = nullptr;
    RectTransform* containerRect = nullptr;
    RectMask2D* mask = nullptr;
    MenuBarTransition* transition = nullptr;
    std::vector<Button*> buttons;
};

TEST_F(MenuBarTest, FullWidthCountsButtonsByTheirOwnActiveFlagWhileTheBarIsFolded)
{
    // Switched off before the measuring step. If it were counted, the span would be 280 and the
    // full width 550.
    buttons[2]->Object().SetActive(false);
    Step(); // starts: measures, then folds the container
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_FLOAT_EQ(containerRect->sizeDelta.x, 195.0f);
    // Buttons 0 and 1 span -140..40; the paddings add 270. Measuring again while the container is
    // inactive must give the same.
    EXPECT_FLOAT_EQ(transition->FullWidth(), 450.0f);
    // With the container inactive, no button is active in the hierarchy. A count by that state
    // would find none, so each button's own flag has to decide.
    EXPECT_FLOAT_EQ(transition->CalculateFullWidth(), 450.0f);
}

TEST_F(MenuBarTest, OpeningStaggersTheButtonsAndDropsTheMaskAtTheEnd)
{
    Step();
    const double start = Now();
    bool completed = false;
    transition->Animate(1.0f, false, [&] { completed = true; });
    // These three hold before any step: the open button goes, the container comes and the mask is
    // on as soon as Animate returns.
    EXPECT_FALSE(openButton->Object().ActiveSelf());
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_TRUE(mask->Enabled());

    // -1 marks a moment not seen yet, so the loop below records only the first frame of each
    // event.
    double firstVisible[3] = {-1, -1, -1};
    double maskOff = -1;
    double done = -1;
    // Runs past the expected end at 0.8 s, so that a late event is recorded with its time and not
    // missed.
    while (Now() - start < 1.0) {
        Step();
        for (int i = 0; i < 3; ++i) {
            if (firstVisible[i] < 0 && Alpha(i) > 0.0f) {
                firstVisible[i] = Now() - start;
            }
        }
        if (maskOff < 0 && !mask->Enabled()) {
            maskOff = Now() - start;
        }
        if (done < 0 && completed) {
            done = Now() - start;
        }
    }
    // A button is first seen in the frame after its fade starts: 0, 0.06 and 0.12 s.
    const double starts[3] = {0.0, 0.06, 0.12};
    // Being visible exactly at the start time would be too early, and later than one frame after
    // it too late. The 1e-6 allows for rounding in the summed frame times.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(firstVisible[i], starts[i]) << i;
        EXPECT_LE(firstVisible[i], starts[i] + TestWorld::FrameDelta + 1e-6) << i;
    }
    // Events are only noticed after a step, hence the tolerance of one frame.
    EXPECT_NEAR(maskOff, 0.8, TestWorld::FrameDelta);
    EXPECT_NEAR(done, 0.8, TestWorld::FrameDelta);
    // The paddings of 270 plus the span of all three buttons, -140 to 140, give 550.
    EXPECT_FLOAT_EQ(containerRect->sizeDelta.x, 270.0f + 280.0f);
    EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
}

TEST_F(MenuBarTest, ClosingShrinksInHalfTheTimeAndFinishesAtTheFullDuration)
{
    Step();
    // Passing true opens the bar without playing the animation, so the clock below times the
    // closing alone.
    transition->Animate(1.0f, true, nullptr);
    const double start = Now();
    bool completed = false;
    transition->Animate(0.0f, false, [&] { completed = true; });

    double folded = -1;
    double done = -1;
    while (Now() - start < 1.0) {
        Step();
        // The container going inactive is the sign that the bar has folded. In that same frame the
        // open button must be back and the width down to its folded 195.
        if (folded < 0 && !container->ActiveSelf()) {
            folded = Now() - start;
            EXPECT_TRUE(openButton->Object().ActiveSelf());
            EXPECT_FLOAT_EQ(containerRect->sizeDelta.x, 195.0f);
        }
        if (done < 0 && completed) {
            done = Now() - start;
        }
    }
    // The shrinking takes half of the 0.8 s, but the completion is held back until the whole
    // duration has passed.
    EXPECT_NEAR(folded, 0.4, TestWorld::FrameDelta);
    EXPECT_NEAR(done, 0.8, TestWorld::FrameDelta);
}

TEST_F(MenuBarTest, ANewAnimationDropsTheRunningOnesCompletion)
{
    Step();
    int opened = 0;
    transition->Animate(1.0f, false, [&] { ++opened; });
    Step(10);
    transition->Animate(0.0f, true, nullptr);
    // Longer than the 0.8 s an opening takes, so a completion that had survived would have fired
    // by now.
    StepSeconds(1.0);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(container->ActiveSelf());
}

// --- Main interface fades --------------------------------------------------------------------------

struct FadeHandler : Component, IMainUIFadeHandler {
    int in = 0;
    int out = 0;
    void OnFadeIn() override { ++in; }
    void OnFadeOut() override { ++out; }
};

class MainUITest : public TestWorld {
protected:
    MainUITest()
    {
        SceneObject& root = CreateObject("MainUI");
        // The pairs hold the addresses of the fixture's own pointers, so the loop fills inventory,
        // menuBar and back as it creates each group. Spelling out the first pair gives the list
        // its type.
        for (auto [name, group] : {std::pair{"Inventory", &inventory}, {"MenuBarGroup", &menuBar}, {"Back", &back}}) {
            *group = &CreateObject(name, &root).AddComponent<CanvasGroup>();
        }
        ui = &root.AddComponent<MainUI>();
        ui->inventoryUI = inventory;
        ui->menuBarUI = menuBar;
        ui->backNavigationUI = back;
        handler = &CreateObject("Arrow", &inventory->Object()).AddComponent<FadeHandler>();
        SceneObject& hidden = CreateObject("Hidden", &inventory->Object());
        hiddenHandler = &hidden.AddComponent<FadeHandler>();
        // It sits under the inventory like the other handler and differs only in being inactive,
        // so that alone must keep it from being told.
        hidden.SetActive(false);
    }

    MainUI* ui = nullptr;
    CanvasGroup* inventory = nullptr;
    CanvasGroup* menuBar = nullptr;
    CanvasGroup* back = nullptr;
    FadeHandler* handler = nullptr;
    FadeHandler* hiddenHandler = nullptr;
};

TEST_F(MainUITest, FadingOutStopsHitsAtOnceTellsActiveHandlersAndFadesAllThreeGroups)
{
    // The checks that follow run before any step: input is cut at once, while the alpha has yet to
    // move.
    MainUI::FadeOut();
    for (CanvasGroup* group : {inventory, menuBar, back}) {
        EXPECT_FALSE(group->blocksRaycasts);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    }
    EXPECT_EQ(handler->out, 1);
    EXPECT_EQ(hiddenHandler->out, 0);
    StepSeconds(0.8);
    for (CanvasGroup* group : {inventory, menuBar, back}) {
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    }

    // A fade in kills the fade out and comes back.
    MainUI::FadeOut();
    Step(5);
    MainUI::FadeIn();
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(back->alpha, 1.0f);
    EXPECT_TRUE(menuBar->blocksRaycasts);
    EXPECT_EQ(handler->in, 1);
}

TEST_F(MainUITest, SetFadeLeavesTheBackArrowVisible)
{
    // Applies at once, with no step in between. Unlike FadeOut it leaves the back arrow alone and
    // tells no handler, as the count of 0 below confirms.
    MainUI::SetFade(0.0f);
    EXPECT_FLOAT_EQ(inventory->alpha, 0.0f);
    EXPECT_FLOAT_EQ(menuBar->alpha, 0.0f);
    EXPECT_FALSE(menuBar->blocksRaycasts);
    EXPECT_FLOAT_EQ(back->alpha, 1.0f);
    EXPECT_TRUE(back->blocksRaycasts);
    EXPECT_EQ(handler->out, 0);
}

class MainUIAbsentTest : public TestWorld {};

TEST_F(MainUIAbsentTest, StaticOperationsDoNothingWithoutAMainInterface)
{
    // There may be no active scene in this world, which counts as zero roots both before and
    // after.
    const size_t objects = World::Get().ActiveScene() != nullptr ? World::Get().ActiveScene()->Roots().size() : 0;
    MainUI::FadeOut();
    MainUI::SetFade(0.0f);
    MainUI::EnableMenuBar();
    // Gives work put off to a later frame the chance to show itself before the counts are
    // compared.
    StepSeconds(0.5);
    // Nothing is created to answer them, and nothing is reported as wrong.
    EXPECT_EQ(World::Get().ActiveScene() != nullptr ? World::Get().ActiveScene()->Roots().size() : 0, objects);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Exception), 0);
}

// --- Volume slider ---------------------------------------------------------------------------------

class VolumeSliderTest : public TestWorld {
protected:
    VolumeSliderTest()
    {
        SceneObject& object = CreateObject("Volume");
        // Kept inactive while it is put together, so that VolumeSlider is first enabled with its
        // slider and range already set.
        object.SetActive(false);
        object.AddComponent<RectTransform>();
        slider = &object.AddComponent<Slider>();
        slider->minValue = 0.0f;
        slider->maxValue = 3.0f;
        volume = &object.AddComponent<VolumeSlider>();
        volume->slider = slider;
        object.SetActive(true);
    }
    Slider* slider = nullptr;
    VolumeSlider* volume = nullptr;
};

TEST_F(VolumeSliderTest, ShowsTheStoredStepAndStoresChangesRoundedToWholeSteps)
{
    auto save = std::make_shared<SaveFile>();
    save->SetSoundVolume(1);
    SaveFile::SetCurrent(save);
    // The save file became current after the component was enabled, so the stored step has to be
    // fetched explicitly.
    volume->Refresh();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);

    // 2.6 is stored as 3, 0.4 as 0 and 1.5 as 2. Values outside the slider's range of 0 to 3 end
    // at its limits, so -7 gives 0 and 99 gives 3.
    const std::pair<float, int> moves[] = {{2.6f, 3}, {0.4f, 0}, {1.5f, 2}, {-7.0f, 0}, {99.0f, 3}};
    for (const auto& [value, stored] : moves) {
        slider->SetValue(value);
        EXPECT_EQ(save->SoundVolume(), stored) << value;
    }
}

TEST_F(VolumeSliderTest, WithoutASaveFileTheSliderStillWorks)
{
    // The test means nothing if a save file is current, so this is asserted first.
    ASSERT_EQ(SaveFile::Current(), nullptr);
    volume->Refresh();
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f) << "the loudest step by default";
    slider->SetValue(1.2f);
    // There is no stored value to compare; getting here without a crash is the result.
    SUCCEED();
}

} // namespace
