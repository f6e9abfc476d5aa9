// Every text of every language's string tables can be drawn with the game's font: no character
// of them is missing from it (a missing one shows as an empty box or nothing at all).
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
constexpr const char* GameFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(StringGlyphsTest, EveryCharacterOfEveryStringTableIsInTheFont)
{
    if (!fs::is_regular_file(GameFont)) {
        GTEST_SKIP() << "no " << GameFont;
    }
    const std::string before = Engine::Font::DefaultPath();
    Engine::Font::SetDefaultPath(GameFont);
    const Engine::Font& font = Engine::Font::Default();
    ASSERT_FALSE(font.IsFallback());
    ASSERT_FALSE(font.HasGlyph(0xE000)) << "a private-use code point must count as missing";

    const fs::path strings = (fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "content" / "strings").lexically_normal();
    int tables = 0;
    for (const auto& entry : fs::recursive_directory_iterator(strings)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        const nlohmann::json table = nlohmann::json::parse(in);
        const auto& keys = table.at("fields").at("keys");
        const auto& values = table.at("fields").at("values");
        ASSERT_EQ(keys.size(), values.size()) << entry.path();
        ++tables;
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string text = values[i].get<std::string>();
            for (size_t at = 0; at < text.size();) {
                const uint32_t cp = Engine::Font::NextCodepoint(text, at);
                if (cp == '\n' || cp == '\t' || font.HasGlyph(cp)) {
                    continue;
                }
                std::ostringstream code;
                code << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << cp;
                ADD_FAILURE() << entry.path().filename() << " in " << entry.path().parent_path().filename() << ": "
                              << keys[i].get<std::string>() << " has " << code.str() << " in \"" << text << "\"";
            }
        }
    }
    EXPECT_GE(tables, 25);
    Engine::Font::SetDefaultPath(before);
}

} // namespace
} // namespace Trovask::Vorn::Testing
