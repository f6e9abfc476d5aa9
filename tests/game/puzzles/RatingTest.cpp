/*
 * Checks how used hints and solved puzzles turn into a star rating. The first test feeds the
 * calculator directly; the others go through the manager, which adjusts the hint counts from the
 * save file, adds them up and passes the total and the solved puzzles on. The calculator is either
 * handed over in memory or loaded through a chain of assets. A single adjusted hint is enough to
 * lose the bonus star.
 */
#include "tests/game/puzzles/PuzzleWorld.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::LogLevel;

// Builds a calculator in memory from pairs of hint threshold and stars. The bonus puzzle keeps its
// default, which the cases show to be Puzzle_Home.
std::shared_ptr<BonusStarCalculator> Calculator(const std::vector<std::pair<int32_t, int32_t>>& entries)
{
    auto bonus = std::make_shared<BonusStarCalculator>();
    bonus->basicStarCalculator = std::make_shared<StarCalculator>();
    bonus->basicStarCalculator->SetData(entries);
    return bonus;
}

class StarTableTest : public Engine::Testing::TestWorld {};

TEST_F(StarTableTest, StarsFollowTheThresholds)
{
    Engine::LogCapture& capture = log;
    struct Case {
        std::vector<std::pair<int32_t, int32_t>> table;
        int32_t usedHints;
        // No value means that no solved list was given, which earns no bonus.
        std::optional<std::vector<std::string>> solved;
        int32_t stars;
    };
    // The highest threshold not above the hint count decides: 2 hints fall under threshold 1 and
    // give 8, 5 hints fall under 3 and give 7.
    const std::vector<std::pair<int32_t, int32_t>> standard = {{0, 9}, {1, 8}, {3, 7}};
    // The bonus needs both zero hints and the bonus puzzle solved: 9 + 1 = 10, but with one hint
    // it stays at 8. An empty table gives 0 and no bonus.
    const Case cases[] = {
        {standard, 0, std::nullopt, 9},
        {standard, 0, std::vector<std::string>{"Puzzle_Home"}, 10},
        {standard, 0, std::vector<std::string>{"Puzzle_CheckIn"}, 9},
        {standard, 1, std::vector<std::string>{"Puzzle_Home"}, 8},
        {standard, 2, std::nullopt, 8},
        {standard, 5, std::nullopt, 7},
        // The first entry answers whatever its threshold.
        {{{2, 6}, {4, 5}}, 0, std::nullopt, 6},
        {{{5, 4}}, 9, std::nullopt, 4},
        {{}, 0, std::vector<std::string>{"Puzzle_Home"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "entries " << c.table.size() << ", hints " << c.usedHints);
        auto calculator = Calculator(c.table);
        calculator->SetUsedHints(c.usedHints);
        calculator->SolvedPuzzles = c.solved;
        EXPECT_EQ(calculator->CalculateStars(), c.stars);
    }
    // The log spans all cases, so a count of one shows that only the empty table reports an error.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Puzzle] The star table is empty"));
    EXPECT_THROW(Calculator(standard)->SetUsedHints(-1), std::invalid_argument);
}

class RatingTest : public PuzzleWorld {
protected:
    RatingTest() { WriteHints({}); }
};

TEST_F(RatingTest, OneHintIsForgivenOnCheckInAndHome)
{
    PuzzleManager& manager = BuildManager({"Puzzle_CheckIn", "Puzzle_Safe", "Puzzle_Home"},
                                          {"SafeSaveData", "PianoSaveData", "SigilSaveData"});
    // Given directly, so these ratings need no asset load.
    manager.starCalculatorData = Calculator({{0, 9}, {1, 8}, {3, 7}});
    saveFile->SetUsedHintCount("Puzzle_Home", 1);
    saveFile->ReportPuzzleSolved("Puzzle_Home");
    RatingData rating = manager.CalculateRating(*saveFile);
    // Home's single hint is forgiven, 1 - 1 = 0, which gives 9 stars plus the bonus for the solved
    // Home.
    EXPECT_EQ(rating.UsedHintCountTotal, 0);
    EXPECT_EQ(rating.StarCount, 10);

    saveFile->SetUsedHintCount("Puzzle_CheckIn", 3);
    saveFile->SetUsedHintCount("Puzzle_Safe", 2);
    // A damaged file's negative count counts as none.
    saveFile->SetUsedHintCount("Puzzle_Home", -4);
    rating = manager.CalculateRating(*saveFile);
    // CheckIn drops from 3 to 2, Safe gets no discount and stays at 2, and Home is held at 0. The
    // total of 4 passes threshold 3, giving 7 stars, with no bonus although Home is solved.
    EXPECT_EQ(rating.UsedHintCountPerPuzzle,
              (std::vector<std::pair<std::string, int32_t>>{{"Puzzle_CheckIn", 2}, {"Puzzle_Safe", 2}, {"Puzzle_Home", 0}}));
    EXPECT_EQ(rating.UsedHintCountTotal, 4);
    EXPECT_EQ(rating.StarCount, 7);
}

TEST_F(RatingTest, TheCalculatorIsLoadedFromItsAssets)
{
    Write("bonus.json",
          R"({"type":"Trovask.Vorn.BonusStarCalculator","fields":{"basicStarCalculatorAsset":"Basic","bonusPuzzleIdentifier":"Puzzle_Safe"}})");
    Write("basic.json", R"({"type":"Trovask.Vorn.StarCalculator","fields":{"table":"Table"}})");
    Write("table.json", R"({"type":"Trovask.Vorn.StarTable","fields":{"keys":[0,2],"values":[9,5]}})");
    // The bonus calculator names the basic one, which names the table, so all three entries are
    // needed for a rating.
    Catalog("[" + Entry("Bonus", "bonus.json", "data") + "," + Entry("Basic", "basic.json", "data") + "," +
            Entry("Table", "table.json", "data") + "]");
    PuzzleManager& manager = BuildManager({"Puzzle_Safe"}, {"SafeSaveData"});
    manager.starCalculator = {"Bonus"};
    saveFile->ReportPuzzleSolved("Puzzle_Safe");
    // This asset makes Puzzle_Safe the bonus puzzle: no hints give 9 + 1 = 10. With 2 hints the
    // second threshold applies and the rating is 5.
    EXPECT_EQ(manager.CalculateRating(*saveFile).StarCount, 10);
    saveFile->SetUsedHintCount("Puzzle_Safe", 2);
    EXPECT_EQ(manager.CalculateRating(*saveFile).StarCount, 5);
    // Neither rating leaves a reference behind, so the manager releases the calculator after each
    // use.
    EXPECT_EQ(Engine::Assets::RefCount("Bonus"), 0);
}

TEST_F(RatingTest, AMissingCalculatorRatesZeroWithAnError)
{
    PuzzleManager& manager = BuildManager({"Puzzle_Safe"}, {"SafeSaveData"});
    manager.starCalculator = {"Missing"};
    saveFile->SetUsedHintCount("Puzzle_Safe", 1);
    RatingData rating = manager.CalculateRating(*saveFile);
    EXPECT_EQ(rating.StarCount, 0);
    // The hints are still totalled without a calculator; only the stars fall back to 0.
    EXPECT_EQ(rating.UsedHintCountTotal, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Puzzle] Star calculator 'Missing' could not be loaded."));
}

} // namespace
} // namespace Trovask::Vorn::Testing
