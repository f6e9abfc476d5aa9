// The headless front-end: runs the game without a window at a fixed frame delta, building the
// draw list every frame instead of drawing pixels. When the content has the "Boot" scene it starts
// the game there and prints each change of the active scene; `--room Room_X` then asks for that
// room once the first change is done. `--demo` (or content without "Boot") plays the demo scene
// shared with the other front-ends instead. Either way it runs `--frames N` frames and exits 0.
#include "app/demo/DemoScene.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/render/RenderState.h"
#include "game/GameTypes.h"
#include "game/flow/LoadRequest.h"
#include "game/flow/SceneLoader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace Trovask::Engine;

namespace {

bool ContentHasBoot()
{
    std::string error;
    return Assets::EnsureCatalog(error) && Assets::Contains(Trovask::Vorn::SceneLoader::BootSceneName);
}

std::string ActiveSceneName()
{
    const Scene* scene = World::Get().ActiveScene();
    return scene != nullptr ? scene->Name() : "(none)";
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 600;
    bool demo = false;
    std::string room;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--demo") == 0) {
            demo = true;
        } else if (std::strcmp(argv[i], "--room") == 0 && i + 1 < argc) {
            room = argv[++i];
        }
    }
    const bool game = !demo && ContentHasBoot();
    if (game) {
        std::printf("[Headless] game from \"Boot\", %d frames\n", frames);
        Trovask::Vorn::RegisterGameTypes();
        SceneLoading::LoadSceneAsync(Trovask::Vorn::SceneLoader::BootSceneName);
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
