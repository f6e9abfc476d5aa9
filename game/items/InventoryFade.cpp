/*
 * While the parent panel is open, Update turns the list's scroll position into the fade image's
 * alpha.
 */
#include "game/items/InventoryFade.h"

#include "engine/math/MathUtil.h"

namespace Trovask::Vorn {

float InventoryFade::Alpha(float verticalNormalizedPosition, float windowSize)
{
    // With a window of 0.1, position 0.95 gives InverseLerp(1, 0.9, 0.95) = 0.5, and 0.4 clamps to
    // 1.
    return Engine::Math::Clamp01(Engine::Math::InverseLerp(1.0f, 1.0f - windowSize, verticalNormalizedPosition));
}

void InventoryFade::Update()
{
    const UI::Panel* panel = parentPanel.Get();
    Engine::Image* fadeImage = image.Get();
    const Engine::ScrollRect* scroll = scrollRect.Get();
    if (panel == nullptr || !panel->IsOpen() || fadeImage == nullptr || scroll == nullptr) {
        return;
    }
    fadeImage->color.a = Alpha(scroll->VerticalNormalizedPosition(), fadeWindowSize);
}

} // namespace Trovask::Vorn
