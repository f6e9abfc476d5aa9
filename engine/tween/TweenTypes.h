#pragma once
// Registers the tween eases as "Trovask.Engine.Ease", every ease by its own name, so authored eases
// (fades, masks) read like the code. Calling it again is harmless.
namespace Trovask::Engine {

void RegisterTweenTypes();

} // namespace Trovask::Engine
