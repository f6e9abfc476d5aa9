#pragma once
// Registers the rendering components under "Trovask.Engine.<Type>": Camera, MeshRenderer,
// SpriteRenderer, LineRenderer, ProceduralMesh, RendererMaterial and the ProceduralShape enum,
// then the animation and particle types (RegisterAnimationTypes, Animator.h).
//
// Authored forms beyond the plain field kinds:
//   Camera.viewport         [x, y, width, height]
//   LineRenderer.positions  [[x,y,z], ...]   set through SetPositions, as code would
// Calling it again is harmless.
namespace Trovask::Engine {

void RegisterRenderTypes();

} // namespace Trovask::Engine
