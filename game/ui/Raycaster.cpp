/*
 * Records the raycastTarget setting of the graphics below this object, forces it to false while
 * the component is disabled and restores it on enabling.
 */
#include "game/ui/Raycaster.h"

#include <algorithm>

namespace Trovask::Vorn::UI {

using namespace Engine;

void Raycaster::OnCreated()
{
    Refresh();
    if (!Enabled()) {
        Apply(false);
    }
}

void Raycaster::Refresh()
{
    std::vector<Graphic*> found;
    Object().GetComponentsInChildren(found, true);
    for (Graphic* g : found) {
        const Ref<Graphic> ref(g);
        // Known graphics keep their first recorded value; rereading one while disabled would store
        // false as its authored setting.
        const bool known = std::any_of(graphics.begin(), graphics.end(), [&](const auto& entry) { return entry.first == ref; });
        if (!known) {
            graphics.emplace_back(ref, g->raycastTarget);
        }
    }
}

void Raycaster::Apply(bool receiving)
{
    for (const auto& [graphic, authored] : graphics) {
        if (Graphic* g = graphic.Get()) {
            g->raycastTarget = receiving && authored;
        }
    }
}

} // namespace Trovask::Vorn::UI
