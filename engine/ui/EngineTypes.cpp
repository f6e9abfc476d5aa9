/*
 * Runs the type registration of the tween, render, paint, 2-D physics, audio and UI modules in
 * turn, so callers need just one call.
 */
#include "engine/ui/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/paint/PaintTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace Trovask::Engine {

void RegisterEngineTypes()
{
    RegisterTweenTypes();
    RegisterRenderTypes();
    RegisterPaintTypes();
    RegisterPhysics2DTypes();
    RegisterAudioTypes();
    RegisterUiTypes();
}

} // namespace Trovask::Engine
