#pragma once
// Buttons and steps that lead between the game and its menus: back to the main menu from the
// game, a menu button that opens a panel, and, in the scene shown after the ending, releasing
// the finished save file and opening the panel that follows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Trovask::Vorn {

// A click asks for a fresh main menu (a single-scene load of "MainMenu"); the scene loader
// refuses it while another change runs.
class ReturnToMenuButton : public Engine::Component {
public:
    static constexpr const char* MainMenuScene = "MainMenu";

    // Authoring default: the button on the same object.
    Engine::Ref<Engine::Button> button;

    // False when the loader refused the request.
    bool ReturnToMenu();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Subscription clicked{};
};

// A click opens the panel registered as panelIdentifier, with its animation.
class OpenPanelButton : public Engine::Component {
public:
    // Authoring default: the button on the same object.
    Engine::Ref<Engine::Button> button;
    std::string panelIdentifier;

    void OpenPanel();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Subscription clicked{};
};

// In the scene after the ending: one second after it starts, the current save file is released
// (it is written once more as it goes; the next main menu selects the profile again), then the
// panel registered as panelIdentifier opens with its animation.
class OpenPanelAfterBlackfade : public Engine::Component {
public:
    static constexpr float Delay = 1.0f;

    std::string panelIdentifier;

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

void RegisterMenuButtonTypes();

} // namespace Trovask::Vorn
