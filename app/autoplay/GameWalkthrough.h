#pragma once
// Vorn's walkthrough: the game played from a fresh data folder as far as the content goes.
//
// Chapters, in order of play:
//   NewGame       Boot -> first-start profile screen -> name the profile -> main menu -> Start ->
//                 the introduction -> the first room (checkpoints "main_menu", "first_room")
//   MainTutorial  the tutorial of Room_Foyer (checkpoint "item_on_workbench")
//   Foyer         the check-in box, the notebook, the bar door
//   Bar           poster, burnt corner, strongbox, lighter and lift button, ice cube
// A chapter whose room is not the one shown (or not in the content yet) stops the run there, as
// does a step marked Todo: the run then counts as played up to that point, not as failed.
// The script is a table of steps in GameWalkthrough.cpp, written with Steps.h and GameSteps.h.
//
// Continue is for a restart with the saved profile: Boot -> main menu (no profile screen) ->
// Start/Continue -> the saved room (or, with nothing saved yet, the new game's first room).
#include "app/autoplay/Walkthrough.h"

#include <string>

namespace Trovask::App::Autoplay {

struct GameWalkthroughOptions {
    std::string profileName = "Autoplay";
};

Walkthrough NewGameChapter(const GameWalkthroughOptions& options);
Walkthrough MainTutorialChapter();
Walkthrough FoyerChapter();
Walkthrough BarChapter();
// Every chapter above, in order.
Walkthrough GameWalkthrough(const GameWalkthroughOptions& options = {});

Walkthrough ContinueChapter();

} // namespace Trovask::App::Autoplay
