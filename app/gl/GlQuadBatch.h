#pragma once
// Draws vertex-coloured, textured triangles in batches: the UI canvases (one vertex buffer per
// canvas, one draw per command) and runs of sprites sharing a texture (one draw per run). Also
// keeps the glyph atlas's pages as textures.
#include "app/gl/GlyphAtlas.h"
#include "app/gl/UiGeometry.h"
#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Trovask::App {

// The backend's texture cache, as the batches see it.
class IGlTextures {
public:
    virtual ~IGlTextures() = default;
    // The GL name of an engine texture (uploaded when new or changed); white for nullptr.
    virtual unsigned Resolve(const Trovask::Engine::Texture* texture) = 0;
};

class GlQuadBatch {
public:
    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    bool Initialise(std::string& error);

    // Uploads the glyph rows that changed since the last call.
    void SyncGlyphPages(GlyphAtlas& atlas);
    // One canvas over a screen of width x height pixels; `slot` picks its vertex buffer.
    void DrawCanvas(const UiCanvasBatch& batch, size_t slot, int width, int height, IGlTextures& textures);

    // Sprite runs of one view: the vertices in world space, then a draw per run.
    void UploadSprites(const std::vector<QuadVertex>& vertices, const std::vector<uint32_t>& indices);
    void BeginSprites(const Trovask::Engine::Matrix4x4& viewProjection);
    void DrawSprites(unsigned texture, uint32_t firstIndex, uint32_t indexCount);

    // Draw calls since the last call: canvases, sprite runs.
    int TakeCanvasDrawCalls();
    int TakeSpriteDrawCalls();

private:
    struct Buffers {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
    };
    Buffers& Slot(std::vector<Buffers>& pool, size_t slot);
    void Upload(Buffers& buffers, const std::vector<QuadVertex>& vertices, const std::vector<uint32_t>& indices);
    void Apply(const UiCommand& command, unsigned texture);

    unsigned program = 0;
    int viewProjection = -1;
    int mainTex = -1;
    int alphaClip = -1;
    std::vector<Buffers> canvasBuffers;
    std::vector<Buffers> spriteBuffers;
    std::vector<unsigned> glyphTextures;
    std::vector<uint64_t> glyphGenerations;
    std::vector<uint8_t> scratch;
    int canvasDrawCalls = 0;
    int spriteDrawCalls = 0;
};

} // namespace Trovask::App
