// The monkey: random taps, drags, holds, pinches, back presses and typing over the real game,
// restarting it on its data folder now and then (a quit, or a kill without one). It fails on an
// exception out of a frame (thrown through, or caught and logged by the engine), a save file that
// does not load after a restart, or heap in use that keeps growing from one restart to the next;
// the sanitizer build ends it on any sanitizer report. Every run is seeded and prints its seed:
//
//   VORN_MONKEY_SEED=1234 VORN_MONKEY_SECONDS=1800 build/debug/tests/test_e2e_monkey
//
// replays a run (the same seed gives the same gestures) and plays it for longer. Without a seed
// each run picks its own. VORN_MONKEY_SECONDS is game time (frames of 1/64 s).
#include "tests/support/SourcePaths.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "game/GameTypes.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFileTool.h"
#include "tests/support/TestInput.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count (GCC ships the runtime without this header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace Trovask::Engine::Testing {
namespace {

// Heap in use now, as the allocator counts it.
size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

uint64_t EnvNumber(const char* name, uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || text[0] == '\0') {
        return fallback;
    }
    return std::strtoull(text, nullptr, 10);
}

// Heap may grow this much between the second start and the last before it counts as growing:
// the first start fills the caches that live as long as the process.
constexpr size_t AllowedGrowth = size_t{8} << 20;

class MonkeyTest : public TestWorld {
protected:
    MonkeyTest()
        : seed(EnvNumber("VORN_MONKEY_SEED",
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) % 1000000007u)),
          gameSeconds(static_cast<double>(EnvNumber("VORN_MONKEY_SECONDS", 1200))), random(seed), input(*this)
    {
        const auto source = Trovask::Engine::Testing::SourceFileFolder(__FILE__);
        Assets::SetContentRoot((source / ".." / ".." / ".." / "content").lexically_normal().string());
        std::printf("[Monkey] seed %llu, %.0f game seconds (replay: VORN_MONKEY_SEED=%llu)\n",
                    static_cast<unsigned long long>(seed), gameSeconds, static_cast<unsigned long long>(seed));
        std::fflush(stdout);
    }
    ~MonkeyTest() override { Assets::SetContentRoot(""); }

    // A fresh engine on the same data folder, booted as the front-ends boot it.
    void Start()
    {
        Loop::ResetEngine();
        Files::SetDataFolder(DataFolder());
        heapAtStart.push_back(HeapInUse());
        Vorn::RegisterGameTypes();
        SceneLoading::LoadSceneAsync(Vorn::SceneLoader::BootSceneName);
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    Vector2 AnyPoint()
    {
        return Vector2(Uniform(0.0f, static_cast<float>(Screen::Width())), Uniform(0.0f, static_cast<float>(Screen::Height())));
    }

    std::string RandomText()
    {
        static const char* const pieces[] = {"a", "Z", "7", " ", "Mira", "ä", "ß", "é", "漢", "🙂", "{0}", "%s", "\\", "\""};
        std::string text;
        for (int i = Between(1, 6); i > 0; --i) {
            text += pieces[Between(0, static_cast<int>(std::size(pieces)) - 1)];
        }
        return text;
    }

    static std::string PointText(Vector2 p)
    {
        char text[48];
        std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
        return text;
    }

    // Plays one random gesture and returns what it was.
    std::string Gesture()
    {
        const int pick = Between(0, 99);
        if (pick < 38) {
            const Vector2 at = AnyPoint();
            input.Tap(at);
            return "tap " + PointText(at);
        }
        if (pick < 56) {
            const Vector2 from = AnyPoint();
            const Vector2 to = AnyPoint();
            input.Drag(from, to, Between(1, 40));
            return "drag " + PointText(from) + " to " + PointText(to);
        }
        if (pick < 64) {
            const Vector2 at = AnyPoint();
            const double seconds = Uniform(0.2f, 2.5f);
            input.Hold(at, seconds);
            return "hold " + PointText(at) + " for " + std::to_string(seconds) + " s";
        }
        if (pick < 71) {
            const Vector2 at = AnyPoint();
            const float height = static_cast<float>(Screen::Height());
            input.Pinch(at, Uniform(10.0f, height), Uniform(10.0f, height), Between(1, 30));
            return "pinch at " + PointText(at);
        }
        if (pick < 78) {
            input.PressBack();
            return "back";
        }
        if (pick < 90) {
            const std::string text = RandomText();
            input.TypeText(text);
            if (Between(0, 3) == 0) {
                const KeyCode key = Between(0, 1) == 0 ? KeyCode::Return : KeyCode::Backspace;
                InputFeed::Key(key, true);
                Step();
                InputFeed::Key(key, false);
                Step();
                return "type '" + text + (key == KeyCode::Return ? "' and Enter" : "' and Backspace");
            }
            return "type '" + text + "'";
        }
        const double seconds = Uniform(0.1f, 3.0f);
        StepSeconds(seconds);
        return "wait " + std::to_string(seconds) + " s";
    }

    // Every save file of the data folder must load.
    void CheckSaves()
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), error)) {
            if (entry.path().extension() != ".vorn") {
                continue;
            }
            ++savesChecked;
            std::string problem;
            if (!Vorn::SaveFileTool::Check(entry.path().string(), problem)) {
                Fail("the save " + entry.path().filename().string() + " does not load after a restart: " + problem);
            }
        }
    }

    // Exceptions the engine caught inside the frame count as thrown out of it; errors are noted
    // for the report.
    void CheckLog()
    {
        for (const LogEntry& entry : log.Entries()) {
            if (entry.level >= LogLevel::Assertion) {
                Fail(std::string(LogLevelName(entry.level)) + " in a frame: " + entry.message);
            } else if (entry.level == LogLevel::Error && errors.size() < 50) {
                errors.insert(entry.message);
            }
        }
        log.Clear();
    }

    void Fail(const std::string& what)
    {
        std::string recent;
        for (const std::string& line : history) {
            recent += "  " + line + "\n";
        }
        ADD_FAILURE() << what << "\nseed " << seed << " (replay: VORN_MONKEY_SEED=" << seed << "), game second "
                      << Time::UnscaledTimeSinceStart() << " of this start, start " << heapAtStart.size()
                      << "; the last gestures:\n" << recent;
        failed = true;
    }

    const uint64_t seed;
    const double gameSeconds;
    std::mt19937_64 random;
    TestInput input;
    std::deque<std::string> history;
    std::vector<size_t> heapAtStart;
    std::set<std::string> errors;
    std::set<std::string> scenes; // active at a restart
    int savesChecked = 0;
    bool failed = false;
};

TEST_F(MonkeyTest, RandomPlayNeverThrowsLosesTheSaveOrGrows)
{
    Start();
    double played = 0;
    double nextRestart = Uniform(15.0f, 45.0f);
    int gestures = 0;
    while (played < gameSeconds && !failed) {
        const double before = Time::UnscaledTimeSinceStart();
        std::string what;
        try {
            what = Gesture();
        } catch (const std::exception& e) {
            what = "a gesture";
            Fail(std::string("exception out of a frame: ") + e.what());
        }
        ++gestures;
        const double took = Time::UnscaledTimeSinceStart() - before;
        played += took;
        AdvanceUtcMilliseconds(static_cast<int64_t>(took * 1000.0));
        history.push_back(std::to_string(gestures) + ": " + what);
        if (history.size() > 20) {
            history.pop_front();
        }
        CheckLog();
        if (played >= nextRestart && !failed) {
            const bool quit = Between(0, 3) != 0;
            if (const Scene* active = World::Get().ActiveScene()) {
                scenes.insert(active->Name());
            }
            history.push_back(quit ? "-- quit and start again" : "-- killed and started again");
            if (quit) {
                Device::NotifyQuit();
                CheckLog();
            }
            Start();
            CheckSaves();
            nextRestart = played + Uniform(15.0f, 45.0f);
        }
    }
    Loop::ResetEngine();
    heapAtStart.push_back(HeapInUse());

    // The first starts, then the last ones: enough to see a trend without a line per start.
    std::string heap;
    for (size_t i = 0; i < heapAtStart.size(); ++i) {
        if (i < 4 || i + 4 >= heapAtStart.size()) {
            heap += " " + std::to_string(heapAtStart[i] / 1024) + " KiB";
        } else if (i == 4) {
            heap += " ...";
        }
    }
    std::printf("[Monkey] %d gestures in %.0f game seconds, %zu starts, %d save files checked; heap at each start:%s\n",
                gestures, played, heapAtStart.size() - 1, savesChecked, heap.c_str());
    std::string shown;
    for (const std::string& scene : scenes) {
        shown += " " + scene;
    }
    std::printf("[Monkey] scenes active at the restarts:%s\n", shown.c_str());
    for (const std::string& error : errors) {
        std::printf("[Monkey] error logged: %s\n", error.c_str());
    }
    // A run that never got past the boot screen (no content, a broken boot) has tested nothing.
    const bool reachedGame = std::any_of(scenes.begin(), scenes.end(), [](const std::string& scene) {
        return scene == "MainMenu" || scene.rfind("Room_", 0) == 0;
    });
    if (!failed && !reachedGame) {
        Fail("the game never reached the main menu or a room at any restart");
    }
    if (!failed && heapAtStart.size() >= 4 && heapAtStart.back() > heapAtStart[1] + AllowedGrowth) {
        Fail("heap in use grows from start to start:" + heap);
    }
}

} // namespace
} // namespace Trovask::Engine::Testing
