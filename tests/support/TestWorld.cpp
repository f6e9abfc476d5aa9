/*
 * Builds a clean engine with its own clock, data folder and scene for each test, and takes them
 * down again afterwards. The engine is reset at both ends, so no state passes between tests.
 */
#include "tests/support/TestWorld.h"

#include "engine/files/Files.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Trovask::Engine::Testing {

TestWorld::TestWorld()
{
    Loop::ResetEngine();
    Log::SetFilter(LogLevel::Information);
    Log::SetConsoleEnabled(false);
    Time::SetUtcSource([this] { return utcMs; });

    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place and returns null on failure, which leaves
    // dataFolder empty.
    if (char* made = mkdtemp(pattern.data())) {
        dataFolder = made;
    }
    Files::SetDataFolder(dataFolder);
    scene = &World::Get().CreateScene("Test");
}

TestWorld::~TestWorld()
{
    Loop::ResetEngine();
    // The source captured this object, so it must be dropped before the object goes.
    Time::SetUtcSource(nullptr);
    Log::SetConsoleEnabled(true);
    std::error_code ignored;
    if (!dataFolder.empty()) {
        std::filesystem::remove_all(dataFolder, ignored);
    }
}

void TestWorld::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Loop::Frame(FrameDelta);
    }
}

void TestWorld::StepSeconds(double seconds)
{
    // 0.4 s is 25.6 frames and runs 26.
    Step(static_cast<int>(std::ceil(seconds / FrameDelta - 1e-9)));
}

} // namespace Trovask::Engine::Testing
