/*
 * Drives the fade transitions and the black scene fade frame by frame in simulated time and checks
 * alpha, completion callbacks and input blocking. The fixture builds either a bare panel with a
 * fade or a full black cover, and the tests start an animation, step the clock and read the
 * result. Frames last 1/64 s, so durations such as 0.25 and 0.5 are exact multiples and the frame
 * on which something ends can be predicted.
 */
#include "game/core/ComfortSettings.h"
#include "game/loading/Transition.h"
#include "game/ui/PanelTransitions.h"
#include "tests/engine/ui/UiFixture.h"

namespace Trovask::Vorn {
namespace {

using namespace Engine;

class TransitionTest : public Testing::UiTest {
protected:
    // The object stays inactive until the flag is set, because activation already acts on it: with
    // true, the fade reads as black before any frame has run.
    BlackFade& MakeFade(bool fadeOutOnSceneLoad)
    {
        Canvas& canvas = MakeCanvas("FadeCanvas", 100);
        SceneObject& o = Create("Fade", &canvas.Object());
        o.SetActive(false);
        o.AddComponent<RectTransform>().Stretch();
        o.AddComponent<Image>().color = Color(0, 0, 0, 0);
        BlackFade& fade = o.AddComponent<BlackFade>();
        fade.fadeOutOnSceneLoad = fadeOutOnSceneLoad;
        o.SetActive(true);
        return fade;
    }
    UI::FadeTransition& MakeFadeTransition(float duration)
    {
        SceneObject& o = Create("Panel");
        o.AddComponent<CanvasGroup>().alpha = 0;
        auto& t = o.AddComponent<UI::FadeTransition>();
        t.duration = duration;
        return t;
    }
};

TEST_F(TransitionTest, FadeCompletesOnlyOnceTimeExceedsTheDuration)
{
    struct Case {
        float duration;
        // 0.5 s is 32 frames and 0.25 s is 16; at exactly that elapsed time the fade is still
        // pending and the next frame completes it. A zero duration completes without waiting for a
        // frame.
        int framesBeforeDone; // frames of 1/64 s that do not yet complete
    };
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 32}, Case{0.25f, 16}}) {
        Fresh();
        UI::FadeTransition& t = MakeFadeTransition(c.duration);
        int done = 0;
        t.Animate(1.0f, false, [&] { ++done; });
        Step(c.framesBeforeDone);
        EXPECT_EQ(done, c.duration == 0.0f ? 1 : 0) << c.duration;
        Step();
        EXPECT_EQ(done, 1) << c.duration;
        EXPECT_EQ(t.Object().GetComponent<CanvasGroup>()->alpha, 1.0f);
    }
}

TEST_F(TransitionTest, ANewAnimationDropsThePendingCompletion)
{
    UI::FadeTransition& t = MakeFadeTransition(0.5f);
    int first = 0, second = 0;
    t.Animate(1.0f, false, [&] { ++first; });
    Step(10);
    // Replaced after 10 of 32 frames. The second that follows is longer than either fade, so a
    // surviving first callback would have shown up.
    t.Animate(0.0f, false, [&] { ++second; });
    StepSeconds(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    t.Animate(1.0f, false, [&] { ++first; });
    t.Stop();
    StepSeconds(1);
    EXPECT_EQ(first, 0);
}

TEST_F(TransitionTest, AdvancedFadeShowsBackgroundThenContentAndHidesContentFirst)
{
    SceneObject& o = Create("Panel");
    CanvasGroup& background = Create("Background", &o).AddComponent<CanvasGroup>();
    CanvasGroup& content = Create("Content", &o).AddComponent<CanvasGroup>();
    background.alpha = content.alpha = 0;
    auto& t = o.AddComponent<UI::AdvancedFadeTransition>();
    t.duration = 1;
    t.canvasGroupBackground = background;
    t.canvasGroupContent = content;
    int done = 0;
    t.Animate(1, false, [&] { ++done; });
    // Half of the 1 s duration belongs to each group: frames 1 to 32 raise the background, 33 to
    // 64 the content. Hiding runs the other way round.
    Step(32);
    EXPECT_EQ(background.alpha, 1.0f);
    EXPECT_EQ(content.alpha, 0.0f);
    Step(32);
    EXPECT_EQ(content.alpha, 1.0f);
    EXPECT_EQ(done, 1);
    t.Animate(0, false, nullptr);
    Step(32);
    EXPECT_EQ(content.alpha, 0.0f);
    EXPECT_EQ(background.alpha, 1.0f);
}

TEST_F(TransitionTest, BlackFadeCoverStaysBlackAndSwallowsInputUntilTheReveal)
{
    BlackFade& fade = MakeFade(false);
    EXPECT_FALSE(fade.SwallowsInput());
    Canvas& game = MakeCanvas("Game");
    Button& button = MakeImage(game.Object(), "Button", {0, 0, 400, 400}).Object().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    int finished = 0;
    fade.BlackFadeFinished.Add([&] { ++finished; });

    Tween cover = fade.AnimateIn();
    StepSeconds(2);
    EXPECT_TRUE(cover.IsComplete());
    EXPECT_EQ(fade.Alpha(), 1.0f);
    EXPECT_TRUE(fade.SwallowsInput());
    // The point lies inside the button's 400 by 400 area, so only the cover can keep the click
    // away; the same tap counts once the fade is clear.
    input.Tap({100, 100});
    EXPECT_EQ(clicks, 0);

    int callerDone = 0;
    fade.AnimateOut().OnComplete([&] { ++callerDone; });
    StepSeconds(1);
    EXPECT_EQ(fade.Alpha(), 0.0f);
    // One event after a cover and a reveal together, and the caller's own OnComplete runs beside
    // it.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(callerDone, 1);
    EXPECT_FALSE(fade.SwallowsInput());
    input.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(TransitionTest, BlackFadeOnSceneLoadStartsBlackAndClearsWithoutFinishedEvent)
{
    BlackFade& fade = MakeFade(true);
    int finished = 0;
    fade.BlackFadeFinished.Add([&] { ++finished; });
    EXPECT_EQ(fade.Alpha(), 1.0f);
    EXPECT_TRUE(fade.SwallowsInput());
    StepSeconds(1);
    EXPECT_EQ(fade.Alpha(), 0.0f);
    EXPECT_FALSE(fade.SwallowsInput());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(fade.Duration(), 0.75f);
}

TEST_F(TransitionTest, WithReducedMotionTheBlackFadeTakesAThirdOfItsTime)
{
    BlackFade& fade = MakeFade(false);
    ComfortSettings::Set(ComfortSetting::ReduceMotion, true);
    const float shortened = 0.75f * ComfortSettings::ReducedTransitionScale;
    EXPECT_FLOAT_EQ(fade.Duration(), shortened);
    Tween cover = fade.AnimateIn();
    // Two extra frames absorb rounding and the frame needed to pass the end.
    StepSeconds(shortened + 2.0 / 64);
    EXPECT_TRUE(cover.IsComplete());
    EXPECT_EQ(fade.Alpha(), 1.0f);
    ComfortSettings::Set(ComfortSetting::ReduceMotion, false);
    EXPECT_FLOAT_EQ(fade.Duration(), 0.75f);
}

TEST_F(TransitionTest, ACoverStartedDuringTheStartUpRevealEndsBlack)
{
    BlackFade& fade = MakeFade(true);
    StepSeconds(0.25);
    ASSERT_GT(fade.Alpha(), 0.0f);
    ASSERT_LT(fade.Alpha(), 1.0f);
    Tween cover = fade.AnimateIn();
    // Longer than the rest of the reveal and the cover together, so a reveal still running would
    // have pulled alpha below 1.
    StepSeconds(2);
    EXPECT_TRUE(cover.IsComplete());
    EXPECT_EQ(fade.Alpha(), 1.0f);
    EXPECT_TRUE(fade.SwallowsInput());
}

} // namespace
} // namespace Trovask::Vorn
