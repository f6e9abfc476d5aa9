/*
 * Derives the box's corners, scaled size and clamping from LocalSize and the object's transform on
 * each call, so an overridden size or a moved object takes effect at once.
 */
#include "game/exploration/BoxVolume.h"

#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"

namespace Trovask::Vorn {

using Engine::Vector2;
using Engine::Vector3;

Vector2 BoxVolume::WorldSize() const
{
    const Vector3 scale = Object().GetTransform().LossyScale();
    const Vector2 local = LocalSize();
    return {local.x * scale.x, local.y * scale.y};
}

Vector3 BoxVolume::WorldCenter() const { return Object().GetTransform().Position(); }

// A size of 2 by 1 at (5, 3, 0) gives (4, 2.5, 0) here and (6, 3.5, 0) from Max.
Vector3 BoxVolume::Min() const
{
    const Vector2 local = LocalSize();
    return WorldCenter() - Vector3(local.x * 0.5f, local.y * 0.5f, 0.0f);
}

Vector3 BoxVolume::Max() const
{
    const Vector2 local = LocalSize();
    return WorldCenter() + Vector3(local.x * 0.5f, local.y * 0.5f, 0.0f);
}

Vector3 BoxVolume::ConstrainPoint(Vector3 point) const
{
    const Vector3 min = Min();
    const Vector3 max = Max();
    return {Engine::Math::Clamp(point.x, min.x, max.x), Engine::Math::Clamp(point.y, min.y, max.y),
            Engine::Math::Clamp(point.z, min.z, max.z)};
}

} // namespace Trovask::Vorn
