// The headless front-end: runs the game without a window at a fixed frame delta. Until the game's
// content exists it plays a small demo scene for a fixed number of frames and exits.
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace Trovask::Engine;

// Turns its object a little every frame.
class Spinner : public Component {
public:
    float degreesPerSecond = 90;

protected:
    void Update() override
    {
        Transform& t = Object().GetTransform();
        t.localRotation = Quaternion::AngleAxis(degreesPerSecond * Time::DeltaTime(), Vector3::Up()) * t.localRotation;
    }
};

void BuildDemoScene()
{
    Scene& scene = World::Get().CreateScene("Demo");
    for (int i = 0; i < 8; ++i) {
        SceneObject& o = scene.CreateObject("Spinner_" + std::to_string(i));
        o.GetTransform().localPosition = {static_cast<float>(i), 0, 0};
        o.AddComponent<Spinner>().degreesPerSecond = 30.0f * static_cast<float>(i + 1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        }
    }
    Log::Info("[Headless] demo scene, " + std::to_string(frames) + " frames");
    BuildDemoScene();
    const float delta = 1.0f / 64.0f;
    for (int f = 0; f < frames; ++f) {
        Loop::Frame(delta);
        if ((f + 1) % 128 == 0 || f + 1 == frames) {
            std::printf("[Headless] frame %d of %d, %.2f s\n", f + 1, frames, Time::TimeSinceStart());
        }
    }
    Loop::ResetEngine();
    return 0;
}
