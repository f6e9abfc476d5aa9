// vorn-lint CONTENT_DIR: exit 0 when the content is clean, 1 with one line per problem on
// standard output, 2 for wrong usage.
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "game/GameTypes.h"
#include "tools/lint/ContentLint.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorn-lint CONTENT_DIR\n");
        return 2;
    }
    // The lint reports problems itself; the engine's own log lines would only repeat them.
    Trovask::Engine::Log::SetFilter(Trovask::Engine::LogLevel::Exception);
    try {
        Trovask::Vorn::RegisterGameTypes();
        const auto problems = Trovask::Vorn::Lint::LintContent(argv[1]);
        // The checked scenes are gone before the statics of the engine are.
        Trovask::Engine::Loop::ResetEngine();
        for (const auto& line : problems) {
            std::printf("%s\n", line.c_str());
        }
        if (!problems.empty()) {
            std::fprintf(stderr, "vorn-lint: %zu problem(s) in %s\n", problems.size(), argv[1]);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::printf("%s: cannot lint: %s\n", argv[1], e.what());
        return 1;
    }
}
