/*
 * Tests a store of integer and string preferences that lives in memory and is written to
 * prefs.json on Save. The first access after a reset loads the file, so Restart followed by a read
 * shows what really reached the disk. A file that cannot be used as a whole is moved aside under
 * another name with a warning, while single bad entries are dropped and the rest kept. Prefs and
 * Files hold static state, so each test points them at a temporary folder of its own.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <stdlib.h>

#include "engine/files/Files.h"
#include "engine/log/Log.h"

namespace Trovask::Engine {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vorn-prefs-XXXXXX";
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a pointer to a literal.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        Files::SetDataFolder(folder);
        // Dropping the loaded values after the folder is set makes the next access read from the
        // new folder.
        Prefs::ResetForTests();
    }
    // A fault still armed or a folder still set would carry over into the next test, so both are
    // undone before the files go.
    void TearDown() override {
        Prefs::ResetForTests();
        Files::InjectFault(FileFault::None);
        Files::SetDataFolder("");
        std::filesystem::remove_all(folder);
    }
    std::string FilePath() const { return Files::Combine(folder, "prefs.json"); }
    std::string FileText() const {
        std::string text;
        // The cap of 1 << 24 is 16 MiB. ASSERT_TRUE cannot be used in a function that returns a
        // value, so a failed read is reported and the text returned as it is.
        EXPECT_TRUE(Files::ReadAll(FilePath(), text, 1 << 24).ok);
        return text;
    }
    // Forgets the values in memory without saving them, as a process that ends would.
    void Restart() { Prefs::ResetForTests(); }

    std::string folder;
};

TEST_F(PrefsTest, SavedValuesSurviveRestartUnsavedOnesDoNot) {
    Prefs::SetString("language", "de");
    Prefs::SetInt("volume", -7);
    Prefs::SetString("empty", "");
    ASSERT_TRUE(Prefs::Save().ok);
    Prefs::SetInt("unsaved", 1);
    Restart();

    EXPECT_EQ(Prefs::GetString("language", "en"), "de");
    EXPECT_EQ(Prefs::GetInt("volume", 5), -7);
    EXPECT_TRUE(Prefs::HasKey("empty"));
    // A stored empty string is a value, so the fallback must not replace it.
    EXPECT_EQ(Prefs::GetString("empty", "fallback"), "");
    EXPECT_FALSE(Prefs::HasKey("unsaved"));
    EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
    EXPECT_EQ(Prefs::GetString("missing", "x"), "x");
}

TEST_F(PrefsTest, KeyHoldsOneValueOfEitherType) {
    Prefs::SetInt("slot", 3);
    Prefs::SetString("slot", "three");
    // The later SetString replaced the integer. Asking for the wrong type gives the fallback, with
    // no conversion and no error.
    EXPECT_EQ(Prefs::GetInt("slot", -1), -1);
    EXPECT_EQ(Prefs::GetString("slot", ""), "three");
    Prefs::SetString("mode", "fast");
    Prefs::SetInt("mode", 2);
    ASSERT_TRUE(Prefs::Save().ok);
    Restart();
    EXPECT_EQ(Prefs::GetString("slot", ""), "three");
    EXPECT_EQ(Prefs::GetInt("mode", 0), 2);
    EXPECT_EQ(Prefs::GetString("mode", "none"), "none");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    ASSERT_TRUE(Prefs::Save().ok);
    Restart();
    // The first access after the restart, so the file has to be loaded for the delete to act on
    // its keys.
    Prefs::DeleteKey("a");
    Prefs::DeleteKey("never-there");
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_TRUE(Prefs::Save().ok);
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));

    // DeleteAll before anything was loaded must not let the file's keys come back.
    Restart();
    // The file still holds "b" here. If DeleteAll merely emptied the memory, the HasKey below
    // would load the file and find the key again.
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("b"));
    ASSERT_TRUE(Prefs::Save().ok);
    Restart();
    EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, DamagedFileIsReportedAndKeptAsideWhole) {
    // Each case is unusable in its own way: no JSON, JSON that is not an object, a cut off object,
    // a byte that is not valid UTF-8, and a size one byte over the limit.
    const std::string cases[] = {
        "not json at all",
        "[1,2,3]",
        "{\"volume\":",
        "{\"name\":\"\xFF\"}",
        std::string(Prefs::MaxFileBytes + 1, ' '),
    };
    int keptCount = 0;
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged.substr(0, 20));
        ASSERT_TRUE(Files::WriteAtomic(FilePath(), damaged).ok);
        // Files kept from earlier rounds stay, so the names count up: the first has the bare
        // suffix, the second ends in -2, the third in -3. The counter is raised before the
        // right-hand branch reads it.
        const std::string kept = FilePath() + Prefs::KeptAsideSuffix + (keptCount++ == 0 ? "" : "-" + std::to_string(keptCount));
        Restart();
        LogCapture capture;
        // This first read loads the file, so the capture has to exist by now; being made anew each
        // round, it counts this round's warnings alone.
        EXPECT_EQ(Prefs::GetInt("volume", 9), 9);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "prefs.json"));
        ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_GT(capture.Entries()[0].message.size(), FilePath().size() + 20) << "names the problem too";

        EXPECT_TRUE(capture.Contains(LogLevel::Warning, kept));
        std::string keptText;
        // The longest case is MaxFileBytes + 1 long, so the read limit must be above that.
        ASSERT_TRUE(Files::ReadAll(kept, keptText, Prefs::MaxFileBytes + 2).ok);
        EXPECT_EQ(keptText, damaged) << "kept aside whole, so no save overwrites it";
        EXPECT_FALSE(Files::Exists(FilePath()));
        Prefs::SetInt("other", 1);
        ASSERT_TRUE(Prefs::Save().ok);
        Restart();
        EXPECT_EQ(Prefs::GetInt("other", 0), 1);
    }
}

TEST_F(PrefsTest, EntriesOutsideTheLimitsAreDroppedOthersKept) {
    const std::string longKey(Prefs::MaxKeyLength + 1, 'k');
    const std::string longText(Prefs::MaxStringLength + 1, 't');
    // Six entries are out of bounds: a fraction, a list, an object, 4294967296 (2 to the power
    // 32), a key one character too long and a text one character too long.
    const std::string text = "{\"ok\":5,\"name\":\"Ada\",\"real\":1.5,\"list\":[1],\"nested\":{\"a\":1},"
                             "\"big\":4294967296,\"" + longKey + "\":1,\"text\":\"" + longText + "\"}";
    ASSERT_TRUE(Files::WriteAtomic(FilePath(), text).ok);
    LogCapture capture;
    EXPECT_EQ(Prefs::GetInt("ok", 0), 5);
    EXPECT_EQ(Prefs::GetString("name", ""), "Ada");
    for (const char* dropped : {"real", "list", "nested", "big", "text"}) {
        EXPECT_FALSE(Prefs::HasKey(dropped)) << dropped;
    }
    // The long key must be dropped, not cut to the allowed length and stored.
    EXPECT_FALSE(Prefs::HasKey(longKey.substr(0, Prefs::MaxKeyLength)));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "dropped 6 entries"));
}

TEST_F(PrefsTest, LimitsAreEnforcedOnSet) {
    EXPECT_THROW(Prefs::SetInt("", 1), std::invalid_argument);
    EXPECT_THROW(Prefs::SetInt(std::string(Prefs::MaxKeyLength + 1, 'k'), 1), std::invalid_argument);
    EXPECT_THROW(Prefs::SetString("k", std::string(Prefs::MaxStringLength + 1, 'x')), std::length_error);
    // The refused SetString must leave no entry behind.
    EXPECT_FALSE(Prefs::HasKey("k"));

    const std::string longest(Prefs::MaxStringLength, 'x');
    Prefs::SetString(std::string(Prefs::MaxKeyLength, 'k'), longest);
    // Starts at 1 because the longest key already takes one place, which brings the total to
    // exactly MaxKeys.
    for (size_t i = 1; i < Prefs::MaxKeys; ++i) {
        Prefs::SetInt("key" + std::to_string(i), static_cast<int>(i));
    }
    EXPECT_THROW(Prefs::SetInt("one-too-many", 1), std::length_error);
    Prefs::SetInt("key1", -1); // replacing at the limit is fine
    EXPECT_EQ(Prefs::GetInt("key1", 0), -1);
}

// A file that would leave the game no room for its own keys never gets in: it is kept aside, and
// the game's next keys are stored as usual.
TEST_F(PrefsTest, AFileOfTooManyKeysIsKeptAsideAndTheStoreStaysUsable) {
    const std::string longest(Prefs::MaxStringLength, 'x');
    // The last count that fits, the first that does not, the store's own limit and one far above
    // it.
    for (const size_t keys : {Prefs::MaxFileKeys, Prefs::MaxFileKeys + 1, Prefs::MaxKeys, Prefs::MaxKeys + 500}) {
        SCOPED_TRACE(keys);
        // The entry with the longest key and value counts as the first, so the loop adds keys - 1
        // more.
        std::string text = "{\"" + std::string(Prefs::MaxKeyLength, 'k') + "\":\"" + longest + "\"";
        for (size_t i = 1; i < keys; ++i) {
            text += ",\"key" + std::to_string(i) + "\":" + std::to_string(i);
        }
        ASSERT_TRUE(Files::WriteAtomic(FilePath(), text + "}").ok);
        Restart();
        LogCapture capture;
        const bool fits = keys <= Prefs::MaxFileKeys;
        EXPECT_EQ(Prefs::GetInt("key1", 0), fits ? 1 : 0);
        EXPECT_EQ(Prefs::GetString(std::string(Prefs::MaxKeyLength, 'k'), ""), fits ? longest : "");
        EXPECT_EQ(capture.Count(LogLevel::Warning), fits ? 0 : 1);
        EXPECT_EQ(Files::Exists(FilePath() + Prefs::KeptAsideSuffix), !fits);
        // The difference between the two limits is the room left for the game. Even a file with
        // exactly MaxFileKeys entries must leave all of it.
        for (size_t i = 0; i < Prefs::MaxKeys - Prefs::MaxFileKeys; ++i) {
            ASSERT_NO_THROW(Prefs::SetInt("game" + std::to_string(i), 1));
        }
        ASSERT_TRUE(Prefs::Save().ok);
        // Otherwise the next round would find this file when it checks whether one was kept aside.
        Files::Delete(FilePath() + Prefs::KeptAsideSuffix);
    }
}

TEST_F(PrefsTest, FailedSaveKeepsOldFileAndValues) {
    Prefs::SetInt("level", 1);
    ASSERT_TRUE(Prefs::Save().ok);
    const std::string before = FileText();
    Prefs::SetInt("level", 2);
    // The fault hits one save only: the second Save below succeeds without it being cleared.
    Files::InjectFault(FileFault::Sync);
    LogCapture capture;
    FileResult result = Prefs::Save();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "prefs.json"));
    EXPECT_EQ(FileText(), before);
    // The new value stays in memory after the failed save, so a retry can still write it.
    EXPECT_EQ(Prefs::GetInt("level", 0), 2);
    ASSERT_TRUE(Prefs::Save().ok);
    Restart();
    EXPECT_EQ(Prefs::GetInt("level", 0), 2);
}

} // namespace
} // namespace Trovask::Engine
