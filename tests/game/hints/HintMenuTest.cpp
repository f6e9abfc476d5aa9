// The hint menu: graded hints taken strictly in order by holding a card, counted once, one open
// at a time, and never taken by a hold that the menu or the player has let go of; the hint
// button's click opens it with the current puzzle's hints.
#include "engine/ui/Selectable.h"
#include "game/puzzles/PuzzleManager.h"
#include "game/puzzles/PuzzleTypes.h"
#include "tests/game/hints/HintFixture.h"

namespace Trovask::Vorn::UI::Testing {
namespace {

// The used count decides the states: a card whose index is below it is Used, the card at it is
// Usable and later ones are Locked. With a count of 1, card 0 is Used, card 1 Usable and card 2
// Locked.
TEST_F(HintMenuTest, CardStatesFollowTheUsedCount)
{
    struct Case {
        int usedCount;
        std::vector<HintState> states;
    };
    const Case cases[] = {
        {0, {HintState::Usable, HintState::Locked, HintState::Locked}},
        {1, {HintState::Used, HintState::Usable, HintState::Locked}},
        {2, {HintState::Used, HintState::Used, HintState::Usable}},
    };
    for (const Case& c : cases) {
        save->SetUsedHintCount("Puzzle_A", c.usedCount);
        menu->Open(&collection);
        EXPECT_EQ(States(), c.states) << c.usedCount << " used";
        EXPECT_TRUE(log.Contains(LogLevel::Information, "[Puzzle] Hint count for Puzzle_A: " + std::to_string(c.usedCount)));
        menu->CloseInstant();
    }
    // An entry without content stays locked even when it is next.
    save->SetUsedHintCount("Puzzle_B", 2);
    menu->Open(&other);
    EXPECT_EQ(Controller(2).State(), HintState::Locked);
}

// A full bar takes about two seconds, so one second of holding stops half way. After the release
// the bar first waits, then drains to zero, and neither the saved count nor the card's state has
// moved.
TEST_F(HintMenuTest, AnEarlyReleaseHoldsTheBarThenDrainsItAndTakesNothing)
{
    menu->Open(&collection);
    Press(0);
    StepSeconds(1.0);
    const float held = Controller(0).OpenProgress();
    EXPECT_NEAR(held, 0.5f, 0.03f);
    EXPECT_NEAR(cards[0]->backgroundFill->left->fillAmount, held / 2, 1e-5f);
    Release(0);
    StepSeconds(0.06);
    EXPECT_NEAR(Controller(0).OpenProgress(), held, 1e-5f) << "the bar holds for 0.1 s";
    // This ends about 0.38 s after the release. The 0.1 s wait and a third of a second of draining
    // end near 0.43 s, so a little must be left here and nothing after the next 0.06 s.
    StepSeconds(0.32);
    EXPECT_GT(Controller(0).OpenProgress(), 0.0f);
    StepSeconds(0.06);
    EXPECT_EQ(Controller(0).OpenProgress(), 0.0f) << "drains in about a third of a second";
    EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 0);
    EXPECT_EQ(Controller(0).State(), HintState::Usable);
}

TEST_F(HintMenuTest, AFullHoldTakesTheHintOnceAndReopeningCountsNothing)
{
    menu->Open(&collection);
    // Holding for 2.05 s fills the bar but ends before the delayed opening, so the checks below
    // see a card that is Used and still closed.
    input.Hold(CardCenter(0), 2.05);
    EXPECT_EQ(Controller(0).State(), HintState::Used);
    EXPECT_FALSE(cards[0]->IsOpen()) << "the card opens 0.4 s after the bar is full";
    StepSeconds(0.45);
    EXPECT_TRUE(cards[0]->IsOpen());
    EXPECT_EQ(cards[0]->ShownContent().value, "Hint_A_1");
    EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 1);
    EXPECT_EQ(save->CurrentlyOpenHint(), 0);
    // HintUsed passes the new count, so a single 1 means one hint counted once; the same vector
    // after reopening shows that no second event was raised.
    EXPECT_EQ(usedEvents, std::vector<int>{1});
    EXPECT_EQ(Controller(1).State(), HintState::Locked) << "the next hint waits until this one closes";

    StepSeconds(0.3);
    TapOpenCard();
    EXPECT_FALSE(cards[0]->IsOpen());
    EXPECT_EQ(save->CurrentlyOpenHint(), -1);
    EXPECT_EQ(Controller(1).State(), HintState::Usable);
    input.Tap(CardCenter(0));
    Step();
    EXPECT_TRUE(cards[0]->IsOpen());
    EXPECT_EQ(usedEvents, std::vector<int>{1});
    EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 1);
}

TEST_F(HintMenuTest, ASecondCardNeverFillsWhileAHintIsOpenAndStaysObtainable)
{
    menu->Open(&collection);
    TakeHint(0);
    // Reopening the menu refreshes the states: card 2 shows usable beside the open card 1.
    menu->CloseInstant();
    menu->Open(&collection);
    ASSERT_TRUE(cards[0]->IsOpen());
    ASSERT_EQ(Controller(1).State(), HintState::Usable);

    // Card 1 is Usable here, so its state alone would let it fill; the open card 0 is what must
    // stop it. Holding for 2.5 s would otherwise be enough for a full bar.
    input.Hold(CardCenter(1), 2.5);
    StepSeconds(0.5);
    EXPECT_EQ(Controller(1).OpenProgress(), 0.0f);
    EXPECT_EQ(Controller(1).State(), HintState::Usable);
    EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 1);

    TapOpenCard();
    TakeHint(1);
    EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 2);
    EXPECT_TRUE(cards[1]->IsOpen());
    EXPECT_EQ((std::vector<int>{1, 2}), usedEvents);
}

// Filling the bar marks card 1 Used at once, while the saved count moves later. A refused opening
// therefore has to return the state to Usable, or the card would look taken with the count still
// at 1.
TEST_F(HintMenuTest, ARefusedOpeningPutsTheCardBackSoItCanBeTakenLater)
{
    save->SetUsedHintCount("Puzzle_A", 1);
    menu->Open(&collection);
    // Card 2 fills; before its delayed opening, card 1 is tapped open.
    input.Hold(CardCenter(1), 2.05);
    ASSERT_EQ(Controller(1).State(), HintState::Used);
    // Card 0 is already Used, so a tap opens it without a hold, inside the roughly 0.35 s left
    // before card 1 would open.
    input.Tap(CardCenter(0));
    StepSeconds(0.5);
    ASSERT_TRUE(cards[0]->IsOpen());
    EXPECT_FALSE(cards[1]->IsOpen());
    EXPECT_FALSE(Controller(1).IsOpen());
    EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 1);
    EXPECT_EQ(Controller(1).State(), HintState::Usable);

    TapOpenCard();
    TakeHint(1);
    EXPECT_TRUE(cards[1]->IsOpen());
    EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 2);
}

TEST_F(HintMenuTest, AHoldEndsWhenTheMenuClosesTheCollectionChangesOrNoFingerIsDown)
{
    struct Case {
        const char* name;
        std::function<void()> interrupt;
    };
    const Case cases[] = {
        {"menu closed", [this] { menu->Panel::Close(); }},
        {"new collection", [this] { menu->SetViewModel(&other); }},
    };
    for (const Case& c : cases) {
        menu->Open(&collection);
        Press(0);
        StepSeconds(1.0);
        c.interrupt();
        // The finger stays down through the interruption. One second before it and 1.5 s after
        // make 2.5 s, enough to fill the bar if the hold had survived.
        StepSeconds(1.5);
        Release(0);
        StepSeconds(0.5);
        EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 0) << c.name;
        EXPECT_EQ(Controller(0).OpenProgress(), 0.0f) << c.name;
        EXPECT_EQ(HintDisplayController::HotController(), nullptr) << c.name;
        menu->CloseInstant();
        menu->SetViewModel(&collection);
    }

    // A press whose finger is already gone (its release never reached the card) fills nothing.
    menu->Open(&collection);
    // Finger 5 was never put down in the input feed, so PointerDown must return false and leave no
    // opening running during the 2.5 s that follow.
    ASSERT_TRUE(Controller(0).PointerDown(5) == false);
    StepSeconds(2.5);
    EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 0);
    EXPECT_FALSE(Controller(0).IsOpening());
    EXPECT_EQ(HintDisplayController::HotController(), nullptr);
}

// Each interruption falls between the full bar and the opening 0.4 s later. The hold overshoots by
// about 0.05 s, so the longest wait, 0.3 s, still ends at about 0.35 s. Unlike a refused opening,
// the hint counts here although its card never opens.
TEST_F(HintMenuTest, AFullBarCountsWhenTheMenuClosesOrChangesPuzzleBeforeTheCardOpens)
{
    struct Case {
        const char* name;
        double afterFill;
        std::function<void()> interrupt;
    };
    const Case cases[] = {
        {"closed at once", 0.0, [this] { menu->Panel::Close(); }},
        {"closed instantly before the opening", 0.3, [this] { menu->CloseInstant(); }},
        {"another puzzle shown", 0.1, [this] { menu->SetViewModel(&other); }},
    };
    for (const Case& c : cases) {
        save->SetUsedHintCount("Puzzle_A", 0);
        usedEvents.clear();
        menu->Open(&collection);
        input.Hold(CardCenter(0), 2.05);
        ASSERT_EQ(Controller(0).State(), HintState::Used) << c.name;
        StepSeconds(c.afterFill);
        ASSERT_FALSE(cards[0]->IsOpen()) << c.name;
        c.interrupt();
        StepSeconds(1.0);
        EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 1) << c.name;
        // The count belongs to the puzzle whose bar was filled, even when the menu has since moved
        // to another collection.
        EXPECT_EQ(save->UsedHintCount("Puzzle_B"), 0) << c.name;
        EXPECT_EQ(usedEvents, std::vector<int>{1}) << c.name;
        EXPECT_FALSE(Controller(0).IsOpen()) << c.name;
        EXPECT_FALSE(cards[0]->IsOpen()) << c.name;
        EXPECT_FALSE(menu->AnyHintOpen()) << c.name;

        // Back on the puzzle, the taken hint rests closed and the next one can be taken.
        menu->CloseInstant();
        menu->Open(&collection);
        EXPECT_EQ(States(), (std::vector<HintState>{HintState::Used, HintState::Usable, HintState::Locked})) << c.name;
        TakeHint(1);
        EXPECT_TRUE(cards[1]->IsOpen()) << c.name;
        EXPECT_EQ(save->UsedHintCount("Puzzle_A"), 2) << c.name;
        // A hint left open would be shown again at the next Open, so it is closed before the next
        // round.
        TapOpenCard();
        menu->CloseInstant();
    }
}

TEST_F(HintMenuTest, ANewPuzzleClosesEveryCardAndForgetsTheOpenHint)
{
    menu->Open(&collection);
    TakeHint(0);
    ASSERT_EQ(save->CurrentlyOpenHint(), 0);
    menu->SetViewModel(&other);
    StepSeconds(1.2);
    EXPECT_EQ(save->CurrentlyOpenHint(), -1);
    EXPECT_FALSE(cards[0]->IsOpen());
    EXPECT_FALSE(Controller(0).IsOpen());
    // Puzzle_B has no used hints, so its first card is Usable although Puzzle_A's first card was
    // just taken.
    EXPECT_EQ(States(), (std::vector<HintState>{HintState::Usable, HintState::Locked, HintState::Locked}));

    // Back on the first puzzle its taken hint is still counted.
    menu->SetViewModel(&collection);
    EXPECT_EQ(Controller(0).State(), HintState::Used);
}

TEST_F(HintMenuTest, TheHintButtonsClickOpensTheMenuWithTheCurrentPuzzlesHints)
{
    Button& button = Create("HintButton").AddComponent<Button>();
    button.Object().AddComponent<HintButtonTrigger>();
    // No puzzle manager: the click opens nothing.
    button.onClick.Raise();
    EXPECT_FALSE(menu->IsOpen());

    RegisterPuzzleTypes();
    const std::string root = Files::Combine(DataFolder(), "content");
    ASSERT_TRUE(Files::WriteAtomic(root + "/Hints_A.json",
                                   R"({"type":"Trovask.Vorn.HintCollection","fields":{"hintContents":["Hint_A_1","Hint_A_2",""]}})")
                    .ok);
    // Rewrites the catalogue with the two templates and the collection entry, then sets the
    // content root again. WriteHintContent does not create Hints_A.json, so that file is written
    // first.
    WriteHintContent({"Hint_A_1", "Hint_A_2"}, R"({"key":"Hints_A","file":"Hints_A.json","type":"data"})");
    SceneObject& puzzles = Create("Puzzles");
    // The manager and its puzzle are assembled while inactive, so their fields are set before
    // either starts.
    puzzles.SetActive(false);
    auto& manager = puzzles.AddComponent<Vorn::PuzzleManager>();
    auto& puzzle = Create("Puzzle_A", &puzzles).AddComponent<Vorn::Puzzle>();
    puzzle.hintCollection = {"Hints_A"};
    puzzle.interactionElementType = "SafeSaveData";
    puzzles.SetActive(true);
    Step(6);
    ASSERT_NE(manager.CurrentHints(), nullptr);

    button.onClick.Raise();
    ASSERT_TRUE(menu->IsOpen());
    ASSERT_EQ(menu->CurrentCollection(), manager.CurrentHints());
    // The data file holds no puzzle ID, so the collection must get it after loading; here it
    // equals the puzzle object's name.
    EXPECT_EQ(menu->CurrentCollection()->PuzzleID(), "Puzzle_A");
    EXPECT_EQ(States(), (std::vector<HintState>{HintState::Usable, HintState::Locked, HintState::Locked}));
}

} // namespace
} // namespace Trovask::Vorn::UI::Testing
