#pragma once
// Components that put something on screen: meshes, sprites and lines. Each uses its object's
// world transform and a material. Enabled renderers register themselves, in enable order, and the
// render state (RenderState.h) collects the visible ones for each camera every frame.
//
// Materials: sharedMaterial() is the material as assigned, possibly shared with other renderers;
// material() gives this renderer an instance of its own on first use (a copy of the shared one)
// and from then on sharedMaterial() is that instance too, so a change made through material()
// never shows on another renderer. Assigning a shared material drops the instance. The two are
// lowercase because a member named Material would hide the type.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace Trovask::Engine {

enum class RendererKind : uint8_t { Mesh, Sprite, Line };

class Renderer : public Component {
public:
    ~Renderer() override;

    // Among transparent things of one camera, a higher order draws later (on top).
    int sortingOrder = 0;
    // 0..31, tested against Camera::cullingMask.
    int layer = 0;

    RendererKind Kind() const { return kind; }

    const std::shared_ptr<Material>& sharedMaterial() const { return shared; }
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own material, made on first use from the shared one (or a default one).
    Material& material();
    bool HasMaterialInstance() const { return ownsInstance; }
    // The material drawn: the instance, the shared material, or the kind's built-in default.
    const Material& DrawnMaterial() const;

    // The object-to-world matrix the geometry is drawn with.
    virtual Matrix4x4 ModelMatrix() const;
    // The world-space box around what is drawn.
    virtual Bounds WorldBounds() const = 0;
    // The geometry drawn, or nullptr while there is none.
    virtual const Mesh* DrawnMesh() const = 0;
    // The box WorldBounds() maps by ModelMatrix(), once DrawnMesh() has a mesh: its bounds.
    virtual Bounds DrawnLocalBounds(const Mesh& drawn) const { return drawn.LocalBounds(); }
    // What the renderer adds to its material when drawn: sprites and lines tint the colour by
    // their own, a sprite's own texture replaces the material's (and any render texture).
    virtual void TintDrawn(Color& /*color*/, const Texture*& /*texture*/, int& /*renderTexture*/) const {}
    // Where the ray enters WorldBounds(), for picking.
    bool Raycast(const Ray& ray, float& distance) const;

    // A local box's world box under `model` (what WorldBounds gives for the drawn mesh's bounds).
    static Bounds BoundsUnder(const Matrix4x4& model, const Bounds& local);

    // Every enabled renderer, in enable order.
    static const std::vector<Renderer*>& AllRenderers();

protected:
    explicit Renderer(RendererKind kind) : kind(kind) {}
    void OnEnabled() override;
    void OnDisabled() override;
    // The world box of a local box under ModelMatrix().
    Bounds TransformBounds(const Bounds& local) const;

private:
    friend class StaticBatcher;

    RendererKind kind;
    std::shared_ptr<Material> shared;
    bool ownsInstance = false;
    // Static batching (StaticBatching.h): a StaticGeometry above, looked up on the first build
    // after each enabling; refused once it broke the promise; its batch (index + 1, 0: none).
    bool staticChecked = false;
    bool staticGeometry = false;
    bool batchRefused = false;
    uint32_t batchSlot = 0;
    uint32_t batchMember = 0;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    std::shared_ptr<Mesh> mesh;

    Bounds WorldBounds() const override;
    const Mesh* DrawnMesh() const override { return mesh.get(); }
};

// A flat rectangle in the object's XY plane facing -Z, tinted by color and textured by sprite.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    std::shared_ptr<Texture> sprite;
    Color color = Color::White();
    // World units before the object's scale.
    Vector2 size = Vector2::One();
    // 0..1 inside the rectangle: the point that sits at the object's position.
    Vector2 pivot = Vector2(0.5f, 0.5f);
    bool flipX = false;
    bool flipY = false;

    Matrix4x4 ModelMatrix() const override;
    Bounds WorldBounds() const override;
    const Mesh* DrawnMesh() const override;
    void TintDrawn(Color& color, const Texture*& texture, int& renderTexture) const override;
};

// A ribbon through points, width wide, lying across `facing` (the direction the ribbon's front
// looks at; the default faces a camera looking along +Z). The ribbon is rebuilt only when the
// points, width, facing or loop change.
class LineRenderer : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) {}
    float width = 0.05f;
    Color color = Color::White();
    bool loop = false;
    // Points in world space when true, else in the object's space.
    bool useWorldSpace = true;
    Vector3 facing = Vector3::Back();

    void SetPositions(std::vector<Vector3> points);
    const std::vector<Vector3>& Positions() const { return positions; }
    size_t PositionCount() const { return positions.size(); }

    Matrix4x4 ModelMatrix() const override;
    Bounds WorldBounds() const override;
    // Rebuilds the ribbon first if anything it depends on changed.
    const Mesh* DrawnMesh() const override;
    void TintDrawn(Color& tint, const Texture*&, int&) const override { tint = tint * color; }

private:
    void Rebuild() const;

    std::vector<Vector3> positions;
    mutable Mesh ribbon;
    mutable bool dirty = true;
    mutable float builtWidth = 0;
    mutable bool builtLoop = false;
    mutable Vector3 builtFacing{};
};

} // namespace Trovask::Engine
