// Saves written by the writer thread: the quit path waits for the last one, and a failure is
// named in words (the notice that tells the player is tested with the ui).
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/files/WriteQueue.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveProblem.h"
#include "tests/support/TestWorld.h"

#include <cerrno>
#include <system_error>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Engine::Testing::TestWorld;

namespace {

// The background setting is static and outlives a test, so the fixture turns it on for each test
// and off again afterwards.
class SaveWriterTest : public TestWorld {
protected:
    SaveWriterTest() { SaveFile::SetWriteInBackground(true); }
    ~SaveWriterTest() override
    {
        // The queue is emptied before the mode changes, so no write of this test is left over for
        // the next one.
        WriteQueue::Flush();
        SaveFile::SetWriteInBackground(false);
        Files::InjectFault(FileFault::None);
    }
    std::string Path() const { return Files::Combine(DataFolder(), "0_secret.vorn"); }
    std::shared_ptr<SaveFile> Current()
    {
        auto save = std::make_shared<SaveFile>();
        save->SetSavePath(Path());
        save->SetMainTutorialCompleted(true);
        SaveFile::SetCurrent(save);
        return save;
    }
    // Reads through a second SaveFile, so the answer comes from the disk and not from the memory
    // of the current save.
    bool SavedRoomIs(const std::string& room) const
    {
        SaveFile read;
        read.SetSavePath(Path());
        return read.Load() && read.CurrentRoomScene() == room;
    }
};

TEST_F(SaveWriterTest, QuittingWaitsForTheLastSave)
{
    auto save = Current();
    WriteQueue::HoldForTests(true);
    save->SetCurrentRoomScene("Room_First");
    save->Save(false);
    // No Save call follows this change. Room_Last can reach the disk only if quitting saves once
    // more, and the held write of Room_First must not end up on top of it.
    save->SetCurrentRoomScene("Room_Last");
    Device::NotifyQuit();
    EXPECT_EQ(WriteQueue::Pending(), 0u);
    EXPECT_TRUE(SavedRoomIs("Room_Last"));
}

TEST_F(SaveWriterTest, ALoadSeesTheSaveAskedForBeforeIt)
{
    auto save = Current();
    WriteQueue::HoldForTests(true);
    save->SetCurrentRoomScene("Room_Queued");
    save->Save(false);
    // The writer is still held here, so the load itself has to bring the queued save to the disk
    // before it reads.
    EXPECT_TRUE(SavedRoomIs("Room_Queued"));
}

TEST(SaveProblemTest, TheReasonIsNamedFromTheWriteError)
{
    // KeyFor receives nothing but text, so each code is turned into the system's own message, as
    // it would stand at the end of a write error.
    const auto cause = [](int code) { return "cannot create 'x.tmp': " + std::error_code(code, std::generic_category()).message(); };
    const std::pair<std::string, const char*> cases[] = {
        {cause(ENOSPC), SaveProblem::DiskFullKey}, {cause(EDQUOT), SaveProblem::DiskFullKey},
        {cause(EROFS), SaveProblem::ReadOnlyKey},  {cause(EACCES), SaveProblem::ReadOnlyKey},
        {cause(EIO), SaveProblem::OtherKey},       {"cannot sync 'x.tmp': injected fault", SaveProblem::OtherKey},
    };
    for (const auto& [error, key] : cases) {
        EXPECT_STREQ(SaveProblem::KeyFor(error), key) << error;
    }
}

} // namespace
