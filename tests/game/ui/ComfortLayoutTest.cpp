// The comfort settings as the interface shows them: stored in the preferences, a mirrored layout
// for the left hand, and larger text.
#include "engine/prefs/Prefs.h"
#include "game/core/ComfortSettings.h"
#include "game/ui/ComfortToggle.h"
#include "game/ui/HandedLayout.h"
#include "game/ui/TextSize.h"
#include "tests/game/ui/UiGameFixture.h"

namespace Trovask::Vorn::UI {
namespace {

using namespace Engine;
using ComfortLayoutTest = Testing::GameUiTest;

// Nothing here saves explicitly before the in-memory preferences are dropped, so each Set must
// reach the file by itself. The event goes out only when a value really changes: three Set calls
// leave two entries in changes, in call order.
TEST_F(ComfortLayoutTest, SettingsOutliveARestartThroughThePreferencesFile)
{
    std::vector<ComfortSetting> changes;
    ComfortSettings::Changed.Add([&](ComfortSetting s) { changes.push_back(s); });
    EXPECT_FALSE(ComfortSettings::LeftHanded());
    ComfortSettings::Set(ComfortSetting::LeftHanded, true);
    ComfortSettings::Set(ComfortSetting::LargeText, true);
    ComfortSettings::Set(ComfortSetting::LargeText, true); // no change, no event
    EXPECT_EQ(changes, (std::vector<ComfortSetting>{ComfortSetting::LeftHanded, ComfortSetting::LargeText}));

    Prefs::ResetForTests(); // as a restart: only what reached the file is known
    EXPECT_TRUE(ComfortSettings::LeftHanded());
    EXPECT_TRUE(ComfortSettings::LargeText());
    EXPECT_FALSE(ComfortSettings::ReduceMotion());
    // The scale comes from the large text setting just read back from the file; 1.3 is the factor
    // the text sizes further down are worked out with.
    EXPECT_FLOAT_EQ(ComfortSettings::TextScale(), 1.3f);
}

TEST_F(ComfortLayoutTest, ALeftHandedLayoutMirrorsEachCornerInsideItsParentAndBack)
{
    Canvas& canvas = MakeCanvas("Canvas");
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position;
        Rect rightHanded, leftHanded; // in the 1280 x 720 screen
    };
    // Mirroring keeps y and the size and turns x into 1280 - x - width. In the first case the
    // right edge is 1280 - 20 = 1260, so x is 1148, and mirrored it is 1280 - 1148 - 112 = 20. For
    // the band, sizeDelta adds to the anchored span: the width is 0.33 * 1280 + 112 = 534.4 around
    // a centre at 211.2 + 10 = 221.2, so x is -46, and mirrored 1280 + 46 - 534.4 = 791.6.
    const Case cases[] = {
        // A corner control bottom right goes bottom left, and the other way round.
        {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {1148, 20, 112, 112}, {20, 20, 112, 112}},
        {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {20, 20, 112, 112}, {1148, 20, 112, 112}},
        // A column anchored on the left edge's middle, pivoted at its top.
        {{0, 0.5f}, {0, 0.5f}, {0, 1}, {20, -8}, {20, 240, 112, 112}, {1148, 240, 112, 112}},
        // A band stretched over the left third (and 112 units more each way).
        {{0, 0}, {0.33f, 1}, {0.5f, 0.5f}, {10, 0}, {-46, -56, 534.4f, 832}, {791.6f, -56, 534.4f, 832}},
    };
    for (const Case& c : cases) {
        // The control must be created right-handed, because HandedLayout mirrors at once when it
        // is added under the left-handed setting.
        ComfortSettings::Set(ComfortSetting::LeftHanded, false);
        RectTransform* rect = nullptr;
        SceneObject& o = Authored("Control", [&](SceneObject& s) {
            rect = &s.AddComponent<RectTransform>();
            rect->anchorMin = c.anchorMin;
            rect->anchorMax = c.anchorMax;
            rect->pivot = c.pivot;
            rect->anchoredPosition = c.position;
            rect->sizeDelta = {112, 112};
            s.AddComponent<HandedLayout>();
        }, &canvas.Object());
        // Anchor fractions such as 0.33 are not exact in float, so the world rectangles are
        // compared with a small tolerance.
        auto near = [](Rect a, Rect b) {
            return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.width - b.width) < 0.01f &&
                   std::abs(a.height - b.height) < 0.01f;
        };
        EXPECT_TRUE(near(rect->WorldRect(), c.rightHanded)) << c.position.x;
        ComfortSettings::Set(ComfortSetting::LeftHanded, true);
        EXPECT_TRUE(near(rect->WorldRect(), c.leftHanded)) << c.position.x;
        ComfortSettings::Set(ComfortSetting::LeftHanded, false);
        EXPECT_TRUE(near(rect->WorldRect(), c.rightHanded)) << c.position.x;
        // Position and pivot are compared without the tolerance: switching there and back must
        // return the authored values themselves, or small errors could add up over many switches.
        EXPECT_EQ(rect->anchoredPosition, c.position);
        EXPECT_EQ(rect->pivot, c.pivot);
        World::Get().DestroyImmediate(o);
    }
}

// Besides following the change event, a layout has to look at the setting at two other moments:
// when it is added and when its object becomes active again.
TEST_F(ComfortLayoutTest, AControlCreatedWhileLeftHandedStartsMirroredAndADisabledOneCatchesUp)
{
    Canvas& canvas = MakeCanvas("Canvas");
    ComfortSettings::Set(ComfortSetting::LeftHanded, true);
    RectTransform& rect = MakeRect(canvas.Object(), "Bag", {0, 0, 100, 100});
    // The corner placement has to be complete before HandedLayout is added, since the component
    // mirrors what it finds: anchor x goes from 1 to 0 and the offset from -20 to 20.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 0};
    rect.anchoredPosition = {-20, 20};
    auto& handed = rect.Object().AddComponent<HandedLayout>();
    EXPECT_TRUE(handed.Mirrored());
    EXPECT_EQ(rect.anchorMin, Vector2(0, 0));
    EXPECT_EQ(rect.anchoredPosition, Vector2(20, 20));

    rect.Object().SetActive(false);
    ComfortSettings::Set(ComfortSetting::LeftHanded, false);
    // An inactive control misses the change and stays mirrored; activating it brings it in line
    // without a frame in between.
    EXPECT_TRUE(handed.Mirrored());
    rect.Object().SetActive(true);
    EXPECT_FALSE(handed.Mirrored());
    EXPECT_EQ(rect.anchoredPosition, Vector2(-20, 20));
}

TEST_F(ComfortLayoutTest, LargeTextGrowsEveryTextByAThirdAndGivesTheAuthoredSizesBack)
{
    Canvas& canvas = MakeCanvas("Canvas");
    Text& title = MakeRect(canvas.Object(), "Title", {0, 0, 200, 50}).Object().AddComponent<Text>();
    title.fontSize = 30;
    SceneObject& hidden = MakeRect(canvas.Object(), "Hidden", {0, 0, 200, 50}).Object();
    // The inactive text is scaled along with the visible one, 20 * 1.3 = 26, so that it already
    // has the right size when it is shown.
    hidden.SetActive(false);
    Text& body = hidden.AddComponent<Text>();
    body.fontSize = 20;
    auto& size = canvas.Object().AddComponent<TextSize>();

    ComfortSettings::Set(ComfortSetting::LargeText, true);
    EXPECT_FLOAT_EQ(title.fontSize, 39);
    EXPECT_FLOAT_EQ(body.fontSize, 26);
    // A text that turns up later (a hint built into its card) grows from its own size, once.
    Text& late = MakeRect(canvas.Object(), "Late", {0, 0, 200, 50}).Object().AddComponent<Text>();
    late.fontSize = 10;
    // The setting does not change again after this text appears, so it can only be picked up while
    // frames run: 10 * 1.3 = 13. The title must not be scaled a second time in those frames, which
    // would give 50.7 instead of 39.
    Step(3);
    EXPECT_FLOAT_EQ(late.fontSize, 13);
    EXPECT_FLOAT_EQ(title.fontSize, 39);

    ComfortSettings::Set(ComfortSetting::LargeText, false);
    EXPECT_FLOAT_EQ(title.fontSize, 30);
    EXPECT_FLOAT_EQ(body.fontSize, 20);
    EXPECT_FLOAT_EQ(late.fontSize, 10);
    EXPECT_FLOAT_EQ(size.Scale(), 1.0f);
}

TEST_F(ComfortLayoutTest, ASettingsRowShowsTheStoredValueAndATapStoresTheNewOne)
{
    Canvas& canvas = MakeCanvas("Canvas");
    ComfortSettings::Set(ComfortSetting::ReduceMotion, true);
    Image& row = MakeImage(canvas.Object(), "Row", {0, 0, 400, 96});
    row.raycastTarget = true;
    SceneObject& o = row.Object();
    // The object stays inactive until the row knows which setting it stands for, so the toggle
    // shows the right stored value on activation.
    o.SetActive(false);
    o.AddComponent<Toggle>();
    o.AddComponent<ComfortToggle>().setting = ComfortSetting::ReduceMotion;
    o.SetActive(true);
    const Toggle& toggle = *o.GetComponent<Toggle>();
    EXPECT_TRUE(toggle.IsOn());
    input.Tap({200, 48});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(ComfortSettings::ReduceMotion());
    // True was stored before the tap, so reading false after dropping the in-memory values shows
    // that the tap itself wrote to the file.
    Prefs::ResetForTests();
    EXPECT_FALSE(ComfortSettings::ReduceMotion());
}

} // namespace
} // namespace Trovask::Vorn::UI
