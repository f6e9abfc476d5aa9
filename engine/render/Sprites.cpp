/*
 * Resolves a sprite key to a shared texture through one map that both lookups use. A miss goes to
 * Load, which waits for the asset's bytes, decodes them and returns a texture or null; either
 * answer is stored, so the next request ends at the map. The reset callback registered by the
 * map's holder empties it.
 */
#include "engine/render/Sprites.h"

#include "engine/assets/Assets.h"
#include "engine/core/Statics.h"
#include "engine/log/Log.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

// Key -> its texture, or nullptr for a key that failed (kept so it is neither read nor reported
// again).
class SpriteCache {
public:
    SpriteCache()
    {
        // The holder is a function-local static, so the captured this outlives each reset and the
        // callback is registered once.
        Statics::RegisterReset([this] { textures.clear(); });
    }

    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

SpriteCache& Cache()
{
    static SpriteCache cache;
    return cache;
}

std::shared_ptr<Texture> Load(const std::string& key)
{
    if (!Assets::Contains(key)) {
        Log::Warning("sprite '" + key + "': no asset with this key in the catalogue; it draws as plain colour");
        return nullptr;
    }
    AssetHandle<std::vector<uint8_t>> handle = Assets::LoadAsync<std::vector<uint8_t>>(key);
    handle.WaitForCompletion();
    const std::vector<uint8_t>* bytes = handle.Result();
    if (bytes == nullptr) {
        Log::Warning("sprite '" + key + "': " + handle.Error() + "; it draws as plain colour");
        handle.Release();
        return nullptr;
    }
    std::string error;
    std::shared_ptr<Texture> texture = Texture::DecodePng(*bytes, error);
    // bytes points at the handle's result, so the release waits until decoding has read it.
    handle.Release();
    if (texture == nullptr) {
        Log::Warning("sprite '" + key + "': not a usable PNG (" + error + "); it draws as plain colour");
    }
    return texture;
}

} // namespace

std::shared_ptr<Texture> Sprites::FindShared(std::string_view key)
{
    if (key.empty()) {
        return nullptr;
    }
    auto& textures = Cache().textures;
    auto found = textures.find(key);
    if (found == textures.end()) {
        std::string name(key);
        std::shared_ptr<Texture> texture = Load(name);
        found = textures.emplace(std::move(name), std::move(texture)).first;
    }
    return found->second;
}

const Texture* Sprites::Find(std::string_view key)
{
    if (key.empty()) {
        return nullptr;
    }
    auto& textures = Cache().textures;
    auto found = textures.find(key);
    // The raw pointer outlives FindShared's temporary because the map holds its own reference.
    return found != textures.end() ? found->second.get() : FindShared(key).get();
}

} // namespace Trovask::Engine
