/*
 * Looks up the arrow for its gesture when started, plays it one frame later and dissolves it when
 * stopped.
 */
#include "game/tutorials/AttentionEffectTrigger_Item.h"

#include "engine/core/World.h"

namespace Trovask::Vorn {

void AttentionEffectTrigger_Item::StartEffect()
{
    auto* effects = Engine::World::Get().FindComponent<Tutorials::ItemTutorialEffects>(true);
    vfx = effects != nullptr ? effects->GetVFX(arrowType) : nullptr;
    // Starting again within the same frame drops the earlier start, so the arrow is played once.
    Engine::Routines::Stop(pending);
    pending = Engine::Routines::Start(*this, PlayNextFrame());
}

Engine::Routine AttentionEffectTrigger_Item::PlayNextFrame()
{
    co_await Engine::NextFrame();
    // The arrow is held weakly and may have gone during the wait.
    if (Tutorials::TutorialArrowVFX* arrow = vfx.Get()) {
        arrow->PlayVFX();
    }
}

void AttentionEffectTrigger_Item::StopEffect()
{
    // A stop before the delayed start leaves nothing playing.
    Engine::Routines::Stop(pending);
    if (Tutorials::TutorialArrowVFX* arrow = vfx.Get()) {
        arrow->DissolveVFX();
    }
}

} // namespace Trovask::Vorn
