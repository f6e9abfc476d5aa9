/*
 * Runs the file helpers against a real temporary folder and checks content, error text and
 * leftovers after each operation. The fixture makes a new folder for each test, registers it as
 * the data folder and deletes it afterwards, so tests share no files. They do share process-wide
 * state: the injected fault, the data folder and the environment variables, which have to be put
 * back before the next test. A fault is armed just before the call it should break, and that call
 * uses it up. The path table near the end is pure string work and needs no fixture.
 */
#include "engine/files/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Trovask::Engine {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and is
        // copied into folder only after the call.
        char pattern[] = "/tmp/vorn-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        Files::SetDataFolder(folder);
    }
    void TearDown() override {
        // A fault that was armed but never reached would otherwise break the first write of the
        // next test.
        Files::InjectFault(FileFault::None);
        Files::SetDataFolder("");
        // remove_all needs write and search permission on the folder to unlink its entries. The
        // add option leaves the other permission bits as they are.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }
    std::string Path(std::string_view name) const { return Files::Combine(folder, name); }
    // A failed read is recorded as a test failure but does not stop the test, so callers still get
    // a string to compare. The cap is 1 MiB, far above any content written here.
    std::string Read(std::string_view path) const {
        std::string text;
        EXPECT_TRUE(Files::ReadAll(path, text, 1 << 20).ok) << path;
        return text;
    }

    std::string folder;
};

TEST_F(FilesTest, WriteAtomicReplacesWholeContentAndLeavesNoTemporary) {
    const std::string path = Path("save.bin");
    // The zero bytes would cut the content short if it were ever handled as a C string, and 10 is
    // a newline, which a text mode might alter.
    const std::vector<uint8_t> bytes = {0, 1, 2, 0, 255, 10};
    ASSERT_TRUE(Files::WriteAtomic(path, bytes.data(), bytes.size()).ok);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Files::ReadAllBytes(path, back, 100).ok);
    EXPECT_EQ(back, bytes);

    // A shorter second write must not leave a tail of the first.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("ab")).ok);
    EXPECT_EQ(Read(path), "ab");
    EXPECT_FALSE(Files::Exists(path + ".tmp"));

    // An empty write still has to create a file, because Read reports a failure if the path cannot
    // be opened.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view()).ok);
    EXPECT_EQ(Read(path), "");
}

// Each stage is tried twice, once over an existing file and once for a name that does not exist
// yet. The fresh name is never created, so every pass of the loop starts with it absent.
TEST_F(FilesTest, FailureAtEachStageKeepsOldFileAndRemovesTemporary) {
    const FileFault stages[] = {FileFault::Open, FileFault::Write, FileFault::Sync, FileFault::Rename};
    for (FileFault stage : stages) {
        SCOPED_TRACE(static_cast<int>(stage));
        const std::string path = Path("slot.json");
        const std::string fresh = Path("fresh.json");
        ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("old")).ok);

        Files::InjectFault(stage);
        FileResult result = Files::WriteAtomic(path, std::string_view("new content, long enough to split"));
        EXPECT_FALSE(result.ok);
        // The message has to name the target the caller asked for.
        EXPECT_NE(result.error.find("slot.json"), std::string::npos) << result.error;
        EXPECT_EQ(Read(path), "old");
        EXPECT_FALSE(Files::Exists(path + ".tmp"));

        // The fault is spent; a failed first write of a new file leaves nothing behind either.
        ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("next")).ok);
        EXPECT_EQ(Read(path), "next");
        // The first failing write used up the fault, as the successful write in between shows, so
        // it is armed again.
        Files::InjectFault(stage);
        EXPECT_FALSE(Files::WriteAtomic(fresh, std::string_view("x")).ok);
        EXPECT_FALSE(Files::Exists(fresh));
        EXPECT_FALSE(Files::Exists(fresh + ".tmp"));
    }
}

TEST_F(FilesTest, WriteIntoMissingFolderOrOntoFolderIsAnError) {
    // Parent folders are not created on the way to a file, unlike the data folder, which is
    // created with all its levels.
    FileResult missing = Files::WriteAtomic(Path("no/such/folder/save.json"), std::string_view("x"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("no/such/folder/save.json"), std::string::npos) << missing.error;

    // With a folder already at the target path the write has to fail, and whatever temporary it
    // made on the way must be gone.
    ASSERT_EQ(::mkdir(Path("taken").c_str(), 0755), 0);
    EXPECT_FALSE(Files::WriteAtomic(Path("taken"), std::string_view("x")).ok);
    EXPECT_FALSE(Files::Exists(Path("taken.tmp")));
    EXPECT_FALSE(Files::WriteAtomic("", std::string_view("x")).ok);
}

// Runs the write as an unprivileged user when we are root, since root ignores folder permissions.
TEST_F(FilesTest, ReadOnlyFolderRefusesWriteAndKeepsOldFile) {
    const std::string locked = Path("locked");
    const std::string path = Files::Combine(locked, "save.json");
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("old")).ok);
    // Without the write bit no temporary can be created beside the old file, while the read and
    // search bits still let the test read it back.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    // mkdtemp creates the folder with mode 0700, so another user could not even reach the locked
    // folder inside it.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);

    // Matching from the second letter on accepts the message with or without a capital P.
    auto attempt = [&] {
        FileResult result = Files::WriteAtomic(path, std::string_view("new"));
        return !result.ok && result.error.find("ermission denied") != std::string::npos;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(attempt());
    } else {
        // Root privileges cannot be regained once dropped, so the attempt runs in a child and the
        // parent stays able to clean up.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group has to change first, since after setuid the process no longer has the
            // right to change it. The exit code carries the outcome: 77 for privileges that could
            // not be dropped, 0 for the expected refusal, 1 for anything else. _exit keeps the
            // child from running the exit handlers it inherited from the test program.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(77);
            }
            ::_exit(attempt() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // GTEST_SKIP returns from the test at once, so the folder's mode is restored before it.
        if (WEXITSTATUS(status) == 77) {
            ::chmod(locked.c_str(), 0755);
            GTEST_SKIP() << "cannot drop root privileges to test permissions";
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write as an unprivileged user did not fail as expected";
    }
    EXPECT_EQ(Read(path), "old");
    EXPECT_FALSE(Files::Exists(path + ".tmp"));
    ::chmod(locked.c_str(), 0755);
}

TEST_F(FilesTest, CopyMoveDelete) {
    const std::string a = Path("a.txt");
    const std::string b = Path("b.txt");
    const std::string c = Path("c.txt");
    ASSERT_TRUE(Files::WriteAtomic(a, std::string_view("alpha")).ok);
    ASSERT_TRUE(Files::WriteAtomic(b, std::string_view("beta")).ok);

    ASSERT_TRUE(Files::Copy(a, c).ok);
    EXPECT_EQ(Read(c), "alpha");
    EXPECT_EQ(Read(a), "alpha");
    // Copy writes through WriteAtomic: a failed copy keeps the old target.
    Files::InjectFault(FileFault::Rename);
    // Rename is the last stage, so the new content was already written out when this copy failed.
    EXPECT_FALSE(Files::Copy(b, c).ok);
    EXPECT_EQ(Read(c), "alpha");
    // The fault is spent by now, so this failure comes from the missing source alone.
    EXPECT_FALSE(Files::Copy(Path("missing"), c).ok);
    EXPECT_EQ(Read(c), "alpha");
    // "alpha" is five bytes, one over the limit of 4.
    EXPECT_FALSE(Files::Copy(a, c, 4).ok) << "source over the limit";

    // Moving onto an existing file replaces it: c held "alpha" until here.
    ASSERT_TRUE(Files::Move(b, c).ok);
    EXPECT_EQ(Read(c), "beta");
    EXPECT_FALSE(Files::Exists(b));
    FileResult missing = Files::Move(b, c);
    EXPECT_FALSE(missing.ok);
    // For a move the error names the source, which is the file that is missing.
    EXPECT_NE(missing.error.find("b.txt"), std::string::npos) << missing.error;
    EXPECT_EQ(Read(c), "beta");

    EXPECT_TRUE(Files::Delete(c).ok);
    EXPECT_FALSE(Files::Exists(c));
    EXPECT_TRUE(Files::Delete(c).ok) << "a missing file is fine";
    EXPECT_FALSE(Files::Delete(folder).ok) << "folders are refused";
    EXPECT_TRUE(Files::Exists(folder));
}

TEST_F(FilesTest, ReadAllIsBoundedAndReportsErrors) {
    const std::string path = Path("big.txt");
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("0123456789A")).ok);
    // Starting with old text shows that a failed read empties the output instead of leaving it.
    std::string text = "stale";
    // The file holds 11 bytes, so a limit of 10 fails and the limit of 11 below succeeds: the
    // bound is inclusive.
    FileResult over = Files::ReadAll(path, text, 10);
    EXPECT_FALSE(over.ok);
    EXPECT_NE(over.error.find("limit"), std::string::npos) << over.error;
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(Files::ReadAll(path, text, 11).ok);
    EXPECT_EQ(text, "0123456789A");

    std::vector<uint8_t> bytes;
    EXPECT_FALSE(Files::ReadAllBytes(path, bytes, 3).ok);
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(Files::ReadAll(Path("missing.txt"), text, 10).ok);
    EXPECT_FALSE(Files::ReadAll(folder, text, 10).ok) << "a folder is not a file";
}

// Files whose size the kernel reports as 0 are still bounded by what is actually read.
TEST_F(FilesTest, ReadAllBoundsFilesWithoutReportedSize) {
    std::string text;
    if (!Files::Exists("/proc/self/status")) {
        GTEST_SKIP() << "no /proc";
    }
    EXPECT_FALSE(Files::ReadAll("/proc/self/status", text, 16).ok);
    // What was read before the limit was hit is thrown away, not returned as a partial text.
    EXPECT_TRUE(text.empty());
}

// A FIFO in place of a save must not hang the reader waiting for a writer that never comes; the
// test unblocks a reader stuck in open() itself so that a regression fails instead of hanging.
TEST_F(FilesTest, ReadAllRefusesFifosAndDevicesWithoutBlocking) {
    const std::string fifo = Path("save.vorn");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The async policy forces a separate thread. A deferred task would never become ready within
    // the wait below and would then run on the test's own thread.
    auto reading = std::async(std::launch::async, [&] {
        std::vector<uint8_t> bytes;
        return Files::ReadAllBytes(fifo, bytes, 1 << 20);
    });
    if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Opening the write end releases a reader stuck in open, and closing it gives that reader
        // end of file. With O_NONBLOCK this open fails instead of hanging when no reader is there.
        int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            ::close(writer);
        }
        // The task uses fifo by reference, so it has to finish before FAIL returns from the test.
        reading.wait();
        FAIL() << "reading a FIFO blocked";
    }
    FileResult result = reading.get();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("not a regular file"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("save.vorn"), std::string::npos) << result.error;

    std::string text;
    // /dev/null reads as an empty file and would fit any limit, so a size bound alone could not
    // refuse it.
    for (const char* device : {"/dev/null", "/dev/zero"}) {
        if (Files::Exists(device)) {
            EXPECT_FALSE(Files::ReadAll(device, text, 1 << 10).ok) << device;
        }
    }
}

TEST_F(FilesTest, DataFolderIsCreatedAndFollowsXdg) {
    const std::string nested = Path("deep/er/data");
    Files::SetDataFolder(nested);
    EXPECT_EQ(Files::DataFolder(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    // setenv may invalidate the pointers getenv returned, so the values are copied first.
    // Afterwards the pointers serve only to tell a variable that was unset from one that was set.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = oldHome ? oldHome : "";
    Files::SetDataFolder("");
    ::setenv("XDG_DATA_HOME", Path("xdg").c_str(), 1);
    ::setenv("HOME", Path("home").c_str(), 1);
    EXPECT_EQ(Files::DataFolder(), Path("xdg/vorn"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("xdg/vorn")));
    // A relative XDG_DATA_HOME is invalid and ignored.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    // The variable changed without another SetDataFolder call, so the folder is worked out again
    // on each call and not remembered from the first lookup.
    EXPECT_EQ(Files::DataFolder(), Path("home/.local/share/vorn"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("home/.local/share/vorn")));

    // A variable that was unset is removed again, since an empty value is not the same as none.
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST(FilesPaths, CombineFileNameExtension) {
    struct Case {
        const char* a;
        const char* b;
        const char* combined;
        const char* name;
        const char* extension;
    };
    // Name and extension are taken from the combined path. An absolute second part replaces the
    // first, and only the last dot of the last component counts: "x.tar.gz" gives ".gz", ".hidden"
    // has no extension although its folder "d.ir" has a dot, and a trailing slash leaves an empty
    // name.
    const Case cases[] = {
        {"data", "save.json", "data/save.json", "save.json", ".json"},
        {"data/", "save.json", "data/save.json", "save.json", ".json"},
        {"data", "/abs/x.tar.gz", "/abs/x.tar.gz", "x.tar.gz", ".gz"},
        {"", "plain", "plain", "plain", ""},
        {"d.ir", ".hidden", "d.ir/.hidden", ".hidden", ""},
        {"dir", "", "dir", "dir", ""},
        {"dir.v2", "sub/", "dir.v2/sub/", "", ""},
    };
    for (const Case& c : cases) {
        std::string combined = Files::Combine(c.a, c.b);
        EXPECT_EQ(combined, c.combined);
        EXPECT_EQ(Files::FileName(combined), c.name) << combined;
        EXPECT_EQ(Files::Extension(combined), c.extension) << combined;
    }
}

} // namespace
} // namespace Trovask::Engine

namespace Trovask::Engine {
namespace {

TEST_F(FilesTest, AppendGrowsARegularFileAndATornAppendKeepsWhatWasThere) {
    const std::string log = Path("log.txt");
    EXPECT_EQ(Files::SizeOf(log), -1);
    ASSERT_TRUE(Files::Append(log, "one\n"));
    ASSERT_TRUE(Files::Append(log, "two\n"));
    EXPECT_EQ(Read(log), "one\ntwo\n");
    // The fault lets half of the six bytes of "three\n" through. With the eight bytes already
    // there, the file ends at 8 + 3 = 11. An append works on the file itself, so unlike
    // WriteAtomic it can leave part of the new data.
    Files::InjectFault(FileFault::Write);
    EXPECT_FALSE(Files::Append(log, "three\n"));
    EXPECT_EQ(Read(log), "one\ntwo\nthr");
    EXPECT_EQ(Files::SizeOf(log), 11);
    ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
    EXPECT_EQ(Files::SizeOf(Path("folder")), -1);
    FileResult refused = Files::Append(Path("folder"), "x");
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error.empty());
    // Opening a FIFO for writing normally waits for a reader, so the refusal must not depend on
    // such an open returning.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(Files::Append(Path("fifo"), "x")) << "refused without blocking";
}

} // namespace
} // namespace Trovask::Engine
