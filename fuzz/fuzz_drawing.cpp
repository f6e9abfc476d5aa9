// Drawings as a save file hands them to a painted texture: any bytes, loaded with resizing
// allowed. A refused drawing must leave the texture as it was; an accepted one must come back
// from the encoder and load again.
#include "engine/paint/PaintTexture.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Trovask::Engine::PaintTexture;
    PaintTexture texture(32, 24);
    const std::vector<uint8_t> before(texture.Pixels(), texture.Pixels() + 32 * 24 * 4);
    std::string error;
    if (!texture.LoadPng(data, size, true, error)) {
        if (error.empty() || std::memcmp(before.data(), texture.Pixels(), before.size()) != 0) {
            std::abort();
        }
        return 0;
    }
    const std::vector<uint8_t> png = texture.EncodePng();
    PaintTexture again(32, 24);
    if (png.empty() || !again.LoadPng(png, false, error) ||
        std::memcmp(again.Pixels(), texture.Pixels(), before.size()) != 0) {
        std::abort();
    }
    return 0;
}
