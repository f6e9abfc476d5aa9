/*
 * Builds the rows of the performance tab, either working switches bound to RenderState or texts
 * that explain a missing feature, numbered in the order they are written.
 */
#include "game/debugmenu/PerformanceCheats.h"

#include "engine/render/RenderState.h"

namespace Trovask::Vorn::UI {

std::vector<std::shared_ptr<IDebugOption>> PerformanceCheats::Options()
{
    using Engine::RenderState;
    // Rows in this order, not by label.
    int order = 0;
    // Pre-increment starts at 1, because the menu sorts by number only when one is above 0. Braced
    // lists evaluate left to right, so the seven rows get 1 to 7.
    auto reason = [&order](const char* label, const char* why) {
        auto option = std::make_shared<TextOption>(label, why);
        option->SetSortingOrder(++order);
        return option;
    };
    auto toggle = [&order](const char* label, bool value, void (*set)(bool)) {
        auto option = std::make_shared<BoolOption>(label, value, set);
        option->SetSortingOrder(++order);
        return option;
    };
    return {reason("PP Antialiasing Mode", NoPostProcessing),
            reason("PP Main Cam", NoPostProcessing),
            reason("Allow MSAA Main Cam", NoMultisampling),
            toggle("Lights", RenderState::Lighting(), &RenderState::SetLighting),
            reason("Shadows", NoShadows),
            reason("MSAA Quality", NoMultisampling),
            toggle("Static Batching", RenderState::StaticBatching(), &RenderState::SetStaticBatching)};
}

} // namespace Trovask::Vorn::UI
