#pragma once
// The fade image above the inventory list: invisible with the list at its top, fully shown once
// the list has scrolled down by the fade window (a share of the scroll range).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/Panel.h"

namespace Trovask::Vorn {

class InventoryFade : public Engine::Component {
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    float fadeWindowSize = 0.1f;
    Engine::Ref<UI::Panel> parentPanel;

    // 0 at the top (1), 1 from 1 - window down, clamped.
    static float Alpha(float verticalNormalizedPosition, float windowSize);

protected:
    void Update() override;
};

} // namespace Trovask::Vorn
