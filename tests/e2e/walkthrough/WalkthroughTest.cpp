// The whole game end to end: the walkthrough plays the real content from a fresh data folder by
// injected input only, as far as the content goes; the game quits as a player's would; the save
// file on disk must then hold what the game held (read with the save tool's own code), and a
// restart from "Boot" with the same folder must come back to it: the profile remembered, the
// saved room and close-up shown, the inventory kept, the preferences read back from their file.
#include "tests/support/SourcePaths.h"
#include "app/autoplay/GameWalkthrough.h"
#include "app/autoplay/ScratchDataFolder.h"
#include "app/autoplay/Walkthrough.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "game/GameTypes.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveFileTool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::App::Autoplay;
using Trovask::Vorn::SaveFile;

namespace {

constexpr float FrameDelta = 1.0f / 64.0f;

// What the player has, as the game holds it.
struct Held {
    std::string room;
    std::string closeUp;
    std::vector<std::string> items;
    bool tutorialDone = false;
};

Held HeldNow()
{
    Held held;
    const Scene* active = World::Get().ActiveScene();
    held.room = active != nullptr ? active->Name() : "";
    if (const SaveFile* save = SaveFile::Current().get()) {
        held.closeUp = save->CurrentCloseUp();
        held.items = save->ActiveItems().Items();
        held.tutorialDone = save->MainTutorialCompleted();
    }
    return held;
}

// Whether the room shows the close-up (an object of that name, active), or its room view for "".
bool Shows(const std::string& room, const std::string& closeUp)
{
    const Scene* scene = World::Get().FindScene(room);
    if (scene == nullptr) {
        return false;
    }
    const std::string view = closeUp.empty() ? room : closeUp;
    const SceneObject* found = scene->Visit([&](const SceneObject& o) { return o.Name() == view; });
    return found != nullptr && found->ActiveInHierarchy();
}

class WalkthroughTest : public ::testing::Test {
protected:
    WalkthroughTest()
    {
        Loop::ResetEngine();
        Log::SetConsoleEnabled(false);
        Files::SetDataFolder(folder.Path());
        // The repository's content, unless VORN_CONTENT names another folder (a copy whose first
        // room is another, say).
        const char* other = std::getenv("VORN_CONTENT");
        const auto source = Trovask::Engine::Testing::SourceFileFolder(__FILE__);
        Assets::SetContentRoot(other != nullptr && other[0] != '\0'
                                   ? std::string(other)
                                   : (source / ".." / ".." / ".." / "content").lexically_normal().string());
    }
    ~WalkthroughTest() override
    {
        Loop::ResetEngine();
        Assets::SetContentRoot("");
        Files::SetDataFolder("");
        Log::SetFilter(LogLevel::Information);
        Log::SetConsoleEnabled(true);
    }

    // Boots the game from "Boot" and plays the walkthrough to its end; the step lines go to
    // `lines` for failure messages.
    Outcome Play(Walkthrough walkthrough, Player*& player)
    {
        Trovask::Vorn::RegisterGameTypes();
        SceneLoading::LoadSceneAsync(Trovask::Vorn::SceneLoader::BootSceneName);
        players.push_back(std::make_unique<Player>(std::move(walkthrough), FrameDelta));
        player = players.back().get();
        player->onStep = [this](const StepReport& report) { lines += FormatStep(report) + "\n"; };
        return PlayToEnd(*player);
    }

    // Leaves as the front-ends do: the quit notification writes the save file, then the engine
    // goes.
    static void Quit()
    {
        Device::NotifyQuit();
        Loop::ResetEngine();
    }

    nlohmann::json DumpSave() const
    {
        std::string json, error;
        const std::string path = Files::Combine(folder.Path(), "0_secret.vorn");
        if (!Trovask::Vorn::SaveFileTool::Dump(path, json, error)) {
            ADD_FAILURE() << "the save tool cannot read " << path << ": " << error;
            return nlohmann::json::object();
        }
        return nlohmann::json::parse(json);
    }

    std::string Problems() const
    {
        std::string text;
        for (const LogEntry& entry : log.Entries()) {
            if (entry.level >= LogLevel::Error) {
                text += std::string(LogLevelName(entry.level)) + ": " + entry.message + "\n";
            }
        }
        return text;
    }

    ScratchDataFolder folder;
    LogCapture log;
    std::string lines;
    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(WalkthroughTest, PlaysTheContentSavesItAndResumesThereAfterARestart)
{
    Player* first = nullptr;
    const Outcome played = Play(GameWalkthrough(), first);
    ASSERT_NE(played, Outcome::Failed) << first->Message() << "\n" << lines;
    // As far as the content plays today, whatever planned stop comes after.
    const std::vector<std::string>& checkpoints = first->CheckpointsReached();
    ASSERT_TRUE(first->Reached(ExpectedLastCheckpoint)) << first->Summary() << "\n" << lines;
    EXPECT_EQ(checkpoints.back(), ExpectedLastCheckpoint) << lines;
    EXPECT_EQ(checkpoints[0], "main_menu");
    EXPECT_EQ(checkpoints[1], "first_room");
    const Held held = HeldNow();
    ASSERT_TRUE(Trovask::Vorn::SceneLoader::IsRoom(held.room)) << held.room;
    if (checkpoints.back() == "arrived_1921") {
        EXPECT_EQ(held.room, "Room_Suite1921");
    }
    Quit();

    // On disk: the profile by the name typed, and its save file as the save tool reads it.
    std::string prefs;
    const std::string prefsPath = Files::Combine(folder.Path(), "prefs.json");
    ASSERT_TRUE(Files::ReadAll(prefsPath, prefs, 1 << 20).ok);
    nlohmann::json onDisk = nlohmann::json::parse(prefs);
    EXPECT_EQ(onDisk.value("PlayerProfile.Name_0", ""), "Autoplay");
    // The restart reads the preferences from this file, not from memory: a key only the file has
    // must be there after it.
    onDisk["WalkthroughTest.OnlyOnDisk"] = 1;
    const std::string edited = onDisk.dump();
    ASSERT_TRUE(Files::WriteAtomic(prefsPath, edited.data(), edited.size()).ok);
    const nlohmann::json saved = DumpSave();
    EXPECT_EQ(saved.value("mainTutorialCompleted", !held.tutorialDone), held.tutorialDone);
    // Before the main tutorial is completed nothing but the profile's first file reaches the disk.
    const Held expected = held.tutorialDone ? held : Held{};
    EXPECT_EQ(saved.value("currentRoomScene", "?"), expected.room);
    EXPECT_EQ(saved.value("currentCloseUp", "?"), expected.closeUp);
    EXPECT_EQ(saved["activeItems"].value("items", std::vector<std::string>{"?"}), expected.items);

    // A restart with the same folder: straight to the main menu, then the saved room (with
    // nothing saved, the new game's first room again).
    Player* second = nullptr;
    const Outcome resumed = Play(ContinueChapter(), second);
    ASSERT_EQ(resumed, Outcome::Finished) << second->Message() << "\n" << lines;
    const Held back = HeldNow();
    EXPECT_EQ(back.room, held.room);
    EXPECT_EQ(back.closeUp, expected.closeUp);
    if (held.tutorialDone) {
        EXPECT_TRUE(Shows(back.room, back.closeUp)) << back.room << " does not show " << back.closeUp;
    }
    EXPECT_EQ(back.items, expected.items);
    EXPECT_EQ(back.tutorialDone, held.tutorialDone);
    EXPECT_EQ(Prefs::GetInt("WalkthroughTest.OnlyOnDisk"), 1);
    Quit();

    EXPECT_EQ(Problems(), "") << lines;
}

} // namespace
