/*
 * Builds a table of name and value pairs for the tween easing enum and hands it to the type
 * registry under a single type name.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace Trovask::Engine {

void RegisterTweenTypes()
{
// One token yields both the text and the enumerator, so VORN_EASE(OutQuad) becomes {"OutQuad",
// Ease::OutQuad} and the two can't drift apart.
#define VORN_EASE(name) {#name, Ease::name}
    TypeRegistry::RegisterEnum<Ease>("Trovask.Engine.Ease", {
        VORN_EASE(Linear), VORN_EASE(InSine), VORN_EASE(OutSine), VORN_EASE(InOutSine),
        VORN_EASE(InQuad), VORN_EASE(OutQuad), VORN_EASE(InOutQuad), VORN_EASE(InCubic),
        VORN_EASE(OutCubic), VORN_EASE(InOutCubic), VORN_EASE(InQuart), VORN_EASE(OutQuart),
        VORN_EASE(InOutQuart), VORN_EASE(InQuint), VORN_EASE(OutQuint), VORN_EASE(InOutQuint),
        VORN_EASE(InExpo), VORN_EASE(OutExpo), VORN_EASE(InOutExpo), VORN_EASE(InCirc),
        VORN_EASE(OutCirc), VORN_EASE(InOutCirc), VORN_EASE(InBack), VORN_EASE(OutBack),
        VORN_EASE(InOutBack), VORN_EASE(InElastic), VORN_EASE(OutElastic), VORN_EASE(InOutElastic),
        VORN_EASE(InBounce), VORN_EASE(OutBounce), VORN_EASE(InOutBounce)});
#undef VORN_EASE
}

} // namespace Trovask::Engine
