#pragma once
// The game's start, the same for every front-end: the check that the content holds the game, the
// registration of its types with the front-end's settings, and the load of the "Boot" scene.
#include <string>

namespace Trovask::App::Boot {

struct Settings {
    // Held down, the item camera takes the mouse (zoom and pan); none leaves the default.
    bool (*mouseModeKeyHeld)() = nullptr;
    // Saves written by the writer thread, off the frame.
    bool writeSavesInBackground = false;
    // In a development build, the debug menu joins the game (UI::InstallDebugMenu).
    bool installDebugMenu = false;
};

// True when the content's catalogue reads and has the "Boot" scene; otherwise `error` (when
// given) says why not.
bool ContentHasGame(std::string* error = nullptr);
// Registers every type of the game and applies the settings.
void RegisterGame(const Settings& settings = {});
// Starts loading "Boot", whose start-up component asks the scene loader for the first scene.
void LoadBootScene();
// Both, in that order.
void StartGame(const Settings& settings = {});

} // namespace Trovask::App::Boot
