#pragma once
// What the front-ends add to the demo scene so that sound and saving are real on every platform:
// a short chime when the demo starts, a synthesised click on each tap that hits a mesh, and the
// total of such taps kept as a preference (saved through the crash-safe write after each tap, so
// it survives a restart or, on the web, a page reload). Shared by the desktop and web front-ends.
namespace Trovask::App::DemoFeedback {

inline constexpr const char* TapTotalKey = "demo.tapTotal";

// Reads the saved total and plays the chime. Call after Demo::BuildDemoScene.
void Start();
// Call once a frame, after Loop::Frame: clicks and saves for each tap since the last call.
void Update();
// Taps over every run, as saved.
int TapTotal();

} // namespace Trovask::App::DemoFeedback
