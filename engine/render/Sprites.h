#pragma once
// Pictures named by asset key: Image::sprite, an item's inventoryIcon and the like. A key names a
// catalogue asset of type "bytes" holding a PNG file; the first request reads and decodes it and
// the texture is kept for the rest of the run. An engine reset (Loop::ResetEngine) clears them.
//
// Loading is synchronous: the asset module reads a file at request time anyway, so waiting for
// the load costs nothing more, and a picture shows in the first frame that asks for it instead of
// a frame of plain colour. Sprites are small (icons of 128 x 128); the file's bytes are dropped
// once decoded.
//
// Files are outside data: a key that is not catalogued, is not "bytes", cannot be read or is not
// a sound PNG (Texture::DecodePng checks it and bounds its size) resolves to nothing, with one
// warning naming the key. The miss is kept too, so a renderer asking every frame neither reads
// the file again nor repeats the warning. (The asset module logs its own error for an unreadable
// file or a wrong type, as for any failed load.)
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>

namespace Trovask::Engine {

class Sprites {
public:
    // The picture of `key`; nullptr for "" and for a key that cannot be shown. The texture lives
    // until the engine resets.
    static const Texture* Find(std::string_view key);
    // The same texture, shared, for holders such as SpriteRenderer::sprite.
    static std::shared_ptr<Texture> FindShared(std::string_view key);
};

} // namespace Trovask::Engine
