#pragma once
// Vorn's own words for walkthroughs, on top of Steps.h: where the main tutorial is, what the save
// file says the player holds and sees, the menu's buttons found through the menu's wiring, and
// the small chores of play (closing an item's popup or a remark, taking an item, dialling a lock).
#include "app/autoplay/Steps.h"
#include "app/autoplay/Walkthrough.h"

#include <functional>
#include <string>

namespace Trovask::Vorn::Tutorials {
class Tutorial;
}

namespace Trovask::App::Autoplay {

// --- The main tutorial ---------------------------------------------------------------------

// The main tutorial plays the step for which `is` holds and shows that step's text: the step now
// waits for the player (the panel's closing and opening before that hold the game's input off).
Condition TutorialAtStep(std::string name, std::function<bool(const Vorn::Tutorials::Tutorial&)> is);
// The main tutorial has left such a step (or is not playing).
Condition TutorialPastStep(std::string name, std::function<bool(const Vorn::Tutorials::Tutorial&)> is);

// By the step's type: TutorialAt<Tutorials::Tutorial_OpenInventory>("Tutorial_OpenInventory").
// The type must be complete where this is used (game/tutorials/MainTutorial.h).
template <typename T>
Condition TutorialAt(std::string name)
{
    return TutorialAtStep(std::move(name), [](const Vorn::Tutorials::Tutorial& t) { return dynamic_cast<const T*>(&t) != nullptr; });
}
template <typename T>
Condition TutorialPast(std::string name)
{
    return TutorialPastStep(std::move(name), [](const Vorn::Tutorials::Tutorial& t) { return dynamic_cast<const T*>(&t) != nullptr; });
}

Condition MainTutorialDone();

// --- The player's progress, as the save file holds it -------------------------------------------

// The current room shows the close-up of that name ("" for the room view), the fade revealed.
Condition ViewShown(std::string closeUp);
// In the inventory.
Condition Holding(std::string item);
Condition Solved(std::string puzzle);
// Shown on the workbench, its model in place.
Condition OnWorkbench(std::string item);

// --- Menu ------------------------------------------------------------------------------------

// The profile screen's first slot and the start button, found through the menu's own wiring so a
// new layout of the menu scene does not lose them.
Target FirstProfileSlot();
Target StartButton();
Condition FirstStart();
// The introduction of a new game: taps its closing control as soon as one can be tapped, and
// is done once the game is on its way to the first room (also when there is no introduction).
Step PlayThroughIntroduction();

// --- Chores -----------------------------------------------------------------------------------

// The inventory slot that shows the item, wherever the list has put it.
Target SlotOf(std::string item);
// Taps the trigger in the room and waits until the close-up of that name shows.
Step OpenCloseUp(std::string scene, std::string trigger, std::string closeUp);
// The back arrow of the interface, then a wait until `to` shows (a close-up, "" for the room view).
Step Back(std::string to);
// A remark (a room's introduction, a tapped thing) is closed with a tap on it; it covers the top of
// the screen while it shows. Done at once when none shows.
Step CloseRemark();
// A found item's popup, closed with a tap beside its window.
Step CloseItemPopup();
// Takes a found item: a remark in front of it closed first, its popup closed after, then holds it.
void Take(Walkthrough& w, const std::string& scene, const std::string& path, const std::string& item,
          const std::string& name);
// Turns the four rings of a lock, each to its area of the code.
void DialCode(Walkthrough& w, const std::string& scene, const char* const (&rings)[4], const int (&code)[4]);

} // namespace Trovask::App::Autoplay
