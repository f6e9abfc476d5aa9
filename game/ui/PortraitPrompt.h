#pragma once
// The rooms are laid out for a phone held sideways. On a screen taller than wide the game shows
// a full-screen card that asks, in the player's language, to turn the phone, and swallows taps
// until it is turned; it hides again as soon as the screen is wider than tall.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Trovask::Vorn::UI {

class PortraitPrompt : public Engine::Component {
public:
    // The card: shown exactly while the screen is in portrait.
    Engine::Ref<Engine::SceneObject> prompt;

    // Taller than wide; a screen of no size is neither.
    static bool IsPortrait(int width, int height) { return width > 0 && height > width; }

    // Shows or hides the card for the screen as it is now.
    void Apply();

protected:
    void OnCreated() override { Apply(); }
    void Update() override { Apply(); }
};

} // namespace Trovask::Vorn::UI
