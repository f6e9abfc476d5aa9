#pragma once
// Image variants and small helpers of the game's canvases:
//   UIComponent           a base that finds its RectTransform once, when first asked
//   SimpleImage           a lightweight image: one quad over its rect with the sprite's UVs,
//                         optionally flipped
//   EditorOnlyImage       the same quad for a sprite only the authoring tools resolve; at run
//                         time it draws untextured with zero UVs
//   ImageRaycastMask      the image's minimum alpha for pointer hits
//   ToggleImageSwap       an image's sprite following a toggle
//   SortingOrderConnector a renderer's sorting order kept relative to another's
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Trovask::Vorn::UI {

class UIComponent : public Engine::Component {
public:
    // The RectTransform on the same object, found on first use; nullptr when there is none.
    Engine::RectTransform* rectTransform();

private:
    Engine::Ref<Engine::RectTransform> rect;
};

// A region of a texture drawn as a UI image.
struct Sprite {
    std::shared_ptr<Engine::Texture> texture;
    // (uMin, vMin, uMax, vMax) of the region in the texture.
    Engine::Vector4 outerUv{0, 0, 1, 1};
    // The region's size in pixels.
    Engine::Vector2 pixelSize{100, 100};
    float pixelsPerUnit = 100.0f;
};

struct UiVertex {
    Engine::Vector2 position;
    Engine::Color color;
    Engine::Vector2 uv;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
};

class SimpleImage : public Engine::Graphic {
public:
    std::shared_ptr<const Sprite> m_Sprite;
    bool flipX = false;
    bool flipY = false;
    float cachedReferencePixelsPerUnit = 100.0f;

    const std::shared_ptr<const Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> value);
    bool FlipX() const { return flipX; }
    bool FlipY() const { return flipY; }
    // Mark the mesh for rebuilding only when the value changes.
    void SetFlipX(bool value);
    void SetFlipY(bool value);

    // Sprite pixels per unit (100 without a sprite) over the canvas's reference pixels per unit.
    float PixelsPerUnit() const;
    // Anchor maximum = anchor minimum, size = the sprite's pixel size / PixelsPerUnit().
    void SetNativeSize();

    // The quad over the rect: corners (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin),
    // triangles (0, 1, 2) and (2, 3, 0), in the graphic's colour.
    void PopulateMesh(UiMesh& mesh) const;
    // Rebuilt only while marked; counts rebuilds.
    const UiMesh& Mesh();
    bool MeshDirty() const { return dirty; }
    int RebuildCount() const { return rebuilds; }
    // The sprite's texture, or the plain white texture.
    const std::shared_ptr<Engine::Texture>& MainTexture() const;

    static const std::shared_ptr<Engine::Texture>& WhiteTexture();

protected:
    // Quad with UVs (uMin, vMin, uMax, vMax) at the same corners as the positions.
    static void PopulateQuad(const Engine::Rect& rect, Engine::Color color, Engine::Vector4 uv, UiMesh& mesh);
    Engine::Rect PixelAdjustedRect() const;
    void MarkDirty() { dirty = true; }

private:
    UiMesh mesh;
    bool dirty = true;
    int rebuilds = 0;
};

class EditorOnlyImage : public SimpleImage {
public:
    // Resolves only in the authoring tools; at run time it names nothing.
    std::string spriteReference;

    // The quad without flipping, zero UVs: the sprite reference does not resolve here.
    void PopulateEditorMesh(UiMesh& mesh) const;
};

class ImageRaycastMask : public Engine::Component {
public:
    // Authoring default: the image on the same object.
    Engine::Ref<Engine::Image> image;
    float alphaHitTestMinimumThreshold = 0.5f;

    // The minimum alpha a pointer hit on this image needs (0 when no mask set one).
    static float MinimumAlpha(const Engine::Image& image);

protected:
    void OnCreated() override;
    void Start() override;
    void OnDestroyed() override;

private:
    // The image the threshold was set for, to take it back even after the image is gone.
    const Engine::Image* applied = nullptr;
};

class ToggleImageSwap : public Engine::Component {
public:
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Image> image;
    std::string onSprite;
    std::string offSprite;

    void OnToggleChanged(bool on);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription subscription{};
};

class SortingOrderConnector : public Engine::Component {
public:
    Engine::Ref<Engine::Renderer> ReferenceRenderer;
    int RelativeSortingOrder = 5;

    int TargetSortingOrder() const;
    // Sets the renderer on this object to TargetSortingOrder().
    void SetSortingOrder();

protected:
    void OnCreated() override { SetSortingOrder(); }
};

} // namespace Trovask::Vorn::UI
