/*
 * Checks where rects end up on screen, how the canvas scale follows the screen size, how layout
 * groups place children and how text is measured and wrapped. Plain rect values are read back
 * right after the fields are set, while scaler and layout group results are read after a Step,
 * because those components do their work during a frame. Expected values are worked out by hand in
 * screen pixels with y pointing up, so a rect's position is its lower-left corner.
 */
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

using Testing::UiTest;

// Compares within a thousandth of a pixel, as the rects come out of float arithmetic; `what` names
// the table case in a failure.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

using RectLayoutTest = UiTest;

TEST_F(RectLayoutTest, AnchorsPivotsAndOffsetsPlaceRectsInScreenPixels)
{
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector3 scale;
        Rect expected; // at canvas scale 1; parent panel at (100, 100), 400 x 200
    };
    // The anchors pick a point or span in the parent, the position moves the pivot from there, and
    // the size adds to the span. In the stretched case the span is 400 wide, so the width is 400 -
    // 20 = 380 and the left edge 100 + 200 - 190 = 110. In the last case the pivot lies at (150,
    // 150) and the scaled size is 60 x 10, so the corner is (120, 145).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1, 1}, {250, 175, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {1, 1, 1}, {445, 245, 50, 50}},
        {"stretched across, pivot at bottom", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-20, 30}, {1, 1, 1},
         {110, 210, 380, 30}},
        {"scaled about its pivot", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}, {2, 2, 1}, {110, 110, 100, 100}},
        {"scaled about its centre", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {20, 20}, {3, 0.5f, 1},
         {120, 145, 60, 10}},
    };
    for (float canvasScale : {1.0f, 2.0f}) {
        Fresh();
        Canvas& canvas = MakeCanvas("Canvas");
        canvas.scaleFactor = canvasScale;
        RectTransform& panel = MakeRect(canvas.Object(), "Panel", {100, 100, 400, 200});
        for (const Case& c : cases) {
            RectTransform& r = MakeRect(panel.Object(), c.what, {});
            r.anchorMin = c.anchorMin;
            r.anchorMax = c.anchorMax;
            r.pivot = c.pivot;
            r.anchoredPosition = c.position;
            r.sizeDelta = c.size;
            r.Object().GetTransform().localScale = c.scale;
            const Rect e = c.expected;
            // Canvas scale multiplies position and size alike, so at scale 2 the centred case
            // becomes (500, 350, 200, 100).
            ExpectRect(r.WorldRect(), {e.x * canvasScale, e.y * canvasScale, e.width * canvasScale, e.height * canvasScale},
                       c.what);
        }
    }
}

TEST_F(RectLayoutTest, OffsetsStretchCornersAndContainment)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect(canvas.Object(), "Panel", {100, 100, 400, 200});
    RectTransform& inset = MakeRect(panel.Object(), "Inset", {});
    // An uneven pivot shows that the offsets measure the rect's edges and not its pivot.
    inset.pivot = {0.3f, 0.8f};
    inset.Stretch();
    inset.SetOffsetMin({10, 20});
    inset.SetOffsetMax({-30, -40});
    // The parent spans (100, 100) to (500, 300). Adding the offsets gives corners (110, 120) and
    // (470, 260), hence a size of 360 x 140.
    ExpectRect(inset.WorldRect(), {110, 120, 360, 140}, "stretched with offsets");
    EXPECT_TRUE(ApproxEqual(inset.OffsetMin(), Vector2(10, 20), 1e-4f));
    EXPECT_TRUE(ApproxEqual(inset.OffsetMax(), Vector2(-30, -40), 1e-4f));
    // The local origin is the pivot: -0.3 x 360 = -108 and -0.8 x 140 = -112.
    ExpectRect(inset.LocalRect(), {-108, -112, 360, 140}, "local rect around the pivot");

    Vector3 corners[4];
    inset.GetWorldCorners(corners);
    // Corners run clockwise from the lower left: lower left, upper left, upper right, lower right.
    EXPECT_TRUE(ApproxEqual(corners[0], Vector3(110, 120, 0), 1e-3f));
    EXPECT_TRUE(ApproxEqual(corners[1], Vector3(110, 260, 0), 1e-3f));
    EXPECT_TRUE(ApproxEqual(corners[2], Vector3(470, 260, 0), 1e-3f));
    EXPECT_TRUE(ApproxEqual(corners[3], Vector3(470, 120, 0), 1e-3f));
    // The upper right corner itself counts as inside; half a pixel beyond the right edge does not.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(inset, {470, 260}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(inset, {470.5f, 200}));
    // On screen the pivot is at (110 + 108, 120 + 112), which is local zero.
    EXPECT_TRUE(ApproxEqual(inset.ScreenToLocalPoint({218, 232}), Vector2(0, 0), 1e-4f));
}

TEST_F(RectLayoutTest, CanvasScalerMatchesWidthOrHeight)
{
    struct Case {
        ScaleMode mode;
        ScreenMatchMode match;
        float weight;
        int width, height;
        float expected;
    };
    // Against the 800 x 600 reference, a 1600 x 600 screen has ratios 2 and 1. Weight 0 takes the
    // width ratio, weight 1 the height ratio, and 0.5 their geometric mean, the square root of 2.
    // At 400 x 1200 the ratios 0.5 and 2 cancel to 1, where a plain average would give 1.25.
    // Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1600, 1200, 2},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1600, 600, 2},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1600, 600, 1},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1600, 600, 1.4142135f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 400, 1200, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1600, 600, 1},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1600, 600, 2},
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1600, 600, 1.5f},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    CanvasScaler& scaler = canvas.Object().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {800, 600};
    scaler.scaleFactor = 1.5f;
    RectTransform& full = MakeRect(canvas.Object(), "Full", {});
    full.Stretch();
    for (const Case& c : cases) {
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.weight;
        InputFeed::ScreenSize(c.width, c.height);
        // The new screen size and scaler settings reach the canvas during this frame, so the
        // factor is read after it.
        Step();
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4f) << c.width << "x" << c.height << " " << c.weight;
        // The canvas measures the screen in its own units; a stretched child fills the screen.
        EXPECT_NEAR(full.Size().x, static_cast<float>(c.width) / c.expected, 1e-2f);
        ExpectRect(full.WorldRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, "full");
    }
}

TEST_F(RectLayoutTest, LayoutGroupsPlaceChildren)
{
    struct Case {
        const char* what;
        bool vertical;
        TextAnchor alignment;
        bool control;
        Rect first, second; // expected world rects
    };
    // Inside the padding the group spans x 110 to 290 and y 120 to 380. Centred, the content is 40
    // + 5 + 60 = 105 high, so it starts at 250 + 52.5 = 302.5 and A's bottom is 262.5. In the row,
    // 180 - 5 - 90 leaves 85 spare, shared as 42.5 each: 30 becomes 72.5 and 60 becomes 102.5.
    const Case cases[] = {
        {"column, upper left", true, TextAnchor::UpperLeft, false, {110, 340, 50, 40}, {110, 275, 80, 60}},
        {"column, middle centre", true, TextAnchor::MiddleCenter, false, {175, 262.5f, 50, 40}, {160, 197.5f, 80, 60}},
        {"row, controlled and expanded", false, TextAnchor::UpperLeft, true, {110, 120, 72.5f, 260},
         {187.5f, 120, 102.5f, 260}},
    };
    for (const Case& c : cases) {
        Fresh();
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& groupRect = MakeRect(canvas.Object(), "Group", {100, 100, 200, 300});
        RectTransform& a = MakeRect(groupRect.Object(), "A", {0, 0, 50, 40});
        RectTransform& b = MakeRect(groupRect.Object(), "B", {0, 0, 80, 60});
        a.pivot = {0.5f, 0.5f}; // placement must not depend on the child's pivot
        // If this child were counted, its size and one more spacing would shift the centred column
        // and narrow the row.
        MakeRect(groupRect.Object(), "Ignored", {0, 0, 10, 10}).Object().AddComponent<LayoutElement>().ignoreLayout = true;
        // Preferred widths matter just in the controlled case; the columns keep the children's own
        // widths of 50 and 80.
        a.Object().AddComponent<LayoutElement>().preferredWidth = 30;
        b.Object().AddComponent<LayoutElement>().preferredWidth = 60;
        LayoutGroup* group = nullptr;
        if (c.vertical) {
            group = &groupRect.Object().AddComponent<VerticalLayoutGroup>();
        } else {
            group = &groupRect.Object().AddComponent<HorizontalLayoutGroup>();
        }
        group->padding = {10, 10, 20, 20};
        group->spacing = 5;
        group->childAlignment = static_cast<uint8_t>(c.alignment);
        group->childControlWidth = group->childControlHeight = c.control;
        group->childForceExpandWidth = group->childForceExpandHeight = c.control;
        Step();
        ExpectRect(a.WorldRect(), c.first, c.what);
        ExpectRect(b.WorldRect(), c.second, c.what);
    }
}

TEST_F(RectLayoutTest, MarkedLayoutRebuildsAndNewChildrenJoinTheRow)
{
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& row = MakeRect(canvas.Object(), "Row", {0, 0, 300, 50});
    auto& group = row.Object().AddComponent<HorizontalLayoutGroup>();
    // With expansion on, the children would share the 300 wide row and not stay at their preferred
    // widths.
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.childControlWidth = true;
    RectTransform& a = MakeRect(row.Object(), "A", {0, 0, 10, 50});
    LayoutElement& element = a.Object().AddComponent<LayoutElement>();
    element.preferredWidth = 40;
    Step();
    EXPECT_NEAR(a.WorldRect().width, 40, 1e-4f);

    element.preferredWidth = 70;
    // The mark is put on the child, and the group above it has to lay out again.
    LayoutRebuilder::MarkLayoutForRebuild(a);
    RectTransform& b = MakeRect(row.Object(), "B", {0, 0, 10, 50});
    b.Object().AddComponent<LayoutElement>().preferredWidth = 20;
    Step();
    EXPECT_NEAR(a.WorldRect().width, 70, 1e-4f);
    // B starts at A's new right edge, so both the changed width and the new child are taken up in
    // the same frame.
    EXPECT_NEAR(b.WorldRect().x, 70, 1e-4f);
}

TEST_F(RectLayoutTest, TextMeasuresWithTheFontOrFallsBack)
{
    Canvas& canvas = MakeCanvas("Canvas");
    Text& label = MakeRect(canvas.Object(), "Label", {0, 0, 120, 40}).Object().AddComponent<Text>();
    label.fontSize = 20;

    Font::SetDefaultPath("/no/such/font.ttf");
    label.text = "abcd";
    // Four characters at half of size 20 make 40.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 40); // half the size per character
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "font"));

    Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_FALSE(Font::Default().IsFallback());
    label.text = "iiii";
    const float narrow = label.PreferredWidth();
    label.text = "WWWW";
    // Real glyph widths differ, which the fallback's fixed width per character could not show.
    EXPECT_GT(label.PreferredWidth(), 2 * narrow);

    // Wrapped at the rect's width; a word wider than the line stays whole.
    label.text = "one two three four\nUnbreakablyLongWordHere";
    std::vector<TextLine> lines;
    label.GetLines(120, lines);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(label.text.substr(lines.back().begin, lines.back().end - lines.back().begin), "UnbreakablyLongWordHere");
    // The last line is left out, as the unbreakable word may be wider than 120.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_LE(lines[i].width, 120) << i;
    }
    EXPECT_NEAR(label.PreferredHeight(), label.LineHeight() * static_cast<float>(lines.size()), 1e-3f);
    label.wrap = false;
    label.GetLines(120, lines);
    // Without wrapping just the newline splits the text. GetLines replaces what the vector held,
    // or the earlier lines would be counted too.
    EXPECT_EQ(lines.size(), 2u);
}

} // namespace
} // namespace Trovask::Engine
