// The game's small controls: press effects of the buttons, the snapping scroll view and slider,
// the scroll button and scrollbar handle, and the animated mask.
#include "engine/audio/AudioEngine.h"
#include "engine/loop/Time.h"
#include "game/audio/SoundEffect.h"
#include "game/ui/Widgets.h"
#include "tests/game/ui/UiGameFixture.h"

#include <cmath>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using namespace Trovask::Vorn::UI;

namespace {

// Builds small widget trees under one canvas and calls the pointer handlers directly, then steps
// frames so that tweens and per-frame updates can run.
class WidgetsTest : public Trovask::Vorn::Testing::GameUiTest {
protected:
    WidgetsTest() { canvas = &MakeCanvas("Canvas"); }

    // A 200 x 200 viewport at (100, 100) with a scroll rect over content `contentHeight` high.
    template <typename T = ScrollRect>
    T& MakeScroll(float contentHeight)
    {
        RectTransform& view = MakeRect(canvas->Object(), "View", Rect(100, 100, 200, 200));
        RectTransform& content = MakeRect(view.Object(), "Content", Rect(0, 0, 200, contentHeight));
        // Pivot and anchors at the top left make an anchored position of zero line the content's
        // top up with the viewport's. With 800 high content in the 200 high viewport, 600 are left
        // to scroll; content 100 high fits whole.
        content.pivot = {0, 1};
        content.anchorMin = content.anchorMax = {0, 1};
        content.anchoredPosition = {0, 0};
        T& scroll = view.Object().AddComponent<T>();
        scroll.content = &content;
        scroll.horizontal = false;
        // Without inertia the list does not drift on after a release, so a changed position comes
        // from the test or from the widget under test.
        scroll.inertia = false;
        return scroll;
    }

    PointerEventData Pointer() const { return PointerEventData(); }
    Canvas* canvas = nullptr;
};

// Thirds are numbered 0 to 3 and halves go to the even number: 0.5 is 1.5 thirds and goes to 2,
// 1/6 is 0.5 thirds and goes to 0, and 5/6 is 2.5 thirds and goes to 2, not 3.
TEST_F(WidgetsTest, SnappingGoesToTheNearestThirdWithTiesToTheEvenOne)
{
    const struct {
        float position;
        float snapped;
    } cases[] = {{0.5f, 2.0f / 3.0f}, {0.4f, 1.0f / 3.0f}, {1.0f / 6.0f, 0.0f}, {5.0f / 6.0f, 2.0f / 3.0f},
                 {0.9f, 1.0f},        {0.0f, 0.0f},        {1.0f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(SnappingScrollRect::SnapTarget(c.position), c.snapped, 1e-6f) << c.position;
    }
}

TEST_F(WidgetsTest, ASnappingListReleasedBetweenThirdsSettlesOnOneWithinTheSnapTime)
{
    const struct {
        float released;
        bool snapping;
        float settled;
    } cases[] = {{0.5f, true, 2.0f / 3.0f}, {0.4f, true, 1.0f / 3.0f}, {0.4f, false, 0.4f}};
    for (const auto& c : cases) {
        Fresh();
        // MakeScroll builds under the fixture's canvas pointer, so each case sets it to a new
        // canvas after Fresh.
        canvas = &MakeCanvas("Canvas");
        auto& scroll = MakeScroll<SnappingScrollRect>(800);
        // The case with snapping off starts from the same 0.4 as the one before and must stay
        // there, which shows that the release alone moves nothing.
        scroll.enableSnapping = c.snapping;
        Step();
        scroll.SetNormalizedPosition({0, c.released});
        PointerEventData data = Pointer();
        scroll.OnEndDrag(data);
        // The extra 0.05 s is about three frames of 1/64 s, enough for the tween's last frame to
        // have run.
        StepSeconds(SnappingScrollRect::SnapDuration + 0.05);
        EXPECT_NEAR(scroll.VerticalNormalizedPosition(), c.settled, 1e-3f) << c.released;
    }
}

TEST_F(WidgetsTest, PressEffectsFollowThePointerAndClickRaises)
{
    // SpriteButton: the pressed object while down, the default one otherwise.
    SceneObject& normal = Create("Normal");
    SceneObject& pressed = Create("Pressed");
    SpriteButton* made = nullptr;
    // Authored keeps the object inactive while the two states are assigned, so the button already
    // has both when it is activated.
    Authored("Sprites", [&](SceneObject& o) {
        made = &o.AddComponent<SpriteButton>();
        made->defaultState = &normal;
        made->pressendState = &pressed;
    });
    SpriteButton& spriteButton = *made;
    int clicks = 0;
    spriteButton.onClick.Add([&] { ++clicks; });
    Step();
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_FALSE(pressed.ActiveSelf());
    PointerEventData data = Pointer();
    spriteButton.OnPointerDown(data);
    EXPECT_FALSE(normal.ActiveSelf());
    EXPECT_TRUE(pressed.ActiveSelf());
    spriteButton.OnPointerUp(data);
    // The click is a call of its own after the release, and only it may raise onClick, so the
    // count is one after the whole press.
    spriteButton.OnPointerClick(data);
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_FALSE(pressed.ActiveSelf());
    EXPECT_EQ(clicks, 1);

    // PointerScaleTransition: shrinks only when its button is interactable.
    for (bool interactable : {true, false}) {
        SceneObject& o = Create(interactable ? "Scaled" : "Locked");
        auto& button = o.AddComponent<Button>();
        // Set before the first frame and the press. The locked button must keep its scale of 1
        // through both the press and the release.
        button.interactable = interactable;
        auto& scale = o.AddComponent<PointerScaleTransition>();
        Step();
        scale.OnPointerDown(data);
        EXPECT_FLOAT_EQ(o.GetTransform().localScale.x, interactable ? 0.93f : 1.0f);
        EXPECT_FLOAT_EQ(o.GetTransform().localScale.z, interactable ? 0.93f : 1.0f);
        scale.OnPointerUp(data);
        EXPECT_FLOAT_EQ(o.GetTransform().localScale.y, 1.0f);
    }
}

TEST_F(WidgetsTest, CustomButtonFadesIgnoringTheTimeScaleAndClicksAfterTheFade)
{
    Image& a = MakeImage(canvas->Object(), "A", Rect(0, 0, 50, 50));
    Image& b = MakeImage(canvas->Object(), "B", Rect(60, 0, 50, 50));
    auto& button = a.Object().AddComponent<CustomButton>();
    // The component sits on A but lists B as well, so the checks on both images show that the fade
    // reaches every listed graphic and not just the button's own.
    button.graphics = {Ref<Graphic>(&a), Ref<Graphic>(&b)};
    button.pressedColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    int clicks = 0;
    // The check inside the handler reports a second raise at the moment it happens, while the
    // count at the end also catches a click that never came.
    button.onClick.Add([&] {
        ++clicks;
        EXPECT_EQ(clicks, 1);
    });
    Step();
    // At a time scale of zero, scaled time stands still, so a fade that completes during the next
    // steps must be running on unscaled time.
    Time::SetTimeScale(0.0f);
    PointerEventData data = Pointer();
    button.OnPointerDown(data);
    // 0.15 s comes to 9.6 frames and is rounded up to 10, by which time the fade to the pressed
    // colour must be over.
    StepSeconds(0.15);
    for (const Image* image : {&a, &b}) {
        EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
        EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    }
    button.OnPointerUp(data);
    button.OnPointerClick(data);
    StepSeconds(0.15);
    // The time scale is a static setting, so it is put back before the checks.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(b.color.r, 1.0f, 1e-4f);
}

// With a maximum of 2 the slider settles on 0, 1 or 2, and the step it reaches also picks the
// sound: 1.4 goes down to 1 and plays the medium one, 1.6 goes up to 2 and plays the high one.
TEST_F(WidgetsTest, TheVolumeSliderReleasedBetweenStepsPlaysThatStepsSoundAndSettles)
{
    const struct {
        float released;
        float settled;
        int sound; // 0 low, 1 medium, 2 high
    } cases[] = {{1.4f, 1.0f, 1}, {1.6f, 2.0f, 2}, {0.3f, 0.0f, 0}};
    for (const auto& c : cases) {
        Fresh();
        canvas = &MakeCanvas("Canvas");
        RectTransform& rect = MakeRect(canvas->Object(), "Slider", Rect(0, 0, 300, 40));
        auto& slider = rect.Object().AddComponent<Slider>();
        slider.maxValue = 2.0f;
        auto& snapping = rect.Object().AddComponent<SmoothSliderSnapping>();
        // Three separate effect objects, so that the address of the one requested tells which step
        // was chosen.
        std::shared_ptr<Trovask::Audio::Sound::SoundEffect> sounds[3];
        for (auto& sound : sounds) {
            sound = std::make_shared<Trovask::Audio::Sound::SoundEffect>();
        }
        snapping.lowSoundEffect.SetEffect(sounds[0]);
        snapping.mediumSoundEffect.SetEffect(sounds[1]);
        snapping.highSoundEffect.SetEffect(sounds[2]);
        std::vector<const Trovask::Audio::Sound::SoundEffect*> played;
        auto heard = UiSound::Requested.Add([&](const Trovask::Audio::Sound::SoundEffect& s) { played.push_back(&s); });
        Step();
        slider.SetValue(c.released);
        PointerEventData data = Pointer();
        snapping.OnPointerUp(data);
        StepSeconds(0.2);
        // The handler holds a reference to the local list and the event is static, so it must be
        // removed before this case's scope ends.
        UiSound::Requested.Remove(heard);
        EXPECT_FLOAT_EQ(slider.Value(), c.settled) << c.released;
        // Exactly one request is allowed: the move to the settled value must not ask for a further
        // sound. ASSERT also guards the access to the first element below.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], sounds[c.sound].get());
    }
}

TEST_F(WidgetsTest, AScrollButtonOnShortContentFadesOutOverOneSecond)
{
    // Content 100 high in a 200 high viewport leaves nothing to scroll, which is the case in which
    // the button hides.
    auto& scroll = MakeScroll(100);
    SceneObject& o = Create("ScrollButton", &scroll.Object());
    o.AddComponent<Button>();
    auto& group = o.AddComponent<CanvasGroup>();
    auto& button = o.AddComponent<ScrollButton>();
    button.canvasGroup = &group;
    Step();
    StepSeconds(0.5);
    // Halfway through the second the alpha is near one half; the tolerance of 0.05 allows for
    // about three frames of the fade.
    EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
    StepSeconds(0.55);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(WidgetsTest, AScrollButtonJumpsToTheOtherEndAndSwapsItsArrows)
{
    auto& scroll = MakeScroll(800);
    SceneObject& o = Create("ScrollButton", &scroll.Object());
    auto& clickable = o.AddComponent<Button>();
    Image& up = MakeImage(o, "Up", Rect(0, 0, 10, 10));
    Image& down = MakeImage(o, "Down", Rect(0, 0, 10, 10));
    auto& button = o.AddComponent<ScrollButton>();
    button.upArrow = &up;
    button.downArrow = &down;
    auto& group = o.AddComponent<CanvasGroup>();
    // Starting from zero means that any alpha above it after two frames must come from the fade
    // in.
    group.alpha = 0.0f;
    button.canvasGroup = &group;
    Step();
    // A vertical position of 1 is the top of the list, so the arrow on show is the one pointing
    // down, the way the next click goes.
    scroll.SetNormalizedPosition({0, 1});
    Step();
    EXPECT_TRUE(down.Enabled());
    EXPECT_FALSE(up.Enabled());
    EXPECT_GT(group.alpha, 0.0f); // taller content fades the button in

    // The list starts at the top, so the first click must take it to 0 and the second back to 1.
    // The order of these ends matters, since each click starts from where the last one stopped.
    const float ends[] = {0.0f, 1.0f};
    for (float end : ends) {
        clickable.onClick.Raise();
        StepSeconds(button.scrollDuration + 0.05);
        EXPECT_NEAR(scroll.VerticalNormalizedPosition(), end, 1e-3f);
        EXPECT_EQ(down.Enabled(), end > 0.5f);
        EXPECT_EQ(up.Enabled(), end <= 0.5f);
    }
}

TEST_F(WidgetsTest, TheScrollbarHandleStaysInsideItsTrack)
{
    auto& scroll = MakeScroll(800);
    RectTransform& track = MakeRect(canvas->Object(), "Track", Rect(320, 100, 20, 200));
    RectTransform& handle = MakeRect(track.Object(), "Handle", Rect(0, 0, 20, 40));
    auto& bar = track.Object().AddComponent<CustomScrollbar>();
    bar.scrollRect = &scroll;
    bar.handle = &handle;
    Step();
    scroll.SetNormalizedPosition({0, 0.5f});
    Step();
    EXPECT_FLOAT_EQ(handle.anchorMin.y, 0.0f); // not updating until its panel opens
    bar.doUpdate = true;
    const struct {
        float position;
        float anchor;
        // The handle is 40 high, so half of it, 20, is the furthest it must be shifted. At
        // position 0 its anchor is the track's bottom and it moves up by 20, at 1 it moves down by
        // 20 from the top, and at 0.5 it needs no shift.
        float y;
    } cases[] = {{0.0f, 0.0f, 20.0f}, {0.5f, 0.5f, 0.0f}, {1.0f, 1.0f, -20.0f}};
    for (const auto& c : cases) {
        scroll.SetNormalizedPosition({0, c.position});
        Step();
        EXPECT_NEAR(handle.anchorMin.y, c.anchor, 1e-4f);
        EXPECT_NEAR(handle.anchorMax.y, c.anchor, 1e-4f);
        EXPECT_NEAR(handle.anchoredPosition.y, c.y, 1e-3f);
    }
}

TEST_F(WidgetsTest, TheMaskAnimationRevealsAfterItsDelay)
{
    RectTransform& area = MakeRect(canvas->Object(), "Area", Rect(0, 0, 100, 100));
    auto& mask = area.Object().AddComponent<RectMask2D>();
    // The mask starts disabled so that finding it enabled after the first frame shows that the
    // animation switched it on.
    mask.SetEnabled(false);
    auto& animation = area.Object().AddComponent<RectMaskAnimation>();
    animation.mask = &mask;
    // The second value equals the area's height, so the clip height starts at 100 - 100 = 0 and
    // nothing shows until the padding shrinks.
    animation.padding = {0, 100, 0, 0};
    animation.delay = 0.5f;
    animation.duration = 1.0f;
    animation.ease = Ease::Linear;
    Step();
    EXPECT_TRUE(mask.Enabled());
    // With the frame before it this makes 27 frames, about 0.42 s, still inside the delay of 0.5
    // s.
    StepSeconds(0.4);
    // What moves is the mask's own padding, the one the renderer clips with (its pixels are
    // checked by the UI render check).
    EXPECT_FLOAT_EQ(mask.padding.y, 100.0f);
    StepSeconds(0.6); // half the reveal
    // About 1.03 s have now passed, 0.53 s of them in the reveal, which puts the linear padding
    // near 47. One frame changes it by about 1.6.
    EXPECT_NEAR(mask.padding.y, 50.0f, 4.0f); // within two frames
    const Rect clip = mask.ClipRect(area.Frame());
    EXPECT_NEAR(clip.height, 100.0f - mask.padding.y, 1e-3f);
    EXPECT_NEAR(clip.YMax(), area.Frame().WorldRect().YMax(), 1e-3f); // revealed from the top down
    // This brings the total to about 1.64 s, past the 1.5 s of delay and reveal together, so the
    // padding must be exactly zero.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(mask.padding.y, 0.0f);
}

} // namespace
