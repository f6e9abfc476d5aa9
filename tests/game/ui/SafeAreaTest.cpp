/*
 * Feeds screen sizes, safe areas and pixel densities into the input and checks the layout that
 * follows: anchors, the card for an upright screen, a background that reaches past the safe area,
 * and the canvas reference resolution. The screen values are set first and a frame is stepped
 * before the result is read. The last two tests need no screen values and cover snapping, of a
 * scroll position to thirds and of a volume slider to whole steps.
 */
#include "game/ui/PortraitPrompt.h"
#include "game/ui/SafeArea.h"
#include "game/ui/Widgets.h"
#include "tests/game/ui/UiGameFixture.h"


namespace Trovask::Vorn::UI {
namespace {

using namespace Engine;
using SafeAreaTest = Testing::GameUiTest;

TEST_F(SafeAreaTest, NotchedPhoneGetsSafeAreaAnchors)
{
    InputFeed::ScreenSize(1080, 2340);
    InputFeed::SafeArea({0, 80, 1080, 2180});
    Step();
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRect(canvas.Object(), "Content", {0, 0, 10, 10});
    rect.Object().AddComponent<SafeArea>();
    // The anchors are the safe area's edges as fractions of the screen height: 80 / 2340 = 0.0342
    // and (80 + 2180) / 2340 = 0.9658. They are set as soon as the component is added.
    EXPECT_NEAR(rect.anchorMin.y, 0.0342f, 1e-4);
    EXPECT_NEAR(rect.anchorMax.y, 0.9658f, 1e-4);
    EXPECT_EQ(rect.anchorMin.x, 0.0f);
    EXPECT_EQ(rect.anchorMax.x, 1.0f);

}

TEST_F(SafeAreaTest, TheTurnThePhoneCardShowsExactlyWhileTheScreenIsUpright)
{
    SceneObject& card = CreateObject("Card");
    // The card starts hidden, so the first upright case shows that the prompt turns it on rather
    // than leaving it as it was.
    card.SetActive(false);
    CreateObject("Prompt").AddComponent<PortraitPrompt>().prompt = &card;
    struct Case {
        int width, height;
        bool shown;
    };
    // Upright, turned, upright again, and square (a desktop window may be).
    const Case cases[] = {{390, 844, true}, {844, 390, false}, {1170, 2532, true}, {800, 800, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        InputFeed::ScreenSize(c.width, c.height);
        Step();
        EXPECT_EQ(card.ActiveSelf(), c.shown);
    }
}

TEST_F(SafeAreaTest, EnvelopeReachesTenPixelsPastTheTopEdgeInCanvasUnits)
{
    InputFeed::ScreenSize(1080, 2340);
    InputFeed::SafeArea({0, 0, 1080, 2260});
    Step();
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.scaleFactor = 2;
    RectTransform& rect = MakeRect(canvas.Object(), "Background", {0, 0, 10, 10});
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.Object().SetActive(false);
    // The direction is set while the object is inactive, so it is in place when the component
    // first runs on activation.
    rect.Object().AddComponent<SafeAreaEnvelope>().EnvelopeUp = true;
    rect.Object().SetActive(true);
    // The safe area ends 2340 - 2260 = 80 pixels below the top; with 10 more that makes 90 pixels,
    // or 45 canvas units at a scale factor of 2.
    EXPECT_EQ(rect.OffsetMax(), Vector2(0, 45));
    EXPECT_EQ(rect.OffsetMin(), Vector2(0, 0));
}

TEST_F(SafeAreaTest, ReferenceResolutionFollowsThePhysicalScreenSize)
{
    struct Case {
        int width, height;
        float dpi;
        Vector2 expected;
    };
    // Diagonals: 2202 px at 338.8 dpi = 6.5", 3748 px at 374.8 dpi = 10", halfway 8.25".
    const Case cases[] = {
        {1080, 1920, 338.77f, {1080, 1920}},
        {1536, 3422, 374.82f, {1836, 3264}},
        {1080, 1920, 266.9f, {1458, 2592}},
    };
    for (const Case& c : cases) {
        Fresh();
        InputFeed::ScreenSize(c.width, c.height);
        InputFeed::Dpi(c.dpi);
        Step();
        Canvas& canvas = MakeCanvas("Canvas");
        CanvasScaler& scaler = canvas.Object().AddComponent<CanvasScaler>();
        auto& reference = canvas.Object().AddComponent<ReferenceResolutionScaler>();
        reference.canvasScaler = scaler;
        const Vector2 result = reference.Apply();
        EXPECT_NEAR(result.x, c.expected.x, 1.0f) << c.width;
        EXPECT_NEAR(result.y, c.expected.y, 2.0f) << c.width;
        EXPECT_EQ(scaler.referenceResolution, result);
    }
}

TEST_F(SafeAreaTest, SnappingScrollTiesGoToTheEvenThird)
{
    // The position times three is rounded, and a tie goes to the even number: 0.5 gives 1.5, then
    // 2, so 2/3, while 1/6 gives 0.5, then 0. A position past the end, such as 1.2, is held at 1.
    const std::pair<float, float> cases[] = {{0.5f, 2.0f / 3.0f}, {0.4f, 1.0f / 3.0f}, {1.0f / 6.0f, 0.0f},
                                             {0.9f, 1.0f},        {0.0f, 0.0f},        {1.2f, 1.0f}};
    for (const auto& [position, snapped] : cases) {
        EXPECT_FLOAT_EQ(SnappingScrollRect::SnapTarget(position), snapped) << position;
    }
}

TEST_F(SafeAreaTest, VolumeSliderReleasedAtOnePointFourPlaysMediumAndSettles)
{
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& o = MakeImage(canvas.Object(), "Slider", {0, 0, 300, 40}).Object();
    Slider& slider = o.AddComponent<Slider>();
    slider.maxValue = 2;
    slider.SetValue(1.4f);
    auto& snapping = o.AddComponent<SmoothSliderSnapping>();
    auto low = std::make_shared<Audio::Sound::SoundEffect>();
    auto medium = std::make_shared<Audio::Sound::SoundEffect>();
    snapping.lowSoundEffect.SetEffect(low);
    snapping.mediumSoundEffect.SetEffect(medium);
    const Audio::Sound::SoundEffect* played = nullptr;
    UiSound::Requested.Add([&](const Audio::Sound::SoundEffect& e) { played = &e; });
    snapping.Snap();
    // The value 1.4 is nearest to 1, the middle of the range from 0 to 2. The sound is requested
    // within Snap itself, while the value is only expected to be exactly 1 after 0.21 s.
    EXPECT_EQ(played, medium.get());
    StepSeconds(0.21);
    EXPECT_EQ(slider.Value(), 1.0f);
}

} // namespace
} // namespace Trovask::Vorn::UI
