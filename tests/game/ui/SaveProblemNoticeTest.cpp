// A save that fails on the writer thread still reaches the player's remark panel, once per run.
#include "engine/files/Files.h"
#include "engine/files/WriteQueue.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveProblem.h"
#include "game/ui/Panel.h"
#include "game/ui/SaveProblemNotice.h"
#include "tests/support/TestWorld.h"

#include <chrono>
#include <thread>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Engine::Testing::TestWorld;

namespace {

class SaveProblemNoticeTest : public TestWorld {
protected:
    // Background writing is a static switch on SaveFile, so it stays on past this fixture unless
    // the destructor turns it off.
    SaveProblemNoticeTest() { SaveFile::SetWriteInBackground(true); }
    ~SaveProblemNoticeTest() override
    {
        // The queue is flushed while the switch and any injected fault still stand, so a write
        // queued by one test cannot finish under the settings of the next.
        WriteQueue::Flush();
        SaveFile::SetWriteInBackground(false);
        Files::InjectFault(FileFault::None);
    }
    std::shared_ptr<SaveFile> Current()
    {
        auto save = std::make_shared<SaveFile>();
        save->SetSavePath(Files::Combine(DataFolder(), "0_secret.vorn"));
        save->SetMainTutorialCompleted(true);
        SaveFile::SetCurrent(save);
        return save;
    }
};

// Keeps each key it is handed, in order, so the test can check both what was told and how often.
struct Remark : UI::ModelPanel<std::string> {
    std::vector<std::string> shown;
    void OnViewModelUpdated(const std::string& key) override { shown.push_back(key); }
};

TEST_F(SaveProblemNoticeTest, AFailedSaveIsToldOnceInTheRemarkPanel)
{
    auto& remark = CreateObject("EnvironmentFeedback").AddComponent<Remark>();
    CreateObject("SaveProblemNotice").AddComponent<SaveProblemNotice>();
    auto save = Current();
    Step();
    EXPECT_TRUE(remark.shown.empty()) << "nothing to tell yet";

    // The fault is set before Save because the writer thread may take up the write at once.
    Files::InjectFault(FileFault::Rename);
    save->Save(false);
    // The frames go on while the writer thread syncs the disk; the notice collects its result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (WriteQueue::Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The last write may finish after the loop's last frame, so one more lets the notice collect
    // it.
    Step();
    EXPECT_EQ(remark.shown, (std::vector<std::string>{SaveProblem::OtherKey}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save to file"));

    // A second failure, at another stage of the write, must not add a second remark.
    Files::InjectFault(FileFault::Open);
    save->Save(false);
    WriteQueue::Flush();
    Step(3);
    EXPECT_EQ(remark.shown.size(), 1u) << "once per run";
}

} // namespace
