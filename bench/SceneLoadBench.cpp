// Building a 1,000-object scene from JSON against parsing the same text alone with nlohmann:
// the loader's own work (objects, components, fields, references) should stay within about 3x
// of the parse. Compare BM_BuildScene with BM_ParseOnly, or read the `ratio` counter of
// BM_BuildVersusParse, which times both in the same iterations.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/SceneLoading.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"

using namespace Trovask::Engine;

namespace {

struct BenchDoor : Component {
    float solveDelay = 0;
    Ref<SceneObject> target;
    std::string label;
};
struct BenchLight : Component {
    Color tint;
    float intensity = 1;
    Vector3 offset;
};
struct BenchTags : Component {
    std::vector<std::string> names;
    int count = 0;
    bool visible = true;
};

void RegisterBenchTypes()
{
    TypeRegistry::RegisterComponent<BenchDoor>("Bench.Door")
        .Field("solveDelay", &BenchDoor::solveDelay)
        .Field("target", &BenchDoor::target)
        .Field("label", &BenchDoor::label);
    TypeRegistry::RegisterComponent<BenchLight>("Bench.Light")
        .Field("tint", &BenchLight::tint)
        .Field("intensity", &BenchLight::intensity)
        .Field("offset", &BenchLight::offset);
    TypeRegistry::RegisterComponent<BenchTags>("Bench.Tags")
        .Field("names", &BenchTags::names)
        .Field("count", &BenchTags::count)
        .Field("visible", &BenchTags::visible);
}

// 50 rooms of 19 props each (1,000 objects), three components per object; every door points at
// the next room, so most references are forward ones.
std::string SyntheticScene()
{
    constexpr int rooms = 50;
    constexpr int props = 19;
    std::string text = R"({"name":"Bench","objects":[)";
    auto object = [](const std::string& name, const std::string& target, int i) {
        return R"({"name":")" + name + R"(","position":[)" + std::to_string(i) + R"(,0,1.5],"rotation":[0,90,0],)" +
               R"("components":[{"type":"Bench.Door","fields":{"solveDelay":1.25,"target":")" + target +
               R"(","label":"door )" + std::to_string(i) + R"("}},)" +
               R"({"type":"Bench.Light","fields":{"tint":"#FF8000","intensity":0.75,"offset":[0,2,0]}},)" +
               R"({"type":"Bench.Tags","enabled":false,"fields":{"names":["a","b"],"count":)" + std::to_string(i) +
               R"(,"visible":true}}])";
    };
    // Appends rather than `"literal" + string`, which g++ 12 warns about wrongly at -O3.
    for (int r = 0; r < rooms; ++r) {
        const std::string room = std::string("Room").append(std::to_string(r));
        const std::string next = std::string("Room").append(std::to_string((r + 1) % rooms));
        text.append(r > 0 ? "," : "").append(object(room, next, r)).append(R"(,"children":[)");
        for (int p = 0; p < props; ++p) {
            const std::string prop = std::string("Prop").append(std::to_string(p));
            text.append(p > 0 ? "," : "").append(object(prop, next + "/" + prop, p)).append("}");
        }
        text += "]}";
    }
    return text + "]}";
}

const std::string& SceneText()
{
    static const std::string text = [] {
        Log::SetConsoleEnabled(false);
        RegisterBenchTypes();
        return SyntheticScene();
    }();
    return text;
}

void BuildOnce(const std::string& text)
{
    std::string error;
    Scene* scene = SceneLoading::BuildSceneFromJson(text, "bench.json", error);
    if (scene == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    benchmark::DoNotOptimize(scene);
}

void BM_ParseOnly(benchmark::State& state)
{
    const std::string& text = SceneText();
    for (auto _ : state) {
        auto document = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_BuildScene(benchmark::State& state)
{
    const std::string& text = SceneText();
    for (auto _ : state) {
        BuildOnce(text);
        state.PauseTiming();
        World::Get().Clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Both in the same iterations, so the ratio is immune to the machine's speed.
void BM_BuildVersusParse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string& text = SceneText();
    double parseSeconds = 0;
    double buildSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto document = nlohmann::ordered_json::parse(text);
        benchmark::DoNotOptimize(document);
        auto parsed = Clock::now();
        BuildOnce(text);
        auto built = Clock::now();
        parseSeconds += std::chrono::duration<double>(parsed - start).count();
        buildSeconds += std::chrono::duration<double>(built - parsed).count();
        state.PauseTiming();
        World::Get().Clear();
        state.ResumeTiming();
    }
    state.counters["ratio"] = parseSeconds > 0 ? buildSeconds / parseSeconds : 0;
}

} // namespace

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildVersusParse)->Unit(benchmark::kMillisecond);
