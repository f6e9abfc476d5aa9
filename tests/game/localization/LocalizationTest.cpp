/*
 * Checks how texts and pictures follow the current language, using small catalogues written to a
 * temporary content folder. A test writes its tables, creates the loader with a system language,
 * and then reads strings directly or through components on scene objects. Switching the language
 * raises change events that the components listen to, and most checks follow the switch without a
 * frame between, so the update has to happen inside the call. The log is part of the result:
 * duplicates, damaged tables, bad formats and failed loads must leave their message, while a
 * missing key stays silent.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextRenderer.h"
#include "game/localization/LocalizedImage.h"
#include "game/localization/LocalizedText.h"
#include "tests/game/localization/LocalizationFixture.h"

using namespace Trovask::Engine;
using namespace Trovask::MirelLocalization;
using Trovask::MirelLocalization::Testing::LocalizationFixture;
using Trovask::Vorn::LocalizedImage;

namespace {

class LocalizationTest : public LocalizationFixture {};

TEST_F(LocalizationTest, GetStringShowsTheKeyWhenThereIsNoText)
{
    // Lookup is exact: no trimming and no case folding, so " Greeting" and "greeting" both miss
    // and come back unchanged. An empty text that was authored counts as found and does not fall
    // back to its key.
    Catalog("[" + Table("Strings_en", "en", {{"Greeting", "Hello"}, {"Silent", ""}, {"Found", "Found {0} keys"}}) + "]");
    CreateLoader("en");
    struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Greeting", "Hello"},
        {"Silent", ""}, // an authored empty text is a text
        {"", ""},
        {"   ", "   "},
        {"\t\n", "\t\n"},
        {"No_Such_Key", "No_Such_Key"},
        {" Greeting", " Greeting"}, // keys are exact
        {"greeting", "greeting"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::GetString(c.key), c.expected) << "'" << c.key << "'";
    }
    EXPECT_EQ(Localization::GetString("Found", 3), "Found 3 keys");
    // A missing key is an ordinary outcome here, so none of the misses above may warn.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Two tables of one language: the first text wins, each duplicate warns once, except
// "LanguageCode", which every table may carry.
TEST_F(LocalizationTest, DuplicateKeysKeepTheFirstTextAndWarn)
{
    Catalog("[" +
            Table("Strings_en_menu", "en", {{"LanguageCode", "en"}, {"Greeting", "Hello"}, {"Farewell", "Bye"}, {"Farewell", "Later"}}) +
            "," + Table("Strings_en_hints", "en", {{"LanguageCode", "en"}, {"Greeting", "Hi there"}, {"Hint", "Look up"}}) + "]");
    int tableChanges = 0;
    // Subscribed before the loader exists, because creating it already adds the tables; a later
    // subscription would miss both events.
    Localization::Changed.Add([&] { ++tableChanges; });
    CreateLoader("en");

    // One event per table, not per entry: the seven entries of the two tables raise two.
    EXPECT_EQ(tableChanges, 2);
    EXPECT_EQ(Localization::GetString("Greeting"), "Hello");
    EXPECT_EQ(Localization::GetString("Farewell"), "Bye");
    EXPECT_EQ(Localization::GetString("Hint"), "Look up");
    EXPECT_EQ(Localization::GetString("LanguageCode"), "en");
    std::vector<std::string> warnings;
    for (const LogEntry& e : log.Entries()) {
        if (e.level == LogLevel::Warning) {
            warnings.push_back(e.message);
        }
    }
    // Farewell repeats within the first table and Greeting across the two, giving one warning
    // each. The comparison ignores order, so only the set of messages matters.
    EXPECT_THAT(warnings, ::testing::UnorderedElementsAre("[Localization] Duplicate localization key: Farewell",
                                                          "[Localization] Duplicate localization key: Greeting"));
}

TEST_F(LocalizationTest, UnpairedEntriesOfADamagedTableAreIgnored)
{
    StringTableAsset table;
    // Keys and texts are paired by position, so only A gets a text. B and C are dropped, which
    // leaves one entry and makes B show its own key.
    table.SetArrays({"A", "B", "C"}, {"a"});
    Localization::AddTable(table);
    EXPECT_EQ(Localization::Count(), 1u);
    EXPECT_EQ(Localization::GetString("B"), "B");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has 3 keys but 1 texts"));
}

TEST_F(LocalizationTest, LocalizedTextRendersFormatsAndFollowsTheLanguage)
{
    Catalog("[" + FiveLanguages() + "]");
    CreateLoader("en");
    std::vector<std::string> shown;
    SceneObject& label = CreateObject("Label");
    // Built through the registry, as a component read from data would be, so that key, target and
    // arguments are in place before the object adopts it. The first refresh then happens on
    // adoption and is the only one recorded so far.
    auto created = TypeRegistry::Create("Trovask.MirelLocalization.LocalizedText");
    ASSERT_NE(created, nullptr);
    FieldContext context;
    ASSERT_TRUE(TypeRegistry::SetFields(*created, R"({"key":"Found"})", context)) << context.error;
    auto& text = static_cast<LocalizedText&>(*created);
    text.target = [&](const std::string& s) { shown.push_back(s); };
    text.args = {3};
    int beforeRefresh = 0;
    LocalizedText::BeforeRefresh.Add([&] { ++beforeRefresh; });
    // Only ownership moves to the label; the reference taken above keeps pointing at the same
    // component.
    label.AdoptComponent(std::move(created));

    ASSERT_EQ(shown, std::vector<std::string>{"Found 3 keys"});
    StringTableLoader::SetCurrentLanguage("de");
    EXPECT_EQ(shown.back(), "3 Schlüssel gefunden");
    // Replaces the arguments and keeps the key, so the German format is filled in again with 12.
    text.LocalizeArgs({12});
    EXPECT_EQ(shown.back(), "12 Schlüssel gefunden");
    text.Localize("Greeting");
    EXPECT_EQ(text.Text(), "Hallo");

    // A disabled text is left alone and catches up when enabled again.
    text.SetEnabled(false);
    const size_t count = shown.size();
    StringTableLoader::SetCurrentLanguage("it");
    // Key and arguments are stored while disabled but nothing is sent to the target. Enabling then
    // shows the newest state in the newest language, not the steps in between.
    text.Localize("Found", {1});
    EXPECT_EQ(shown.size(), count);
    text.SetEnabled(true);
    EXPECT_EQ(shown.back(), "1 chiavi trovate");
    // Each text that reached the target was announced beforehand, and the changes made while
    // disabled announced nothing.
    EXPECT_EQ(beforeRefresh, static_cast<int>(shown.size()));

    // Without arguments a text is shown as authored; a missing key shows itself.
    text.Localize("Found");
    EXPECT_EQ(text.Text(), "{0} chiavi trovate");
    text.Localize("Not_Translated", {2});
    EXPECT_EQ(text.Text(), "Not_Translated");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Destroyed texts no longer listen.
    label.Destroy();
    // The component goes away by the end of the next frame, so its listener is counted only after
    // that.
    Step();
    EXPECT_EQ(Localization::Changed.Count(), 0u);
}

TEST_F(LocalizationTest, LocalizedTextWithABadFormatShowsTheRawText)
{
    Catalog("[" + Table("Strings_en", "en", {{"Broken", "Score: {0:Q} of {1}"}}) + "]");
    CreateLoader("en");
    auto& text = CreateObject("Label").AddComponent<LocalizedText>();
    text.target = [](const std::string&) {};
    // One bad placeholder gives up the whole text: {1} is not filled in either, although its
    // argument is there.
    text.Localize("Broken", {1, 2});
    EXPECT_EQ(text.Text(), "Score: {0:Q} of {1}");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Localization] Bad format 'Score: {0:Q} of {1}'"));
}

// Without a target the text goes to the labels on its object: a UI Text and a world TextRenderer.
TEST_F(LocalizationTest, LocalizedTextDrivesTheLabelsOnItsObject)
{
    // The world text is rasterised to a sprite and measured below, which needs a real font file;
    // it has to be set before the first text is drawn.
    Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    Catalog("[" + FiveLanguages() + "]");
    CreateLoader("en");
    SceneObject& poster = CreateObject("Poster");
    auto& world = poster.AddComponent<TextRenderer>();
    auto& label = poster.AddComponent<Text>();
    auto& text = poster.AddComponent<LocalizedText>();
    text.Localize("Found", {2});
    EXPECT_EQ(world.text, "Found 2 keys");
    EXPECT_EQ(label.text, "Found 2 keys");
    ASSERT_NE(world.sprite, nullptr);
    const float englishWidth = world.size.x;

    StringTableLoader::SetCurrentLanguage("es");
    EXPECT_EQ(world.text, "2 llaves encontradas");
    EXPECT_EQ(label.text, "2 llaves encontradas");
    // "2 llaves encontradas" has 20 characters against 12 in "Found 2 keys", so a sprite left over
    // from English would be too narrow.
    EXPECT_GT(world.size.x, englishWidth); // rasterised again, at once
    StringTableLoader::SetCurrentLanguage("fr");
    EXPECT_EQ(world.text, "2 clés trouvées");

    // A label further down the hierarchy, even an inactive one, is found too.
    SceneObject& card = CreateObject("Card");
    SceneObject& caption = CreateObject("Caption", &card);
    SceneObject& line = CreateObject("Line", &caption);
    line.SetActive(false);
    auto& deep = line.AddComponent<Text>();
    // The label sits two levels below this component and is inactive. French is still current from
    // the switch above.
    card.AddComponent<LocalizedText>().Localize("Greeting");
    EXPECT_EQ(deep.text, "Bonjour");

    // Without a key (code gives it later) an authored label keeps its text.
    SceneObject& sign = CreateObject("Sign");
    sign.AddComponent<TextRenderer>().text = "Authored";
    sign.AddComponent<LocalizedText>();
    StringTableLoader::SetCurrentLanguage("de");
    EXPECT_EQ(sign.GetComponent<TextRenderer>()->text, "Authored");
}

class LocalizedImageTest : public LocalizationFixture {
protected:
    // Each picture carries two labels, the shared name and the language code, and its own key,
    // such as Logo_VORN_de. A plain text file is enough, since only keys and reference counts are
    // compared.
    std::string Logo(const std::string& code)
    {
        Write("images/logo_" + code + ".txt", "logo " + code);
        return Entry("Logo_VORN_" + code, "images/logo_" + code + ".txt", "text", R"(["Logo_VORN",")" + code + "\"]");
    }
};

TEST_F(LocalizedImageTest, ShowsTheSpriteOfTheLanguageAndNoOtherLanguagesWhenALoadFails)
{
    Catalog("[" + Table("Strings_en", "en", {}) + "," + Logo("en") + "," + Logo("de") + "," + Logo("it") + "]");
    // The load needs three frames, yet the picture must be there after one step, which proves that
    // the component waits for it.
    Assets::SetLatencyFrames(3);
    CreateLoader("en");
    SceneObject& logo = CreateObject("Logo");
    auto& picture = logo.AddComponent<Image>();
    picture.sprite = "Logo_Placeholder";
    auto& image = logo.AddComponent<LocalizedImage>();

    Step(); // the first frame loads, waiting for the result
    EXPECT_EQ(picture.sprite, "Logo_VORN_en");
    EXPECT_EQ(Assets::RefCount("Logo_VORN_en"), 1);

    // A failing load shows no picture rather than the English one, holds none, and names key
    // and language.
    Assets::FailKey("Logo_VORN_de");
    StringTableLoader::SetCurrentLanguage("de");
    EXPECT_EQ(picture.sprite, "");
    // The old picture is released even though its replacement failed, so no reference stays
    // behind.
    EXPECT_EQ(Assets::RefCount("Logo_VORN_en"), 0);
    EXPECT_EQ(Assets::RefCount("Logo_VORN_de"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Localization] Failed to load localized resource key: 'Logo_VORN' language code: 'de'"));

    // A language with a picture shows it again; one without shows none.
    StringTableLoader::SetCurrentLanguage("it");
    EXPECT_EQ(picture.sprite, "Logo_VORN_it");
    EXPECT_EQ(Assets::RefCount("Logo_VORN_it"), 1);
    StringTableLoader::SetCurrentLanguage("fr");
    EXPECT_EQ(picture.sprite, "");
    EXPECT_EQ(Assets::RefCount("Logo_VORN_it"), 0);
    StringTableLoader::SetCurrentLanguage("en");
    EXPECT_EQ(image.Sprite(), "Logo_VORN_en");

    logo.Destroy();
    Step();
    EXPECT_EQ(Assets::RefCount("Logo_VORN_en"), 0);
    EXPECT_EQ(StringTableLoader::LanguageChanged.Count(), 0u);
}

TEST_F(LocalizationTest, AtlasSpritesFollowTheLanguageAndKeepTheSpriteForALanguageTheyLack)
{
    Catalog("[" + FiveLanguages() + "]");
    CreateLoader("de");
    SceneObject& sign = CreateObject("Sign");
    auto& picture = sign.AddComponent<Image>();
    picture.sprite = "Sign_Authored";
    auto& atlas = sign.AddComponent<Trovask::Vorn::LocalizedAtlasSprite>();
    // Two entries share "de" to show that the first in the list wins.
    atlas.sprites = {{"Sign_en", "en"}, {"Sign_de", "de"}, {"Sign_de_again", "de"}};
    Step();
    EXPECT_EQ(picture.sprite, "Sign_de") << "the first entry of the language";
    StringTableLoader::SetCurrentLanguage("en");
    EXPECT_EQ(picture.sprite, "Sign_en");
    StringTableLoader::SetCurrentLanguage("es");
    // Spanish has no entry, so the sprite last shown stays, not the authored one. LocalizedImage
    // differs here: it goes blank.
    EXPECT_EQ(picture.sprite, "Sign_en");
    sign.Destroy();
    Step();
    EXPECT_EQ(StringTableLoader::LanguageChanged.Count(), 0u);
}

} // namespace
