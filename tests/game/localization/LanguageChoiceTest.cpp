/*
 * Checks how a language is chosen and what a change of language does to the texts. The loader
 * takes the override or the device language, maps it to a supported one and fills the static
 * Localization table that GetString reads. A later SetCurrentLanguage replaces those texts and
 * notifies observers, even when the new language has no tables or its table fails to load.
 * Catalogue, override and device language are set before the loader is created, as creation is
 * when they are read.
 */
#include "tests/game/localization/LocalizationFixture.h"

using namespace Trovask::Engine;
using namespace Trovask::MirelLocalization;
using Trovask::MirelLocalization::Testing::LocalizationFixture;

namespace {

struct ChoiceCase {
    const char* device;
    const char* overrideLanguage;
    const char* expected;
    const char* greeting;
};

// Region and letter case do not matter: "de-AT", "fr_CA" and "EN-gb" end as de, fr and en. "pt-BR"
// has no table in the catalogue and ends at English.
const ChoiceCase choiceCases[] = {
    {"de", "", "de", "Hallo"},
    {"de-AT", "", "de", "Hallo"},
    {"fr_CA", "", "fr", "Bonjour"},
    {"EN-gb", "", "en", "Hello"},
    {"it", "", "it", "Ciao"},
    {"es-MX", "", "es", "Hola"},
    {"pt", "", "en", "Hello"},
    {"pt-BR", "", "en", "Hello"},
    {"ja", "", "en", "Hello"},
    {"zh-Hans", "", "en", "Hello"},
    // The override wins over the device.
    {"de", "it", "it", "Ciao"},
};

class LanguageChoiceTest : public LocalizationFixture, public ::testing::WithParamInterface<ChoiceCase> {};

// The loader picks the language at creation and loads that language's tables by label.
TEST_P(LanguageChoiceTest, DeviceLanguageChoosesTablesWithEnglishFallback)
{
    const ChoiceCase& c = GetParam();
    Catalog("[" + FiveLanguages() + "]");
    // Most rows pass an empty override, which leaves the choice to the device.
    StringTableLoader::SetOverrideLanguage(c.overrideLanguage);
    CreateLoader(c.device);
    EXPECT_EQ(StringTableLoader::CurrentLanguage(), c.expected);
    EXPECT_EQ(Localization::GetString("Greeting"), c.greeting);
    // This text comes from the loaded table itself, so it shows that the tables match the reported
    // language and not just that the name is right.
    EXPECT_EQ(Localization::GetString("LanguageCode"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Devices, LanguageChoiceTest, ::testing::ValuesIn(choiceCases));

// A mapping onto an unsupported code falls back as well, to the configured fallback; the first
// matching pair wins.
TEST(LanguageSupportTest, MappedButUnsupportedCodesFallBack)
{
    LanguageSupport support;
    support.fallbackLanguage = "de";
    support.supportedLanguages = {"de", "fr"};
    // "lb" has two pairs with supported targets, so only their order keeps it from giving "fr".
    // "pt" maps to itself, which is not supported, and "en" and "" have no pair; these three end
    // at the fallback "de".
    support.systemLanguages.languages = {{"pt", "pt"}, {"lb", "de"}, {"lb", "fr"}, {"fr", "fr"}};
    struct {
        const char* system;
        const char* expected;
    } cases[] = {{"pt", "de"}, {"lb", "de"}, {"fr", "fr"}, {"en", "de"}, {"", "de"}};
    for (const auto& c : cases) {
        EXPECT_EQ(support.SupportedLanguageOrFallback(c.system), c.expected) << c.system;
    }
    EXPECT_EQ(support.systemLanguages.TupleAt(1).languageCode, "de");
    // Four pairs give the indices 0 to 3, so 4 is the first one out of range.
    EXPECT_THROW(support.systemLanguages.TupleAt(4), std::out_of_range);
}

class LanguageChangeTest : public LocalizationFixture {};

TEST_F(LanguageChangeTest, OnlyANewLanguageReloadsAndNotifies)
{
    Catalog("[" + FiveLanguages() + "]");
    // No loader: no language, and every key shows itself.
    EXPECT_EQ(StringTableLoader::CurrentLanguage(), "");
    EXPECT_EQ(Localization::GetString("Greeting"), "Greeting");

    CreateLoader("fr");
    int languageChanges = 0;
    int tableChanges = 0;
    // Both observers are added after the loader exists, so its first load is not counted. They
    // capture locals by reference and are valid only while this test body runs.
    StringTableLoader::LanguageChanged.Add([&] { ++languageChanges; });
    Localization::Changed.Add([&] {
        ++tableChanges;
        // Observers of a table never see the previous language's texts.
        EXPECT_NE(Localization::GetString("Greeting"), "Bonjour");
    });

    StringTableLoader::SetCurrentLanguage("fr");
    EXPECT_EQ(languageChanges, 0);
    EXPECT_EQ(tableChanges, 0);

    StringTableLoader::SetCurrentLanguage("es");
    EXPECT_EQ(languageChanges, 1);
    EXPECT_EQ(tableChanges, 1);
    // Both tables use the same keys and the first text of a key wins, so the French texts must be
    // cleared before the Spanish ones are added, or "Bonjour" would stay.
    EXPECT_EQ(Localization::GetString("Greeting"), "Hola");
    EXPECT_EQ(Localization::Count(), 3u);

    // A language without tables clears the texts, says so, and still notifies.
    StringTableLoader::SetCurrentLanguage("nl");
    EXPECT_EQ(languageChanges, 2);
    EXPECT_EQ(tableChanges, 2);
    EXPECT_EQ(Localization::GetString("Greeting"), "Greeting");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No string tables for language 'nl'"));
}

TEST_F(LanguageChangeTest, AFailingTableLeavesTheLanguageWithoutTexts)
{
    Catalog("[" + FiveLanguages() + "]");
    CreateLoader("en");
    // The failure is set up before the change, because the load starts inside SetCurrentLanguage.
    Assets::FailKey("Strings_de");
    StringTableLoader::SetCurrentLanguage("de");
    // The language changes although its table failed; the English texts are not kept as a
    // substitute.
    EXPECT_EQ(StringTableLoader::CurrentLanguage(), "de");
    EXPECT_EQ(Localization::Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "String tables of language 'de' failed to load"));
    // A failed load must not leave a reference behind.
    EXPECT_EQ(Assets::RefCount("Strings_de"), 0);
}

} // namespace
