#pragma once
// Vorn's walkthrough: the game played from a fresh data folder as far as the content goes.
//
// Chapters, in order of play:
//   NewGame       Boot -> first-start profile screen -> name the profile -> main menu -> Start ->
//                 the introduction -> the first room (checkpoints "main_menu", "first_room")
//   MainTutorial  the tutorial of Room_Foyer (checkpoints "item_on_workbench", "tutorial_done")
//   Foyer         the check-in box, the notebook, the bar door ("check_in_open", "bar")
//   Bar           poster, burnt corner, strongbox, lighter and lift button, ice cube, melted
//                 with the lighter, the ice note read ("strongbox_open", "ice_cube_on_workbench",
//                 "ice_note")
//   Lift          back to the foyer, the lift gate, the "L" button on the cabin floor, the cable
//                 box (both buttons fly in), the wiring for floor 1, the ride ("lift_cabin",
//                 "lift_wired", "first_floor")
//   Marker        the marker from the suite, the notebook read on the workbench, the marker's
//                 tutorial (a stroke drawn, the eraser, the marker put down), back to the main
//                 menu and Continue, the stroke back on the page, a page turned ("notebook_marker",
//                 "notebook_drawing")
//   Suite         the empty cabinet, the globe (5-2-7) and the luggage label, the desk, the
//                 briefcase (the notice on a desktop, the three rings), the year-wheel and the
//                 second notebook, 1-9-2-1 dialled on the workbench by touch, the tunnel
//                 ("empty_cabinet", "globe_open", "desk", "briefcase_notice", "briefcase_open",
//                 "cipher_page", "year_wheel_on_workbench", "arrived_1921")
//   Suite1921     the vase's front and its back in the mirror, the insurance form ticked, the vase
//                 taken, the fortune cookie cracked on the workbench and its slip read, the beasts
//                 on their elements, the sheet music from the stand's drawer
//                 ("vase_front", "vase_mirror", "form_released", "fortune_slip", "sheet_music")
//   Downstairs1921  down the suite's staircase to the foyer of 1921 and into its bar
//   Bar1921       the piano played from the sheet music at its volume steps (set in the settings),
//                 the curtain, the band's note, the records stacked Dusk, Midnight, Dawn and turned
//                 to 90, 180, 270 degrees, the waltz, the drawer and the third notebook ("piano",
//                 "gramophone"), then back to the foyer
//   Foyer1921     the desk, "harrow" keyed in Morse by touch and the reply printed, the telegram
//                 taken and read, the safe dialled 20, left to 65, right to 40, notebook 04 and
//                 the slate tablet ("telegraph_reply", "telegram", "safe_open")
// A chapter whose room is not the one shown (or not in the content yet) stops the run there, as
// does a step marked Todo. The whole walkthrough expects to reach ExpectedLastCheckpoint: a stop
// after it is the planned end of what plays today, a stop before it fails the run. Move it
// forward as the content grows.
// The script is a table of steps in GameWalkthrough.cpp, written with Steps.h and GameSteps.h.
//
// Continue is for a restart with the saved profile: Boot -> main menu (no profile screen) ->
// Start/Continue -> the saved room (or, with nothing saved yet, the new game's first room).
#include "app/autoplay/Walkthrough.h"

#include <string>

namespace Trovask::App::Autoplay {

// The last checkpoint the content plays to today: the safe of 1921 open.
inline constexpr const char* ExpectedLastCheckpoint = "safe_open";

struct GameWalkthroughOptions {
    std::string profileName = "Autoplay";
};

Walkthrough NewGameChapter(const GameWalkthroughOptions& options);
Walkthrough MainTutorialChapter();
Walkthrough FoyerChapter();
Walkthrough BarChapter();
Walkthrough LiftChapter();
Walkthrough MarkerChapter();
Walkthrough SuiteChapter();
Walkthrough Suite1921Chapter();
Walkthrough Downstairs1921Chapter();
Walkthrough Bar1921Chapter();
Walkthrough Foyer1921Chapter();
// Every chapter above, in order, expecting to reach ExpectedLastCheckpoint.
Walkthrough GameWalkthrough(const GameWalkthroughOptions& options = {});

Walkthrough ContinueChapter();

} // namespace Trovask::App::Autoplay
