// Frame times through the GL backend on this machine's renderer, with static batching off and on
// in the same run and window, and the draw calls per frame:
//   vorn_renderbench [--size WxH] [--frames N] [--rounds R] [--content DIR] [--screenshot-dir DIR]
//                    [--msaa N] [--aa window|samples2|samples4|edge]
// The window has --msaa N samples a pixel (0, plain, by default) and the renderer antialiases as
// --aa says (window: as the window is; samplesN: views drawn into a buffer of N samples and
// resolved before the overlay interface; edge: the edge pass over a plain picture; default edge,
// as the game's window). Each room is then timed again in every way of antialiasing, batching on,
// the ways taking turns within each round, so that they compare in one run.
// Scenes: the test room (200 meshes, 100 sprites, a full UI canvas with text) and a clear-only
// frame, then the game's own content as the game loads it: the idle main menu, Room_Foyer and
// Room_Bar (entered from the menu with the tutorial done, their entry animations settled).
// Each round times `frames` frames with batching off, then as many with it on, so drift in the
// machine's speed touches both; each frame ends with glFinish so the GPU's work is inside the
// time, and the swap is inside too. Mean and 99th percentile per scene and mode. With
// --screenshot-dir, the last frame of each scene and mode is written there ("Room_Foyer.png",
// "Room_Foyer unbatched.png", ...).
#include "app/gl/GlRenderer.h"
#include "app/uicheck/GlWindow.h"
#include "app/uicheck/TestScenes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/World.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderState.h"
#include "game/GameTypes.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace Trovask::Engine;
using Clock = std::chrono::steady_clock;
constexpr float FrameSeconds = 1.0f / 60.0f;

struct Options {
    int width = 1280;
    int height = 720;
    int frames = 120;
    int rounds = 3;
    std::string content;
    std::string screenshots;
    int msaa = 0;
    std::string aa = "edge";
};

struct AaMode {
    const char* name;
    Trovask::App::GlRenderer::Antialiasing mode;
    int samples;
};

constexpr AaMode AaModes[] = {
    {"window", Trovask::App::GlRenderer::Antialiasing::Window, 0},
    {"samples2", Trovask::App::GlRenderer::Antialiasing::Samples, 2},
    {"samples4", Trovask::App::GlRenderer::Antialiasing::Samples, 4},
    {"edge", Trovask::App::GlRenderer::Antialiasing::EdgePass, 0},
};

const AaMode* FindAa(const std::string& name)
{
    for (const AaMode& m : AaModes) {
        if (name == m.name) {
            return &m;
        }
    }
    return nullptr;
}

bool Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64 ||
                o.width > 4096 || o.height > 4096) {
                return false;
            }
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            o.frames = std::clamp(std::atoi(argv[++i]), 1, 100000);
        } else if (std::strcmp(argv[i], "--rounds") == 0 && hasValue) {
            o.rounds = std::clamp(std::atoi(argv[++i]), 1, 100);
        } else if (std::strcmp(argv[i], "--content") == 0 && hasValue) {
            o.content = argv[++i];
        } else if (std::strcmp(argv[i], "--msaa") == 0 && hasValue) {
            o.msaa = std::clamp(std::atoi(argv[++i]), 0, 16);
        } else if (std::strcmp(argv[i], "--aa") == 0 && hasValue) {
            o.aa = argv[++i];
            if (FindAa(o.aa) == nullptr) {
                return false;
            }
        } else if (std::strcmp(argv[i], "--screenshot-dir") == 0 && hasValue) {
            o.screenshots = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

struct ModeResult {
    std::vector<double> frames;
    Trovask::App::GlRenderer::FrameStats stats;

    double Mean() const
    {
        double sum = 0;
        for (double f : frames) {
            sum += f;
        }
        return frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    }
    double P99() const
    {
        if (frames.empty()) {
            return 0;
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const size_t at = std::min(sorted.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(sorted.size())));
        return sorted[at];
    }
};

class Bench {
public:
    Bench(Trovask::App::GlWindow& window, Trovask::App::GlRenderer& renderer, const Options& options)
        : window(window), renderer(renderer), options(options)
    {
    }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Loop::Frame(FrameSeconds);
            glFinish();
            window.Swap();
        }
    }

    // Times the scene as it stands, batching off then on per round; prints one line per mode.
    void Measure(const std::string& name, const std::function<void()>& beforeRound = {})
    {
        ModeResult modes[2];
        for (int r = 0; r < options.rounds; ++r) {
            for (int mode = 0; mode < 2; ++mode) {
                RenderState::SetStaticBatching(mode == 1);
                if (beforeRound) {
                    beforeRound();
                }
                // Merging, uploads and the driver's variants settle outside the time.
                Step(3);
                for (int i = 0; i < options.frames; ++i) {
                    const auto start = Clock::now();
                    Loop::Frame(FrameSeconds);
                    glFinish();
                    window.Swap();
                    modes[mode].frames.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                }
                modes[mode].stats = renderer.LastFrame();
                if (r + 1 == options.rounds) {
                    Shoot(name + (mode == 1 ? "" : " unbatched"));
                }
            }
        }
        for (int mode = 0; mode < 2; ++mode) {
            const auto& s = modes[mode].stats;
            std::printf("renderbench: %-11s batching %-3s  draw calls %4d (meshes %4d, sprite batches %3d, UI %3d)  "
                        "mean %6.3f ms  p99 %6.3f ms\n",
                        name.c_str(), mode == 1 ? "on" : "off", s.drawCalls,
                        s.drawCalls - s.spriteDrawCalls - s.uiDrawCalls, s.spriteDrawCalls, s.uiDrawCalls,
                        modes[mode].Mean(), modes[mode].P99());
        }
        const auto [differing, largest] = CompareModes();
        std::printf("renderbench: %-11s %zu static batches; the same frame drawn both ways differs in %d pixels "
                    "(largest channel difference %d)\n",
                    name.c_str(), RenderState::Get().StaticBatchCount(), differing, largest);
        std::fflush(stdout);
    }

    // The scene as it stands in every way of antialiasing (batching on), taking turns each round;
    // the run's own way is set again after.
    void MeasureAntialiasing(const std::string& name)
    {
        constexpr size_t Count = std::size(AaModes);
        ModeResult modes[Count];
        RenderState::SetStaticBatching(true);
        for (int r = 0; r < options.rounds; ++r) {
            for (size_t m = 0; m < Count; ++m) {
                renderer.SetAntialiasing(AaModes[m].mode, AaModes[m].samples);
                Step(3);
                for (int i = 0; i < options.frames; ++i) {
                    const auto start = Clock::now();
                    Loop::Frame(FrameSeconds);
                    glFinish();
                    window.Swap();
                    modes[m].frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                }
                if (r + 1 == options.rounds) {
                    Shoot(name + " aa " + AaModes[m].name);
                }
            }
        }
        for (size_t m = 0; m < Count; ++m) {
            std::printf("renderbench: %-11s antialiasing %-8s (window %d samples)  mean %6.3f ms  p99 %6.3f ms\n",
                        name.c_str(), AaModes[m].name, window.Samples(), modes[m].Mean(), modes[m].P99());
        }
        const AaMode& own = *FindAa(options.aa);
        renderer.SetAntialiasing(own.mode, own.samples);
        std::fflush(stdout);
    }

    // One frame's state drawn unbatched and batched, without stepping the game between them.
    std::pair<int, int> CompareModes()
    {
        std::vector<uint8_t> pictures[2];
        for (int mode = 0; mode < 2; ++mode) {
            RenderState::SetStaticBatching(mode == 1);
            RenderState::Get().Build();
            renderer.Draw(RenderState::Get());
            glFinish();
            pictures[mode] = renderer.ReadPixels(window.Width(), window.Height());
        }
        int differing = 0, largest = 0;
        for (size_t i = 0; i + 3 < pictures[0].size(); i += 4) {
            int d = 0;
            for (size_t c = 0; c < 4; ++c) {
                d = std::max(d, std::abs(int(pictures[0][i + c]) - int(pictures[1][i + c])));
            }
            differing += d > 0 ? 1 : 0;
            largest = std::max(largest, d);
        }
        return {differing, largest};
    }

    void Shoot(const std::string& name)
    {
        if (options.screenshots.empty()) {
            return;
        }
        std::filesystem::create_directories(options.screenshots);
        const std::string path = options.screenshots + "/" + name + ".png";
        Loop::Frame(FrameSeconds);
        const auto pixels = renderer.ReadPixels(window.Width(), window.Height());
        if (!Trovask::App::WritePng(path, window.Width(), window.Height(), pixels.data())) {
            std::fprintf(stderr, "vorn_renderbench: cannot write %s\n", path.c_str());
        }
    }

private:
    Trovask::App::GlWindow& window;
    Trovask::App::GlRenderer& renderer;
    const Options& options;
};

void MeasureTestRoom(Bench& bench, int width, int height)
{
    Scene& scene = World::Get().CreateScene("Render Bench");
    Camera& camera = Trovask::App::TestScenes::MakeCamera(scene, Color(0.12f, 0.14f, 0.2f));
    camera.Object().GetTransform().localPosition = {0, 2.5f, -12};
    camera.Object().GetTransform().localRotation = Quaternion::LookRotation(Vector3(0, -0.15f, 1));
    SceneObject& room = scene.CreateObject("Room");
    room.AddComponent<StaticGeometry>();
    const auto contents = Trovask::App::TestScenes::BuildTestRoom(scene, room, width, height);
    std::printf("renderbench: test room of %d meshes, %d sprites, a canvas of %d images and %d labels\n",
                contents.meshes, contents.sprites, contents.images, contents.texts);
    bench.Step(10); // uploads, glyph atlases, the driver's shader variants
    bench.Measure("test room");
    room.SetActive(false);
    bench.Measure("clear-only");
    Loop::ResetEngine();
}

bool Loaded(const char* name)
{
    return World::Get().FindScene(name) != nullptr;
}

bool StepUntil(Bench& bench, const std::function<bool()>& done, int budget = 60 * 60)
{
    for (int frame = 0; frame < budget; ++frame) {
        if (done()) {
            return true;
        }
        bench.Step(1);
    }
    return false;
}

// The game from "Boot" to the idle main menu, then into each room, over a scratch data folder
// and a save whose tutorial is done.
int MeasureGame(Bench& bench, const std::string& content)
{
    using namespace Trovask::Vorn;
    char pattern[] = "/tmp/vorn-renderbench-XXXXXX";
    const std::string folder = mkdtemp(pattern) != nullptr ? pattern : "";
    if (folder.empty()) {
        std::fprintf(stderr, "vorn_renderbench: no scratch folder\n");
        return 1;
    }
    Log::SetConsoleEnabled(std::getenv("VORN_BENCH_LOG") != nullptr);
    RegisterGameTypes();
    Files::SetDataFolder(folder);
    Assets::SetContentRoot(content);
    auto save = std::make_shared<SaveFile>();
    save->SetSavePath(SaveFile::DisallowSavePath);
    save->SetMainTutorialCompleted(true);
    SaveFile::SetCurrent(save);
    SceneLoading::LoadSceneAsync(SceneLoader::BootSceneName);
    int status = 0;
    if (!StepUntil(bench, [] { return Loaded("MainMenu") && !SceneLoader::IsLoading(); })) {
        std::fprintf(stderr, "vorn_renderbench: the main menu never became idle (content %s)\n", content.c_str());
        status = 1;
    } else {
        bench.Step(120);
        bench.Measure("MainMenu");
        for (const char* room : {"Room_Foyer", "Room_Bar"}) {
            if (!SceneLoader::LoadScene(std::make_shared<RoomLoadRequest>(room)) ||
                !StepUntil(bench, [room] { return Loaded(room) && Loaded("UI") && !SceneLoader::IsLoading(); })) {
                std::fprintf(stderr, "vorn_renderbench: %s never finished loading\n", room);
                status = 1;
                break;
            }
            bench.Step(150); // the entry animations
            bench.Measure(room);
            bench.MeasureAntialiasing(room);
        }
    }
    Loop::ResetEngine();
    std::filesystem::remove_all(folder);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    options.content = (std::filesystem::path(VORN_SOURCE_DIR) / "content").string();
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: vorn_renderbench [--size WxH] [--frames N] [--rounds R] [--content DIR] "
                             "[--screenshot-dir DIR] [--msaa N] [--aa window|samples2|samples4|edge]\n");
        return 2;
    }
    Trovask::App::GlWindow window;
    std::string error;
    if (!window.Open("Vorn render bench", options.width, options.height, error, options.msaa)) {
        std::fprintf(stderr, "vorn_renderbench: %s\n", error.c_str());
        return 1;
    }
    Trovask::App::GlRenderer renderer;
    if (!renderer.Initialise(error)) {
        std::fprintf(stderr, "vorn_renderbench: %s\n", error.c_str());
        return 1;
    }
    const AaMode& aa = *FindAa(options.aa);
    renderer.SetAntialiasing(aa.mode, aa.samples);
    Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    renderer.SetSpriteResolver(Trovask::App::TestScenes::FindSprite);
    std::printf("renderbench: %dx%d, %d samples a pixel in the window, antialiasing %s, on %s, %d rounds of %d "
                "frames per mode\n",
                window.Width(), window.Height(), window.Samples(), aa.name, renderer.Describe().c_str(), options.rounds,
                options.frames);
    Bench bench(window, renderer, options);
    RenderState::Attach(&renderer);
    MeasureTestRoom(bench, window.Width(), window.Height());
    Trovask::App::TestScenes::ClearSprites();
    // The reset forgets the screen's size; the game must lay out for this window, not the default.
    Trovask::Engine::InputFeed::ScreenSize(window.Width(), window.Height());
    RenderState::Attach(&renderer);
    const int status = MeasureGame(bench, options.content);
    RenderState::Detach();
    Loop::ResetEngine();
    return status;
}
