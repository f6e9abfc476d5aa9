#pragma once
// A read-only view of the running game for the page's browser tests (tests/web/room.mjs), as
// Module.vornTest on a page opened for testing (vorn.html?test) and never on a player's page:
// without `?test` there is no Module.vornTest and the C functions behind it answer nothing. Positions are CSS pixels from the page's top-left, where a test's
// touches go; nothing here changes the game.
//   screenPoint(scene, path)  {x, y, tappable} where a finger touches the object (a UI rect's
//                             centre, a collider's centre through the main camera), or null when
//                             it is missing or off screen; tappable: a touch there reaches it now
//                             and nothing holds the game's input off
//   screenRect(scene, path)   {left, top, width, height} of what the object covers, or null
//   tapReaches(scene, path, x, y)  a touch at (x, y) would land on the object
//   activeScene(), sceneLoaded(name), loaderIdle(), fadeClear(), roomReady(name)
//   holding(item)             the item is in the inventory
//   slotPoint(item)           as screenPoint, for the inventory slot showing the item
//   onWorkbench(item)         the item is on the workbench, its model in place
//   profileName()             the name of the profile in play, "" when there is none
//   tutorialAt(step)          the main tutorial plays the step of that name (e.g. "RotateItem") and
//                             shows its text
//   openPanels()              [{id, moving}] of the open panels
//   inputBlocker()            what holds the game's input off, "" while input is on
//   describe()                a one-line picture of the game, for failure messages
//   savedGame()               {room, closeUp, items, tutorialDone} of the profile's save, or null
//   screenProblems()          what the game's own screen check finds (game/exploration/ScreenCheck.h):
//                             one line per fault, [] when all is well
//   shownText(scene, path)    the text the object's Text shows, or null
//   milestones()              ms since the page's navigation began: {boot, menuReady} (0 until
//                             reached); menuReady is the first frame with MainMenu active and the
//                             loader idle, as the desktop's --print-startup counts it
// The C functions behind it are exported as _vorn_screen_point and the like.
namespace Trovask::App::WebTestHook {

// Adds Module.vornTest to the page when its address asks for testing (?test).
void Install();
// The game has started (its "Boot" scene asked for); the view answers from now on.
void GameStarted();
// After each frame of the game: notes the milestones.
void AfterFrame();

} // namespace Trovask::App::WebTestHook
