#pragma once
// Registers every component of the game's UI framework (input, panels, transitions, safe area,
// widgets) and the black fade with its authored fields. Start-up, tests and tools call it before
// loading content; calling it twice is harmless.
namespace Trovask::Vorn {
void RegisterUiTypes();
}
