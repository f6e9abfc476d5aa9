#pragma once
// Registers the 2-D colliders under "Trovask.Engine.<Type>": BoxCollider2D, CircleCollider2D,
// PolygonCollider2D, each with offset, isTrigger and layer. Calling it again is harmless.
namespace Trovask::Engine {

void RegisterPhysics2DTypes();

} // namespace Trovask::Engine
