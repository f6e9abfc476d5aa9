#pragma once
// Content-side builders for a renderer's mesh and material, so a scene file can describe both
// with plain fields (a renderer holds them as shared objects, which data cannot name).
//
// ProceduralMesh builds one of Mesh's procedural shapes when it is created and gives it to the
// MeshRenderer on its object. RendererMaterial gives the renderer on its object a material of
// the named shader, colours and texture when it is created. Bad dimensions or an unknown shader are
// logged as errors naming the object, and the renderer keeps what it had.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Engine {

class Material;
class Renderer;

enum class ProceduralShape : uint8_t { Box, Cylinder, Sphere, Torus, Quad, Lathe, Extrude };

class ProceduralMesh : public Component {
public:
    ProceduralShape shape = ProceduralShape::Box;
    // Box: the full size; Quad: x and y; Extrude: z is the depth.
    Vector3 size = Vector3::One();
    // Cylinder, Sphere; Torus: the major radius.
    float radius = 0.5f;
    float minorRadius = 0.15f;
    float height = 1.0f;
    // Around the axis (Cylinder, Sphere, Torus, Lathe).
    int segments = 24;
    // Sphere: rings pole to pole; Torus: sides around the tube.
    int rings = 16;
    // Lathe: the (radius, height) profile; Extrude: the polygon.
    std::vector<Vector2> points;

    // The mesh the fields describe; throws std::invalid_argument for bad dimensions.
    std::shared_ptr<Mesh> Build() const;
    // What OnCreated built, or nullptr.
    const std::shared_ptr<Mesh>& Built() const { return built; }

protected:
    void OnCreated() override;

private:
    std::shared_ptr<Mesh> built;
};

class RendererMaterial : public Component {
public:
    // "Unlit", "Lit" or "Sprite".
    std::string shader = "Lit";
    Color color = Color::White();
    // Lit only; black adds nothing.
    Color emissionColor = Color::Black();
    // Lit only: 0 matte .. 1 polished (Material::SpecularProperty).
    float specular = 0.0f;
    // Lit only: the asset key of a catalogued PNG (Sprites) multiplied into the colour, drawn
    // repeating with mipmaps; "" for none.
    std::string texture;
    // World units per repeat of `texture`: above 0 projects the mesh's uvs from its positions
    // (Mesh::ProjectUvs), so the texture has one size on every face; 0 keeps the mesh's uvs.
    float tiling = 0.0f;

protected:
    void OnCreated() override;

private:
    void ApplyTexture(Renderer& renderer, Material& material) const;
};

} // namespace Trovask::Engine
