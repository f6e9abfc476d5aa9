// vorn-stats LOG...: per puzzle, the solves, the minutes they took and the hints used, read from
// play logs (playlog.jsonl and playlog.1.jsonl in a player's data folder). Damaged lines are
// skipped with a warning on stderr; the exit status is 1 when a log could not be read at all.
#include <cstdio>
#include <string>

#include "tools/stats/PlayStats.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vorn-stats LOG...\n");
        return 2;
    }
    Trovask::Tools::PlayStats stats;
    bool allRead = true;
    for (int i = 1; i < argc; ++i) {
        allRead = stats.AddFile(argv[i]) && allRead;
    }
    for (const std::string& warning : stats.Warnings()) {
        std::fprintf(stderr, "vorn-stats: %s\n", warning.c_str());
    }
    std::fputs(stats.Table().c_str(), stdout);
    return allRead ? 0 : 1;
}
