// Every text the content draws can be drawn with the game's font: every language's string tables
// and the texts written into scenes and workbench models (world texts and interface texts). No
// character of them may be missing from the font (a missing one shows as an empty box or nothing).
#include "tests/support/SourcePaths.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace Trovask::Vorn::Testing {
namespace {

namespace fs = std::filesystem;
// An absolute path of a Linux font package. Where the file is absent both tests skip instead of
// failing, as a check against another font would say nothing about this one.
constexpr const char* GameFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Leads from this source file to a folder below content, so the tests don't depend on the
// directory they are started from.
fs::path Content(const char* folder)
{
    return (Trovask::Engine::Testing::SourceFileFolder(__FILE__) / ".." / ".." / ".." / "content" / folder).lexically_normal();
}

// The characters of text the font lacks, as "U+XXXX" each.
std::string MissingGlyphs(const Engine::Font& font, const std::string& text)
{
    std::ostringstream missing;
    // The loop has no step of its own: NextCodepoint moves at past the bytes it has read, so a
    // character of several bytes counts as one code point.
    for (size_t at = 0; at < text.size();) {
        const uint32_t cp = Engine::Font::NextCodepoint(text, at);
        // Line breaks and tabs are left out of the check, so a text of several lines is not
        // reported for its control characters.
        if (cp != '\n' && cp != '\t' && !font.HasGlyph(cp)) {
            // The width is a minimum and has to be set again for every number: 0xE9 becomes
            // U+00E9, while 0x1F600 keeps its five digits. The leading space separates the entries
            // and fits the wording of the messages below.
            missing << " U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << cp;
        }
    }
    return missing.str();
}

// Calls visit(text) for the "text" field of every text component (world or interface) in a scene
// or model document.
template <typename Visit>
void EachDrawnText(const nlohmann::json& node, Visit&& visit)
{
    if (node.is_object()) {
        const auto type = node.find("type");
        const auto fields = node.find("fields");
        // The kinds are checked before anything is read, because "type" and "fields" may hold
        // something else in other parts of a document. A node that doesn't match is not an error;
        // its values are still searched.
        if (type != node.end() && type->is_string() && fields != node.end() && fields->is_object()) {
            const std::string name = type->get<std::string>();
            const auto text = fields->find("text");
            if ((name == "Trovask.Engine.Text" || name == "Trovask.Engine.TextRenderer") && text != fields->end() &&
                text->is_string()) {
                visit(text->get<std::string>());
            }
        }
        // Descends into every value, also those of a text component just visited, so children are
        // found at any depth without knowing the layout. Strings, numbers and null end the
        // recursion.
        for (const auto& [key, value] : node.items()) {
            EachDrawnText(value, visit);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) {
            EachDrawnText(value, visit);
        }
    }
}

TEST(StringGlyphsTest, EveryCharacterOfEveryStringTableIsInTheFont)
{
    if (!fs::is_regular_file(GameFont)) {
        GTEST_SKIP() << "no " << GameFont;
    }
    // The default path is shared by the whole process, so the old one is kept and put back at the
    // end. The new one must be set before Default() is asked for the font.
    const std::string before = Engine::Font::DefaultPath();
    Engine::Font::SetDefaultPath(GameFont);
    const Engine::Font& font = Engine::Font::Default();
    ASSERT_FALSE(font.IsFallback());
    // A counter-check: if HasGlyph said yes to everything, the loop below would pass whatever the
    // tables hold.
    ASSERT_FALSE(font.HasGlyph(0xE000)) << "a private-use code point must count as missing";

    int tables = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Content("strings"))) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        const nlohmann::json table = nlohmann::json::parse(in);
        const auto& keys = table.at("fields").at("keys");
        const auto& values = table.at("fields").at("values");
        // Keys and values are parallel arrays joined by index. The sizes must agree before the
        // loop, which walks the values and uses keys[i] to name the entry in its message.
        ASSERT_EQ(keys.size(), values.size()) << entry.path();
        ++tables;
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string text = values[i].get<std::string>();
            const std::string missing = MissingGlyphs(font, text);
            EXPECT_TRUE(missing.empty()) << entry.path().filename() << " in " << entry.path().parent_path().filename()
                                         << ": " << keys[i].get<std::string>() << " has" << missing << " in \"" << text
                                         << "\"";
        }
    }
    // Guards against a pass over too few files, for example when the tables have moved to another
    // folder.
    EXPECT_GE(tables, 25);
    Engine::Font::SetDefaultPath(before);
}

TEST(StringGlyphsTest, EveryTextWrittenIntoScenesAndModelsIsInTheFont)
{
    if (!fs::is_regular_file(GameFont)) {
        GTEST_SKIP() << "no " << GameFont;
    }
    const std::string before = Engine::Font::DefaultPath();
    Engine::Font::SetDefaultPath(GameFont);
    const Engine::Font& font = Engine::Font::Default();
    ASSERT_FALSE(font.IsFallback());
    // The three bytes are U+E000 in UTF-8. Going through MissingGlyphs tests the decoding along
    // with the font: "A" has to be found, and the code point after it reported.
    ASSERT_FALSE(MissingGlyphs(font, "A\xee\x80\x80").empty()) << "a private-use code point must count as missing";

    int texts = 0;
    for (const char* folder : {"scenes", "models"}) {
        for (const auto& entry : fs::recursive_directory_iterator(Content(folder))) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path());
            const nlohmann::json document = nlohmann::json::parse(in);
            // The callback runs during the walk, so it can count in texts and name the current
            // entry by reference.
            EachDrawnText(document, [&](const std::string& text) {
                ++texts;
                const std::string missing = MissingGlyphs(font, text);
                EXPECT_TRUE(missing.empty()) << entry.path().filename() << " draws \"" << text << "\" with" << missing;
            });
        }
    }
    EXPECT_GE(texts, 100);
    Engine::Font::SetDefaultPath(before);
}

} // namespace
} // namespace Trovask::Vorn::Testing
