// What an open hint card shows: its hint, built from the collection's template into the card's
// scroll view and drawn above the other cards, gone (with its template released) once the card
// has closed, the menu has closed or another puzzle's hints are shown; and the scroll indicator
// that follows the card.
#include "tests/game/hints/HintFixture.h"

namespace Trovask::Vorn::UI::Testing {
namespace {

class HintContentTest : public HintMenuTest {
protected:
    // Content is destroyed at the end of the frame; one more frame shows what is left.
    void ExpectNoContent(int card, const char* why)
    {
        Step();
        EXPECT_EQ(cards[static_cast<size_t>(card)]->ContentInstance(), nullptr) << why;
        EXPECT_EQ(Viewport(card).ChildCount(), 0u) << why;
        EXPECT_EQ(cards[static_cast<size_t>(card)]->scrollRect->content.Get(), nullptr) << why;
        EXPECT_EQ(Assets::RefCount("Hint_A_" + std::to_string(card + 1)), 0) << why;
    }
    // Card 1 of puzzle A, taken before: a tap opens it.
    void OpenTakenHint()
    {
        save->SetUsedHintCount("Puzzle_A", 1);
        menu->SetViewModel(&other); // forgets a hint left open
        menu->Open(&collection);
        input.Tap(CardCenter(0));
        StepSeconds(0.1);
    }
};

TEST_F(HintContentTest, TheOpenCardShowsItsHintAboveTheOtherCardsUntilItHasClosed)
{
    menu->Open(&collection);
    ExpectNoContent(1, "the placeholder goes when the card is created");

    TakeHint(0);
    SceneObject* content = cards[0]->ContentInstance();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Name(), "Hint_A_1");
    EXPECT_EQ(content->Parent(), &Viewport(0));
    EXPECT_EQ(cards[0]->scrollRect->content.Get(), content->GetComponent<RectTransform>());
    const SceneObject& cardObject = cards[0]->Object();
    EXPECT_EQ(cardObject.SiblingIndex() + 1, cardObject.Parent()->ChildCount()) << "drawn above the other cards";
    StepSeconds(0.2);
    EXPECT_EQ(content->GetComponent<RectTransform>()->Size().y, ContentHeight) << "sized to its layout";

    // The hint stays while the card shrinks back (0.2 s), then goes.
    input.Tap(OpenCardCenter());
    StepSeconds(0.1);
    EXPECT_EQ(cards[0]->ContentInstance(), content);
    StepSeconds(0.15);
    ExpectNoContent(0, "closed");

    input.Tap(CardCenter(0));
    StepSeconds(0.1);
    ASSERT_NE(cards[0]->ContentInstance(), nullptr) << "reopened";
    EXPECT_EQ(cards[0]->ContentInstance()->Name(), "Hint_A_1");
}

TEST_F(HintContentTest, TheHintGoesAtOnceWithTheMenuOrThePuzzle)
{
    struct Case {
        const char* name;
        int latencyFrames;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"another puzzle's hints", 0, [this] { menu->SetViewModel(&other); }},
        {"the menu closed", 0, [this] { menu->CloseInstant(); }},
        {"the menu closed while the hint was loading", 20, [this] { menu->CloseInstant(); }},
    };
    for (const Case& c : cases) {
        Assets::SetLatencyFrames(c.latencyFrames);
        OpenTakenHint();
        ASSERT_TRUE(cards[0]->IsOpen()) << c.name;
        ASSERT_EQ(cards[0]->ContentInstance() != nullptr, c.latencyFrames == 0) << c.name;
        c.leave();
        ExpectNoContent(0, c.name);
        StepSeconds(0.5);
        EXPECT_EQ(Viewport(0).ChildCount(), 0u) << c.name << ": a late template never builds";
        menu->CloseInstant();
    }
    Assets::SetLatencyFrames(0);

    // The menu reopened on the hint left open shows it again at once.
    OpenTakenHint();
    menu->CloseInstant();
    menu->Open(&collection);
    Step(2);
    ASSERT_NE(cards[0]->ContentInstance(), nullptr);
    EXPECT_EQ(cards[0]->ContentInstance()->Name(), "Hint_A_1");
}

TEST_F(HintContentTest, TheScrollIndicatorFadesWithItsCard)
{
    auto indicator = [this](const std::string& name) -> HintScrollIndicator& {
        HintScrollIndicator* made = nullptr;
        Authored(name, [&](SceneObject& o) {
            made = &o.AddComponent<HintScrollIndicator>();
            made->hintDisplay = cards[0];
            made->images = {&MakeImage(o, name + "_Up", Rect(0, 0, 10, 10)), &MakeImage(o, name + "_Down", Rect(0, 0, 10, 10))};
        });
        return *made;
    };
    auto alpha = [](const HintScrollIndicator& i, size_t n) { return i.images[n]->color.a; };

    menu->Open(&collection);
    HintScrollIndicator& closedAtStart = indicator("ClosedAtStart");
    Step();
    EXPECT_EQ(alpha(closedAtStart, 0), 0.0f);
    TakeHint(0);
    EXPECT_GT(alpha(closedAtStart, 1), 0.0f);
    EXPECT_LT(alpha(closedAtStart, 1), 1.0f) << "fading in over half a second";
    StepSeconds(0.5);
    EXPECT_EQ(alpha(closedAtStart, 0), 1.0f);

    HintScrollIndicator& openAtStart = indicator("OpenAtStart");
    Step();
    EXPECT_EQ(alpha(openAtStart, 1), 1.0f) << "at once";
    input.Tap(OpenCardCenter());
    StepSeconds(0.6);
    EXPECT_EQ(alpha(openAtStart, 0), 0.0f);
    EXPECT_EQ(alpha(closedAtStart, 1), 0.0f);
}

} // namespace
} // namespace Trovask::Vorn::UI::Testing
