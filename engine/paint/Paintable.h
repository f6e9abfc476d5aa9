#pragma once
// A surface the player can paint on: a component beside a renderer that owns a paint texture and
// shows it through the renderer (a mesh's material slot, or a sprite's picture). Only enabled
// paintables take paint, so a model switches off the ones the camera cannot see.
//
// The texture is made on first use, or at the end of the first frame it is enabled, at `width` x
// `height` (a side <= 0 or above PaintTexture::MaxSide is an error: Texture() throws, the frame
// logs it once) and lives as long as the component. Its
// changes go to the backend once per frame, after every painter has run (LateUpdate).
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/paint/MeshHit.h"
#include "engine/paint/PaintTexture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trovask::Engine {

class Renderer;

class Paintable : public Component {
public:
    int width = 512;
    int height = 512;
    Color clearColor = Color(1, 1, 1, 0);
    // The material slot shown on a mesh renderer; a sprite renderer shows the texture as its sprite.
    std::string texturePropertyName = "_MainTex";

    // Makes the texture on first use (std::invalid_argument for a bad size).
    PaintTexture& Texture();
    bool HasTexture() const { return texture != nullptr; }
    Renderer* TargetRenderer() const;

    // The nearest hit of the ray on this paintable's drawn geometry (world transform as drawn).
    std::optional<MeshHit> Raycast(const Ray& worldRay) const;

    static const std::vector<Paintable*>& AllEnabled();

    struct Hit {
        Paintable* paintable = nullptr;
        MeshHit hit;
    };
    // The nearest hit among the enabled paintables whose layer a camera with `cullingMask` sees.
    static std::optional<Hit> RaycastAll(const Ray& worldRay, int cullingMask = -1);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;
    void OnDestroyed() override;

private:
    void Bind();
    std::unique_ptr<PaintTexture> texture;
    bool sizeRefused = false;
};

} // namespace Trovask::Engine
