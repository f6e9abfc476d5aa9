#pragma once
// The "MainMenu" scene: choosing the profile at start-up (asking for one the first time), the
// main menu panel ("MainMenu_UI"), and the start button, which continues the saved room or
// plays the introduction of a new game first.
#include "engine/assets/Assets.h"
#include "engine/render/Timeline.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/loading/LoadRequest.h"
#include "game/ui/Panel.h"

#include <memory>
#include <string>

namespace Trovask::Vorn {

class ProfileSelectionScreen;

// Back does nothing once a new game has begun; otherwise it quits the game.
class MainMenuPanel : public UI::Panel {
public:
    static constexpr const char* Id = "MainMenu_UI";

    bool BlockBackButton = false;

    bool AllowBackButton() const override { return !BlockBackButton; }
    void OnBackButtonPressed() override;

protected:
    void OnCreated() override;
};

class MainMenuManager : public Engine::Component {
public:
    Engine::Ref<ProfileSelectionScreen> profileSelectScreen;
    Engine::Ref<MainMenuPanel> mainMenu;

    // Deletes the active profile, then asks for a profile again (not as a first start).
    void RequestDeleteProfile();

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    Engine::Subscription profileSelected{};
};

// The start button's label: "Start" for a new game, "Continue" when the save file names a room.
// Refreshed when the active profile changes and when the main menu panel starts opening.
class StartGameButtonText : public Engine::Component {
public:
    std::string startKey = "MainMenu_Start";
    std::string continueKey = "MainMenu_Continue";
    Engine::Ref<Engine::Text> text;

    void Refresh();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<UI::Panel> panel;
    Engine::Subscription profileChanged{};
    Engine::Subscription panelOpening{};
};

class StartGameButton : public Engine::Component {
public:
    // Authoring default: the button on the same object.
    Engine::Ref<Engine::Button> button;
    // A "Trovask.Vorn.SaveFileLoadRequestAsset": the saved room, or its default room.
    Engine::AssetKey loadRequest;
    // Played once the introduction panel has closed; its end starts the game. Without one the
    // game starts right after the panel.
    Engine::Ref<Engine::TimelinePlayer> introTimeline;
    Engine::Ref<UI::Panel> introPanel;
    Engine::Ref<Engine::CanvasGroup> mainUI;
    float mainUIFadeOutDuration = 2.0f;
    Engine::AssetKey introMusic;
    Engine::AssetKey syncGroup;

    // Used instead of the authored asset when set (tests, tools).
    std::shared_ptr<const LoadRequestAssetBase> request;

    void OnButtonPressed();
    // The end of the introduction: the game starts in the default room.
    void OnIntroFinished();
    bool IsStarting() const { return starting; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Engine::Routine NewGame();
    // Asks for the game's scenes; a refusal resets the button and the menu.
    void Load();
    void ResetAfterRefusal();

    Engine::AssetHandle<SaveFileLoadRequestAsset> requestHandle;
    Engine::Subscription clicked{};
    Engine::Subscription timelineFinished{};
    bool starting = false;
    bool introClosed = false;
    bool loadRequested = false;
};

// Registers the main menu's and the profile screens' components.
void RegisterMainMenuTypes();

} // namespace Trovask::Vorn
