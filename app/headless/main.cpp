// The headless front-end: runs the game without a window at a fixed frame delta, building the
// draw list every frame instead of drawing pixels. Until the game's content exists it plays the
// demo scene shared with the other front-ends for a fixed number of frames and exits.
#include "app/demo/DemoScene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/render/RenderState.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

using namespace Trovask::Engine;

int main(int argc, char** argv)
{
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        }
    }
    Log::Info("[Headless] demo scene, " + std::to_string(frames) + " frames");
    Trovask::Vorn::Demo::BuildDemoScene();
    RenderState::Attach(nullptr);
    const float delta = 1.0f / 64.0f;
    for (int f = 0; f < frames; ++f) {
        Loop::Frame(delta);
        if ((f + 1) % 128 == 0 || f + 1 == frames) {
            std::printf("[Headless] frame %d of %d, %.2f s\n", f + 1, frames, Time::TimeSinceStart());
        }
    }
    RenderState::Detach();
    Loop::ResetEngine();
    return 0;
}
