// The headless front-end: runs the game without a window at a fixed frame delta, building the
// draw list every frame instead of drawing pixels. When the content has the "Boot" scene it starts
// the game there and prints each change of the active scene; `--room Room_X` then asks for that
// room once the first change is done. `--demo` (or content without "Boot") plays the demo scene
// shared with the other front-ends instead. Either way it runs `--frames N` frames and exits 0.
// This front-end is a development tool: it always plays in a fresh temporary data folder, removed
// at the end, unless `--data DIR` names one, so a `--room` never moves a player's own save.
//
// `--autoplay` plays the walkthrough (app/autoplay) instead, printing each step; it exits 0 when
// the walkthrough reached its expected last checkpoint (finished, or stopped as planned after
// it), 1 when a step failed or the run stopped before that checkpoint, 2 without the game's
// content. The game's information lines are hidden unless `--verbose`.
//
// `--packs DIR` plays the shipped form of the content that vorn-pack writes: DIR/content as the
// content folder and the asset packs in DIR/packs, each read when the game first needs its area.
#include "app/autoplay/GameWalkthrough.h"
#include "app/autoplay/ScratchDataFolder.h"
#include "app/autoplay/Walkthrough.h"
#include "app/boot/Boot.h"
#include "app/demo/DemoScene.h"
#include "engine/assets/Assets.h"
#include "engine/assets/FolderAssetDelivery.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/render/RenderState.h"
#include "engine/ui/Graphic.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

using namespace Trovask::Engine;

namespace {

std::string ActiveSceneName()
{
    const Scene* scene = World::Get().ActiveScene();
    return scene != nullptr ? scene->Name() : "(none)";
}

// Every line of the game's log, information included, for --autoplay --verbose (the game keeps
// the console to warnings once it has booted).
class EveryLine : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override
    {
        std::printf("[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    }
};

int Autoplay(bool verbose)
{
    namespace Autoplay = Trovask::App::Autoplay;
    if (!Trovask::App::Boot::ContentHasGame()) {
        std::fprintf(stderr, "[Autoplay] the content (%s) has no \"Boot\" scene\n", Assets::ContentRoot().c_str());
        return 2;
    }
    EveryLine everyLine;
    if (verbose) {
        Log::SetConsoleEnabled(false);
        Log::AddSink(&everyLine, true);
    } else {
        Log::SetFilter(LogLevel::Warning);
    }
    Trovask::App::Boot::RegisterGame();
    RenderState::Attach(nullptr);
    Autoplay::Player player(Autoplay::GameWalkthrough(), 1.0f / 64.0f);
    player.onStep = [](const Autoplay::StepReport& report) {
        std::printf("%s\n", Autoplay::FormatStep(report).c_str());
        std::fflush(stdout);
    };
    Trovask::App::Boot::LoadBootScene();
    Autoplay::Outcome outcome = Autoplay::Outcome::Failed;
    try {
        outcome = Autoplay::PlayToEnd(player);
    } catch (const std::exception& e) {
        std::printf("[Autoplay] stopped by an error: %s\n", e.what());
    }
    std::printf("%s\n", player.Summary().c_str());
    // Leave as a player would: the quit notification writes the save file.
    Device::NotifyQuit();
    RenderState::Detach();
    Loop::ResetEngine();
    Log::RemoveSink(&everyLine);
    Log::SetConsoleEnabled(true);
    return outcome == Autoplay::Outcome::Failed ? 1 : 0;
}

int Run(int frames, bool demo, bool autoplay, bool verbose, const std::string& room)
{
    // Nothing is drawn, but texts are still measured for layout: with the desktop's font, so the
    // layout matches what a player sees (and no warning about a missing font on every run).
    Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (autoplay) {
        return Autoplay(verbose);
    }
    const bool game = !demo && Trovask::App::Boot::ContentHasGame();
    if (game) {
        std::printf("[Headless] game from \"Boot\", %d frames\n", frames);
        Trovask::App::Boot::StartGame();
    } else {
        Log::Info("[Headless] demo scene, " + std::to_string(frames) + " frames");
        Trovask::Vorn::Demo::BuildDemoScene();
    }
    RenderState::Attach(nullptr);
    const float delta = 1.0f / 64.0f;
    std::string shownScene;
    bool wasLoading = false;
    bool roomRequested = room.empty();
    for (int f = 0; f < frames; ++f) {
        Loop::Frame(delta);
        if (game) {
            const bool loading = Trovask::Vorn::SceneLoader::IsLoading();
            if (ActiveSceneName() != shownScene) {
                shownScene = ActiveSceneName();
                std::printf("[Headless] frame %d: active scene %s\n", f + 1, shownScene.c_str());
            }
            if (wasLoading && !loading) {
                std::printf("[Headless] frame %d: change done in %.3f s\n", f + 1,
                            static_cast<double>(Trovask::Vorn::SceneLoader::LastSceneLoadDuration()));
            }
            wasLoading = loading;
            if (!roomRequested && !loading && Trovask::Vorn::SceneLoader::QueuedLoadRequest()) {
                roomRequested = true;
                Trovask::Vorn::SceneLoader::LoadScene(std::make_shared<Trovask::Vorn::RoomLoadRequest>(room));
            }
        }
        if ((f + 1) % 128 == 0 || f + 1 == frames) {
            std::printf("[Headless] frame %d of %d, %.2f s\n", f + 1, frames, Time::TimeSinceStart());
        }
    }
    RenderState::Detach();
    Loop::ResetEngine();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 600;
    bool demo = false;
    bool autoplay = false;
    bool verbose = false;
    std::string room;
    std::string dataFolder;
    std::string packs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--demo") == 0) {
            demo = true;
        } else if (std::strcmp(argv[i], "--room") == 0 && i + 1 < argc) {
            room = argv[++i];
        } else if (std::strcmp(argv[i], "--autoplay") == 0) {
            autoplay = true;
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            dataFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--packs") == 0 && i + 1 < argc) {
            packs = argv[++i];
        }
    }
    FolderAssetDelivery delivery;
    if (!packs.empty()) {
        std::string error;
        if (!delivery.Open(Files::Combine(packs, "packs"), error)) {
            std::fprintf(stderr, "vorn_headless: --packs: %s\n", error.c_str());
            return 2;
        }
        Assets::SetContentRoot(Files::Combine(packs, "content"));
        Assets::SetDeliveryService(&delivery);
        std::printf("[Headless] content %s with %zu packs\n", Assets::ContentRoot().c_str(), delivery.Packs().size());
    }
    std::optional<Trovask::App::Autoplay::ScratchDataFolder> scratch;
    if (dataFolder.empty()) {
        scratch.emplace();
    }
    Files::SetDataFolder(scratch ? scratch->Path() : dataFolder);
    std::printf("[Headless] data folder %s\n", Files::DataFolder().c_str());
    const int status = Run(frames, demo, autoplay, verbose, room);
    Files::SetDataFolder("");
    Assets::SetDeliveryService(nullptr);
    return status;
}
