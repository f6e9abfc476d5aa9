#pragma once
// The render state: what a backend draws this frame, as a flat list.
//
// Build() walks the enabled cameras by ascending depth (Camera::AllCameras) and, for each, the
// enabled renderers on a layer in its culling mask whose world bounds touch its view volume. Each
// camera gets a view (matrices, pixel rect, clear) and a run of draw items in drawing order:
//   1. opaque items, nearest first (so the depth test rejects hidden pixels early);
//   2. transparent items (sprites, lines, materials with alpha below 1) by ascending sortingOrder,
//      then farthest first, then enable order.
// Cameras drawing into a render texture come first (by depth among themselves), so the screen's
// views can sample what they drew in the same frame; then the cameras drawing to the screen. The
// first view into each target (the screen or one render texture) clears colour and depth; later
// views into it clear depth only, drawing over it. A camera naming a render texture that does not
// exist (released, never made) is skipped, with one warning per texture id.
//
// The lists keep their storage from frame to frame: a steady scene builds without allocating.
// Pointers in the lists are valid until the next Build or until scene objects are destroyed.
//
// Front-ends attach a backend: from then on, every frame's Render phase (order 0) builds the
// state and hands it to the backend. The headless front-end attaches none and only builds.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"

#include <cstdint>
#include <vector>

namespace Trovask::Engine {

class Camera;
class RenderState;

struct DrawItem {
    const Renderer* renderer = nullptr;
    RendererKind kind = RendererKind::Mesh;
    ShaderKind shader = ShaderKind::Lit;
    bool transparent = false;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    // The material's _MainTex, or for sprites their own sprite when set.
    const Texture* texture = nullptr;
    // The live RenderTexture the material's _MainTex names instead of a texture, else 0. Never the
    // view's own target (a camera cannot sample what it draws into): that draws untextured.
    int renderTexture = 0;
    Matrix4x4 model;
    // The material's _Color, times the sprite's or line's own colour.
    Color color = Color::White();
    int sortingOrder = 0;
    // From the camera to the centre of the item's bounds.
    float distance = 0;
    // Position in the enabled-renderer list, the last tie-break.
    uint32_t order = 0;
};

struct CameraView {
    const Camera* camera = nullptr;
    // 0: the screen; else the id of the live RenderTexture drawn into.
    int targetTexture = 0;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    // Pixels, from the bottom-left of the screen (or of the render texture).
    Rect pixelRect;
    Color clearColor;
    bool clearsColor = true;
    size_t firstItem = 0;
    size_t itemCount = 0;
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual void Draw(const RenderState& state) = 0;
};

class RenderState {
public:
    static RenderState& Get();

    void Build();
    const std::vector<CameraView>& Views() const { return views; }
    const std::vector<DrawItem>& Items() const { return items; }
    // Builds since the start; a backend can tell a fresh state from one it has drawn.
    uint64_t BuildCount() const { return builds; }

    // Builds (and draws, with a backend) in every frame's Render phase from now on; nullptr only
    // builds. Calling it again replaces the backend.
    static void Attach(IRenderBackend* backend);
    // Stops building at the Render phase.
    static void Detach();
    static bool IsAttached();

    // Static geometry merged per material (StaticBatching.h); on by default. Off, every renderer
    // draws alone; switching drops the batches.
    static void SetStaticBatching(bool enabled);
    static bool StaticBatching();
    // The point lights (Light.h) light what is lit live; on by default (and after a reset). Off,
    // a backend uses none of them (baked light, the global light and ambient stay): for comparing
    // the cost of live lighting.
    static void SetLighting(bool enabled) { Get().lighting = enabled; }
    static bool Lighting() { return Get().lighting; }
    // Batches holding renderers, drawn or waiting for them to show.
    size_t StaticBatchCount() const { return batcher.BatchCount(); }
    // A renderer in a batch going away.
    void ForgetBatched(Renderer& renderer) { batcher.Forget(renderer); }

private:
    RenderState() = default;
    void BuildView(const Camera& camera);
    bool TargetExists(const Camera& camera);
    static DrawItem MakeItem(const Renderer& r, const Material& material, const Mesh& mesh, const Matrix4x4& model,
                             const Bounds& bounds, uint32_t order, const Camera& camera, const CameraView& view);

    struct Prepared {
        const Mesh* mesh = nullptr; // nullptr: nothing to draw
        Matrix4x4 model;
        Bounds bounds;
    };

    std::vector<CameraView> views;
    std::vector<DrawItem> items;
    // Per enabled renderer, this build's.
    std::vector<Prepared> prepared;
    StaticBatcher batcher;
    // List positions of the renderers a batch draws, this build's.
    std::vector<uint32_t> merged;
    // Missing render textures already warned about.
    std::vector<int> warnedTargets;
    uint64_t builds = 0;
    bool lighting = true;
};

} // namespace Trovask::Engine
