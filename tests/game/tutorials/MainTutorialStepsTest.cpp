// The main tutorial's steps on a small room built in code: the item popup, the inventory, the
// workbench, the menu bar and the main interface, a close-up transition and a ring. Each step
// keeps waiting while the player has done only part of what it asks, and ends on exactly what it
// waits for, leaving the state its end promises. Panels fade over a quarter second, so "has
// finished opening" differs from "has started opening".
#include "engine/ui/Selectable.h"
#include "engine/core/Scene.h"
#include "game/devices/Rotatable.h"
#include "game/exploration/AttentionEffect.h"
#include "game/exploration/CloseUpTransition.h"
#include "game/items/InventoryDisplay.h"
#include "game/items/ItemPopup.h"
#include "game/items/ItemUIData.h"
#include "game/items/Workbench.h"
#include "game/exploration/BackNavigation.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/MainUI.h"
#include "game/ui/MenuBar.h"
#include "game/ui/PanelTransitions.h"
#include "game/ui/TapDetector.h"
#include "tests/game/tutorials/TutorialFixture.h"

namespace Trovask::Vorn::Tutorials {
namespace {

using namespace Engine;

// Every panel from MakePanel fades for this long. The half second that Run plays outlasts it,
// while the three frames of ExpectWaitingForTheFade must fall inside it.
constexpr float PanelFade = 0.25f;

// Holds the sequence after the step under test, so the step's own end state can be seen.
class HoldStep : public Tutorial {
protected:
    // The condition is never true, so this step cannot finish by itself and stays the sequence's
    // current step.
    Routine ExecuteStep() override { co_await Until([] { return false; }); }
};

// The pointers below belong to the room of the latest BuildRoom, so each case has to rebuild the
// room after Reset before it touches them.
class MainTutorialStepsTest : public Vorn::Testing::TutorialFixture {
protected:
    // The flag is static and outlives the room. The navigation arrow case ends with it set, which
    // would otherwise carry over into later tests.
    ~MainTutorialStepsTest() override { BackNavigation::BlockForTutorial = false; }

    // The author callback runs last, when the panel already has its identifier and its fade, so it
    // can hang children on the panel or fill further fields.
    template <typename P>
    P& MakePanel(const std::string& id, const std::function<void(P&)>& author = nullptr)
    {
        // Set inside the callback and dereferenced on return, so this relies on Authored running
        // the callback before it comes back.
        P* made = nullptr;
        Authored("Panel_" + id, [&](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            CanvasGroup& group = o.AddComponent<CanvasGroup>();
            auto& fade = o.AddComponent<UI::FadeTransition>();
            fade.duration = PanelFade;
            fade.canvasGroup = &group;
            made = &o.AddComponent<P>();
            made->identifier = id;
            made->transition = &fade;
            if (author) {
                author(*made);
            }
        });
        return *made;
    }
    Button& MakeButton(const std::string& name) { return Create(name).AddComponent<Button>(); }
    // Each call makes a new object that carries nothing but its ID, so two items called
    // Item_CheckInKey share no pointer and can only be matched by ID.
    ItemUIDataPtr Item(const std::string& id)
    {
        auto data = std::make_shared<ItemUIData>();
        data->itemID = id;
        return data;
    }

    // Has to run before a case's step is authored, because the set-up callbacks use the panels,
    // the workbench and the ring made here.
    void BuildRoom()
    {
        Authored("MainUI", [this](SceneObject& o) {
            ui = &o.AddComponent<UI::MainUI>();
            // Well below the half second played after each action, so the checks can compare alpha
            // with exactly 0 and 1.
            ui->fadeDuration = 0.1f;
            ui->inventoryUI = &Create("InventoryBar", &o).AddComponent<CanvasGroup>();
            ui->menuBarUI = &Create("MenuBarGroup", &o).AddComponent<CanvasGroup>();
        });
        popup = &MakePanel<UI::ItemPopup>("ItemPopup");
        inventory = &MakePanel<UI::InventoryPanel>("InventoryPanel", [this](UI::InventoryPanel& p) {
            // The arrow is an object of its own, while the click blocker is a child of the panel.
            p.openCloseArrowGroup = &Create("InventoryArrow").AddComponent<CanvasGroup>();
            SceneObject& blocker = Create("ClickBlocker", &p.Object());
            // Kept on the blocker's own object. Its InputEnabled tells the second test whether a
            // tap outside may close the inventory.
            inventoryTaps = &blocker.AddComponent<TapDetector>();
            p.clickBlocker = &blocker.AddComponent<UI::ClickBlocker>();
        });
        bar = &MakePanel<UI::MenuBarPanel>("MenuBar", [this](UI::MenuBarPanel& p) {
            p.openButton = &MakeButton("OpenMenu");
            p.hintButton = &MakeButton("HintButton");
            // One button stands for all the others; the menu bar case reads it back at index 0.
            p.buttonsExceptHint = {&MakeButton("SettingsButton")};
        });
        workbench = &Create("Workbench").AddComponent<Workbench>();
        transition = &Create("CloseUpTransition").AddComponent<CloseUpTransition>();
        ring = &Create("Ring").AddComponent<RotatableRing>();
        arrow = &Create("RingArrow").AddComponent<TutorialArrowVFX>();
        arrow->arrowVFX = {&Create("ArrowParticles", &arrow->Object()).AddComponent<ParticleSystem>()};
        arrow->arrowDissolveVFX = {&Create("ArrowDissolve", &arrow->Object()).AddComponent<ParticleSystem>()};
    }

    // Each part of what the player does is followed by half a second of play.
    struct Case {
        const char* name;
        // Adds the step under test to the sequence and returns it, so that Run can compare it with
        // the sequence's current step.
        std::function<Tutorial&(MainTutorialSequence&)> author;
        // Short of the goal: the step keeps waiting (may be empty).
        std::function<void()> partly;
        // The rest of it: the step ends (may be empty, for a step that ends at once).
        std::function<void()> finish;
        // What holds once the step has ended.
        std::function<void()> check;
    };

    // Plays one case from an empty world: build the room, author the step with a HoldStep behind
    // it, start, act partly, act fully, then check. The asserts return from this function only, so
    // a failed case does not keep the rest of the table from running.
    void Run(const Case& c)
    {
        SCOPED_TRACE(c.name);
        Reset();
        BuildRoom();
        sequence = &MakeSequence<MainTutorialSequence>("MainTutorial");
        Tutorial& step = c.author(*sequence);
        // Its text comes late, so the panel still shows what the step under test left.
        AddStep<HoldStep>(*sequence, "Hold", [](HoldStep& hold) { hold.startDelay = 10.0f; });
        // The room, the step's set-up and the hold step are all authored by now, so the sequence
        // starts on a finished scene.
        Activate(*sequence);
        StepSeconds(0.1);
        // A case with neither action describes a step that is satisfied from the start. It may
        // already be over after the first 0.1 seconds, so it is not expected to be current or to
        // show its text.
        if (c.partly || c.finish) {
            ASSERT_EQ(sequence->Current(), &step);
            EXPECT_TRUE(panel->IsOpen());
        }
        if (c.partly) {
            c.partly();
            StepSeconds(0.5);
            // Half a second is longer than any fade in the room, so a step that wrongly took the
            // partial action for its goal would have moved on by now.
            ASSERT_EQ(sequence->Current(), &step) << "ended before its goal";
        }
        if (c.finish) {
            c.finish();
            StepSeconds(0.5);
        }
        // The hold step is the only other step, so any change of the current step means that the
        // step under test was left.
        ASSERT_NE(sequence->Current(), &step) << "still waiting";
        // Moving on is not enough, since the step must also have logged its own end. Each case
        // names its step differently, which ties the line to this case.
        EXPECT_TRUE(log.Contains(LogLevel::Information, "[Tutorial] Finished: " + step.Object().Name()));
        if (c.check) {
            c.check();
        }
    }

    // Defers the authoring: the table is built before any room exists, and the returned function
    // runs inside Run once BuildRoom has filled the pointers. The set-up is captured by value, but
    // the name only as a pointer, so it has to be a string literal or live as long.
    template <typename T>
    std::function<Tutorial&(MainTutorialSequence&)> Author(const char* name,
                                                           std::function<void(T&)> setUp = nullptr)
    {
        return [this, name, setUp](MainTutorialSequence& sequence) -> Tutorial& {
            return AddStep<T>(sequence, name, setUp);
        };
    }

    // A panel's transition has started but not finished: the step waits on.
    void ExpectWaitingForTheFade(const char* what)
    {
        // A few frames are enough for a step that reacts to the start of a fade to move on, yet
        // too few for the quarter second to pass.
        Step(3);
        // Only the hold step can follow, so its name is the sign of an early end. Because it never
        // finishes, Current() still has a step to return even then.
        EXPECT_NE(sequence->Current()->Object().Name(), "Hold") << what;
    }
    // As the inventory step leaves the main interface: hidden and not interactable.
    void HideMainUI()
    {
        // Written straight to the groups without a fade, so the hidden state holds at once and any
        // later change comes from the step.
        for (CanvasGroup* group : {ui->inventoryUI.Get(), ui->menuBarUI.Get()}) {
            group->alpha = 0.0f;
            group->interactable = false;
            group->blocksRaycasts = false;
        }
    }
    // The attention effects of the bag and the menu button, in the interface's own scene.
    void MakeInterfaceGlows()
    {
        Scene& interface = World::Get().CreateScene("UI");
        // Drops the pointers of an earlier call before the new effects are added.
        glows.clear();
        for (const char* id : {"InventoryButton", "MenuBarButton"}) {
            SceneObject& o = interface.CreateObject(id);
            // The object is inactive while it is authored, so the effect first becomes active with
            // its cross-scene identifier already set.
            o.SetActive(false);
            auto& effect = o.AddComponent<AttentionEffectUI>();
            effect.crossSceneIdentifier = id;
            o.SetActive(true);
            glows.push_back(&effect);
        }
    }
    // As if an earlier step had brought the main interface back.
    void ShowMainUI()
    {
        // Leaves interactable alone, unlike HideMainUI. Setting alpha and blocksRaycasts is enough
        // to prove that the closing step takes them away again.
        for (CanvasGroup* group : {ui->inventoryUI.Get(), ui->menuBarUI.Get()}) {
            group->alpha = 1.0f;
            group->blocksRaycasts = true;
        }
    }

    MainTutorialSequence* sequence = nullptr;
    UI::MainUI* ui = nullptr;
    UI::ItemPopup* popup = nullptr;
    UI::InventoryPanel* inventory = nullptr;
    TapDetector* inventoryTaps = nullptr;
    UI::MenuBarPanel* bar = nullptr;
    Workbench* workbench = nullptr;
    CloseUpTransition* transition = nullptr;
    RotatableRing* ring = nullptr;
    TutorialArrowVFX* arrow = nullptr;
    // In the order of MakeInterfaceGlows: index 0 is the bag, index 1 the menu button.
    std::vector<AttentionEffectUI*> glows;
};

TEST_F(MainTutorialStepsTest, EachStepEndsOnWhatItAsksFor)
{
    // Shared by both collecting cases. The shortcut is checked here, before the popup opens,
    // because this runs while the step is already waiting.
    auto openPopup = [this] {
        EXPECT_FALSE(popup->AllowItemShortcut) << "the popup's shortcut is off while collecting";
        popup->Open(std::make_shared<ItemPopupData>(), true);
    };
    // Each row can be read as a dialogue: a set-up before the sequence starts, something that must
    // not end the step, something that must, and the state left behind.
    const Case cases[] = {
        {"collect: the popup closes", Author<Tutorial_CollectItem>("Collect"),
         [&] {
             openPopup();
             Step(3);
             EXPECT_FALSE(panel->IsOpen()) << "the text goes when the popup opens";
         },
         [this] {
             // The qualified name calls Panel's own Close with no virtual dispatch. It starts the
             // fade, so the popup counts as closed only about a quarter second later.
             popup->Panel::Close();
             ExpectWaitingForTheFade("the popup is still closing");
         },
         [this] { EXPECT_TRUE(popup->AllowItemShortcut); }},
        {"collect: the popup closes at once", Author<Tutorial_CollectItem>("CollectInstant"), openPopup,
         [this] { popup->CloseInstant(); }, [this] { EXPECT_TRUE(popup->AllowItemShortcut); }},
        {"open the inventory", Author<Tutorial_OpenInventory>("OpenInventory", [this](Tutorial_OpenInventory&) { HideMainUI(); }),
         nullptr,
         [this] {
             // Opening only starts the fade. The step must outlast the next three frames and end
             // within the half second that Run plays afterwards.
             inventory->Open();
             ExpectWaitingForTheFade("the inventory is still opening");
         },
         [this] {
             // HideMainUI set this to 0 before the step began, so a full bar can only have been
             // brought back during the step.
             EXPECT_EQ(ui->inventoryUI->alpha, 1.0f) << "the inventory bar is back";
             EXPECT_TRUE(ui->inventoryUI->blocksRaycasts);
             EXPECT_TRUE(ui->inventoryUI->interactable);
             EXPECT_EQ(ui->menuBarUI->alpha, 0.0f);
             EXPECT_FALSE(panel->IsOpen());
         }},
        {"select the key among other items", Author<Tutorial_SelectItem>("Select"),
         [this] {
             inventory->OpenInstant();
             // A selected item that is not the key, which shows that the step looks at which item
             // is active and not merely at whether there is one.
             workbench->SetActiveItem(Item("Item_Lens"), false);
         },
         [this] { workbench->SetActiveItem(Item("Item_CheckInKey"), false); },
         [this] {
             // Read after the step has ended, so the block on closing is handed on to the next
             // step and not lifted with this one.
             EXPECT_FALSE(inventory->AllowBackButton()) << "the inventory stays open for the next steps";
             EXPECT_FALSE(inventory->openCloseArrowGroup->blocksRaycasts);
         }},
        {"the key was already selected", Author<Tutorial_SelectItem>("SelectDone", [this](Tutorial_SelectItem&) {
             // Selected during the set-up, before the sequence starts, so the step finds its goal
             // already met. Both actions are therefore null.
             workbench->SetActiveItem(Item("Item_CheckInKey"), false);
         }),
         nullptr, nullptr, nullptr},
        {"close the inventory", Author<Tutorial_CloseInventory>("CloseInventory", [this](Tutorial_CloseInventory&) {
             inventory->OpenInstant();
             // Recreates what the selecting step leaves behind, an open inventory that the player
             // cannot close, so that the next checks show this step lifting the block.
             inventory->PreventPlayerClose();
         }),
         [this] {
             EXPECT_TRUE(inventory->openCloseArrowGroup->blocksRaycasts) << "the arrow closes it now";
             EXPECT_TRUE(bar->BlockDuringTutorial);
             // Brings the interface back in mid-step, so that the zeros checked at the end come
             // from the inventory closing and not from the way the room was built.
             ShowMainUI();
         },
         [this] {
             inventory->Panel::Close();
             ExpectWaitingForTheFade("the inventory is still closing");
             // The interface must not vanish when the closing starts, only once the inventory has
             // finished.
             EXPECT_EQ(ui->inventoryUI->alpha, 1.0f);
         },
         [this] {
             EXPECT_EQ(ui->inventoryUI->alpha, 0.0f);
             EXPECT_FALSE(ui->menuBarUI->blocksRaycasts);
             EXPECT_FALSE(ui->menuBarUI->interactable);
         }},
        {"the inventory closes at once (a scene change)",
         Author<Tutorial_CloseInventory>("CloseInventoryInstant", [this](Tutorial_CloseInventory&) { inventory->OpenInstant(); }),
         [this] { ShowMainUI(); }, [this] { inventory->CloseInstant(); },
         [this] { EXPECT_EQ(ui->inventoryUI->alpha, 0.0f); }},
        {"close-up: its transition ends",
         Author<Tutorial_CloseUp>("CloseUp", [this](Tutorial_CloseUp& s) { s.transition = transition; }),
         [this] {
             // The start of the transition takes the text away but does not end the step; only
             // Finished does.
             transition->Started.Raise();
             Step(2);
             EXPECT_FALSE(panel->IsOpen());
         },
         [this] { transition->Finished.Raise(); }, nullptr},
        {"navigation arrow: back navigation only while it waits",
         Author<Tutorial_NavigationArrow>("NavigationArrow", [this](Tutorial_NavigationArrow& s) { s.transition = transition; }),
         [this] {
             // Back navigation is open only while this step waits. The check at the end finds it
             // blocked again although the tutorial goes on.
             EXPECT_FALSE(BackNavigation::BlockForTutorial);
             transition->Started.Raise();
         },
         [this] { transition->Finished.Raise(); }, [] { EXPECT_TRUE(BackNavigation::BlockForTutorial); }},
        {"interactive element: a turn, then a snap", Author<Tutorial_UseInteractiveElement>("Ring", [this](Tutorial_UseInteractiveElement& s) {
             s.rings = {ring};
             s.arrowVFX = {arrow};
         }),
         [this] {
             EXPECT_TRUE(arrow->IsPlaying());
             // The same event that ends the step later on. Raised before any turn it must change
             // nothing, so the step has to remember whether an area change came first.
             ring->SnapAnimationFinished.Raise();
             Step(2);
             EXPECT_TRUE(panel->IsOpen()) << "a snap before any turn asks nothing";
             // The first turn: it dissolves the arrows and hides the text, but the step goes on
             // until the ring snaps.
             ring->AreaChanged.Raise(3);
             Step(2);
             EXPECT_FALSE(arrow->IsPlaying()) << "the arrows dissolve at the first turn";
             EXPECT_FALSE(panel->IsOpen());
         },
         [this] { ring->SnapAnimationFinished.Raise(); },
         [this] {
             // The ring is new in every room, so a count of zero means that the step removed its
             // own listeners when it ended.
             EXPECT_EQ(ring->AreaChanged.Count(), 0u);
             EXPECT_EQ(ring->SnapAnimationFinished.Count(), 0u);
         }},
        // As the inventory's closing left it: hidden and not interactable.
        {"open the menu bar", Author<Tutorial_OpenMenuBar>("MenuBar", [this](Tutorial_OpenMenuBar&) {
             // Starts from the blocked, hidden state so that the checks during the step can show
             // it being undone.
             bar->BlockDuringTutorial = true;
             HideMainUI();
         }),
         [this] {
             EXPECT_FALSE(bar->BlockDuringTutorial);
             EXPECT_TRUE(ui->menuBarUI->interactable) << "the bar can be tapped as soon as the step asks for it";
             EXPECT_TRUE(ui->menuBarUI->blocksRaycasts);
         },
         [this] { bar->Open(); },
         [this] {
             EXPECT_EQ(ui->menuBarUI->alpha, 1.0f);
             // With the bar open, only the hint button stays usable: the button that opened the
             // bar and the others are locked.
             EXPECT_FALSE(bar->openButton->interactable);
             EXPECT_TRUE(bar->hintButton->interactable);
             EXPECT_FALSE(bar->buttonsExceptHint[0]->interactable);
             EXPECT_FALSE(panel->IsOpen());
         }},
        {"the last step: a tap, then the interface's glows", Author<Tutorial_USP>("USP", [this](Tutorial_USP&) { MakeInterfaceGlows(); }),
         [this] {
             // Neither effect may play while the step still waits for its tap.
             EXPECT_FALSE(glows[0]->IsPlaying());
             EXPECT_FALSE(glows[1]->IsPlaying());
         },
         [this] { input.Tap({10, 10}); },
         [this] {
             EXPECT_TRUE(glows[0]->IsPlaying()) << "the bag's";
             EXPECT_TRUE(glows[1]->IsPlaying()) << "the menu button's";
         }},
    };
    for (const Case& c : cases) {
        Run(c);
    }
}

TEST_F(MainTutorialStepsTest, AfterTheTutorialTheInventoryClosesByArrowBackKeyAndTapOutside)
{
    // Both ways out of the tutorial have to give back the same three ways of closing the
    // inventory.
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played to its end");
        Reset();
        BuildRoom();
        sequence = &MakeSequence<MainTutorialSequence>("MainTutorial");
        // No hold step here: this is the only step, so its end is also the end of the sequence.
        AddStep<Tutorial_SelectItem>(*sequence, "Select", [this](Tutorial_SelectItem&) {
            inventory->OpenInstant();
            workbench->SetActiveItem(Item("Item_Lens"), false);
        });
        Activate(*sequence);
        StepSeconds(0.1);
        ASSERT_TRUE(sequence->IsPlaying());
        // Makes sure the step really took the closing away. Without this the expectations at the
        // end could pass on a step that did nothing.
        ASSERT_FALSE(inventory->AllowBackButton());
        ASSERT_FALSE(inventoryTaps->InputEnabled);
        if (skip) {
            // No frame is played after the skip, so everything must be given back within the call
            // itself.
            sequence->SkipTutorials();
        } else {
            workbench->SetActiveItem(Item("Item_CheckInKey"), false);
            StepSeconds(0.5);
        }
        ASSERT_FALSE(sequence->IsPlaying());
        EXPECT_TRUE(inventory->AllowBackButton());
        EXPECT_TRUE(inventoryTaps->InputEnabled);
        EXPECT_TRUE(inventory->openCloseArrowGroup->blocksRaycasts);
    }
}

} // namespace
} // namespace Trovask::Vorn::Tutorials
