/*
 * Creates the paint texture on demand, shows it through the renderer beside it and passes its
 * changes on once per frame. Texture() and OnEnabled both call Bind, so whichever comes second
 * makes the picture visible, and LateUpdate binds again when a mesh material no longer holds the
 * texture. Enabling and disabling also maintain the shared registry that RaycastAll walks to pick
 * the nearest surface.
 */
#include "engine/paint/Paintable.h"
#include "engine/paint/PaintTypes.h"

#include "engine/core/EnabledRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeProperties.h"
#include "engine/data/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Trovask::Engine {

PaintTexture& Paintable::Texture()
{
    if (texture == nullptr) {
        // Width, height and clear colour are read only here, so later changes to them do not
        // affect an existing texture. If the constructor throws, the pointer stays null.
        texture = std::make_unique<PaintTexture>(width, height, clearColor);
        if (IsActiveAndEnabled()) {
            Bind();
        }
    }
    return *texture;
}

Renderer* Paintable::TargetRenderer() const { return Object().GetComponent<Renderer>(); }

void Paintable::Bind()
{
    Renderer* renderer = TargetRenderer();
    if (renderer == nullptr || texture == nullptr) {
        return;
    }
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
        sprite->sprite = texture->GetTexture();
    } else {
        renderer->material().SetTexture(texturePropertyName, texture->GetTexture());
    }
}

void Paintable::OnEnabled()
{
    EnabledRegistry<Paintable>::Add(this);
    Bind();
}

void Paintable::OnDisabled() { EnabledRegistry<Paintable>::Remove(this); }

// The registry holds raw pointers; one left behind would lead RaycastAll into a destroyed
// component.
void Paintable::OnDestroyed() { EnabledRegistry<Paintable>::Remove(this); }

void Paintable::LateUpdate()
{
    if (texture == nullptr) {
        // Made at the end of the first frame, so fields set in code after adding the component count;
        // a bad size is reported once and the surface stays unpainted.
        if (sizeRefused) {
            return;
        }
        try {
            Texture();
        } catch (const std::invalid_argument& e) {
            sizeRefused = true;
            Log::Error(std::string("[Paint] ") + Object().Name() + ": " + e.what());
            return;
        }
    }
    // The renderer's material may have been replaced since (authored materials arrive late).
    if (Renderer* renderer = TargetRenderer(); renderer != nullptr && dynamic_cast<SpriteRenderer*>(renderer) == nullptr &&
                                               renderer->DrawnMaterial().GetTexture(texturePropertyName) != texture->GetTexture()) {
        Bind();
    }
    // Runs after the rebinding check and costs little on idle frames, since an empty change box
    // returns at once.
    texture->Upload();
}

std::optional<MeshHit> Paintable::Raycast(const Ray& worldRay) const
{
    const Renderer* renderer = TargetRenderer();
    if (renderer == nullptr || renderer->DrawnMesh() == nullptr) {
        return std::nullopt;
    }
    return RaycastMesh(worldRay, *renderer->DrawnMesh(), renderer->ModelMatrix());
}

const std::vector<Paintable*>& Paintable::AllEnabled() { return EnabledRegistry<Paintable>::Items(); }

std::optional<Paintable::Hit> Paintable::RaycastAll(const Ray& worldRay, int cullingMask)
{
    std::optional<Hit> best;
    for (Paintable* paintable : AllEnabled()) {
        const Renderer* renderer = paintable->TargetRenderer();
        // The layer is a bit number: layer 3 tests bit value 8, so a mask of 8 admits it and a
        // mask of 7 does not. The default -1 has every bit set.
        if (renderer == nullptr || (cullingMask & (1 << renderer->layer)) == 0) {
            continue;
        }
        float boxDistance = 0;
        // The box test spares the per-triangle work: with a best hit at 5, a box entered at 7 is
        // skipped. This relies on boxDistance never exceeding the distance of a mesh hit inside
        // that box.
        if (!renderer->Raycast(worldRay, boxDistance) || (best && boxDistance > best->hit.distance)) {
            continue;
        }
        if (auto hit = paintable->Raycast(worldRay); hit && (!best || hit->distance < best->hit.distance)) {
            best = Hit{paintable, *hit};
        }
    }
    return best;
}

void RegisterPaintTypes()
{
    TypeRegistry::RegisterComponent<Paintable>("Trovask.Engine.Paintable")
        .Field("width", &Paintable::width)
        .Field("height", &Paintable::height)
        .Field("clearColor", &Paintable::clearColor)
        .Field("texturePropertyName", &Paintable::texturePropertyName);
}

} // namespace Trovask::Engine
