/*
 * Keeps the registry of live render textures and hands out their ids. Create and Release change
 * the owning list and then refresh the plain pointer list, which Find and All read. The two lists
 * must always change together, or lookups would reach destroyed textures.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Statics.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace Trovask::Engine {
namespace {

void RequireSize(int width, int height)
{
    // Both limits are inclusive: 1 and 4096 pass, 0 and 4097 throw.
    if (width < 1 || height < 1 || width > RenderTexture::MaxDimension || height > RenderTexture::MaxDimension) {
        throw std::invalid_argument("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1.." + std::to_string(RenderTexture::MaxDimension));
    }
}

// The registry: owners in creation order, and the plain pointers All() hands out.
struct RenderTextureRegistry {
    RenderTextureRegistry()
    {
        Statics::RegisterReset([this] {
            owned.clear();
            live.clear();
        });
    }

    // Has to follow each change to owned.
    void Refresh()
    {
        live.clear();
        for (const auto& t : owned) {
            live.push_back(t.get());
        }
    }

    // Each texture has its own allocation, so references from Create survive growth of this
    // vector.
    std::vector<std::unique_ptr<RenderTexture>> owned;
    std::vector<RenderTexture*> live;
    // Not reset with the statics: an id stays unique for the whole run.
    int nextId = 1;
};

RenderTextureRegistry& Registry()
{
    static RenderTextureRegistry registry;
    return registry;
}

} // namespace

RenderTexture& RenderTexture::Create(int width, int height, bool depth)
{
    RequireSize(width, height);
    RenderTextureRegistry& r = Registry();
    // Stops before the increment below could overflow the signed counter.
    if (r.nextId == std::numeric_limits<int>::max()) {
        throw std::logic_error("RenderTexture: out of ids");
    }
    r.owned.push_back(std::unique_ptr<RenderTexture>(new RenderTexture(r.nextId++, width, height, depth)));
    r.Refresh();
    return *r.owned.back();
}

RenderTexture* RenderTexture::Find(int id)
{
    if (id <= 0) {
        return nullptr;
    }
    for (RenderTexture* t : Registry().live) {
        if (t->id == id) {
            return t;
        }
    }
    return nullptr;
}

// Destroys the texture, so pointers and references to it dangle afterwards; holders should keep
// the id and call Find.
bool RenderTexture::Release(int id)
{
    RenderTextureRegistry& r = Registry();
    const auto found = std::find_if(r.owned.begin(), r.owned.end(), [id](const auto& t) { return t->id == id; });
    if (found == r.owned.end()) {
        return false;
    }
    r.owned.erase(found);
    r.Refresh();
    return true;
}

// This is the registry's own list, so a Create or Release during a loop over it invalidates the
// iterators.
const std::vector<RenderTexture*>& RenderTexture::All() { return Registry().live; }

void RenderTexture::Resize(int newWidth, int newHeight)
{
    // Throws before any field changes. Going from 512x512 to 512x256 raises version by one; asking
    // for the current size leaves it, and the id stays the same either way.
    RequireSize(newWidth, newHeight);
    if (newWidth != width || newHeight != height) {
        width = newWidth;
        height = newHeight;
        ++version;
    }
}

} // namespace Trovask::Engine
