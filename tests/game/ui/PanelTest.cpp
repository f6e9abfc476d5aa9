/*
 * Drives panels through opening, closing, reopening and destruction, and checks what they share:
 * the ordered list of open panels, the registry by identifier, the input block during an opening,
 * the opening sound and the click blockers. A panel changes its open state as soon as a transition
 * starts, while its finished event, and for a closing its removal from the list, come when the
 * transition ends. The tests therefore check once right after a call and again after 0.6 s, which
 * outlasts the 0.5 s fade. Instant panels go through the same steps without the wait.
 */
#include "engine/math/Random.h"
#include "engine/input/Input.h"
#include "game/ui/ClickBlocker.h"
#include "game/ui/Panel.h"
#include "game/ui/PanelSound.h"
#include "game/ui/PanelTransitions.h"
#include "game/ui/PanelWaits.h"
#include "game/ui/TapDetector.h"
#include "tests/game/ui/UiGameFixture.h"

namespace Trovask::Vorn::UI {
namespace {

using namespace Engine;

class PanelTest : public Testing::GameUiTest {
protected:
    // A panel on its own canvas with a control group; animated panels fade over 0.5 s.
    Panel& MakePanel(const std::string& name, bool animated, PanelState state = PanelState::Closed,
                     ClickBlocker* blocker = nullptr)
    {
        Panel* panel = nullptr;
        // The transition, the starting state and the blocker are all set inside the authoring
        // callback, so a panel authored as open is already open when this function returns.
        Authored(name, [&](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Canvas>();
            o.AddComponent<CanvasGroup>();
            if (animated) {
                o.AddComponent<FadeTransition>().duration = 0.5f;
            }
            panel = &o.AddComponent<Panel>();
            panel->panelState = state;
            panel->clickBlocker = blocker;
            auto& sound = o.AddComponent<PanelSound>();
            sound.openSoundEffect.SetEffect(openSound);
        });
        return *panel;
    }

    // Each call builds a canvas of its own for the blocker. The type parameter lets the same setup
    // serve the blocker for one panel and the one that several panels share.
    template <typename Blocker = ClickBlocker>
    Blocker& MakeBlocker()
    {
        Blocker* blocker = nullptr;
        Canvas& canvas = MakeCanvas("BlockerCanvas");
        Authored("Blocker", [&](SceneObject& o) {
            o.AddComponent<RectTransform>();
            o.AddComponent<Image>();
            o.AddComponent<CanvasGroup>();
            o.AddComponent<TapDetector>();
            blocker = &o.AddComponent<Blocker>();
        }, &canvas.Object());
        return *blocker;
    }

    // Gives the identifiers in list order, with the most recently opened panel last. An identifier
    // leaves out the "Panel_" prefix, so "Panel_A" appears as "A".
    std::vector<std::string> OpenNames()
    {
        std::vector<std::string> names;
        for (Panel* p : Panel::OpenPanels()) {
            names.push_back(p->Identifier());
        }
        return names;
    }

    std::shared_ptr<Audio::Sound::SoundEffect> openSound = std::make_shared<Audio::Sound::SoundEffect>();
};

TEST_F(PanelTest, OpenCloseOrdersWithInstantAndAnimatedTransitions)
{
    for (bool animated : {false, true}) {
        // Both passes use the same panel names, so the second needs a clean engine, and with it a
        // new controller.
        Fresh();
        MakeController();
        Panel& a = MakePanel("Panel_A", animated);
        Panel& b = MakePanel("B", animated);
        std::vector<std::string> events;
        for (Panel* p : {&a, &b}) {
            p->OpenTransitionFinished.Add([&](Panel& x) { events.push_back(x.Identifier() + " opened"); });
            p->CloseTransitionFinished.Add([&](Panel& x) { events.push_back(x.Identifier() + " closed"); });
        }
        a.Open();
        b.Open();
        a.Open(); // ignored: already open
        EXPECT_TRUE(a.IsOpen() && b.IsOpen());
        // An animated opening is still running here and blocks the player's input; an instant one
        // has already finished and leaves the input enabled.
        EXPECT_EQ(a.Transitioning(), animated);
        EXPECT_EQ(PlayerInputController::InputEnabled(), !animated);
        StepSeconds(0.6);
        EXPECT_FALSE(a.Transitioning());
        EXPECT_TRUE(PlayerInputController::InputEnabled());
        EXPECT_EQ(Panel::MostRecentOpenPanel(), &b);
        a.Close();
        EXPECT_FALSE(a.IsOpen()) << "the state changes when closing starts";
        StepSeconds(0.6);
        EXPECT_EQ(OpenNames(), (std::vector<std::string>{"B"}));
        EXPECT_FALSE(a.GetCanvas()->Enabled());
        // The ignored second Open of A adds no event, and it has not moved A behind B in the list
        // either.
        EXPECT_EQ(events, (std::vector<std::string>{"A opened", "B opened", "A closed"})) << animated;
    }
}

TEST_F(PanelTest, AReopenedPanelIsListedOnceAtTheEnd)
{
    MakeController();
    Panel& a = MakePanel("A", false);
    Panel& b = MakePanel("B", false);
    a.OpenInstant();
    b.OpenInstant();
    // Unlike Open, which ignores a panel that is already open, OpenInstant moves it to the end of
    // the list. The old entry has to go, or the single close below would leave A listed.
    a.OpenInstant();
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"B", "A"}));
    a.CloseInstant();
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"B"}));
}

// Opened, closed and reopened in any order and at any point of their transitions, the panels
// leave exactly the open ones listed, and the back key reaches the one beneath them again.
TEST_F(PanelTest, TheOpenListHoldsOnlyOpenPanelsWhateverTheOrder)
{
    MakeController();
    Panel* panels[] = {&MakePanel("A", true), &MakePanel("B", true), &MakePanel("C", false)};
    // The fixed seed repeats the same sequence on every run, so a step number in a failure message
    // can be reproduced.
    Random random(7);
    for (int step = 0; step < 2000; ++step) {
        Panel& p = *panels[random.Range(0, 3)];
        switch (random.Range(0, 4)) {
        case 0: p.Open(true); break;
        case 1: p.Close(true); break;
        case 2: p.Open(false); break;
        default: p.Close(false); break;
        }
        if (random.Range(0, 3) == 0) {
            // The waits are 0, 0.15, 0.3 or 0.45 s, all shorter than the 0.5 s fade, so later
            // calls often land in the middle of a transition.
            StepSeconds(static_cast<float>(random.Range(0, 4)) * 0.15f);
        }
        const std::vector<Panel*> listed = Panel::OpenPanels();
        for (Panel* q : panels) {
            const auto count = std::count(listed.begin(), listed.end(), q);
            ASSERT_LE(count, 1) << "step " << step;
            // An open panel must be listed exactly once. A closed one may still be listed, but
            // only while its closing transition runs.
            if (q->IsOpen()) {
                ASSERT_EQ(count, 1) << "step " << step;
            } else if (count == 1) {
                ASSERT_TRUE(q->Transitioning()) << "a closed panel still listed at step " << step;
            }
        }
    }
    for (Panel* p : panels) {
        p->Close(true);
    }
    StepSeconds(1.0);
    EXPECT_TRUE(Panel::OpenPanels().empty());
    EXPECT_EQ(Panel::MostRecentOpenPanel(), nullptr);
}

// The input block ends as soon as closing starts, not when the closing fade is over. The
// interrupted opening must never report that it finished, even after a full second.
TEST_F(PanelTest, CloseDuringOpeningRevokesTheBlockAndDropsTheOpening)
{
    MakeController();
    Panel& a = MakePanel("A", true);
    int opened = 0;
    a.OpenTransitionFinished.Add([&](Panel&) { ++opened; });
    a.Open();
    Step(5);
    EXPECT_FALSE(PlayerInputController::InputEnabled());
    a.Close();
    EXPECT_TRUE(PlayerInputController::InputEnabled());
    StepSeconds(1);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(Panel::OpenPanels().empty());
}

TEST_F(PanelTest, CloseWithFollowUpOpensTheNextFirst)
{
    Panel& a = MakePanel("A", true);
    Panel& b = MakePanel("B", true);
    a.OpenInstant();
    Panel* recentDuringClose = nullptr;
    // The follow-up panel is opened before A reports that it is closing, so a listener to that
    // event finds B as the most recent panel and never a moment with none open.
    a.CloseTransitionStarted.Add([&](Panel&, bool) { recentDuringClose = Panel::MostRecentOpenPanel(); });
    a.CloseWithFollowUp(b);
    EXPECT_EQ(recentDuringClose, &b);
    EXPECT_TRUE(b.IsOpen());
}

TEST_F(PanelTest, AuthoredOpenPanelStartsSilentlyAndAnimatedOpeningsPlayTheSound)
{
    int sounds = 0;
    UiSound::Requested.Add([&](const Audio::Sound::SoundEffect&) { ++sounds; });
    Panel& a = MakePanel("A", true, PanelState::Open);
    EXPECT_TRUE(a.IsOpen());
    EXPECT_EQ(sounds, 0);
    // A has to be closed first, because Open on an open panel is ignored and would play nothing.
    // The final count of one also shows that the instant close is silent.
    a.CloseInstant();
    a.Open();
    EXPECT_EQ(sounds, 1);
}

// Both names reduce to the identifier "Same", so the second panel is refused with an error and the
// first stays registered.
TEST_F(PanelTest, RegistryKeepsTheFirstOfDuplicatesAndForgetsDestroyedPanels)
{
    Panel& first = MakePanel("Same", false);
    Panel& second = MakePanel("Panel_Same", false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Panel already registered: Same"));
    // Disabling the refused panel must not remove the entry, which belongs to the first one.
    second.SetEnabled(false);
    Panel* found = nullptr;
    ASSERT_TRUE(Panel::TryGet("Same", found));
    EXPECT_EQ(found, &first);
    // A lookup also checks the type: a registered identifier asked for as another class is not
    // found.
    ClickBlocker* wrongKind = nullptr;
    EXPECT_FALSE(Panel::TryGet("Same", wrongKind));

    first.OpenInstant();
    // The panel is destroyed while open, without a close, so it has to leave both the registry and
    // the open list on its own, or they would keep a dangling pointer.
    World::Get().DestroyImmediate(first.Object());
    EXPECT_FALSE(Panel::TryGet("Same", found));
    EXPECT_EQ(Panel::MostRecentOpenPanel(), nullptr);
    EXPECT_TRUE(Panel::OpenPanels().empty());
}

TEST_F(PanelTest, ModalPanelSortsOnTopWhileOpenAndBlockerIgnoresTapsWhileOpening)
{
    Panel::SetModalSortingOrderSource([] { return std::optional<int>(10); });
    ClickBlocker& blocker = MakeBlocker();
    Panel& a = MakePanel("A", true, PanelState::Closed, &blocker);
    a.Open();
    // The modal order applies from the start of the opening and goes back to 0 once the closing
    // fade is over.
    EXPECT_EQ(a.SortingOrder(), 10);
    EXPECT_TRUE(blocker.ReceivesPointerHits());
    input.Tap({640, 360});
    EXPECT_TRUE(a.IsOpen()) << "a tap while opening does nothing";
    StepSeconds(0.6);
    input.Tap({640, 360});
    EXPECT_FALSE(a.IsOpen());
    StepSeconds(0.6);
    EXPECT_EQ(a.SortingOrder(), 0);
    EXPECT_FALSE(blocker.ReceivesPointerHits());
}

// The blocker has to count panels, not calls: opening A twice counts once, and a panel that closes
// without having been open takes nothing away.
TEST_F(PanelTest, SharedBlockerCountsDistinctOpenPanels)
{
    SharedClickBlocker& shared = MakeBlocker<SharedClickBlocker>();
    Panel& a = MakePanel("A", false, PanelState::Closed, &shared);
    a.OpenInstant();
    a.OpenInstant();
    MakePanel("B", false, PanelState::Closed, &shared); // starts with an instant close
    EXPECT_TRUE(shared.Shown()) << "a panel starting closed must not hide it under A";
    a.CloseInstant();
    EXPECT_FALSE(shared.Shown()) << "A opened twice still closes it with one closing";

    Panel& c = MakePanel("C", false, PanelState::Closed, &shared);
    c.OpenInstant();
    // C goes away while open and never closes, so its share in the blocker must be released by its
    // destruction, or the blocker would stay up with nothing under it.
    World::Get().DestroyImmediate(c.Object());
    Step();
    EXPECT_FALSE(shared.Shown());
    input.Tap({640, 360});
    EXPECT_FALSE(log.Contains(LogLevel::Information, "Close panel: B, animation: True"));
}

// The coroutine keeps references to the panel and the counter, so both must outlive it.
Routine WaitClose(Panel& panel, int& done)
{
    co_await WaitForPanelCloseFinished(panel);
    ++done;
}

TEST_F(PanelTest, WaitCreatedAfterClosingWaitsForTheNextClosing)
{
    Panel& a = MakePanel("A", false);
    a.OpenInstant();
    a.CloseInstant();
    int done = 0;
    Routines::Start(a, WaitClose(a, done));
    Step(2);
    EXPECT_EQ(done, 0);
    // Opening and closing happen within one frame, so the panel is closed both before and after.
    // The wait can only end by noticing the closing itself, not by comparing the state from frame
    // to frame.
    a.OpenInstant();
    a.CloseInstant();
    Step();
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace Trovask::Vorn::UI
