#include "engine/render/ProceduralMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"

#include <stdexcept>

namespace Trovask::Engine {

std::shared_ptr<Mesh> ProceduralMesh::Build() const
{
    switch (shape) {
    case ProceduralShape::Box:
        return Mesh::Box(size);
    case ProceduralShape::Cylinder:
        return Mesh::Cylinder(radius, height, segments);
    case ProceduralShape::Sphere:
        return Mesh::Sphere(radius, segments, rings);
    case ProceduralShape::Torus:
        return Mesh::Torus(radius, minorRadius, segments, rings);
    case ProceduralShape::Quad:
        return Mesh::Quad(Vector2(size.x, size.y));
    case ProceduralShape::Lathe:
        return Mesh::Lathe(points, segments);
    case ProceduralShape::Extrude:
        return Mesh::Extrude(points, size.z);
    }
    // Reached only by a value outside the enum. The exception has the type OnCreated catches, so
    // it ends as a log line too.
    throw std::invalid_argument("ProceduralMesh: unknown shape");
}

void ProceduralMesh::OnCreated()
{
    auto* renderer = Object().GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        Log::Error("ProceduralMesh on '" + Object().Path() + "': no MeshRenderer on the object");
        return;
    }
    // Content is outside data: a bad dimension is reported, not thrown through the scene load.
    try {
        built = Build();
        // A room's baked light: the mesh made finer, with the light in its vertex colours.
        if (auto* baked = Object().GetComponentInParent<BakedLight>()) {
            built = baked->Apply(Object(), built);
        }
        renderer->mesh = built;
    } catch (const std::invalid_argument& e) {
        Log::Error("ProceduralMesh on '" + Object().Path() + "': " + e.what());
    }
}

void RendererMaterial::ApplyTexture(Renderer& renderer, Material& material) const
{
    // A missing picture is reported once by the sprite cache; the colour alone still draws.
    std::shared_ptr<Texture> picture = Sprites::FindShared(texture);
    if (picture == nullptr) {
        return;
    }
    picture->wrap = TextureWrap::Repeat;
    picture->mipmaps = true;
    material.SetMainTexture(std::move(picture));
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(&renderer);
    if (tiling <= 0.0f || meshRenderer == nullptr || meshRenderer->mesh == nullptr) {
        return;
    }
    // The mesh is this object's own (ProceduralMesh builds one per object), so it is changed in place.
    // The scale is the object's own times its parents' up to the room's root: the room as a whole
    // is scaled to fit the screen, which must not change the texture's size on its surfaces.
    Vector3 scale = Object().GetTransform().localScale;
    for (const SceneObject* o = Object().Parent(); o != nullptr && o->Parent() != nullptr; o = o->Parent()) {
        const Vector3& s = o->GetTransform().localScale;
        scale = Vector3(scale.x * s.x, scale.y * s.y, scale.z * s.z);
    }
    meshRenderer->mesh->ProjectUvs(scale, tiling);
}

void RendererMaterial::OnCreated()
{
    auto* renderer = Object().GetComponent<Renderer>();
    if (renderer == nullptr) {
        Log::Error("RendererMaterial on '" + Object().Path() + "': no renderer on the object");
        return;
    }
    if (!Shader::Find(shader)) {
        Log::Error("RendererMaterial on '" + Object().Path() + "': unknown shader '" + shader + "'");
        return;
    }
    auto material = std::make_shared<Material>(shader);
    material->SetMainColor(color);
    if (material->Kind() == ShaderKind::Lit) {
        material->SetColor(Material::EmissionColorProperty, emissionColor);
        if (specular > 0.0f) {
            material->SetFloat(Material::SpecularProperty, specular);
        }
        if (!texture.empty()) {
            ApplyTexture(*renderer, *material);
        }
    }
    renderer->SetSharedMaterial(std::move(material));
}

} // namespace Trovask::Engine
