/*
 * Compares the screen's shape with the card's state on every update and calls SetActive only when
 * they differ; without a card it does nothing.
 */
#include "game/ui/PortraitPrompt.h"

#include "engine/input/Input.h"

namespace Trovask::Vorn::UI {

using namespace Engine;

void PortraitPrompt::Apply()
{
    SceneObject* card = prompt.Get();
    if (card == nullptr) {
        return;
    }
    const bool portrait = IsPortrait(Screen::Width(), Screen::Height());
    if (card->ActiveSelf() != portrait) {
        card->SetActive(portrait);
    }
}

} // namespace Trovask::Vorn::UI
