#pragma once
// A small scene built in code, played by every front-end until the game's content exists: a
// camera, three lit procedural meshes turning slowly (a box, a cylinder, a torus) on a floor, a
// sprite and a line. Tapping or clicking one of the three meshes gives it a new colour.
namespace Trovask::Vorn::Demo {

void BuildDemoScene();
// Taps (or clicks) that hit one of the turning meshes since the scene was built.
int TapCount();

} // namespace Trovask::Vorn::Demo
