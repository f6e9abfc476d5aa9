/*
 * Describes the three 2-D collider shapes to the type registry by name, giving each the fields
 * that colliders share plus one of its own.
 */
#include "engine/physics2d/Physics2DTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Physics2D.h"

namespace Trovask::Engine {
namespace {

// The shared fields are members of Collider2D, and the builder is returned so the caller can chain
// the shape's own field.
template <typename T>
TypeRegistry::Builder<T> RegisterCollider(const char* name)
{
    return TypeRegistry::RegisterComponent<T>(name)
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("layer", &Collider2D::layer);
}

} // namespace

void RegisterPhysics2DTypes()
{
    RegisterCollider<BoxCollider2D>("Trovask.Engine.BoxCollider2D").Field("size", &BoxCollider2D::size);
    RegisterCollider<CircleCollider2D>("Trovask.Engine.CircleCollider2D").Field("radius", &CircleCollider2D::radius);
    RegisterCollider<PolygonCollider2D>("Trovask.Engine.PolygonCollider2D").Field("points", &PolygonCollider2D::points);
}

} // namespace Trovask::Engine
