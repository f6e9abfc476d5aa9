/*
 * Feeds logs to a PlayStats and checks the three views it gives back: puzzle rows, warnings and
 * the printed table. One test reads a fixture with good and damaged lines, the other offers input
 * that is no log. The row and warning counts are asserted before indexing, so a wrong count ends
 * the test instead of reading past the end.
 */
#include "tools/stats/PlayStats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Trovask::Tools {
namespace {

const std::string Fixture = std::string(VORN_STATS_FIXTURES) + "/fixture.jsonl";

TEST(PlayStatsTest, APuzzleRowSumsItsSolvesAndHintsAndDamagedLinesAreSkippedByNumber)
{
    PlayStats stats;
    ASSERT_TRUE(stats.AddFile(Fixture));
    ASSERT_EQ(stats.Puzzles().size(), 2u);
    const PuzzleStats& lobby = stats.Puzzles()[0];
    EXPECT_EQ(lobby.puzzle, "Lobby");
    EXPECT_EQ(lobby.solves, 2);
    EXPECT_DOUBLE_EQ(lobby.totalMinutes, 5.5);
    EXPECT_DOUBLE_EQ(lobby.longestMinutes, 4.0);
    EXPECT_EQ(lobby.hintsAtSolves, 1);
    EXPECT_EQ(lobby.hintEvents, 1);
    // A text where a count belongs and a negative duration add nothing to the sums.
    const PuzzleStats& safe = stats.Puzzles()[1];
    EXPECT_EQ(safe.solves, 1);
    EXPECT_DOUBLE_EQ(safe.totalMinutes, 0.0);
    EXPECT_EQ(safe.hintsAtSolves, 0);
    EXPECT_EQ(safe.hintEvents, 1);

    ASSERT_EQ(stats.Warnings().size(), 2u);
    EXPECT_EQ(stats.Warnings()[0], Fixture + ":6: skipped a damaged line: not a JSON object");
    EXPECT_EQ(stats.Warnings()[1], Fixture + ":12: skipped a damaged line: not a JSON object");
    // Lobby's averages divide by its solves: 5.5 / 2 = 2.75 prints as 2.8, and 1 / 2 hints as 0.5.
    EXPECT_EQ(stats.Table(), "Puzzle  Solves   Avg min   Max min  Avg hints  Hint uses\n"
                             "Lobby        2       2.8       4.0        0.5          1\n"
                             "Safe         1       0.0       0.0        0.0          1\n");
}

TEST(PlayStatsTest, WhatIsNoLogIsRefusedWhole)
{
    PlayStats stats;
    EXPECT_FALSE(stats.AddFile(std::string(VORN_STATS_FIXTURES)));
    EXPECT_FALSE(stats.AddFile(std::string(VORN_STATS_FIXTURES) + "/missing.jsonl"));
    ASSERT_EQ(stats.Warnings().size(), 2u);
    EXPECT_NE(stats.Warnings()[0].find("not read"), std::string::npos);
    // The length is given because the text starts with a NUL byte; 37 bytes end at the closing
    // brace, so the last line comes without its newline.
    stats.AddLog("binary", std::string("\x00\xff\n{\"time\":1,\"event\":\"Puzzle Solved\"}\n", 37));
    EXPECT_EQ(stats.Warnings().size(), 3u);
    ASSERT_EQ(stats.Puzzles().size(), 1u) << "a solve without a puzzle counts under no name";
    EXPECT_EQ(stats.Table().substr(0, 6), "Puzzle");
}

} // namespace
} // namespace Trovask::Tools
