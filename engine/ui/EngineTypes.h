#pragma once
// The engine's one registration entry point for start-up, tools and tests: every engine module's
// content types under "Trovask.Engine.<Type>". Each module registers its own:
//   tween      the eases, "Trovask.Engine.Ease" by name (TweenTypes.h)
//   render     cameras, renderers, procedural meshes, materials, animation and particles (RenderTypes.h)
//   physics2d  the 2-D colliders (Physics2DTypes.h)
//   audio      the audio source (AudioTypes.h)
//   ui         canvases, graphics, widgets and layout (UiTypes.h)
// Calling it again is harmless.
namespace Trovask::Engine {

void RegisterEngineTypes();

} // namespace Trovask::Engine
