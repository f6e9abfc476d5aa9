// Checks the game's own string tables in content/strings through the real catalogue.
#include "engine/assets/Assets.h"
#include "game/localization/CompositeFormat.h"
#include "game/localization/LocalizationTypes.h"
#include "game/localization/StringTableAsset.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <map>
#include <set>

using namespace Trovask::Engine;
using namespace Trovask::MirelLocalization;
using Trovask::Engine::Testing::TestWorld;

namespace {

// The placeholder indices a text uses ("{{" is no placeholder).
std::set<int> Placeholders(const std::string& text)
{
    // A set ignores order and repetition, so a translation may move or repeat a placeholder but
    // not drop or add one.
    std::set<int> indices;
    for (size_t i = 0; i < text.size(); ++i) {
        // The escape is tested first and its second brace skipped. In "{{{0}}}" the first two
        // braces are passed over and the third one yields index 0.
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
        } else if (text[i] == '{') {
            // atoi stops at the first character that is not a digit, so "{0:F1}" and "{0,5}" both
            // count as 0.
            indices.insert(std::atoi(text.c_str() + i + 1));
        }
    }
    return indices;
}

class StringContentTest : public TestWorld {
protected:
    // The content folder is found from this source file, three folders up, so the test needs the
    // source tree in the place it was compiled from.
    StringContentTest()
    {
        RegisterLocalizationTypes();
        const auto source = std::filesystem::path(__FILE__).parent_path();
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
    }
    // The content root is static and would otherwise carry over into the next test.
    ~StringContentTest() override { Assets::SetContentRoot(""); }
};

TEST_F(StringContentTest, EveryLanguageHasEveryKeyWithTheSamePlaceholders)
{
    const char* codes[] = {"en", "de", "fr", "it", "es"};
    // Holds copies of the texts, because the comparison runs after the tables have been released.
    std::map<std::string, std::map<std::string, std::string>> texts; // code -> key -> text
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        LoadHandle handle = Assets::LoadAllAsync({"StringTable", code});
        ASSERT_TRUE(handle.WaitForCompletion()) << handle.Error();
        // Each area of the game has its own table per language; together they are the language.
        ASSERT_GE(handle.ResultCount(), 1u);
        for (size_t t = 0; t < handle.ResultCount(); ++t) {
            const auto* table = handle.ResultAt<StringTableAsset>(t);
            ASSERT_NE(table, nullptr);
            ASSERT_EQ(table->Keys().size(), table->Values().size());
            for (size_t i = 0; i < table->Keys().size(); ++i) {
                const std::string& key = table->Keys()[i];
                const std::string& text = table->Values()[i];
                // emplace refuses a key that is already there, whichever table of the language it
                // came from. This covers "LanguageCode" as well, so just one table per language
                // may carry it here.
                EXPECT_TRUE(texts[code].emplace(key, text).second)
                    << "duplicate key " << key << " in " << handle.KeyAt(t);
                EXPECT_FALSE(text.empty()) << key;
                std::string out;
                std::string problem;
                // Ten arguments satisfy the indices 0 to 9; a text that uses {10} would be
                // reported as a problem.
                const std::vector<FormatArgument> args(10, FormatArgument(1));
                EXPECT_TRUE(CompositeFormat::TryFormat(text, args, out, problem)) << key << ": " << problem;
            }
        }
        EXPECT_EQ(texts[code]["LanguageCode"], code);
        // The table pointers come from this handle, so it is released only after their last use.
        handle.Release();
    }
    for (const char* code : codes) {
        for (const auto& [key, text] : texts["en"]) {
            // find is used because operator[] would insert the missing key and falsify the size
            // comparison below.
            auto found = texts[code].find(key);
            if (found == texts[code].end()) {
                ADD_FAILURE() << code << " lacks " << key;
            } else {
                EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << code << " " << key;
            }
        }
        // The loop above finds keys missing from this language. With none missing, equal sizes
        // mean that there are no extra ones either.
        EXPECT_EQ(texts[code].size(), texts["en"].size()) << code << " has keys English lacks";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
