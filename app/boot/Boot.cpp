/*
 * Checks for the game's content and launches the game. StartGame does not make the check itself,
 * so a front-end calls ContentHasGame first, as the desktop one does. Both use the same scene
 * name, so the scene checked for is the one loaded.
 */
#include "app/boot/Boot.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoading.h"
#include "game/GameTypes.h"
#ifdef VORN_DEBUG_MENU
#include "game/debugmenu/DebugMenuSetup.h"
#endif
#include "game/items/PinchZoom.h"
#include "game/loading/SceneLoader.h"
#include "game/persistence/SaveFile.h"

namespace Trovask::App::Boot {

bool ContentHasGame(std::string* error)
{
    std::string why;
    if (!Engine::Assets::EnsureCatalog(why)) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    }
    if (!Engine::Assets::Contains(Vorn::SceneLoader::BootSceneName)) {
        if (error != nullptr) {
            *error = std::string("the content has no \"") + Vorn::SceneLoader::BootSceneName + "\"";
        }
        return false;
    }
    return true;
}

void RegisterGame(const Settings& settings)
{
    Vorn::RegisterGameTypes();
#ifdef VORN_DEBUG_MENU
    if (settings.installDebugMenu) {
        Vorn::UI::InstallDebugMenu();
    }
#endif
    // A false or null setting changes nothing, so a later call cannot switch off what an earlier
    // one switched on.
    if (settings.writeSavesInBackground) {
        Vorn::SaveFile::SetWriteInBackground(true);
    }
    if (settings.mouseModeKeyHeld) {
        Vorn::PinchZoom::MouseModeKeyHeld = settings.mouseModeKeyHeld;
    }
}

void LoadBootScene() { Engine::SceneLoading::LoadSceneAsync(Vorn::SceneLoader::BootSceneName); }

void StartGame(const Settings& settings)
{
    // Types are registered before the scene that uses them is requested.
    RegisterGame(settings);
    LoadBootScene();
}

} // namespace Trovask::App::Boot
