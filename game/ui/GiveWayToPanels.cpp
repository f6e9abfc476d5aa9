/*
 * Each frame looks up the listed panels and moves the group's alpha towards 0 if one is open, or
 * towards 1 if none is. No panel events are used, so panels may appear or vanish at any time.
 */
#include "game/ui/GiveWayToPanels.h"

#include "engine/data/TypeRegistry.h"
#include "engine/loop/Time.h"
#include "engine/math/MathUtil.h"
#include "game/ui/Panel.h"

#include <algorithm>

namespace Trovask::Vorn::UI {

void GiveWayToPanels::OnCreated()
{
    if (!group) {
        group = Object().GetComponent<Engine::CanvasGroup>();
    }
    // A negative duration becomes 0, which Update treats as an instant change.
    fadeDuration = std::max(fadeDuration, 0.0f);
}

bool GiveWayToPanels::Covered() const
{
    return std::any_of(panelIDs.begin(), panelIDs.end(), [](const std::string& id) {
        Panel* panel = nullptr;
        // An id that finds no panel counts as closed.
        return Panel::TryGet(id, panel) && panel->IsOpen();
    });
}

void GiveWayToPanels::Update()
{
    Engine::CanvasGroup* g = group.Get();
    if (g == nullptr) {
        return;
    }
    const bool covered = Covered();
    const float goal = covered ? 0.0f : 1.0f;
    // Unscaled: a panel may open while the game's clock stands still.
    const float step = fadeDuration > 0.0f ? Engine::Time::UnscaledDeltaTime() / fadeDuration : 1.0f;
    // With 0.15 s and a 0.03 s frame the step is 0.2, so a full fade takes five frames.
    g->alpha = Engine::Math::MoveTowards(g->alpha, goal, step);
    // Taps switch at once, ahead of the fade.
    g->blocksRaycasts = !covered;
}

void GiveWayToPanels::OnDisabled()
{
    if (Engine::CanvasGroup* g = group.Get()) {
        g->alpha = 1.0f;
        g->blocksRaycasts = true;
    }
}

void RegisterGiveWayToPanelsTypes()
{
    Engine::TypeRegistry::RegisterComponent<GiveWayToPanels>("Trovask.Vorn.UI.GiveWayToPanels")
        .Field("group", &GiveWayToPanels::group)
        .Field("panelIDs", &GiveWayToPanels::panelIDs)
        .Field("fadeDuration", &GiveWayToPanels::fadeDuration);
}

} // namespace Trovask::Vorn::UI
