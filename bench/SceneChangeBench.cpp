// One room-to-room change through the scene loader: cover, unload the old 500-object room, save,
// load and build the new one, reveal. The transition is a cut (zero seconds), so what is timed is
// the change's own work and its frames, not the fade. The `ratio` counter of BM_ChangeVersusParse
// compares it with parsing the room's JSON text alone, timed in the same iterations.
// BM_RoomChangeSaving times the same change with a save file of 4 MiB of marker drawings: not
// saved (0), saved on the frame's thread (1, as before the writer thread) and saved through the
// writer thread (2); the quit path's wait for the last write is outside the timing.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/data/TypeRegistry.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"
#include "game/GameTypes.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"

using namespace Trovask::Engine;
using namespace Trovask::Vorn;

namespace {

// A cut: covers and reveals at once.
struct BenchCut : Trovask::Vorn::Transition {
    // The empty setter and zero duration leave nothing to animate, yet the caller still gets a
    // tween to wait for.
    Tween AnimateIn() override { return Tweens::Float(0, 1, 0, [](float) {}); }
    Tween AnimateOut() override { return Tweens::Float(1, 0, 0, [](float) {}); }
    float Duration() const override { return 0.0f; }
};

// The fields cover four kinds of value read from JSON: a number, an object reference, a string and
// a colour. Their names in RoomText must match those registered in SetUp.
struct BenchProp : Component {
    float weight = 0;
    Ref<SceneObject> target;
    std::string label;
    Color tint;
};

// 25 groups of 19 props and their parents: 500 objects, two components each.
std::string RoomText(const std::string& name)
{
    std::string text = R"({"name":")" + name + R"(","objects":[)";
    // Leaves the JSON object open after its components, so the caller can either add children or
    // close it with a brace.
    auto object = [](const std::string& objectName, const std::string& target, int i) {
        return R"({"name":")" + objectName + R"(","position":[)" + std::to_string(i) + R"(,0,1.5],"components":[)" +
               R"({"type":"Bench.Prop","fields":{"weight":1.5,"target":")" + target + R"(","label":"prop )" +
               std::to_string(i) + R"(","tint":"#FF8000"}},{"type":"Trovask.Build.BuildInfoDisplay"}])";
    };
    for (int g = 0; g < 25; ++g) {
        const std::string group = std::string("Group").append(std::to_string(g));
        // A group's target is itself, and the props below it target their group.
        text.append(g > 0 ? "," : "").append(object(group, group, g)).append(R"(,"children":[)");
        for (int p = 0; p < 19; ++p) {
            text.append(p > 0 ? "," : "").append(object(std::string("Prop").append(std::to_string(p)), group, p)).append("}");
        }
        // Closes the children and then the group. The total is 25 * (1 + 19) = 500 objects.
        text += "]}";
    }
    return text + "]}";
}

struct Content {
    std::string root;
    std::string roomText;
};

void WriteFile(const std::string& path, const std::string& text)
{
    // ofstream doesn't create folders, so they have to exist before it opens the file.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const Content& SetUp()
{
    // Runs once per process, however many benchmarks call SetUp, so the types are registered and
    // the files written a single time.
    static const Content content = [] {
        Log::SetConsoleEnabled(false);
        Log::SetFilter(LogLevel::Warning);
        RegisterGameTypes();
        TypeRegistry::RegisterComponent<BenchCut>("Bench.Cut");
        TypeRegistry::RegisterComponent<BenchProp>("Bench.Prop")
            .Field("weight", &BenchProp::weight)
            .Field("target", &BenchProp::target)
            .Field("label", &BenchProp::label)
            .Field("tint", &BenchProp::tint);
        Content c;
        // The process id keeps two runs at the same time out of each other's files.
        c.root = (std::filesystem::temp_directory_path() / ("vorn-scene-change-" + std::to_string(::getpid()))).string();
        // Kept for the parse benchmarks. Room_B's text differs only in one letter of the name, so
        // parsing this one stands for both directions of the change.
        c.roomText = RoomText("Room_A");
        // DefaultTransition names an object and a component on it, joined by "#". It points at the
        // cut on the same object, and the name must match the type registered above.
        WriteFile(c.root + "/content/scenes/Loading.json",
                  R"({"name":"Loading","objects":[{"name":"Loader","components":[{"type":"Trovask.Vorn.SceneLoader","fields":{"DefaultTransition":"Loader#Bench.Cut"}},{"type":"Bench.Cut"}]}]})");
        WriteFile(c.root + "/content/scenes/UI.json", R"({"name":"UI","objects":[{"name":"MainUI","components":[{"type":"Trovask.Vorn.UI.MainUI"}]}]})");
        WriteFile(c.root + "/content/scenes/Room_A.json", c.roomText);
        WriteFile(c.root + "/content/scenes/Room_B.json", RoomText("Room_B"));
        std::string catalog = R"({"assets":[)";
        for (const char* key : {"Loading", "UI", "Room_A", "Room_B"}) {
            // The text ends in "[" only before the first entry, so that one gets no comma and the
            // later ones do.
            catalog += std::string(catalog.back() == '[' ? "" : ",") + R"({"key":")" + key + R"(","file":"scenes/)" + key +
                       R"(.json","type":"scene"})";
        }
        WriteFile(c.root + "/content/catalog.json", catalog + "]}");
        Files::SetDataFolder(c.root + "/data");
        std::filesystem::create_directories(c.root + "/data");
        Assets::SetContentRoot(c.root + "/content");
        return c;
    }();
    return content;
}

// Runs frames until the loader is idle; aborts if a change never ends.
int RunChange(const std::string& room)
{
    // Without this check a refused change could pass for a very quick one.
    if (!SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>(room))) {
        std::fprintf(stderr, "change to %s refused\n", room.c_str());
        std::abort();
    }
    int frames = 0;
    while (SceneLoader::IsLoading()) {
        // The change moves on only while frames run. The limit of 1000 frames is 15.625 seconds of
        // game time.
        Loop::Frame(1.0f / 64.0f);
        if (++frames > 1000) {
            std::fprintf(stderr, "change to %s never finished\n", room.c_str());
            std::abort();
        }
    }
    return frames;
}

void StartInRoomA(bool saving = true, size_t drawingBytes = 0)
{
    SetUp();
    Loop::ResetEngine();
    auto save = std::make_shared<SaveFile>();
    save->SetName("Bench");
    // Before the main tutorial nothing is saved.
    save->SetMainTutorialCompleted(saving);
    for (size_t i = 0; i < drawingBytes / (size_t{256} << 10); ++i) {
        MarkerToolTexture texture{std::vector<uint8_t>(size_t{256} << 10, static_cast<uint8_t>(i))};
        save->SetMarkerToolState(MarkerToolSaveState{{texture}}, "Item_" + std::to_string(i));
    }
    SaveFile::SetCurrent(save);
    RunChange("Room_A");
}

void BM_RoomChangeSaving(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    SaveFile::SetWriteInBackground(mode == 2);
    StartInRoomA(mode != 0, size_t{4} << 20);
    bool toB = true;
    for (auto _ : state) {
        RunChange(toB ? "Room_B" : "Room_A");
        toB = !toB;
    }
    Loop::ResetEngine();
    SaveFile::SetWriteInBackground(false);
}

void BM_RoomToRoomChange(benchmark::State& state)
{
    StartInRoomA();
    // Starts true because StartInRoomA leaves the loader in Room_A. Alternating means a change
    // goes to the other room and not to the one already loaded.
    bool toB = true;
    int frames = 0;
    for (auto _ : state) {
        frames = RunChange(toB ? "Room_B" : "Room_A");
        toB = !toB;
    }
    // The count from the last change only, not a sum or a mean.
    state.counters["frames"] = frames;
    Loop::ResetEngine();
}

void BM_ParseRoomJson(benchmark::State& state)
{
    // The reference stays valid because SetUp's content is static.
    const std::string& text = SetUp().roomText;
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(document);
    }
}

// Both in the same iterations, so the ratio does not depend on the machine's speed.
void BM_ChangeVersusParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    StartInRoomA();
    const std::string& text = SetUp().roomText;
    double parseSeconds = 0;
    double changeSeconds = 0;
    bool toB = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The document lives until the end of the iteration, so freeing it falls outside both
        // sums. In BM_ParseRoomJson it is part of the measured time.
        auto document = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(document);
        const auto parsed = Clock::now();
        RunChange(toB ? "Room_B" : "Room_A");
        toB = !toB;
        const auto changed = Clock::now();
        parseSeconds += std::chrono::duration<double>(parsed - start).count();
        changeSeconds += std::chrono::duration<double>(changed - parsed).count();
    }
    // Total against total: 2 s of parsing and 5 s of changes give 2.5.
    state.counters["ratio"] = parseSeconds > 0 ? changeSeconds / parseSeconds : 0;
    Loop::ResetEngine();
}

} // namespace

BENCHMARK(BM_ParseRoomJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomToRoomChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeVersusParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomChangeSaving)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
