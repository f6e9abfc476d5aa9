/*
 * Walks the UI hierarchy on the CPU and leaves one batch of vertices, indices and commands per
 * root canvas. Build sorts the canvases, resets a reused batch for each and starts a Walker at the
 * canvas's object, and Visit then recurses through the children. Clip and alpha go down by value,
 * so what one subtree changes does not reach its siblings. The ShapeBuilder's state is shared by
 * the whole walk, so SetState has to come before the shapes it applies to. A mask raises the
 * stencil before its children and lowers it after them.
 */
#include "app/gl/UiGeometry.h"

#include "app/gl/UiShapes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace Trovask::App {
namespace {

using namespace Trovask::Engine;

// The UI parts of one object, found in one pass over its components.
struct Parts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    bool group = false;
    RectMask2D* rectMask = nullptr;
};

// Disabled or dying components count as absent, and the first live component of a kind wins over
// later duplicates.
Parts Scan(const SceneObject& object)
{
    Parts parts;
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled() || c->IsDestroying()) {
            continue;
        }
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (ui == nullptr) {
            continue;
        }
        // The static_casts rely on Role() agreeing with the real class. The Mask role is shared by
        // Mask and RectMask2D, so that case has to ask with dynamic_cast.
        switch (ui->Role()) {
        case UIRole::RectTransform:
            parts.rect = parts.rect != nullptr ? parts.rect : static_cast<RectTransform*>(ui);
            break;
        case UIRole::Graphic:
            parts.graphic = parts.graphic != nullptr ? parts.graphic : static_cast<Graphic*>(ui);
            break;
        case UIRole::CanvasGroup: parts.group = true; break;
        case UIRole::Mask:
            if (auto* mask = dynamic_cast<Mask*>(ui)) {
                parts.mask = parts.mask != nullptr ? parts.mask : mask;
            } else if (parts.rectMask == nullptr) {
                parts.rectMask = dynamic_cast<RectMask2D*>(ui);
            }
            break;
        default: break;
        }
    }
    return parts;
}

// True when a comes before b in depth-first hierarchy order (scenes in load order).
bool EarlierInHierarchy(const SceneObject* a, const SceneObject* b) { return World::IsBeforeInHierarchy(*a, *b); }

// True when canvas a is drawn before (under) b.
bool DrawnBefore(const Canvas* a, const Canvas* b)
{
    if (a->renderMode != b->renderMode) {
        return a->renderMode == RenderMode::ScreenSpaceCamera;
    }
    if (a->sortingOrder != b->sortingOrder) {
        return a->sortingOrder < b->sortingOrder;
    }
    return EarlierInHierarchy(&a->Object(), &b->Object());
}

// Rounds the edges rather than the size, so rects that share an edge also share the pixel
// boundary: x from 10.4 to 20.6 becomes 10 to 21, a width of 11.
ScissorBox ToScissor(const Rect& r)
{
    const auto x0 = static_cast<int>(std::lround(r.XMin()));
    const auto y0 = static_cast<int>(std::lround(r.YMin()));
    const auto x1 = static_cast<int>(std::lround(r.XMax()));
    const auto y1 = static_cast<int>(std::lround(r.YMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Boxes that don't overlap give a size of 0, never a negative one: x 0 to 10 against 20 to 25
// gives x0 = 20, x1 = 10 and so width 0, which makes Visit stop.
ScissorBox Intersect(const ScissorBox& a, const ScissorBox& b)
{
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width);
    const int y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

struct UiGeometry::Clip {
    ScissorBox scissor;
    // How many stencil masks enclose the shape; 0 means no stencil test is needed.
    uint8_t stencilLevel = 0;
};

struct UiGeometry::Walker {
    UiCanvasBatch& batch;
    ShapeBuilder shapes;
    int stencilBits = 0;
    // Refers to UiGeometry's list, which Build fills before any Walker exists.
    const std::vector<const SceneObject*>& switchedOff;

    void Visit(SceneObject& object, const Parts& parts, const RectFrame& frame, Clip clip, float alpha)
    {
        // The result replaces the inherited alpha instead of multiplying it, so it must already
        // include the groups further up. Objects without a group keep the parent's value.
        if (parts.group) {
            alpha = CanvasGroup::EffectiveAlpha(object);
        }
        // Leaving here, before any Increment is emitted, keeps the stencil commands paired.
        if (clip.scissor.width <= 0 || clip.scissor.height <= 0) {
            return; // clipped away: nothing below can show
        }
        // The next level must fit the buffer: with 2 bits the limit is 4, so masks at levels 0, 1
        // and 2 use the stencil, and a fourth nested one (3 + 1 < 4 fails) falls back to clipping
        // by its rect.
        const bool stencilMask = parts.mask != nullptr && stencilBits > 0 && clip.stencilLevel < 255 &&
                                 clip.stencilLevel + 1 < (1 << std::min(stencilBits, 8));
        const StencilMode inside = clip.stencilLevel > 0 ? StencilMode::Test : StencilMode::Off;
        if (stencilMask) {
            // The mask's shape goes into the stencil, drawn in colour only when shown.
            const bool show = parts.mask->showMaskGraphic;
            batch.usesStencil = true;
            // Compares with the outer level, so a nested mask only raises pixels that its
            // enclosing masks already let through.
            shapes.SetState(clip.scissor, StencilMode::Increment, clip.stencilLevel, show, true);
            EmitMaskShape(parts, frame, show, alpha);
        } else if (parts.graphic != nullptr && (parts.mask == nullptr || parts.mask->showMaskGraphic)) {
            shapes.SetState(clip.scissor, inside, clip.stencilLevel, true, false);
            shapes.AddGraphic(*parts.graphic, frame, alpha);
        }

        // The object's own graphic was drawn with clip; only its children get the narrowed copy.
        Clip childClip = clip;
        if (parts.rectMask != nullptr) {
            childClip.scissor = Intersect(clip.scissor, ToScissor(parts.rectMask->ClipRect(frame)));
        } else if (parts.mask != nullptr && !stencilMask) {
            childClip.scissor = Intersect(clip.scissor, ToScissor(frame.WorldRect()));
        }
        if (stencilMask) {
            ++childClip.stencilLevel;
        }
        for (const auto& child : object.Children()) {
            if (!child->ActiveInHierarchy() || child->IsDestroying() ||
                (!switchedOff.empty() &&
                 std::find(switchedOff.begin(), switchedOff.end(), child.get()) != switchedOff.end())) {
                continue; // a switched-off canvas hides its subtree
            }
            const Parts childParts = Scan(*child);
            // A child without a live RectTransform is left out with its whole subtree, as there is
            // no frame to place its descendants in.
            if (childParts.rect != nullptr) {
                Visit(*child, childParts, frame.Child(*childParts.rect), childClip, alpha);
            }
        }
        // Uses clip.scissor, the box the Increment had: a RectMask2D on the same object may have
        // narrowed childClip, and raised pixels outside that would stay behind. The level is the
        // inner one, so an outermost mask increments at 0 and decrements at 1.
        if (stencilMask) {
            // Takes the mask's shape back out, so later siblings see the stencil as before.
            shapes.SetState(clip.scissor, StencilMode::Decrement, childClip.stencilLevel, false, true);
            EmitMaskShape(parts, frame, false, alpha);
        }
    }

    // A hidden image is drawn in white so that its own tint or a faded group can't thin out the
    // mask. The cast also yields null for a missing graphic, so that case and a hidden non-image
    // both end up as the full rect.
    void EmitMaskShape(const Parts& parts, const RectFrame& frame, bool show, float alpha)
    {
        if (parts.graphic != nullptr && show) {
            shapes.AddGraphic(*parts.graphic, frame, alpha);
        } else if (const auto* image = dynamic_cast<const Image*>(parts.graphic)) {
            shapes.AddImage(*image, frame, Color::White());
        } else {
            shapes.AddSolid(frame.WorldRect(), Color::White());
        }
    }
};

void UiGeometry::Build(const SpriteResolver& resolver, GlyphAtlas& atlas, int stencilBits)
{
    // Batches are never removed, only counted again from 0, so their lists keep their memory
    // between frames.
    used = 0;
    order.clear();
    Canvas::CollectSwitchedOff(switchedOff);
    for (Canvas* c : Canvas::AllCanvases()) {
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) {
            // Insertion sort: a canvas goes in front of the first one it is drawn before. In one
            // render mode, sorting orders 5, 0, 5 end as 0, 5, 5, with the hierarchy deciding
            // between the equal ones.
            auto at = order.begin();
            while (at != order.end() && !DrawnBefore(c, *at)) {
                ++at;
            }
            order.insert(at, c);
        }
    }
    if (order.empty()) {
        return;
    }
    const Font& font = Font::Default();
    const bool fontReady = atlas.BeginFrame(font.Data());
    // Warns once in the lifetime of this object, not once a frame; the flag is never reset here.
    if (!fontReady && !warnedFallbackFont) {
        Log::Warning("[GL] no usable font: UI text is not drawn");
        warnedFallbackFont = true;
    }
    for (const Canvas* canvas : order) {
        if (used == batches.size()) {
            batches.emplace_back();
        }
        // The reference stays valid for the whole walk because batches only grows at the top of
        // this loop.
        UiCanvasBatch& batch = batches[used++];
        batch.canvas = canvas;
        batch.camera = nullptr;
        batch.vertices.clear();
        batch.indices.clear();
        batch.commands.clear();
        batch.usesStencil = false;
        batch.targetTexture = 0;
        ScissorBox target{0, 0, Screen::Width(), Screen::Height()};
        int bits = stencilBits;
        if (canvas->renderMode == RenderMode::ScreenSpaceCamera) {
            const Camera* camera = canvas->worldCamera.Get();
            batch.camera = camera != nullptr && camera->IsActiveAndEnabled() ? camera : nullptr;
            // Even with its camera off, a texture's canvas stays off the screen.
            batch.targetTexture = camera != nullptr ? camera->targetTexture : 0;
            // If no texture is found, the screen's size and the caller's stencil bits stay in
            // force.
            if (const RenderTexture* rt = RenderTexture::Find(batch.targetTexture)) {
                target = {0, 0, rt->Width(), rt->Height()};
                // The texture's own depth-stencil buffer has 8 stencil bits.
                bits = rt->HasDepth() ? 8 : 0;
            }
        }
        Walker walker{batch, ShapeBuilder(batch, resolver, atlas, fontReady ? &font : nullptr, lines), bits, switchedOff};
        Clip clip;
        clip.scissor = Intersect(target, ToScissor(canvas->PixelRect()));
        SceneObject& object = canvas->Object();
        const SceneObject* parent = object.Parent();
        // Visit looks up the alpha only on objects that carry a group themselves, so groups above
        // the canvas have to be brought in here.
        const float alpha = parent != nullptr ? CanvasGroup::EffectiveAlpha(*parent) : 1.0f;
        walker.Visit(object, Scan(object), canvas->Frame(), clip, alpha);
    }
}

} // namespace Trovask::App
