/*
 * Tells the type registry which members of the rendering components authored data can read and
 * write, and under which names. RegisterRenderTypes makes all the registrations in one pass, and
 * every field listed here except a line's points is a plain member pointer. Two kinds of value
 * need more: a Rect travels as a vector of four numbers through the Read and Write pair, and a
 * line's points go through a getter and a setter. The strings are the names data has to use, so
 * renaming one cuts off data that still has the old name.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeProperties.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"

#include <utility>
#include <vector>

namespace Trovask::Engine {

// Found by argument-dependent lookup from the registry's field readers and writers.
static bool Read(DataValue v, Rect& out, FieldContext& c)
{
    // Reading into a temporary leaves out as it was when the value cannot be read.
    Vector4 raw;
    if (!DataDetail::Read(v, raw, c)) {
        return false;
    }
    // The last two numbers are a size, not the far corner: [0.5, 0, 0.5, 1] gives x 0.5, y 0,
    // width 0.5 and height 1.
    out = Rect(raw.x, raw.y, raw.z, raw.w);
    return true;
}

// The order x, y, width, height must match the one Read expects, or a rect would change when
// written out and read back.
static void Write(DataOut o, const Rect& rect) { DataDetail::Write(o, Vector4(rect.x, rect.y, rect.width, rect.height)); }

void RegisterRenderTypes()
{
    // Each name is paired with its value explicitly, so reordering the enumerators does not change
    // what a name means.
    TypeRegistry::RegisterEnum<ProceduralShape>("Trovask.Engine.ProceduralShape", {{"Box", ProceduralShape::Box},
                                                                                   {"Cylinder", ProceduralShape::Cylinder},
                                                                                   {"Sphere", ProceduralShape::Sphere},
                                                                                   {"Torus", ProceduralShape::Torus},
                                                                                   {"Quad", ProceduralShape::Quad},
                                                                                   {"Lathe", ProceduralShape::Lathe},
                                                                                   {"Extrude", ProceduralShape::Extrude}});
    TypeRegistry::RegisterComponent<Camera>("Trovask.Engine.Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("viewport", &Camera::viewport)
        .Field("depth", &Camera::depth)
        .Field("clearColor", &Camera::clearColor)
        .Field("cullingMask", &Camera::cullingMask);
    // sortingOrder and layer belong to the base class Renderer; a pointer to a base member also
    // works on the derived type, so each renderer type lists them again under its own name.
    TypeRegistry::RegisterComponent<MeshRenderer>("Trovask.Engine.MeshRenderer")
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("layer", &Renderer::layer);
    TypeRegistry::RegisterComponent<SpriteRenderer>("Trovask.Engine.SpriteRenderer")
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("layer", &Renderer::layer)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("pivot", &SpriteRenderer::pivot)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    // Both registrations below must use the same type name, or the positions would not join the
    // other line fields.
    constexpr const char* lineName = "Trovask.Engine.LineRenderer";
    TypeRegistry::RegisterComponent<LineRenderer>(lineName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("layer", &Renderer::layer)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("loop", &LineRenderer::loop)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("facing", &LineRenderer::facing);
    // The points are private, so no member pointer can reach them from here. The getter hands out
    // a copy, and the setter's call to SetPositions marks the ribbon for rebuilding.
    AddPropertyField<LineRenderer, std::vector<Vector3>>(
        lineName, "positions", [](const LineRenderer& l) { return l.Positions(); },
        [](LineRenderer& l, std::vector<Vector3> points) { l.SetPositions(std::move(points)); });
    TypeRegistry::RegisterComponent<ProceduralMesh>("Trovask.Engine.ProceduralMesh")
        .Field("shape", &ProceduralMesh::shape)
        .Field("size", &ProceduralMesh::size)
        .Field("radius", &ProceduralMesh::radius)
        .Field("minorRadius", &ProceduralMesh::minorRadius)
        .Field("height", &ProceduralMesh::height)
        .Field("segments", &ProceduralMesh::segments)
        .Field("rings", &ProceduralMesh::rings)
        .Field("points", &ProceduralMesh::points);
    TypeRegistry::RegisterComponent<RendererMaterial>("Trovask.Engine.RendererMaterial")
        .Field("shader", &RendererMaterial::shader)
        .Field("color", &RendererMaterial::color)
        .Field("emissionColor", &RendererMaterial::emissionColor)
        .Field("specular", &RendererMaterial::specular)
        .Field("texture", &RendererMaterial::texture)
        .Field("tiling", &RendererMaterial::tiling);
    // It has no fields because its presence is the whole message: the static batcher looks for one
    // on a renderer's object or above it.
    TypeRegistry::RegisterComponent<StaticGeometry>("Trovask.Engine.StaticGeometry");
    TypeRegistry::RegisterComponent<Light>("Trovask.Engine.Light")
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("radius", &Light::radius)
        .Field("glow", &Light::glow);
    TypeRegistry::RegisterComponent<BakedLight>("Trovask.Engine.BakedLight")
        .Field("asset", &BakedLight::asset)
        .Field("ambient", &BakedLight::ambient);
    RegisterAnimationTypes();
}

} // namespace Trovask::Engine
