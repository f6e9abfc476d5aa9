#pragma once
// The page's services beyond pointers and keys:
//  - the device: Device::SetMobile from the browser (user agent, or a coarse pointer that cannot
//    hover), the browser's language as the system language;
//  - the safe area from the page's env(safe-area-inset-*) (read off a hidden probe element);
//  - the back key: the browser's history back (a history entry the page pushes and re-pushes,
//    so Android's back gesture stays in the game) arrives as KeyCode::Back;
//  - device motion as the accelerometer (present once the browser delivers a reading with
//    gravity; iOS asks the player's permission on the first touch);
//  - the page hidden or shown: Device::Paused / Resumed, the mix paused and the data synced;
//  - text entry: a hidden <input> focused while the game asks for text (Device::RequestTextInput),
//    so the on-screen keyboard appears; what is typed there reaches InputFeed::Text, Backspace and
//    Enter reach the keys;
//  - the page's address: `?demo` asks for the demo scene instead of the game.
#include "engine/math/Rect.h"

namespace Trovask::App::WebPage {

void Install();

// The safe area in pixels from the bottom-left of a canvas of width x height device pixels at
// `ratio` device pixels per CSS pixel, assuming the canvas covers the page's viewport.
Engine::Rect SafeArea(int width, int height, double ratio);

// Shows or hides the text field to follow Device::TextInputRequested(). Call once a frame and
// inside touch or click handlers (phones open the keyboard only from a user gesture).
void FollowTextRequest();
// True while the text field has the keyboard focus: typed characters come through it then.
bool TextFieldFocused();

// The page's address has the query `demo` (vorn.html?demo).
bool DemoRequested();

// Back presses the page received (the history back and Escape), for the page's tests.
int BackPresses();
void CountBackPress();

} // namespace Trovask::App::WebPage
