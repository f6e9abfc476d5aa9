#pragma once
// The sounds of a panel opening and closing; instant openings and closings are silent.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "game/ui/Panel.h"
#include "game/ui/UiSound.h"

namespace Trovask::Vorn::UI {

class PanelSound : public Engine::Component {
public:
    // Sound effects by asset key; either may be empty.
    Engine::AssetKey openSound;
    Engine::AssetKey closeSound;
    // Code may set the effects directly.
    UiSound openSoundEffect;
    UiSound closeSoundEffect;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Panel> panel;
    Engine::Subscription opened{};
    Engine::Subscription closed{};
};

} // namespace Trovask::Vorn::UI
