// Frame time of the test room (200 meshes, 100 sprites, a full UI canvas with text) against a
// clear-only frame in the same run and window, through the GL backend on this machine's
// renderer, and the draw calls per frame:
//   vorn_renderbench [--size WxH] [--frames N] [--rounds R] [--screenshot FILE]
// Rounds alternate the two scenes (the room's objects switched off for the clear-only frames) so
// drift in the machine's speed touches both; each frame ends with glFinish so the GPU's work is
// inside the time.
#include "app/gl/GlRenderer.h"
#include "app/uicheck/GlWindow.h"
#include "app/uicheck/TestScenes.h"
#include "engine/core/World.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderState.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace Trovask::Engine;
using Clock = std::chrono::steady_clock;

struct Options {
    int width = 1280;
    int height = 720;
    int frames = 120;
    int rounds = 3;
    std::string screenshot;
};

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
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            o.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Milliseconds for `frames` frames, each finished on the GPU and shown.
double TimeFrames(Trovask::App::GlWindow& window, int frames)
{
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        Loop::Frame(1.0f / 60.0f);
        glFinish();
        window.Swap();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: vorn_renderbench [--size WxH] [--frames N] [--rounds R] [--screenshot FILE]\n");
        return 2;
    }
    Trovask::App::GlWindow window;
    std::string error;
    if (!window.Open("Vorn render bench", options.width, options.height, error)) {
        std::fprintf(stderr, "vorn_renderbench: %s\n", error.c_str());
        return 1;
    }
    Trovask::App::GlRenderer renderer;
    if (!renderer.Initialise(error)) {
        std::fprintf(stderr, "vorn_renderbench: %s\n", error.c_str());
        return 1;
    }
    Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    renderer.SetSpriteResolver(Trovask::App::TestScenes::FindSprite);

    Scene& scene = World::Get().CreateScene("Render Bench");
    Camera& camera = Trovask::App::TestScenes::MakeCamera(scene, Color(0.12f, 0.14f, 0.2f));
    camera.Object().GetTransform().localPosition = {0, 2.5f, -12};
    camera.Object().GetTransform().localRotation = Quaternion::LookRotation(Vector3(0, -0.15f, 1));
    SceneObject& room = scene.CreateObject("Room");
    const auto contents = Trovask::App::TestScenes::BuildTestRoom(scene, room, window.Width(), window.Height());
    RenderState::Attach(&renderer);

    // Warm-up: uploads, glyph atlases, the driver's shader variants.
    TimeFrames(window, 10);
    const auto roomStats = renderer.LastFrame();
    room.SetActive(false);
    TimeFrames(window, 10);
    const auto clearStats = renderer.LastFrame();

    double clearMs = 0, roomMs = 0;
    for (int r = 0; r < options.rounds; ++r) {
        room.SetActive(false);
        clearMs += TimeFrames(window, options.frames);
        room.SetActive(true);
        roomMs += TimeFrames(window, options.frames);
    }
    const double frames = static_cast<double>(options.frames) * options.rounds;
    const double clearFrame = clearMs / frames;
    const double roomFrame = roomMs / frames;

    if (!options.screenshot.empty()) {
        Loop::Frame(1.0f / 60.0f);
        const auto pixels = renderer.ReadPixels(window.Width(), window.Height());
        if (!Trovask::App::WritePng(options.screenshot, window.Width(), window.Height(), pixels.data())) {
            std::fprintf(stderr, "vorn_renderbench: cannot write %s\n", options.screenshot.c_str());
        }
    }
    std::printf("renderbench: %dx%d on %s\n", window.Width(), window.Height(), renderer.Describe().c_str());
    std::printf("renderbench: room of %d meshes, %d sprites, a canvas of %d images and %d labels\n", contents.meshes,
                contents.sprites, contents.images, contents.texts);
    std::printf("renderbench: clear-only %.3f ms/frame, test room %.3f ms/frame, ratio %.2f (%d rounds of %d frames)\n",
                clearFrame, roomFrame, roomFrame / clearFrame, options.rounds, options.frames);
    std::printf("renderbench: draw calls per frame: test room %d (meshes %d, sprite batches %d, UI %d), clear-only %d\n",
                roomStats.drawCalls, roomStats.drawCalls - roomStats.spriteDrawCalls - roomStats.uiDrawCalls,
                roomStats.spriteDrawCalls, roomStats.uiDrawCalls, clearStats.drawCalls);
    RenderState::Detach();
    Loop::ResetEngine();
    Trovask::App::TestScenes::ClearSprites();
    return 0;
}
