// Checks the game's own string tables in content/strings through the real catalogue.
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "game/localization/CompositeFormat.h"
#include "game/localization/LocalizationTypes.h"
#include "game/localization/StringTableAsset.h"
#include "tests/support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

using namespace Trovask::Engine;
using namespace Trovask::MirelLocalization;
using Trovask::Engine::Testing::TestWorld;

namespace {

// The placeholder indices a text uses ("{{" is no placeholder).
std::set<int> Placeholders(const std::string& text)
{
    // A set, so order and repetition do not count: "{1} of {0}" and "{0}, {1}, {0}" both give 0
    // and 1, which lets a translation reorder its words.
    std::set<int> indices;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            // Skips the second brace as well, so "{{{0}" still yields index 0 from the third one.
            ++i;
        } else if (text[i] == '{') {
            // atoi stops at the first character that is not a digit, so "{12:N}" gives 12. A brace
            // with no number after it counts as 0.
            indices.insert(std::atoi(text.c_str() + i + 1));
        }
    }
    return indices;
}

class StringContentTest : public TestWorld {
protected:
    StringContentTest()
    {
        RegisterLocalizationTypes();
        // Three steps up from this source file's folder lead to the project root, so the test does
        // not depend on the working directory.
        const auto source = Trovask::Engine::Testing::SourceFileFolder(__FILE__);
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
    }
    // The root is kept by Assets, not by this object, and would otherwise carry over into the next
    // test.
    ~StringContentTest() override { Assets::SetContentRoot(""); }

    // Every key of the tables of one language.
    static std::set<std::string> KeysOf(const char* code)
    {
        std::set<std::string> keys;
        LoadHandle handle = Assets::LoadAllAsync({"StringTable", code});
        if (handle.WaitForCompletion()) {
            for (size_t t = 0; t < handle.ResultCount(); ++t) {
                if (const auto* table = handle.ResultAt<StringTableAsset>(t)) {
                    // The keys are copied out because the tables are reached through the handle,
                    // which is released below. A failed load gives an empty set, which the caller
                    // reports as missing titles.
                    keys.insert(table->Keys().begin(), table->Keys().end());
                }
            }
        }
        handle.Release();
        return keys;
    }
};

// The puzzles are the objects with a puzzle component in the interface scene; each is named by
// its identifier, and its title is the identifier + "_Title".
TEST_F(StringContentTest, EveryPuzzleHasATitleInEveryLanguage)
{
    std::ifstream file(std::filesystem::path(Assets::ContentRoot()) / "scenes" / "UI.json");
    ASSERT_TRUE(file.good());
    const nlohmann::json scene = nlohmann::json::parse(file);
    std::vector<std::string> puzzles;
    // A std::function so that the lambda can call itself by name for the children. Objects without
    // components or children fall back to an empty array.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "Trovask.Vorn.Puzzle") {
                puzzles.push_back(object.value("name", ""));
            }
        }
        for (const auto& child : object.value("children", nlohmann::json::array())) {
            walk(child);
        }
    };
    for (const auto& object : scene.at("objects")) {
        walk(object);
    }
    // Without this, a scene in which no puzzle is recognised would let the loops below pass
    // without checking anything.
    ASSERT_GE(puzzles.size(), 2u);
    for (const char* code : {"en", "de", "fr", "it", "es"}) {
        const std::set<std::string> keys = KeysOf(code);
        for (const std::string& puzzle : puzzles) {
            EXPECT_TRUE(keys.count(puzzle + "_Title")) << code << " lacks " << puzzle << "_Title";
        }
    }
}

TEST_F(StringContentTest, EveryLanguageHasEveryKeyWithTheSamePlaceholders)
{
    const char* codes[] = {"en", "de", "fr", "it", "es"};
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
                // emplace refuses a key already present, so a repeat is caught within one table
                // and also between two tables of the same language.
                EXPECT_TRUE(texts[code].emplace(key, text).second)
                    << "duplicate key " << key << " in " << handle.KeyAt(t);
                EXPECT_FALSE(text.empty()) << key;
                std::string out;
                std::string problem;
                // Ten arguments cover the indices 0 to 9, so a failure points at the text itself.
                const std::vector<FormatArgument> args(10, FormatArgument(1));
                EXPECT_TRUE(CompositeFormat::TryFormat(text, args, out, problem)) << key << ": " << problem;
            }
        }
        EXPECT_EQ(texts[code]["LanguageCode"], code);
        handle.Release();
    }
    // English is the reference. The loop finds keys a language lacks, and the size comparison
    // finds extra ones; only together do they prove equal key sets, since one missing and one
    // extra key leave the sizes the same.
    for (const char* code : codes) {
        for (const auto& [key, text] : texts["en"]) {
            auto found = texts[code].find(key);
            if (found == texts[code].end()) {
                ADD_FAILURE() << code << " lacks " << key;
            } else {
                EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << code << " " << key;
            }
        }
        EXPECT_EQ(texts[code].size(), texts["en"].size()) << code << " has keys English lacks";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
