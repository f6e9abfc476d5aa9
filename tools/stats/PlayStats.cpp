/*
 * Sums up play logs into one row of solves, times and hints per puzzle. AddFile reads a log and
 * hands its text to AddLog, which parses it line by line and adds to the matching PuzzleStats;
 * Table then prints the totals. Calls add up, so several logs can feed one table. Unreadable files
 * and damaged lines become warnings and do not stop the rest.
 */
#include "tools/stats/PlayStats.h"

#include <algorithm>
#include <cstdio>
#include <variant>

#include "engine/files/Files.h"
#include "engine/services/PlayLog.h"

namespace Trovask::Tools {

using Engine::AnalyticsValue;
using Engine::PlayLog;
using Engine::PlayLogEntry;

namespace {

// A missing or non-text value gives an empty name, which Table shows as "(none)".
std::string TextOf(const AnalyticsValue* value)
{
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string();
}

// Integers and reals both count; anything else is no number. Negative or absurd values are kept
// out of the sums.
bool NumberOf(const AnalyticsValue* value, double& number)
{
    if (value == nullptr) {
        return false;
    }
    if (const auto* real = std::get_if<double>(value)) {
        number = *real;
    } else if (const auto* integer = std::get_if<int32_t>(value)) {
        number = *integer;
    } else {
        return false;
    }
    // NaN fails both comparisons and is refused too. The number is already set when this returns
    // false, so callers must test the result before using it.
    return number >= 0.0 && number <= 1e7;
}

} // namespace

// Finds the row by exact name or adds it at the end, so the table lists puzzles in the order the
// logs first name them.
PuzzleStats& PlayStats::Puzzle(const std::string& name)
{
    auto found = std::find_if(puzzles.begin(), puzzles.end(), [&name](const PuzzleStats& p) { return p.puzzle == name; });
    if (found != puzzles.end()) {
        return *found;
    }
    puzzles.push_back(PuzzleStats{name});
    return puzzles.back();
}

void PlayStats::AddLog(std::string_view name, std::string_view text)
{
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Cuts the line and its newline off the front; a last line without a newline takes all
        // that is left, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank lines are skipped, so warnings give the true position in the file.
        // linesRead leaves blank lines out but includes damaged ones.
        ++lineNumber;
        if (line.empty() || line == "\r") {
            continue;
        }
        ++linesRead;
        PlayLogEntry entry;
        std::string error;
        if (!PlayLog::ParseLine(line, entry, error)) {
            warnings.push_back(std::string(name) + ":" + std::to_string(lineNumber) + ": skipped a damaged line: " + error);
            continue;
        }
        if (entry.event == "Puzzle Solved") {
            const std::string puzzle = TextOf(entry.parameters.Find("Puzzle ID"));
            PuzzleStats& stats = Puzzle(puzzle);
            // Counted before the numbers are read, so an entry without a usable duration is still
            // a solve.
            ++stats.solves;
            double minutes = 0.0;
            if (NumberOf(entry.parameters.Find("Duration in Minutes"), minutes)) {
                stats.totalMinutes += minutes;
                stats.longestMinutes = std::max(stats.longestMinutes, minutes);
            }
            double hints = 0.0;
            if (NumberOf(entry.parameters.Find("Hints"), hints)) {
                // The cast drops any fraction: 2.7 adds 2.
                stats.hintsAtSolves += static_cast<int64_t>(hints);
            }
        } else if (entry.event == "Hint Used") {
            // Kept apart from the hints reported at a solve, so a puzzle that was never solved can
            // still show its hint uses.
            ++Puzzle(TextOf(entry.parameters.Find("Puzzle ID"))).hintEvents;
        }
    }
}

bool PlayStats::AddFile(const std::string& path)
{
    std::string text;
    if (Engine::FileResult read = Engine::Files::ReadAll(path, text, MaxLogBytes); !read) {
        warnings.push_back(path + ": not read: " + read.error);
        return false;
    }
    AddLog(path, text);
    return true;
}

std::string PlayStats::Table() const
{
    // Six is the length of the heading "Puzzle", the narrowest the column can be.
    size_t width = 6;
    for (const PuzzleStats& stats : puzzles) {
        width = std::max(width, stats.puzzle.size());
    }
    // The cap keeps long names from stretching the table and leaves room for the numbers in the
    // row buffer; longer names are cut to this width below.
    width = std::min<size_t>(width, 40);
    std::string out;
    char row[256];
    std::snprintf(row, sizeof row, "%-*s %7s %9s %9s %10s %10s\n", static_cast<int>(width), "Puzzle", "Solves",
                  "Avg min", "Max min", "Avg hints", "Hint uses");
    out += row;
    for (const PuzzleStats& stats : puzzles) {
        // A puzzle with hint events but no solves divides by 1 and shows 0.0. With 3 solves, 10
        // minutes in total and 2 hints, the row shows 3.3 and 0.7.
        const double solves = stats.solves > 0 ? stats.solves : 1;
        const std::string name = stats.puzzle.empty() ? "(none)" : stats.puzzle.substr(0, width);
        std::snprintf(row, sizeof row, "%-*s %7d %9.1f %9.1f %10.1f %10d\n", static_cast<int>(width), name.c_str(),
                      stats.solves, stats.totalMinutes / solves, stats.longestMinutes,
                      static_cast<double>(stats.hintsAtSolves) / solves, stats.hintEvents);
        out += row;
    }
    return out;
}

} // namespace Trovask::Tools
