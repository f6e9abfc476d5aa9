#pragma once
// What vorn-stats does, as functions the tests can call: read play logs (as hostile input: a
// damaged line is skipped with a warning naming the file and line) and sum up, per puzzle, the
// solves, the minutes they took and the hints used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Tools {

struct PuzzleStats {
    std::string puzzle;
    int solves = 0;
    // Over the solves: the stored duration at each solve.
    double totalMinutes = 0.0;
    double longestMinutes = 0.0;
    // Over the solves: the hints the solve reported.
    int64_t hintsAtSolves = 0;
    // Every "Hint Used" event for the puzzle, solved or not.
    int hintEvents = 0;
};

class PlayStats {
public:
    // A log larger than this is refused as a whole.
    static constexpr size_t MaxLogBytes = size_t{64} << 20;

    // Adds one log's text; the name is used in warnings.
    void AddLog(std::string_view name, std::string_view text);
    // Reads and adds a file; false (with a warning) when it cannot be read.
    bool AddFile(const std::string& path);

    // In order of first appearance.
    const std::vector<PuzzleStats>& Puzzles() const { return puzzles; }
    const std::vector<std::string>& Warnings() const { return warnings; }
    size_t LinesRead() const { return linesRead; }

    // The table for content authors, one row per puzzle.
    std::string Table() const;

private:
    PuzzleStats& Puzzle(const std::string& name);
    std::vector<PuzzleStats> puzzles;
    std::vector<std::string> warnings;
    size_t linesRead = 0;
};

} // namespace Trovask::Tools
