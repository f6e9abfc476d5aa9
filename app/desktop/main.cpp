// The desktop front-end: an SDL2 window with an OpenGL ES 3 context, resizable and high-DPI aware,
// the SDL audio device pulling the mixer. SdlInput feeds the engine's input; each displayed frame
// runs one engine frame and the GL backend draws the render state.
//
//   vorn [--game] [--frames N] [--screenshot FILE] [--size WxH] [--print-startup]
//        [--aa edge|samples2|samples4|window|none] [--autoplay [--screenshot-dir DIR]]
// --frames N exits after N frames; with --screenshot it writes the last frame as a PNG. Counted
// runs step at exactly 1/60 s, so their pictures do not depend on the machine's speed.
// --autoplay plays the game's walkthrough (app/autoplay) in a fresh temporary data folder, at
// exactly 1/60 s a frame, printing each step, and exits when it is over (1 when a step failed);
// --screenshot-dir DIR writes DIR/<checkpoint>.png at each of its checkpoints.
// --aa says how the rooms' edges are smoothed: edge (the default) by the renderer's edge pass,
// samplesN by drawing the rooms multisampled, window by a 4-sample window (the interface too),
// none not at all (see docs/look.md for what each costs).
// --print-startup prints, at exit, the milliseconds from main() to the first SwapWindow and the
// peak resident memory, for bench/StartupBench.sh.
//
// Every way out (the window closed, SIGINT or SIGTERM, Device::RequestQuit, the end of --frames)
// raises Device::Quitting once before the engine shuts down.
#include "app/autoplay/GameWalkthrough.h"
#include "app/autoplay/ScratchDataFolder.h"
#include "app/autoplay/Walkthrough.h"
#include "app/boot/Boot.h"
#include "app/demo/DemoScene.h"
#include "app/demo/DemoFeedback.h"
#include "engine/assets/Assets.h"
#include "engine/assets/FolderAssetDelivery.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "game/loading/SceneLoader.h"
#include "app/desktop/SdlAudioBackend.h"
#include "app/desktop/SdlInput.h"
#include "app/gl/GlRenderer.h"
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderState.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using namespace Trovask::Engine;
using Clock = std::chrono::steady_clock;

struct Options {
    int frames = 0;
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool printStartup = false;
    // Plays the game from its "Boot" scene; without it (or without content) the demo scene plays.
    bool game = false;
    // Plays the walkthrough (implies game); screenshots of its checkpoints go to the folder.
    bool autoplay = false;
    std::string screenshotDir;
    // Antialiased edges (see --aa): the renderer's way and the window's samples a pixel.
    Trovask::App::GlRenderer::Antialiasing antialiasing = Trovask::App::GlRenderer::Antialiasing::EdgePass;
    int samples = 0;
    int windowSamples = 0;
};

// Set first thing in main(); the start-up figures count from here.
Clock::time_point mainStarted;

// Milliseconds from main() to each stage of start-up, for --print-startup.
struct Startup {
    double window = 0;   // window and GL context made
    double engine = 0;   // renderer, audio device and the demo scene ready
    double firstFrame = 0; // the first frame swapped
    // The game's own milestones: the main menu idle (interactive) for the first time; the first
    // change from the menu into a room, from its request to the room idle; and the mean wall time
    // of a frame (built, drawn and swapped) while a room is shown and idle.
    double menuReady = 0;
    double roomChangeStarted = 0;
    double roomChange = 0;
    std::string firstRoom;
    double roomFrameTotal = 0;
    int roomFrames = 0;
    double menuFrameTotal = 0; // the baseline: the idle main menu's frames
    int menuFrames = 0;

    void AfterFrame(double frameMs)
    {
        const Trovask::Engine::Scene* active = Trovask::Engine::World::Get().ActiveScene();
        const std::string name = active != nullptr ? active->Name() : std::string();
        const bool idle = !Trovask::Vorn::SceneLoader::IsLoading();
        if (menuReady == 0 && name == "MainMenu" && idle) {
            menuReady = SinceMainMs();
        }
        if (menuReady > 0 && roomChangeStarted == 0 && name == "MainMenu" && !idle) {
            roomChangeStarted = SinceMainMs();
        }
        const bool inRoom = name.rfind("Room_", 0) == 0 && idle;
        if (roomChangeStarted > 0 && roomChange == 0 && inRoom) {
            roomChange = SinceMainMs() - roomChangeStarted;
            firstRoom = name;
        }
        if (name == "MainMenu" && idle) {
            menuFrameTotal += frameMs;
            ++menuFrames;
        }
        if (inRoom && name == firstRoom) {
            roomFrameTotal += frameMs;
            ++roomFrames;
        }
    }
    static double SinceMainMs();
};

double SinceMain() { return std::chrono::duration<double, std::milli>(Clock::now() - mainStarted).count(); }

double Startup::SinceMainMs() { return SinceMain(); }

volatile std::sig_atomic_t signalled = 0;

void OnSignal(int) { signalled = 1; }

// Our own handlers (SDL's are off) only set a flag; the loop sees it and shuts down in order.
void InstallSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width < 64 ||
                options.height < 64 || options.width > 8192 || options.height > 8192) {
                std::fprintf(stderr, "vorn: --size wants WIDTHxHEIGHT, 64 to 8192 each\n");
                return false;
            }
        } else if (std::strcmp(argv[i], "--print-startup") == 0) {
            options.printStartup = true;
        } else if (std::strcmp(argv[i], "--game") == 0) {
            options.game = true;
        } else if (std::strcmp(argv[i], "--autoplay") == 0) {
            options.autoplay = true;
            options.game = true;
        } else if (std::strcmp(argv[i], "--screenshot-dir") == 0 && hasValue) {
            options.screenshotDir = argv[++i];
        } else if (std::strcmp(argv[i], "--aa") == 0 && hasValue) {
            using Aa = Trovask::App::GlRenderer::Antialiasing;
            const std::string way = argv[++i];
            options.windowSamples = way == "window" ? 4 : 0;
            options.antialiasing = way == "edge" ? Aa::EdgePass : way.rfind("samples", 0) == 0 ? Aa::Samples : Aa::Window;
            options.samples = way == "samples2" ? 2 : 4;
            if (way != "edge" && way != "samples2" && way != "samples4" && way != "window" && way != "none") {
                std::fprintf(stderr, "vorn: --aa takes edge, samples2, samples4, window or none\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "usage: vorn [--game] [--frames N] [--screenshot FILE] [--size WxH] [--print-startup]\n"
                                 "            [--autoplay [--screenshot-dir DIR]] [--aa edge|samples2|samples4|window|none]\n");
            return false;
        }
    }
    if (!options.screenshotDir.empty() && !options.autoplay) {
        std::fprintf(stderr, "vorn: --screenshot-dir takes its pictures at the checkpoints of --autoplay\n");
        return false;
    }
    if (!options.screenshot.empty() && options.frames == 0) {
        options.frames = 1;
    }
    return true;
}

bool WriteScreenshot(const Trovask::App::GlRenderer& renderer, SDL_Window* window, const std::string& path)
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    std::vector<uint8_t> pixels = renderer.ReadPixels(width, height);
    // GL's rows start at the bottom; PNG's at the top.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

// After each autoplay frame: the checkpoint screenshot of that frame (before it is swapped).
void AfterAutoplayFrame(const Options& options, Trovask::App::Autoplay::Player& player,
                        const Trovask::App::GlRenderer& renderer, SDL_Window* window, int& status)
{
    player.Tick();
    const std::string checkpoint = player.TakeCheckpoint();
    if (checkpoint.empty() || options.screenshotDir.empty()) {
        return;
    }
    const std::string path = Files::Combine(options.screenshotDir, checkpoint + ".png");
    std::error_code made;
    std::filesystem::create_directories(options.screenshotDir, made); // a failure shows at the write
    if (WriteScreenshot(renderer, window, path)) {
        std::printf("[Autoplay] screenshot %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "vorn: cannot write %s\n", path.c_str());
        status = 1;
    }
}

// Runs frames until one of the ways out; returns why, for the log. With a player, it plays the
// walkthrough at exactly 1/60 s a frame until the walkthrough is over.
const char* RunFrames(const Options& options, SDL_Window* window, const Trovask::App::GlRenderer& renderer,
                      Trovask::App::SdlInput& input, Startup& startup, Trovask::App::Autoplay::Player* player,
                      int& status)
{
    uint64_t last = SDL_GetPerformanceCounter();
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    if (player != nullptr) {
        player->Tick();
    }
    for (int frame = 0;; ++frame) {
        if (options.frames > 0 && frame >= options.frames) {
            return "the frame count was reached";
        }
        if (!input.Poll()) {
            return "the window was closed";
        }
        if (signalled != 0) {
            return "a signal asked to stop";
        }
        if (Device::QuitRequested()) {
            return "the game asked to quit";
        }
        if (player != nullptr && player->Over()) {
            return "the walkthrough is over";
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        const bool fixedStep = options.frames > 0 || player != nullptr;
        const float delta = fixedStep ? 1.0f / 60.0f : static_cast<float>(static_cast<double>(now - last) * tick);
        last = now;
        const double frameStart = SinceMain();
        Loop::Frame(delta);
        Trovask::App::DemoFeedback::Update();
        if (player != nullptr) {
            AfterAutoplayFrame(options, *player, renderer, window, status);
        }
        if (!options.screenshot.empty() && frame + 1 == options.frames) {
            if (!WriteScreenshot(renderer, window, options.screenshot)) {
                std::fprintf(stderr, "vorn: cannot write %s\n", options.screenshot.c_str());
                status = 1;
            }
        }
        SDL_GL_SwapWindow(window);
        if (frame == 0) {
            startup.firstFrame = SinceMain();
        }
        startup.AfterFrame(SinceMain() - frameStart);
    }
}

// Plays the demo in an open window with a current context.
int Play(const Options& options, SDL_Window* window, Startup& startup)
{
    Trovask::App::GlRenderer renderer;
    std::string error;
    if (!renderer.Initialise(error)) {
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
        Device::NotifyQuit();
        return 1;
    }
    renderer.SetAntialiasing(options.antialiasing, options.samples);
    Log::Info("[Desktop] " + renderer.Describe());
    Trovask::App::SdlAudioBackend audio;
    audio.Start();
    Trovask::App::SdlInput input(window);
    Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // The walkthrough starts as a first start and leaves the player's own profiles alone.
    std::optional<Trovask::App::Autoplay::ScratchDataFolder> scratch;
    std::unique_ptr<Trovask::App::Autoplay::Player> player;
    const bool hasGame = options.game && Trovask::App::Boot::ContentHasGame();
    if (options.game && !hasGame) {
        std::fprintf(stderr, "vorn: --game needs the game's content (%s has no \"Boot\")\n", Assets::ContentRoot().c_str());
        Device::NotifyQuit();
        return 1;
    }
    if (options.autoplay) {
        scratch.emplace();
        Files::SetDataFolder(scratch->Path());
        std::printf("[Autoplay] data folder %s\n", scratch->Path().c_str());
        player = std::make_unique<Trovask::App::Autoplay::Player>(Trovask::App::Autoplay::GameWalkthrough(), 1.0f / 60.0f);
        player->onStep = [](const Trovask::App::Autoplay::StepReport& report) {
            std::printf("%s\n", Trovask::App::Autoplay::FormatStep(report).c_str());
            std::fflush(stdout);
        };
    }
    if (hasGame) {
        Trovask::App::Boot::Settings settings;
        // The walkthrough plays the game as a player gets it.
        settings.installDebugMenu = !options.autoplay;
        // Saves are written by the writer thread, off the frame.
        settings.writeSavesInBackground = true;
        // The item camera's mouse mode (zoom and pan with a mouse) is held with the left Alt key.
        settings.mouseModeKeyHeld = [] { return (SDL_GetModState() & KMOD_LALT) != 0; };
        Trovask::App::Boot::StartGame(settings);
    } else {
        Trovask::Vorn::Demo::BuildDemoScene();
        Trovask::App::DemoFeedback::Start();
    }
    RenderState::Attach(&renderer);
    startup.engine = SinceMain();

    int status = 0;
    try {
        const char* reason = RunFrames(options, window, renderer, input, startup, player.get(), status);
        Log::Info(std::string("[Desktop] quitting: ") + reason);
        if (player != nullptr) {
            std::printf("%s\n", player->Summary().c_str());
            if (player->State() == Trovask::App::Autoplay::Outcome::Failed ||
                player->State() == Trovask::App::Autoplay::Outcome::Playing) {
                status = 1;
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("[Desktop] stopped by an error: ") + e.what());
        status = 1;
    }
    try {
        Device::NotifyQuit();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Desktop] error while quitting: ") + e.what());
        status = 1;
    }
    // The audio thread stops pulling before the engine it pulls from is reset.
    audio.Stop();
    RenderState::Detach();
    Loop::ResetEngine();
    player.reset();
    if (scratch) {
        Files::SetDataFolder("");
    }
    return status;
}

int Run(const Options& options)
{
    const auto open = [&options] {
        return SDL_CreateWindow("Vorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    };
    // Antialiased edges where the display offers a multisampled screen, else a plain one.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.windowSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.windowSamples);
    SDL_Window* window = open();
    if (window == nullptr && options.windowSamples > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = open();
    }
    if (window == nullptr) {
        std::fprintf(stderr, "vorn: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::fprintf(stderr, "vorn: no OpenGL ES 3 context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    // Counted runs go as fast as they can; interactive ones follow the display.
    SDL_GL_SetSwapInterval(options.frames > 0 ? 0 : 1);

    Startup startup;
    startup.window = SinceMain();
    const int status = Play(options, window, startup);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    if (options.printStartup) {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        // ru_maxrss is in KiB on Linux.
        std::printf("vorn: startup window %.1f ms, engine %.1f ms, first frame %.1f ms; peak RSS %.1f MiB\n", startup.window,
                    startup.engine, startup.firstFrame, static_cast<double>(usage.ru_maxrss) / 1024.0);
        if (startup.menuReady > 0) {
            std::printf("vorn: main menu interactive %.1f ms\n", startup.menuReady);
        }
        if (startup.roomChange > 0) {
            const double room = startup.roomFrames > 0 ? startup.roomFrameTotal / startup.roomFrames : 0.0;
            const double menu = startup.menuFrames > 0 ? startup.menuFrameTotal / startup.menuFrames : 0.0;
            std::printf("vorn: main menu to %s %.1f ms; frame there %.2f ms (mean of %d), %.2fx the idle menu's %.2f ms\n",
                        startup.firstRoom.c_str(), startup.roomChange, room, startup.roomFrames,
                        menu > 0 ? room / menu : 0.0, menu);
        }
        std::fflush(stdout);
    }
    return status;
}

} // namespace

// The shipped form of the content, next to the program (the build writes it with vorn-pack):
// content/ holds what the game needs before any pack, packs/ one pack per area, read when the game
// first needs that area. $VORN_CONTENT (a content folder of loose files) takes precedence.
void UsePacksBesideTheProgram(FolderAssetDelivery& delivery)
{
    const char* env = std::getenv("VORN_CONTENT");
    char* base = SDL_GetBasePath();
    const std::string folder = base != nullptr ? base : "";
    SDL_free(base);
    if ((env != nullptr && env[0] != '\0') || folder.empty() ||
        !Files::Exists(Files::Combine(folder, "content/catalog.json"))) {
        return;
    }
    std::string error;
    if (!delivery.Open(Files::Combine(folder, "packs"), error)) {
        std::fprintf(stderr, "vorn: the packs beside the program: %s\n", error.c_str());
        return;
    }
    Assets::SetContentRoot(Files::Combine(folder, "content"));
    Assets::SetDeliveryService(&delivery);
}

int main(int argc, char** argv)
{
    mainStarted = Clock::now();
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    InstallSignalHandlers();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Mouse clicks arrive as touches as well, so touch-driven code works with a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "vorn: SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // UI masks clip through the stencil buffer
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    FolderAssetDelivery delivery;
    UsePacksBesideTheProgram(delivery);
    const int status = Run(options);
    Assets::SetDeliveryService(nullptr);
    SDL_Quit();
    return status;
}
