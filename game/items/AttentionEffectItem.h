#pragma once
// The attention effect that stops for good once its item is collected.
#include "game/exploration/AttentionEffect.h"

namespace Trovask::Vorn {

class AttentionEffectSaveStateItem : public AttentionEffectSaveState {
public:
    Engine::Ref<Engine::SceneObject> item;

protected:
    void OnBeforePlay() override;
    void OnDisabled() override;

private:
    Engine::Subscription collected{};
};

} // namespace Trovask::Vorn
