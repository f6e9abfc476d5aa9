#pragma once
// Two fixed points of every change of scene, raised by the scene loader, for the subsystems below
// it that react to a change (the ambience fades out, the one-shot sounds switch rooms):
//
//   FromToTransitionStarted   start, every change (from, to)
//   BeforeTransitionStarted   just before the cover starts (the transition's duration)
#include "engine/event/Event.h"

#include <string>

namespace Trovask::Vorn {

struct SceneTransitionEvents {
    static inline Engine::Event<const std::string&, const std::string&> FromToTransitionStarted{Engine::StaticEvent};
    static inline Engine::Event<float> BeforeTransitionStarted{Engine::StaticEvent};
};

} // namespace Trovask::Vorn
