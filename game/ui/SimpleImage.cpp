/*
 * Builds a textured quad for an image on demand and supplies small components that adjust images
 * and renderers. Setters on the image only mark its mesh; the next call to Mesh rebuilds it from
 * the rect, colour and sprite of that moment. The raycast masks share one table from image to
 * minimum alpha, filled in Start and cleared again on destruction. The toggle swap works through
 * an event subscription held while enabled, and the sorting order is computed from another
 * renderer when asked.
 */
#include "game/ui/SimpleImage.h"

#include "engine/core/SceneObject.h"

#include <unordered_map>
#include <utility>

namespace Trovask::Vorn::UI {

using namespace Engine;

RectTransform* UIComponent::rectTransform()
{
    if (rect.IsNull()) {
        rect = Object().GetComponent<RectTransform>();
    }
    return rect.Get();
}

// --- SimpleImage ---------------------------------------------------------------------------------

void SimpleImage::SetSprite(std::shared_ptr<const Sprite> value)
{
    // Sprites are compared by pointer, so a separate sprite with equal contents still marks the
    // mesh. Assigning the public m_Sprite directly bypasses the marking.
    if (value != m_Sprite) {
        m_Sprite = std::move(value);
        MarkDirty();
    }
}

void SimpleImage::SetFlipX(bool value)
{
    if (value != flipX) {
        flipX = value;
        MarkDirty();
    }
}

void SimpleImage::SetFlipY(bool value)
{
    if (value != flipY) {
        flipY = value;
        MarkDirty();
    }
}

float SimpleImage::PixelsPerUnit() const
{
    const float spritePixels = m_Sprite ? m_Sprite->pixelsPerUnit : 100.0f;
    // A reference of 0 or less falls back to 100, which keeps the division valid. A sprite with
    // 200 pixels per unit on a reference of 100 gives 2, so SetNativeSize makes 400 pixels 200
    // units wide.
    return cachedReferencePixelsPerUnit > 0 ? spritePixels / cachedReferencePixelsPerUnit : spritePixels / 100.0f;
}

void SimpleImage::SetNativeSize()
{
    RectTransform* r = Rect();
    if (r == nullptr) {
        return;
    }
    const Vector2 pixels = m_Sprite ? m_Sprite->pixelSize : Vector2();
    const float perUnit = PixelsPerUnit();
    // With both anchors on one point, sizeDelta is the full size and no longer a difference from
    // the anchored span.
    r->anchorMax = r->anchorMin;
    r->sizeDelta = perUnit > 0 ? Vector2(pixels.x / perUnit, pixels.y / perUnit) : pixels;
    MarkDirty();
}

Engine::Rect SimpleImage::PixelAdjustedRect() const
{
    // The local rect is returned as it is, with no rounding to pixels; without a RectTransform the
    // result is a default rectangle.
    const RectTransform* r = Rect();
    return r != nullptr ? r->LocalRect() : Engine::Rect();
}

void SimpleImage::PopulateQuad(const Engine::Rect& rect, Color color, Vector4 uv, UiMesh& out)
{
    // The output is replaced, not appended to. Clearing keeps the vectors' capacity, so rebuilding
    // the same mesh needs no new allocation.
    out.vertices.clear();
    out.indices.clear();
    const float xMin = rect.x;
    const float yMin = rect.y;
    const float xMax = rect.x + rect.width;
    const float yMax = rect.y + rect.height;
    out.vertices.push_back({{xMin, yMin}, color, {uv.x, uv.y}});
    out.vertices.push_back({{xMin, yMax}, color, {uv.x, uv.w}});
    out.vertices.push_back({{xMax, yMax}, color, {uv.z, uv.w}});
    out.vertices.push_back({{xMax, yMin}, color, {uv.z, uv.y}});
    // The two triangles share the diagonal from corner 0 to corner 2 and run in the same winding
    // direction.
    for (uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) {
        out.indices.push_back(index);
    }
}

void SimpleImage::PopulateMesh(UiMesh& out) const
{
    Vector4 uv = m_Sprite ? m_Sprite->outerUv : Vector4();
    // Flipping exchanges texture coordinates and leaves the positions and winding alone. A u range
    // of 0.25 to 0.5 becomes 0.5 on the left edge and 0.25 on the right.
    if (flipX) {
        std::swap(uv.x, uv.z);
    }
    if (flipY) {
        std::swap(uv.y, uv.w);
    }
    PopulateQuad(PixelAdjustedRect(), color, uv, out);
}

const UiMesh& SimpleImage::Mesh()
{
    // The returned reference is to the member mesh, whose contents change with the next rebuild.
    if (dirty) {
        PopulateMesh(mesh);
        dirty = false;
        ++rebuilds;
    }
    return mesh;
}

const std::shared_ptr<Texture>& SimpleImage::WhiteTexture()
{
    // Created on first use and then shared by all images without a texture of their own.
    static const std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1, Color::White());
    return white;
}

const std::shared_ptr<Texture>& SimpleImage::MainTexture() const
{
    // A sprite that has no texture also gets the white one. Both branches name a lasting object,
    // so the returned reference does not point to a temporary.
    return m_Sprite && m_Sprite->texture ? m_Sprite->texture : WhiteTexture();
}

void EditorOnlyImage::PopulateEditorMesh(UiMesh& out) const { PopulateQuad(PixelAdjustedRect(), color, Vector4(), out); }

// --- ImageRaycastMask ----------------------------------------------------------------------------

namespace {
// Keyed by image; an entry goes with its mask.
std::unordered_map<const Image*, float>& Thresholds()
{
    static std::unordered_map<const Image*, float> thresholds;
    return thresholds;
}
} // namespace

void ImageRaycastMask::OnCreated()
{
    // An image assigned beforehand is kept; the object's own is only the default.
    if (image.IsNull()) {
        image = Object().GetComponent<Image>();
    }
}

void ImageRaycastMask::Start()
{
    if (const Image* img = image.Get()) {
        // The threshold is copied here, so changing the field after Start does not reach the
        // table.
        Thresholds()[img] = alphaHitTestMinimumThreshold;
        applied = img;
    }
}

void ImageRaycastMask::OnDestroyed()
{
    if (applied != nullptr) {
        // The pointer serves only as a key and is never dereferenced, so this works after the
        // image has been destroyed.
        Thresholds().erase(applied);
        applied = nullptr;
    }
}

float ImageRaycastMask::MinimumAlpha(const Image& image)
{
    const auto it = Thresholds().find(&image);
    return it != Thresholds().end() ? it->second : 0.0f;
}

// --- ToggleImageSwap -----------------------------------------------------------------------------

void ToggleImageSwap::OnEnabled()
{
    // The subscription check prevents a second handler. The sprite is not set here; it follows
    // from the next value change.
    if (Toggle* t = toggle.Get(); t != nullptr && !subscription) {
        subscription = t->onValueChanged.Add([this](bool on) { OnToggleChanged(on); });
    }
}

void ToggleImageSwap::OnDisabled()
{
    if (Toggle* t = toggle.Get(); t != nullptr && subscription) {
        // The handler captures this object, so it must not stay with the toggle after disabling.
        t->onValueChanged.Remove(subscription);
    }
    // Cleared even when the toggle is gone, or the next OnEnabled would see an old subscription
    // and not add a new one.
    subscription = {};
}

void ToggleImageSwap::OnToggleChanged(bool on)
{
    if (Image* img = image.Get()) {
        img->sprite = on ? onSprite : offSprite;
    }
}

// --- SortingOrderConnector -----------------------------------------------------------------------

int SortingOrderConnector::TargetSortingOrder() const
{
    const Renderer* reference = ReferenceRenderer.Get();
    // A reference at order 10 with the default offset gives 15; without a reference the offset
    // itself is the order.
    return (reference != nullptr ? reference->sortingOrder : 0) + RelativeSortingOrder;
}

void SortingOrderConnector::SetSortingOrder()
{
    if (Renderer* own = Object().GetComponent<Renderer>()) {
        // This copies a value: a later change of the reference's order takes effect only when this
        // method is called again.
        own->sortingOrder = TargetSortingOrder();
    }
}

} // namespace Trovask::Vorn::UI
