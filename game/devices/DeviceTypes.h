#pragma once
// Registers the puzzle-device components (rotatable controls, draggables, curves, shader-property
// access, the combination locks and their rings, the briefcase's helpers and notice panel) with
// their authored fields. Start-up, tests and tools call it before loading content; calling it
// twice is harmless.
namespace Trovask::Vorn {
void RegisterDeviceTypes();
}
