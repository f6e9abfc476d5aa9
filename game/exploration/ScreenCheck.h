#pragma once
// What the screenshot checks look for in the game as it stands (app/uicheck's vorn_roomcheck in a
// window, tests/web/room.mjs in a browser through the page's test hook): on a screen held upright,
// the card asking to turn the phone, in the player's language; else every focus point of the
// shown views inside the safe area and no remark window over one; and, on both, every shown text
// inside its box. One line per fault, none when all is well.
#include <string>
#include <vector>

namespace Trovask::Vorn::ScreenCheck {

std::vector<std::string> Problems();

} // namespace Trovask::Vorn::ScreenCheck
