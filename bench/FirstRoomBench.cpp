// The game's own content, in process, building the draw list but drawing nothing: the start from "Boot" until the main
// menu is idle, the change from the menu into the first room, and one frame in that room against
// one frame of the idle main menu measured in the same run (`ratio`) and against a plain loop
// over the room's renderers (`ratio_plain`). Frames are stepped at
// 1/60 s as fast as they run, so the fades count as frames, not as waiting; `frames` says how
// many a change took and `cpu_ms` how long they took to compute. `peak_rss_mib` is the process's
// high-water mark after the room is up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/World.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderState.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double PeakRssMib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

bool Loaded(const char* name) { return World::Get().FindScene(name) != nullptr; }

// Steps until `done` holds; the number of frames, or -1 past the budget.
template <typename Fn>
int StepUntil(Fn done, int budget = 60 * 60)
{
    for (int frame = 0; frame < budget; ++frame) {
        if (done()) {
            return frame;
        }
        Loop::Frame(FrameSeconds);
    }
    return -1;
}

// A fresh engine over the real content, with a temporary data folder and a current save file
// whose tutorial is done, so the room plays as it does for a returning player.
class Game {
public:
    Game()
    {
        char pattern[] = "/tmp/vorn-bench-XXXXXX";
        folder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        Log::SetConsoleEnabled(std::getenv("VORN_BENCH_LOG") != nullptr);
#ifdef VORN_SOURCE_DIR
        // From the build: __FILE__ is relative where ccache rewrites paths under its base_dir.
        content = (std::filesystem::path(VORN_SOURCE_DIR) / "content").lexically_normal().string();
#else
        const auto source = std::filesystem::path(__FILE__).parent_path();
        content = (source / ".." / "content").lexically_normal().string();
#endif
    }
    ~Game()
    {
        Loop::ResetEngine();
        std::filesystem::remove_all(folder);
    }

    // Boot to the idle main menu; the frames it took, or -1.
    int Boot()
    {
        Loop::ResetEngine();
        RenderState::Attach(nullptr); // the draw list is built each frame, as headless does
        RegisterGameTypes();
        Files::SetDataFolder(folder);
        Assets::SetContentRoot(content);
        auto save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        save->SetMainTutorialCompleted(true);
        SaveFile::SetCurrent(save);
        SceneLoading::LoadSceneAsync(SceneLoader::BootSceneName);
        return StepUntil([] { return Loaded("MainMenu") && !SceneLoader::IsLoading(); });
    }

    int EnterFirstRoom(const char* room = "Room_Foyer")
    {
        if (!SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>(room))) {
            return -1;
        }
        return StepUntil([room] { return Loaded(room) && Loaded("UI") && !SceneLoader::IsLoading(); });
    }

private:
    std::string folder;
    std::string content;
};

void BM_BootToIdleMainMenu(benchmark::State& state)
{
    Game game;
    int frames = 0;
    double cpu = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        frames = game.Boot();
        cpu += Milliseconds(Clock::now() - start);
    }
    if (frames < 0) {
        state.SkipWithError("the main menu never became idle");
    }
    state.counters["frames"] = frames;
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BootToIdleMainMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MainMenuToFirstRoom(benchmark::State& state)
{
    Game game;
    int frames = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (game.Boot() < 0) {
            state.SkipWithError("the main menu never became idle");
            break;
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        frames = game.EnterFirstRoom();
        cpu += Milliseconds(Clock::now() - start);
    }
    if (frames < 0) {
        state.SkipWithError("the first room never finished loading");
    }
    state.counters["frames"] = frames;
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["peak_rss_mib"] = PeakRssMib();
}
BENCHMARK(BM_MainMenuToFirstRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame in a room's view, idle, against one frame of the idle main menu: the first room
// (argument 0) and the second (1).
void BM_FirstRoomFrame(benchmark::State& state)
{
    const char* room = state.range(0) == 0 ? "Room_Foyer" : "Room_Bar";
    state.SetLabel(room);
    Game game;
    if (game.Boot() < 0) {
        state.SkipWithError("the main menu never became idle");
        return;
    }
    constexpr int Frames = 120;
    Loop::Frame(FrameSeconds);
    auto start = Clock::now();
    for (int i = 0; i < Frames; ++i) {
        Loop::Frame(FrameSeconds);
    }
    const double menuFrame = Milliseconds(Clock::now() - start) / Frames;
    if (game.EnterFirstRoom(room) < 0) {
        state.SkipWithError("the room never finished loading");
        return;
    }
    StepUntil([] { return false; }, 120); // let the room's entry animations settle
    for (auto _ : state) {
        Loop::Frame(FrameSeconds);
    }
    start = Clock::now();
    for (int i = 0; i < Frames; ++i) {
        Loop::Frame(FrameSeconds);
    }
    const double roomFrame = Milliseconds(Clock::now() - start) / Frames;
    // The floor for the same renderers: their matrices already in a flat list, one push each.
    const auto& renderers = Renderer::AllRenderers();
    std::vector<Matrix4x4> models;
    for (const Renderer* r : renderers) {
        models.push_back(r->ModelMatrix());
    }
    std::vector<DrawItem> items;
    items.reserve(renderers.size());
    start = Clock::now();
    for (int i = 0; i < Frames; ++i) {
        items.clear();
        for (size_t k = 0; k < renderers.size(); ++k) {
            DrawItem item;
            item.renderer = renderers[k];
            item.mesh = renderers[k]->DrawnMesh();
            item.model = models[k];
            items.push_back(item);
        }
        benchmark::DoNotOptimize(items.data());
    }
    const double plainLoop = Milliseconds(Clock::now() - start) / Frames;
    state.counters["renderers"] = static_cast<double>(renderers.size());
    state.counters["plain_loop_ms"] = plainLoop;
    state.counters["ratio_plain"] = plainLoop > 0 ? roomFrame / plainLoop : 0.0;
    state.counters["room_frame_ms"] = roomFrame;
    state.counters["menu_frame_ms"] = menuFrame;
    state.counters["ratio"] = menuFrame > 0 ? roomFrame / menuFrame : 0.0;
}
BENCHMARK(BM_FirstRoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
