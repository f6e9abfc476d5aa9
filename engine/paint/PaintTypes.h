#pragma once
// Registers the paint module's content types (Trovask.Engine.Paintable).
namespace Trovask::Engine {

void RegisterPaintTypes();

} // namespace Trovask::Engine
