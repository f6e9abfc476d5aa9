// The writer thread: the order of writes, merging a write asked for while the last one waits, and
// a flush that leaves every write on disk with its result delivered.
#include "engine/files/WriteQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <stdlib.h>

namespace Trovask::Engine {
namespace {

// Records the name of each file as it is written. The observer may run on the writer thread while
// the test reads the list, so both sides take the mutex.
class WriteQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vorn-queue-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        Files::SetWriteObserver([this](const std::string& path) {
            std::lock_guard<std::mutex> lock(mutex);
            written.push_back(Files::FileName(path));
        });
    }
    void TearDown() override
    {
        // The order matters: queued writes have to finish while the folder and the observer still
        // exist, and the observer holds a pointer to this fixture, so it is removed before the
        // fixture goes away.
        WriteQueue::Flush();
        Files::SetWriteObserver({});
        Files::InjectFault(FileFault::None);
        std::filesystem::remove_all(folder);
    }
    std::string Path(const char* name) const { return Files::Combine(folder, name); }
    static std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    // The read result is ignored, so a file that cannot be read shows up as an empty text in the
    // comparison.
    std::string Text(const char* name) const
    {
        std::string text;
        Files::ReadAll(Path(name), text, 1024);
        return text;
    }
    std::vector<std::string> Written()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return written;
    }

    std::string folder;
    std::mutex mutex;
    std::vector<std::string> written;
};

TEST_F(WriteQueueTest, WritesKeepTheirOrderAndALaterWriteOfTheLastFileReplacesItsBytes)
{
    // Without the hold the writer could take an entry between two submits, and the number of
    // merged writes would depend on timing.
    WriteQueue::HoldForTests(true);
    std::vector<std::string> delivered;
    // The list has no lock of its own. The test looks at it only after Flush, when every result
    // has been delivered.
    const auto note = [&delivered](const std::string& path, const FileResult& result) {
        delivered.push_back(Files::FileName(path) + (result ? "" : " failed"));
    };
    // The counter runs on across tests, so only the difference means anything.
    const size_t before = WriteQueue::WritesForTests();
    WriteQueue::Submit(Path("a"), Bytes("a1"), note);
    WriteQueue::Submit(Path("b"), Bytes("b1"), note);
    WriteQueue::Submit(Path("a"), Bytes("a2"), note);
    WriteQueue::Submit(Path("a"), Bytes("a3"), note);
    WriteQueue::Submit(Path("a"), Bytes("a4"), note);
    EXPECT_TRUE(Written().empty()) << "nothing is written while held";
    EXPECT_GT(WriteQueue::Pending(), 0u);
    // Flush gets the held writes out even though the test never lifts the hold itself.
    WriteQueue::Flush();

    // Only the entry waiting last can take new bytes. a2 cannot join a1 because b1 stands between
    // them, while a3 and a4 each replace the bytes of the entry a2 made.
    EXPECT_EQ(Written(), (std::vector<std::string>{"a", "b", "a"})) << "in order, the last three merged";
    EXPECT_EQ(WriteQueue::WritesForTests() - before, 3u);
    EXPECT_EQ(Text("a"), "a4");
    EXPECT_EQ(Text("b"), "b1");
    EXPECT_EQ(delivered, (std::vector<std::string>{"a", "b", "a", "a", "a"})) << "every caller hears back";
    EXPECT_EQ(WriteQueue::Pending(), 0u);
}

TEST_F(WriteQueueTest, AFailedWriteLeavesTheOldFileAndComesBackAsItsResult)
{
    ASSERT_TRUE(Files::WriteAtomic(Path("save"), "old").ok);
    // Armed only after the old file is in place, or that first write would use up the fault.
    Files::InjectFault(FileFault::Sync);
    std::string error;
    // The callback writes to a local by reference, so Flush has to run before the test returns.
    WriteQueue::Submit(Path("save"), Bytes("new"), [&error](const std::string&, const FileResult& result) {
        error = result.error;
    });
    WriteQueue::Flush();
    EXPECT_NE(error.find("injected fault"), std::string::npos) << error;
    EXPECT_EQ(Text("save"), "old");
    EXPECT_FALSE(Files::Exists(Path("save.tmp")));
}

} // namespace
} // namespace Trovask::Engine
