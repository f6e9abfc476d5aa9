#pragma once
// Shared pieces of the routine tests: a host component whose Update and LateUpdate run test
// code, a probe that counts live frames, and marks of when code ran ("frame phase", frames
// numbered from 1 as Step runs them).
#include "engine/routine/Routine.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <string>

namespace RoutineTesting {

using namespace Trovask::Engine;

inline std::string PhaseName(FramePhase phase)
{
    switch (phase) {
    case FramePhase::Update: return "Update";
    case FramePhase::Routines: return "Routines";
    case FramePhase::Late: return "Late";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    case FramePhase::Count: return "between";
    default: return std::to_string(static_cast<int>(phase));
    }
}

// Between frames, the number of the coming frame.
inline int64_t FrameNumber() { return Time::FrameCount() + 1; }
inline std::string Now() { return std::to_string(FrameNumber()) + " " + PhaseName(Loop::CurrentPhase()); }

class Host : public Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLate;

protected:
    void Update() override
    {
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override
    {
        if (onLate) {
            onLate();
        }
    }
};

// Counts itself in *live while it exists: a frame destroyed with its locals brings it back down.
class Probe {
public:
    explicit Probe(int* counter) : live(counter) { ++*live; }
    ~Probe() { --*live; }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

private:
    int* live;
};

// Tests stop the routines that point at their locals before returning.
class RoutineTest : public Trovask::Engine::Testing::TestWorld {
protected:
    Host& NewHost(const std::string& name = "Host") { return CreateObject(name).AddComponent<Host>(); }
};

} // namespace RoutineTesting
