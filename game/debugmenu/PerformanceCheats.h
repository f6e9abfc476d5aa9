#pragma once
// The "Perf" tab's rendering switches. Each row is a switch the renderer really has, or a text
// saying why the renderer has none:
//
//   "PP Antialiasing Mode", "PP Main Cam"   no post-processing pass in the renderer
//   "Allow MSAA Main Cam", "MSAA Quality"   the window is made without multisampling; the
//                                           sample count cannot change on a running context
//   "Lights"                                RenderState::SetLighting: no live point lights
//   "Shadows"                               shadows are baked into the rooms' light only
//   "Static Batching"                       RenderState::SetStaticBatching
//
// The switches act at once and are not remembered: each start renders as shipped.
#include "engine/core/Component.h"
#include "game/debug/DebugOption.h"

#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::UI {

class PerformanceCheats : public Engine::Component, public IDebugOptionsProvider {
public:
    static constexpr const char* NoPostProcessing = "Not in this renderer: no post-processing";
    static constexpr const char* NoMultisampling = "Not in this renderer: the window has no multisampling";
    static constexpr const char* NoShadows = "Not in this renderer: shadows are baked only";

    std::string TabName() const override { return "Perf"; }
    std::vector<std::shared_ptr<IDebugOption>> Options() override;
};

} // namespace Trovask::Vorn::UI
