/*
 * Takes save files through the tool's dump, create and check functions, using real files in the
 * test's data folder. One test goes from a save file to JSON and back and compares bytes, one
 * feeds in hand-made odd or outdated bytes, and one feeds in JSON that has to be refused or that
 * just fits. The tool answers with a bool and an error string, and the tests look at the words of
 * that string as well.
 */
#include "engine/files/Files.h"
#include "game/persistence/RecordTypes.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileTool.h"
#include "tests/game/persistence/SaveFileBytes.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Engine::Testing::TestWorld;

namespace {

class SaveFileToolTest : public TestWorld {
protected:
    std::string PathOf(const char* name) const { return Files::Combine(DataFolder(), name); }
    static std::vector<uint8_t> Read(const std::string& path)
    {
        std::vector<uint8_t> bytes;
        Files::ReadAllBytes(path, bytes, 1 << 24);
        return bytes;
    }
};

} // namespace

TEST_F(SaveFileToolTest, CreateOfADumpGivesTheSameBytes)
{
    SaveFile file;
    file.RecordSaveKey("Seen_\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"); // two-, three- and four-byte characters
    file.SetCurrentRoomScene("Room_\"Quoted\"\\\n");
    file.ActiveItems().AddItem("Item_A");
    file.ArchiveItems({"Item_Gone"});
    file.GetInteractionElementSaveData<SafeSaveData>()->SetSolved(true);
    // Fetched with nothing set on it, so a record in its starting state goes through the round
    // trip beside the solved one.
    file.GetInteractionElementSaveData<ZodiacLockSaveData>();
    file.SetUsedHintCount("Puzzle_1", 3);
    file.ReportPuzzleSolved("Puzzle_1");
    file.IncreasePuzzleDuration("Puzzle_1", TimeSpan::FromSeconds(12.25));
    std::vector<uint8_t> png(70000);
    for (size_t i = 0; i < png.size(); ++i) {
        // Since 7 is odd, the cast yields every byte value once in each run of 256: index 1 gives
        // 7, and index 37 gives 259, stored as 3.
        png[i] = static_cast<uint8_t>(i * 7);
    }
    // Lengths of 70,000, one and two bytes leave remainders of 1, 1 and 2 when divided by three,
    // so both kinds of base64 padding occur.
    file.SetMarkerToolState(MarkerToolSaveState{{{png}, {{1}}, {{1, 2}}, {{}}}}, "Item_A");
    file.SetMarkerToolColorIndex(2);
    file.SetSoundVolume(-3);
    const std::string original = PathOf("rich.vorn");
    ASSERT_TRUE(file.SaveImpl(original));

    // The second round uses a save file with nothing set. It also writes over the copy.vorn of the
    // first round, so Create has to replace a file that exists.
    for (const std::string& source : {original, PathOf("default.vorn")}) {
        if (source != original) {
            ASSERT_TRUE(SaveFile().SaveImpl(source));
        }
        std::string json;
        std::string error;
        ASSERT_TRUE(SaveFileTool::Dump(source, json, error)) << error;
        for (char c : json) {
            // Where char is signed, a byte such as 0xC3 is negative and would pass as less than
            // 0x80; the cast prevents that.
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "the dump is ASCII";
        }
        const std::string copy = PathOf("copy.vorn");
        ASSERT_TRUE(SaveFileTool::Create(json, copy, error)) << error;
        EXPECT_EQ(Read(copy), Read(source));
        EXPECT_TRUE(SaveFileTool::Check(copy, error));
    }
}

TEST_F(SaveFileToolTest, DumpEscapesInvalidTextAndCheckGivesTheReason)
{
    const std::string odd = PathOf("odd.vorn");
    // 0xC3 opens a two-byte character, but 0x28 cannot continue it, and 0xFF occurs nowhere in
    // UTF-8.
    const auto bytes = SaveFileBytes::DefaultWith(3, SaveFileBytes::Bytes{4, 0xC3, 0x28, 0xFF, 'x'});
    ASSERT_TRUE(Files::WriteAtomic(odd, bytes.data(), bytes.size()).ok);
    std::string json;
    std::string error;
    ASSERT_TRUE(SaveFileTool::Dump(odd, json, error));
    const auto parsed = nlohmann::json::parse(json);
    // Each bad byte turns into U+FFFD, written EF BF BD, while the bracket and the x around them
    // are kept.
    EXPECT_EQ(parsed["currentCloseUp"], "\xEF\xBF\xBD(\xEF\xBF\xBDx");

    const std::string damaged = PathOf("damaged.vorn");
    const auto old = SaveFileBytes::DefaultWith(1, SaveFileBytes::I32(1));
    ASSERT_TRUE(Files::WriteAtomic(damaged, old.data(), old.size()).ok);
    EXPECT_FALSE(SaveFileTool::Check(damaged, error));
    EXPECT_EQ(error, "Invalid version. File: 1, expected: 2.");
    EXPECT_FALSE(SaveFileTool::Check(PathOf("missing.vorn"), error));
    EXPECT_NE(error.find("missing.vorn"), std::string::npos);
}

TEST_F(SaveFileToolTest, CreateRefusesJsonNotOfTheDumpForm)
{
    const std::string target = PathOf("made.vorn");
    // The reason is matched as a part of the error text. The number cases matter because a plain
    // conversion would hide them: 4294967298 is 2^32 + 2 and would shrink to 2, and 1.9 would
    // become 1.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {"{\"version\":1}", "version 1"},
        {"{\"saveKeys\":\"notalist\"}", "type must be array"},
        {"{\"interactionElementDatas\":[{\"type\":\"Nope\",\"data\":{}}]}", "unknown record type 'Nope'"},
        {"{\"usedHints\":{\"keys\":[\"a\"],\"values\":[]}}", "1 keys and 0 values"},
        {"{\"markerToolSaveStates\":{\"keys\":[\"a\"],\"values\":[[\"@@@@\"]]}}", "invalid base64"},
        {"{", "parse error"},
        // Numbers that would change on the way into a 32-bit field.
        {"{\"soundVolume\":1e10}", "\"soundVolume\" is 10000000000.0, outside"},
        {"{\"soundVolume\":4294967298}", "\"soundVolume\" is 4294967298, outside"},
        {"{\"compassDirection\":-2147483649}", "\"compassDirection\" is -2147483649, outside"},
        {"{\"currentNotebookPage\":1.9}", "\"currentNotebookPage\" is 1.9, not a whole number"},
        {"{\"markerToolColorIndex\":\"1\"}", "\"markerToolColorIndex\" is \"1\", not a number"},
        {"{\"version\":2.5}", "\"version\" is 2.5"},
        {"{\"usedHints\":{\"keys\":[\"a\",\"b\"],\"values\":[1,4294967296]}}", "\"usedHints.values[1]\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveFileTool::Create(c.json, target, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
        // All cases share one target, so this shows that a refused create leaves no file behind.
        EXPECT_FALSE(Files::Exists(target));
    }
    std::string error;
    std::string many = "{\"unlockedDoors\":[";
    for (int i = 0; i < 1001; ++i) {
        // The first entry goes without a comma, and the names run from d0 to d1000, which makes
        // 1001.
        many += (i ? ",\"d" : "\"d") + std::to_string(i) + "\"";
    }
    EXPECT_FALSE(SaveFileTool::Create(many + "]}", target, error));
    EXPECT_NE(error.find("unlockedDoors holds 1001 entries"), std::string::npos) << error;

    // The extremes of the field and whole numbers written as decimals still go in unchanged.
    SaveFile read;
    ASSERT_TRUE(SaveFileTool::FromJson("{\"soundVolume\":2147483647,\"compassDirection\":-2147483648,"
                                       "\"currentNotebookPage\":3.0}",
                                       read, error))
        << error;
    EXPECT_EQ(read.SoundVolume(), 2147483647);
    EXPECT_EQ(read.CompassDirection(), -2147483648);
    EXPECT_EQ(read.CurrentNotebookPage(), 3);
}
