/*
 * Works out the material, matrix, mesh and world box that each kind of renderer is drawn with. The
 * base class lists the enabled renderers and settles materials, and the derived classes override
 * what differs for them. Box code goes through the virtual ModelMatrix, so the box follows the
 * same matrix as the geometry. Sprites all share one unit quad shaped by their matrix, while lines
 * build a ribbon of their own on demand, inside const methods.
 */
#include "engine/render/Renderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/EnabledRegistry.h"
#include "engine/render/RenderState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Trovask::Engine {
namespace {

using Renderers = EnabledRegistry<Renderer>;

const char* DefaultShader(RendererKind kind) { return kind == RendererKind::Mesh ? "Lit" : "Sprite"; }

// Shared by all renderers of a kind that have no material, and handed out const so that none can
// change it for the others. Lines take the sprite default.
const Material& DefaultMaterial(RendererKind kind)
{
    static const Material lit("Lit");
    static const Material sprite("Sprite");
    return kind == RendererKind::Mesh ? lit : sprite;
}

const Mesh& UnitQuad()
{
    static const std::shared_ptr<Mesh> quad = Mesh::Quad(Vector2::One());
    return *quad;
}

} // namespace

Renderer::~Renderer()
{
    Renderers::Remove(this);
    // A merged batch holds a plain pointer to each member, so it has to let go before this object
    // is gone. A slot of 0 means no batch, and the render state is then left alone.
    if (batchSlot != 0) {
        RenderState::Get().ForgetBatched(*this);
    }
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value)
{
    shared = std::move(value);
    ownsInstance = false;
}

Material& Renderer::material()
{
    // Copying only once keeps earlier changes: a second call returns the same instance. With
    // nothing assigned, the instance starts from the kind's default shader.
    if (!ownsInstance) {
        shared = shared != nullptr ? std::make_shared<Material>(*shared) : std::make_shared<Material>(DefaultShader(kind));
        ownsInstance = true;
    }
    return *shared;
}

const Material& Renderer::DrawnMaterial() const { return shared != nullptr ? *shared : DefaultMaterial(kind); }

Matrix4x4 Renderer::ModelMatrix() const { return Object().GetTransform().WorldMatrix(); }

bool Renderer::Raycast(const Ray& ray, float& distance) const
{
    if (DrawnMesh() == nullptr) {
        return false;
    }
    // The test is against the box, not the triangles, so a ray through a gap in the mesh still
    // counts as a hit.
    return WorldBounds().IntersectRay(ray, distance);
}

const std::vector<Renderer*>& Renderer::AllRenderers() { return Renderers::Items(); }

void Renderer::OnEnabled()
{
    Renderers::Add(this);
    // The object may have been moved under another parent while disabled, so the search for
    // StaticGeometry has to run again.
    staticChecked = false;
}
void Renderer::OnDisabled() { Renderers::Remove(this); }

Bounds Renderer::TransformBounds(const Bounds& local) const { return BoundsUnder(ModelMatrix(), local); }

Bounds Renderer::BoundsUnder(const Matrix4x4& model, const Bounds& local)
{
    const Vector3 c = model.MultiplyPoint3x4(local.center);
    // The world half-size of a box under a linear map: the absolute matrix times the half-size.
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        // A quarter turn about Z takes half-size (2, 1, 0) to (1, 2, 0). Without the absolute
        // values, the -1 in the matrix would make a half-size negative.
        const float v = std::fabs(model(row, 0)) * local.extents.x + std::fabs(model(row, 1)) * local.extents.y +
                        std::fabs(model(row, 2)) * local.extents.z;
        (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
    }
    return {c, e};
}

Bounds MeshRenderer::WorldBounds() const
{
    return mesh != nullptr ? TransformBounds(mesh->LocalBounds()) : Bounds{Object().GetTransform().Position(), {}};
}

Matrix4x4 SpriteRenderer::ModelMatrix() const
{
    // The unit quad is centred: move it so the pivot sits at the origin, then size and flip it.
    const Vector3 scale(size.x * (flipX ? -1.0f : 1.0f), size.y * (flipY ? -1.0f : 1.0f), 1.0f);
    // The scale applies first, so a flip mirrors the picture about the rectangle's centre without
    // moving the rectangle. With pivot (0, 0) and size (2, 1) the shift is (1, 0.5), and the
    // rectangle covers 0..2 by 0..1.
    const Matrix4x4 local = Matrix4x4::Translate({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0}) *
                            Matrix4x4::Scale(scale);
    return Renderer::ModelMatrix() * local;
}

Bounds SpriteRenderer::WorldBounds() const { return TransformBounds(UnitQuad().LocalBounds()); }

const Mesh* SpriteRenderer::DrawnMesh() const { return &UnitQuad(); }

void SpriteRenderer::TintDrawn(Color& tint, const Texture*& texture, int& renderTexture) const
{
    tint = tint * color;
    if (sprite != nullptr) {
        texture = sprite.get();
        renderTexture = 0;
    }
}

void LineRenderer::SetPositions(std::vector<Vector3> points)
{
    positions = std::move(points);
    dirty = true;
}

Matrix4x4 LineRenderer::ModelMatrix() const
{
    return useWorldSpace ? Matrix4x4::Identity() : Renderer::ModelMatrix();
}

Bounds LineRenderer::WorldBounds() const
{
    // Called for its side effect: a stale ribbon would give the old box.
    DrawnMesh();
    return TransformBounds(ribbon.LocalBounds());
}

const Mesh* LineRenderer::DrawnMesh() const
{
    // Width, loop and facing are public and can change without a call, so they are compared with
    // the values last built; only the points use the dirty flag.
    if (dirty || builtWidth != width || builtLoop != loop || builtFacing != facing) {
        Rebuild();
    }
    return positions.size() >= 2 ? &ribbon : nullptr;
}

void LineRenderer::Rebuild() const
{
    dirty = false;
    builtWidth = width;
    builtLoop = loop;
    builtFacing = facing;
    const size_t n = positions.size();
    if (n < 2) {
        ribbon.Clear();
        return;
    }
    const Vector3 normal = facing.Normalized() == Vector3::Zero() ? Vector3::Back() : facing.Normalized();
    const bool closed = loop && n >= 3;
    std::vector<Vector3> points;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    // A closed line repeats its first point at the end. Four points give five pairs, so v can run
    // to 1 at the seam instead of jumping back to 0.
    const size_t count = closed ? n + 1 : n;
    for (size_t i = 0; i < count; ++i) {
        const Vector3 p = positions[i % n];
        // The direction at a point runs from its previous to its next neighbour. An open line's
        // ends use the point itself for the missing one, while a closed line wraps round, so its
        // first and last pairs coincide.
        const Vector3 prev = (i == 0) ? (closed ? positions[n - 1] : p) : positions[(i - 1) % n];
        const Vector3 next = (i + 1 >= count && !closed) ? p : positions[(i + 1) % n];
        const Vector3 tangent = (next - prev).Normalized();
        const Vector3 side = Cross(normal, tangent).Normalized() * (width * 0.5f);
        // Spread by point number, not by length: three points get 0, 0.5 and 1 however far apart
        // they are. At least two pairs exist here, so the divisor is never 0.
        const float v = static_cast<float>(i) / static_cast<float>(count - 1);
        points.push_back(p - side);
        points.push_back(p + side);
        normals.push_back(normal);
        normals.push_back(normal);
        uvs.push_back({v, 0});
        uvs.push_back({v, 1});
    }
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(count); ++i) {
        const uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        for (auto [x, y, z] : {std::array<uint32_t, 3>{a, b, d}, std::array<uint32_t, 3>{a, d, c}}) {
            // Turns each triangle so that its winding agrees with the ribbon's normal.
            if (Dot(Cross(points[y] - points[x], points[z] - points[x]), normal) < 0.0f) {
                std::swap(y, z);
            }
            indices.insert(indices.end(), {x, y, z});
        }
    }
    ribbon.Set(std::move(points), std::move(normals), std::move(uvs), std::move(indices));
}

} // namespace Trovask::Engine
