#pragma once
// The deterministic test world: a fresh engine for every test, frames of exactly 1/64 s, a log
// capture that sees information lines, a temporary data folder and an injected UTC clock.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Trovask::Engine::Testing {

class TestWorld : public ::testing::Test {
public:
    static constexpr float FrameDelta = 1.0f / 64.0f;

    TestWorld();
    ~TestWorld() override;

    // Runs whole frames of FrameDelta.
    void Step(int frames = 1);
    // Runs as many whole frames as the seconds hold, rounded up.
    void StepSeconds(double seconds);
    // Steps until the condition holds; false if it still fails after maxFrames.
    template <typename Fn>
    bool StepUntil(Fn&& condition, int maxFrames = 10000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            Step();
        }
        return condition();
    }

    // The UTC wall clock the engine sees, in milliseconds since 1970.
    void SetUtcMilliseconds(int64_t ms) { utcMs = ms; }
    void AdvanceUtcMilliseconds(int64_t ms) { utcMs += ms; }

    Scene& TestScene() { return *scene; }
    SceneObject& CreateObject(const std::string& name, SceneObject* parent = nullptr)
    {
        return scene->CreateObject(name, parent);
    }
    const std::string& DataFolder() const { return dataFolder; }

    LogCapture log;

private:
    Scene* scene = nullptr;
    std::string dataFolder;
    int64_t utcMs = 1767225600000; // 2026-01-01T00:00:00Z
};

} // namespace Trovask::Engine::Testing
