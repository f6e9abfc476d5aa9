#pragma once
// The marker drawing of one item model: one PNG image per paintable texture, in the model's
// texture order. The save file keeps them by save id.
#include <cstdint>
#include <vector>

namespace Trovask::Vorn {

struct MarkerToolTexture {
    // The PNG bytes of one painted texture.
    std::vector<uint8_t> PaintedTexture;

    friend bool operator==(const MarkerToolTexture&, const MarkerToolTexture&) = default;
};

struct MarkerToolSaveState {
    std::vector<MarkerToolTexture> MarkerToolTextures;

    friend bool operator==(const MarkerToolSaveState&, const MarkerToolSaveState&) = default;
};

} // namespace Trovask::Vorn
