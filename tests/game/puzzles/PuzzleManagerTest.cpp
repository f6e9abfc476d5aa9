/*
 * Tests the puzzle manager, which keeps one puzzle of an ordered chain current, and the hint
 * collections loaded for it. A test builds the manager for the current save file, solves a device
 * by setting its record, and runs frames until the manager has noticed the solve and loaded the
 * next hints. Results are read from the manager, the save file and the event list of the fixture.
 * Some tests replace the UTC clock with a local counter, and others change the asset latency to
 * control when hints arrive.
 */
#include "engine/files/Files.h"
#include "engine/device/Device.h"
#include "engine/loop/Time.h"
#include "game/puzzles/HintMenu.h"
#include "game/puzzles/RecordTypeReference.h"
#include "tests/game/puzzles/PuzzleWorld.h"

#include <set>

namespace Trovask::Vorn::Testing {
namespace {

using Engine::Files;
using Engine::LogLevel;

const std::vector<std::string> Ids = {"Puzzle_1", "Puzzle_2", "Puzzle_3", "Puzzle_4"};
// Matches Ids by position: index 2 is TelegraphSaveData, so solving that device solves Puzzle_3.
// The order of Ids is also the order of the chain, so both lists have to change together.
const std::vector<std::string> Records = {"SafeSaveData", "PianoSaveData", "TelegraphSaveData", "SigilSaveData"};

class PuzzleChainTest : public PuzzleWorld {
protected:
    // The start of a manager loads hints, so their files are written before any test can build
    // one.
    PuzzleChainTest() { WriteHints(Ids); }

    // Sets the flag in the save record and nothing else; the manager notices it when frames run,
    // so callers step afterwards. The index must lie within Records and the name must resolve,
    // since the result is dereferenced at once.
    void SolveDevice(size_t index)
    {
        saveFile->GetInteractionElementSaveData(*ResolveRecordType(Records[index]))->SetSolved(true);
    }
    // Frames enough for a start or a solve and its hint load.
    void Settle() { Step(6); }
};

// saved is the puzzle id stored before the start, empty for a new game. preSolved marks puzzles as
// solved in the save file while their device records stay unsolved, which is how a puzzle and its
// device can disagree.
struct ChainCase {
    const char* name;
    std::string saved;
    std::set<std::string> preSolved;
    int solveDevice; // index of the device solved after the start, -1 for none
    std::string current;
    std::vector<std::string> events;
};

TEST_F(PuzzleChainTest, ForwardSearchPicksTheCurrentPuzzle)
{
    // After a solve the search goes on from the puzzle just solved, not from the current one: with
    // Puzzle_3 current, solving device 0 leads back to Puzzle_2. Solved puzzles are passed over,
    // so with Puzzle_2 done the same solve leads from Puzzle_1 to Puzzle_3. "Started" is missing
    // when a saved game is resumed, and "Loaded" comes once for each manager.
    const ChainCase cases[] = {
        {"new game", "", {}, -1, "Puzzle_1", {"Started Puzzle_1", "Loaded Puzzle_1"}},
        {"resumed game", "Puzzle_3", {}, -1, "Puzzle_3", {"Loaded Puzzle_3"}},
        {"unknown saved id", "Puzzle_Gone", {"Puzzle_1"}, -1, "Puzzle_2", {"Loaded Puzzle_2"}},
        {"solved saved id", "Puzzle_2", {"Puzzle_1", "Puzzle_2", "Puzzle_3"}, -1, "Puzzle_4", {"Loaded Puzzle_4"}},
        {"everything solved", "Puzzle_4", {"Puzzle_1", "Puzzle_2", "Puzzle_3", "Puzzle_4"}, -1, "Puzzle_4",
         {"Loaded Puzzle_4"}},
        {"skips a solved next puzzle", "", {"Puzzle_2"}, 0, "Puzzle_3",
         {"Started Puzzle_1", "Loaded Puzzle_1", "Solved Puzzle_1", "Started Puzzle_3"}},
        {"solve further down", "", {}, 2, "Puzzle_4",
         {"Started Puzzle_1", "Loaded Puzzle_1", "Solved Puzzle_3", "Started Puzzle_4"}},
        {"solve earlier moves backwards", "Puzzle_3", {}, 0, "Puzzle_2",
         {"Loaded Puzzle_3", "Solved Puzzle_1", "Started Puzzle_2"}},
        {"last puzzle stays", "Puzzle_4", {"Puzzle_1", "Puzzle_2", "Puzzle_3"}, 3, "Puzzle_4",
         {"Loaded Puzzle_4", "Solved Puzzle_4"}},
        {"record of a puzzle solved already", "", {"Puzzle_1"}, 0, "Puzzle_1", {"Started Puzzle_1", "Loaded Puzzle_1"}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        saveFile = std::make_shared<SaveFile>();
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        saveFile->SetCurrentPuzzle(c.saved);
        for (const std::string& id : c.preSolved) {
            saveFile->ReportPuzzleSolved(id);
        }
        // The save file has to be filled and current before the manager is built, because the
        // manager picks its first puzzle from it.
        SaveFile::SetCurrent(saveFile);
        events.clear();
        PuzzleManager& manager = BuildManager(Ids, Records);
        Settle();
        // Tested before the cast, since -1 as a size_t would be a huge index.
        if (c.solveDevice >= 0) {
            SolveDevice(static_cast<size_t>(c.solveDevice));
            Settle();
        }
        EXPECT_EQ(manager.CurrentPuzzleID(), c.current);
        EXPECT_EQ(saveFile->CurrentPuzzle(), c.current);
        ASSERT_NE(manager.CurrentHints(), nullptr);
        // With nothing left to solve the hints say so, for no puzzle.
        EXPECT_EQ(manager.CurrentHints()->PuzzleID(), manager.AllSolved() ? std::string() : c.current);
        EXPECT_EQ(events, c.events);
        // Removed at once, so this manager cannot react to the save file of the next case.
        Engine::World::Get().DestroyImmediate(manager.Object());
    }
}

TEST_F(PuzzleChainTest, LogsTheStartAndTheNextPuzzle)
{
    BuildManager(Ids, Records);
    Settle();
    SolveDevice(0);
    Settle();
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Puzzle] Loading: Puzzle_1"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Puzzle] Starting from the first puzzle: Puzzle_1"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Puzzle] Puzzle solved: Puzzle_1"));
    EXPECT_TRUE(log.Contains(LogLevel::Information, "[Puzzle] Puzzle Started: Puzzle_2, New hints for puzzle: Puzzle_2"));
}

TEST_F(PuzzleChainTest, TheTimeOnTheCurrentPuzzleIsStoredAtHintsSolvesAndTheEndOfPlay)
{
    int64_t now = 1'000'000;
    // The clock counts in milliseconds, so adding 60'000 moves it by one minute. The lambda refers
    // to the local counter, which is why the source is set back to nullptr at the end.
    Engine::Time::SetUtcSource([&now] { return now; });
    auto seconds = [](double s) { return TimeSpan::FromSeconds(s); };
    PuzzleManager& manager = BuildManager(Ids, Records);
    TimeSpan seenAtSolve;
    // Reads the stored time while the event is being raised, which shows whether the time was
    // added before the solve was announced.
    manager.PuzzleSolved.Add([&](const std::string& id) { seenAtSolve = saveFile->GetPuzzleDuration(id); });
    Settle();
    ASSERT_EQ(manager.CurrentPuzzleID(), "Puzzle_1");

    now += 60'000;
    UI::HintMenu::HintUsed.Raise(1);
    EXPECT_EQ(saveFile->GetPuzzleDuration("Puzzle_1"), seconds(60));
    now += 30'000;
    SolveDevice(0);
    Settle();
    // The hint stored 60 seconds and began a new interval, so the solve adds just the 30 since
    // then. Counting from the start again would give 150.
    EXPECT_EQ(seenAtSolve, seconds(90)) << "stored before the solve is announced";
    ASSERT_EQ(manager.CurrentPuzzleID(), "Puzzle_2");

    // Time in the background does not count; the end of a play period stores what was spent.
    now += 20'000;
    Engine::Device::NotifyPause();
    now += 3'600'000;
    Engine::Device::NotifyResume();
    now += 10'000;
    manager.Object().SetActive(false);
    // 20 seconds before the pause and 10 after the resume make 30; the hour between them is left
    // out.
    EXPECT_EQ(saveFile->GetPuzzleDuration("Puzzle_2"), seconds(30));
    now += 500'000;
    manager.Object().SetActive(true);
    now += 5'000;
    // Destroying the manager ends the play period just as deactivating it does. The 500 seconds
    // while inactive do not count, so 5 are added to the 30.
    Engine::World::Get().DestroyImmediate(manager.Object());
    EXPECT_EQ(saveFile->GetPuzzleDuration("Puzzle_1"), seconds(90));
    EXPECT_EQ(saveFile->GetPuzzleDuration("Puzzle_2"), seconds(35));
    EXPECT_EQ(saveFile->GetTotalPlaytime(), seconds(125));
    Engine::Time::SetUtcSource(nullptr);
}

// The time of one profile never lands in another's file, and the last minutes before a quit reach
// the disk with the file's final write.
TEST_F(PuzzleChainTest, TheTimeOnAPuzzleStaysWithItsProfileAndIsWrittenOnQuit)
{
    int64_t now = 1'000'000;
    Engine::Time::SetUtcSource([&now] { return now; });
    auto seconds = [](double s) { return TimeSpan::FromSeconds(s); };
    PuzzleManager& manager = BuildManager(Ids, Records);
    Settle();
    ASSERT_EQ(manager.TrackedPuzzleID(), "Puzzle_1");

    // Another profile becomes current while the puzzle is tracked.
    now += 40'000;
    const std::shared_ptr<SaveFile> first = saveFile;
    auto other = std::make_shared<SaveFile>();
    other->SetSavePath(SaveFile::DisallowSavePath);
    SaveFile::SetCurrent(other);
    // Tracking is tied to the save file it began on, so with another file current no puzzle is
    // reported as tracked.
    EXPECT_EQ(manager.TrackedPuzzleID(), "");
    now += 20'000;
    // A used hint and the end of the period would each store time. Here both must drop the 60
    // seconds, as the checks below find nothing in either file.
    UI::HintMenu::HintUsed.Raise(1);
    manager.Object().SetActive(false);
    EXPECT_EQ(other->GetPuzzleDuration("Puzzle_1"), TimeSpan{}) << "nothing of the first profile's time";
    EXPECT_EQ(first->GetPuzzleDuration("Puzzle_1"), TimeSpan{});
    EXPECT_EQ(manager.TrackedPuzzleID(), "") << "the end of the play period clears the tracking";

    // A new period on a file that writes: the quit stores the last interval before the last write.
    const std::string path = Files::Combine(DataFolder(), "slot.vorn");
    saveFile = std::make_shared<SaveFile>();
    saveFile->SetSavePath(path);
    saveFile->SetMainTutorialCompleted(true);
    SaveFile::SetCurrent(saveFile);
    manager.Object().SetActive(true);
    // Tracking begins with the activation itself, before any frame has run.
    EXPECT_EQ(manager.TrackedPuzzleID(), "Puzzle_1");
    now += 75'000;
    // The time has to be stored before the quit writes the file; in the other order the 75 seconds
    // would be missing on disk.
    Engine::Device::NotifyQuit();
    manager.Object().SetActive(false);
    SaveFile reloaded;
    reloaded.SetSavePath(path);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetPuzzleDuration("Puzzle_1"), seconds(75));
    Engine::Time::SetUtcSource(nullptr);
}

TEST_F(PuzzleChainTest, OnlyTheNewestActivationBecomesCurrent)
{
    PuzzleManager& manager = BuildManager(Ids, Records);
    Settle();
    // Puzzle_2's hints take long; Puzzle_3's, started later, arrive first.
    Engine::Assets::SetLatencyFrames(20);
    SolveDevice(0);
    // Two frames let the manager notice the solve and begin the slow load before the latency is
    // lowered for the next one.
    Step(2);
    Engine::Assets::SetLatencyFrames(1);
    SolveDevice(1);
    Step(5);
    EXPECT_EQ(manager.CurrentPuzzleID(), "Puzzle_3");
    // Thirty frames outlast the slow load of 20, so Puzzle_2's hints do arrive, and the manager
    // has to ignore them.
    Step(30);
    EXPECT_EQ(manager.CurrentPuzzleID(), "Puzzle_3");
    EXPECT_EQ(saveFile->CurrentPuzzle(), "Puzzle_3");
    EXPECT_EQ(manager.CurrentHints()->PuzzleID(), "Puzzle_3");
    EXPECT_EQ(std::count(events.begin(), events.end(), "Started Puzzle_2"), 0);
}

TEST_F(PuzzleChainTest, APuzzleSolvedWhileItsHintsLoadDoesNotBecomeCurrent)
{
    PuzzleManager& manager = BuildManager(Ids, Records);
    Settle();
    Engine::Assets::SetLatencyFrames(10);
    SolveDevice(0);
    // The load takes 10 frames, so after these two it is still under way when Puzzle_2 is marked
    // solved.
    Step(2);
    // Marked solved in the save file without a report, as puzzles that solve themselves may.
    saveFile->ReportPuzzleSolved("Puzzle_2");
    Step(20);
    // The manager looks at the puzzle again once its hints are there and drops it. The current
    // puzzle stays where it was, although it is solved itself.
    EXPECT_EQ(manager.CurrentPuzzleID(), "Puzzle_1");
    EXPECT_EQ(saveFile->CurrentPuzzle(), "Puzzle_1");
}

TEST_F(PuzzleChainTest, ASolveArchivesTheConsumedItems)
{
    saveFile->ActiveItems().AddItem("Item_Key");
    saveFile->ActiveItems().AddItem("Item_Map");
    BuildManager(Ids, Records);
    auto* first = Engine::World::Get().Find("Puzzle_1")->GetComponent<Puzzle>();
    first->items = {"Item_Key"};
    EXPECT_TRUE(first->AllRequiredItemsOwned());
    Settle();
    SolveDevice(0);
    // Both devices are solved before another frame runs, so the manager has to handle two solves
    // together.
    SolveDevice(1);
    Settle();
    EXPECT_TRUE(saveFile->IsPuzzleSolved("Puzzle_1"));
    EXPECT_TRUE(saveFile->IsPuzzleSolved("Puzzle_2"));
    // Only the item listed by the solved puzzle is archived. It leaves the active items, so the
    // puzzle no longer counts as having what it needs.
    EXPECT_EQ(saveFile->ArchivedItems(), std::vector<std::string>{"Item_Key"});
    EXPECT_EQ(saveFile->ActiveItems().Items(), std::vector<std::string>{"Item_Map"});
    EXPECT_FALSE(first->AllRequiredItemsOwned());
}

TEST_F(PuzzleChainTest, ANewSaveFileIsNotTakenForASolve)
{
    BuildManager(Ids, Records);
    Settle();
    // Another profile whose device is solved becomes current: a restored state.
    auto other = std::make_shared<SaveFile>();
    other->SetSavePath(SaveFile::DisallowSavePath);
    // Solved before the file becomes current. The manager last saw this record unsolved in the old
    // file, and must not take the difference between two files for a solve.
    other->GetInteractionElementSaveData<SafeSaveData>()->SetSolved(true);
    SaveFile::SetCurrent(other);
    Settle();
    EXPECT_FALSE(other->IsPuzzleSolved("Puzzle_1"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "Solved Puzzle_1"), 0);
}

TEST_F(PuzzleChainTest, HintCollectionIsReadableOnlyOnceLoaded)
{
    PuzzleManager& manager = BuildManager(Ids, Records);
    PuzzleBase& first = manager.GetPuzzle("Puzzle_1");
    // Caught by hand so that the message can be compared too; reaching the line after the call
    // means that nothing was thrown.
    try {
        (void)first.HintCollection();
        ADD_FAILURE() << "read before the load";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Accessing HintCollection before it's loaded.");
    }
    EXPECT_THROW(manager.GetPuzzle("Puzzle_Gone"), std::out_of_range);
    Settle();
    Engine::AssetKey content;
    EXPECT_TRUE(first.HintCollection().TryGetHintContent(0, content));
    EXPECT_EQ(content.value, "A_Puzzle_1");
    EXPECT_FALSE(first.HintCollection().TryGetHintContent(1, content));
    EXPECT_EQ(manager.PuzzleIDs(), Ids);
}

TEST_F(PuzzleChainTest, AMissingHintCollectionStillMakesThePuzzleCurrent)
{
    // The load of these hints fails, but the puzzle still becomes current and both events are
    // raised. CurrentHints is then null, so its users have to check for that.
    Engine::Assets::FailKey("Hints_Puzzle_1");
    PuzzleManager& manager = BuildManager(Ids, Records);
    Settle();
    EXPECT_EQ(manager.CurrentPuzzleID(), "Puzzle_1");
    EXPECT_EQ(manager.CurrentHints(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Puzzle] Hint collection of Puzzle_1 failed to load"));
    EXPECT_EQ(events, (std::vector<std::string>{"Started Puzzle_1", "Loaded Puzzle_1"}));
}

class HintCollectionTest : public PuzzleWorld {};

TEST_F(HintCollectionTest, ExtraEntriesAreNoHints)
{
    // Five entries count as three hints, so index 2 is the last one that answers.
    Write("h.json", R"({"type":"Trovask.Vorn.HintCollection","fields":{"hintContents":["a","b","c","d","e"]}})");
    Write("short.json", R"({"type":"Trovask.Vorn.HintCollection","fields":{"hintContents":["a"]}})");
    Catalog("[" + Entry("H", "h.json", "data") + "," + Entry("S", "short.json", "data") + "]");
    auto full = Engine::Assets::LoadAsync<HintCollection>("H");
    auto shortOne = Engine::Assets::LoadAsync<HintCollection>("S");
    ASSERT_TRUE(full.WaitForCompletion());
    ASSERT_TRUE(shortOne.WaitForCompletion());
    Engine::AssetKey content;
    EXPECT_EQ(full.Result()->HintCount(), 3);
    EXPECT_TRUE(full.Result()->TryGetHintContent(2, content));
    EXPECT_FALSE(full.Result()->TryGetHintContent(3, content));
    EXPECT_FALSE(full.Result()->TryGetHintContent(-1, content));
    // The count is three even for a file with a single entry, so a valid index may still have no
    // content, and the result of TryGetHintContent has to be checked.
    EXPECT_EQ(shortOne.Result()->HintCount(), 3);
    EXPECT_FALSE(shortOne.Result()->TryGetHintContent(1, content));
    // The handles are released by hand, after the last use of their results.
    full.Release();
    shortOne.Release();
}

} // namespace
} // namespace Trovask::Vorn::Testing
