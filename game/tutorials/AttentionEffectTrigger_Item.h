#pragma once
// Points at a gesture on the workbench's item: plays the arrow of its kind from the scene's item
// tutorial effects (on the next frame, once the item view is laid out) and dissolves it on stop.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/exploration/AttentionEffect.h"
#include "game/tutorials/TutorialArrowVFX.h"

namespace Trovask::Vorn {

class AttentionEffectTrigger_Item : public Engine::Component, public ITutorialEffect {
public:
    Tutorials::TutorialArrowType arrowType = Tutorials::TutorialArrowType::Rotation;

    void StartEffect() override;
    void StopEffect() override;
    Tutorials::TutorialArrowVFX* Vfx() const { return vfx.Get(); }

private:
    Engine::Routine PlayNextFrame();
    Engine::Ref<Tutorials::TutorialArrowVFX> vfx;
    Engine::RoutineHandle pending{};
};

} // namespace Trovask::Vorn
