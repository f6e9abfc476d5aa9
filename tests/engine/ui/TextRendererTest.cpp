#include "engine/data/TypeRegistry.h"
#include "engine/ui/EngineTypes.h"
#include "engine/ui/TextRenderer.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <string>

namespace Trovask::Engine {
namespace {

// Where a text's ink lies in the object's plane, in world units from the object's position.
struct Ink {
    bool any = false;
    float left = 0, right = 0, bottom = 0, top = 0;
};

Ink InkOf(const TextRenderer& r)
{
    Ink ink;
    if (r.sprite == nullptr) {
        return ink;
    }
    const Texture& t = *r.sprite;
    int x0 = t.Width(), x1 = -1, y0 = t.Height(), y1 = -1;
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) {
            if (t.Pixels()[(static_cast<size_t>(y) * t.Width() + x) * 4 + 3] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return ink;
    }
    // Texture rows run from the top; the sprite's pivot sits at the object's position.
    const auto across = [&](int px) { return (static_cast<float>(px) / t.Width() - r.pivot.x) * r.size.x; };
    const auto up = [&](int py) { return (1.0f - static_cast<float>(py) / t.Height() - r.pivot.y) * r.size.y; };
    return {true, across(x0), across(x1 + 1), up(y1 + 1), up(y0)};
}

class TextRendererTest : public Testing::TestWorld {
protected:
    TextRendererTest()
    {
        Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        RegisterEngineTypes();
    }

    TextRenderer& Make(const std::string& text)
    {
        auto& r = CreateObject("Poster").AddComponent<TextRenderer>();
        r.SetText(text);
        return r;
    }
};

// The ink sits where the alignment says against the object's position, and the sprite is one
// fontSize high per line.
TEST_F(TextRendererTest, AlignmentPlacesTheTextBlockAtThePosition)
{
    auto created = TypeRegistry::Create("Trovask.Engine.TextRenderer");
    ASSERT_NE(created, nullptr);
    FieldContext context;
    ASSERT_TRUE(TypeRegistry::SetFields(*created, R"({"text":"Hg","fontSize":0.5,"alignment":"UpperLeft",
        "color":"#FF0000","maxWidth":0,"sortingOrder":3})", context)) << context.error;
    auto& r = static_cast<TextRenderer&>(CreateObject("Tag").AdoptComponent(std::move(created)));
    ASSERT_NE(r.sprite, nullptr);
    EXPECT_EQ(r.color, Color(1, 0, 0, 1));
    EXPECT_EQ(r.sortingOrder, 3);

    constexpr float tolerance = 0.1f; // of a line
    struct {
        TextAnchor anchor;
        float across; // -1: ink starts at the position, 0: centred on it, 1: ends at it
        float up;     // likewise from below
    } cases[] = {
        {TextAnchor::UpperLeft, -1, 1},   {TextAnchor::MiddleCenter, 0, 0},  {TextAnchor::LowerRight, 1, -1},
        {TextAnchor::UpperCenter, 0, 1},  {TextAnchor::MiddleLeft, -1, 0},   {TextAnchor::LowerLeft, -1, -1},
    };
    for (const auto& c : cases) {
        r.alignment = c.anchor;
        r.Refresh();
        const float line = r.fontSize;
        EXPECT_NEAR(r.size.y, line, 0.2f * line) << static_cast<int>(c.anchor);
        const Ink ink = InkOf(r);
        ASSERT_TRUE(ink.any);
        const float x = c.across < 0 ? ink.left : c.across > 0 ? ink.right : (ink.left + ink.right) / 2;
        EXPECT_NEAR(x, 0, tolerance * line) << static_cast<int>(c.anchor);
        // Vertically the block is the line box: the ink stays inside it, touching the near side.
        const float block = c.up > 0 ? ink.top : c.up < 0 ? ink.bottom : (ink.top + ink.bottom) / 2;
        EXPECT_NEAR(block, 0, 0.3f * line) << static_cast<int>(c.anchor);
        EXPECT_LE(ink.top - ink.bottom, line);
    }

    // Longer text is wider at the same height.
    const float shortWidth = r.size.x;
    r.SetText("Hg Hg Hg");
    EXPECT_GT(r.size.x, 3 * shortWidth);
    EXPECT_NEAR(r.size.y, r.fontSize, 0.2f * r.fontSize);
}

TEST_F(TextRendererTest, LinesBreakAtNewlinesAndWrapBetweenWordsAtMaxWidth)
{
    TextRenderer& r = Make("");
    r.fontSize = 0.1f;
    const float oneWord = [&] {
        r.SetText("three");
        return r.size.x;
    }();
    struct {
        const char* text;
        float maxWidth;
        int lines;
    } cases[] = {
        {"one two three four", 0, 1},
        {"one\ntwo\nthree", 0, 3},
        {"one two three four", 2.2f * oneWord, 2},
        {"one two three four", 0.9f * oneWord, 4}, // "three" is wider than the line
        {"Unbreakable", 0.1f * oneWord, 1}, // a word wider than the line stays whole
    };
    for (const auto& c : cases) {
        r.maxWidth = c.maxWidth;
        r.SetText(c.text);
        EXPECT_EQ(r.LineCount(), c.lines) << c.text << " at " << c.maxWidth;
        EXPECT_NEAR(r.size.y, r.fontSize * static_cast<float>(c.lines), 0.2f * r.fontSize) << c.text;
        const Ink ink = InkOf(r);
        if (c.lines == 2) {
            EXPECT_LE(ink.right - ink.left, c.maxWidth) << c.text;
        }
    }
}

TEST_F(TextRendererTest, GlyphsHaveCoverageAndEmptyTextDrawsNothing)
{
    TextRenderer& r = Make("");
    EXPECT_EQ(r.sprite, nullptr);
    EXPECT_EQ(r.DrawnMesh(), nullptr);

    // Accented letters of every language the game ships have glyphs; a missing one is skipped.
    struct {
        const char* text;
        bool ink;
    } cases[] = {
        {"Vorn", true}, {"ä", true}, {"é", true}, {"ñ", true}, {"ç", true}, {"ß", true}, {"   ", false},
        {"\xE6\xBC\xA2", false}, // a CJK character the font lacks
    };
    for (const auto& c : cases) {
        r.SetText(c.text);
        ASSERT_NE(r.sprite, nullptr) << c.text;
        EXPECT_EQ(InkOf(r).any, c.ink) << c.text;
    }
    // An accent adds ink above the letter.
    r.SetText("a");
    const float plain = InkOf(r).top;
    r.SetText("\xC3\xA0"); // à
    EXPECT_GT(InkOf(r).top, plain + 0.05f * r.fontSize);

    // Glyphs are white; colour tints them through the sprite.
    const auto& px = r.sprite->Pixels();
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [i = 0](uint8_t v) mutable { return i++ % 4 == 3 || v == 255; }));

    r.SetText("");
    EXPECT_EQ(r.sprite, nullptr);
    EXPECT_EQ(r.DrawnMesh(), nullptr);
}

TEST_F(TextRendererTest, OnlyAChangeRasterisesAgainAndASteadyFrameAllocatesNothing)
{
    TextRenderer& r = Make("Ring 1");
    Step();
    const auto stamp = [&] { return std::make_pair(r.sprite->Id(), r.sprite->Version()); };
    const auto first = stamp();
    r.color = Color(0.5f, 0.2f, 0.1f, 1);
    r.sortingOrder = 4;
    Step(3);
    EXPECT_EQ(stamp(), first);
    {
        Testing::AllocationScope scope;
        r.Refresh();
        EXPECT_EQ(scope.Count(), 0);
    }

    // Assigned directly (as content or a tween would), the text is picked up once, in the frame.
    r.text = "Ring 7";
    Step();
    const auto second = stamp();
    EXPECT_NE(second, first);
    Step(3);
    EXPECT_EQ(stamp(), second);
    r.alignment = TextAnchor::UpperLeft;
    Step(2);
    EXPECT_NE(stamp(), second);
}

TEST_F(TextRendererTest, HugeOrBadTextIsBoundedWithOneWarning)
{
    TextRenderer& r = Make(std::string(400, 'W'));
    ASSERT_NE(r.sprite, nullptr);
    EXPECT_LE(r.sprite->Width(), TextRenderer::MaxTextureSide);
    std::string tall;
    for (int i = 0; i < 60; ++i) {
        tall += "line\n";
    }
    r.SetText(tall);
    EXPECT_LE(r.sprite->Height(), TextRenderer::MaxTextureSide);
    EXPECT_LT(r.LineCount(), 60);
    r.SetText(std::string(TextRenderer::MaxTextBytes + 10, 'x'));
    Step(3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TextRenderer 'Poster': text clipped"));

    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        r.fontSize = bad;
        Step(3);
        EXPECT_EQ(r.DrawnMesh(), nullptr) << bad;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    r.pixelsPerLine = 100000;
    r.fontSize = 0.2f;
    r.SetText("ok");
    EXPECT_LE(r.sprite->Height(), 300);
}

} // namespace
} // namespace Trovask::Engine
