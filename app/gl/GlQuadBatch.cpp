/*
 * Batches triangles into GL vertex and index buffers and draws them with one shader that
 * multiplies vertex colour by a texture. Initialise has to succeed before a draw, and
 * SyncGlyphPages has to run before DrawCanvas so that text commands find their pages as textures.
 * A canvas is uploaded and drawn in one call. Sprites take three steps: UploadSprites fills one
 * shared buffer, BeginSprites binds it with the program and matrix, and DrawSprites then draws
 * ranges of it. The draw counters grow until a Take method reads and resets them.
 */
#include "app/gl/GlQuadBatch.h"

#include "app/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstring>
#include <utility>

namespace Trovask::App {
namespace {

// The attribute locations 0, 1 and 2 must match the indices that Slot gives to
// glVertexAttribPointer.
const char* BatchVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Fragments at or below uAlphaClip are dropped, so a mask's sprite shapes the stencil.
const char* BatchFragmentSource = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform float uAlphaClip;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uMainTex, vUv);
    if (c.a <= uAlphaClip) {
        discard;
    }
    fragColor = c;
}
)";

constexpr float MaskAlphaClip = 0.01f;

} // namespace

GlQuadBatch::~GlQuadBatch()
{
    // These are GL calls, so the context must still be current when the batch is destroyed. GL
    // ignores the name 0, so a program that never linked needs no check.
    for (std::vector<Buffers>* pool : {&canvasBuffers, &spriteBuffers}) {
        for (Buffers& b : *pool) {
            glDeleteVertexArrays(1, &b.vao);
            glDeleteBuffers(1, &b.vertexBuffer);
            glDeleteBuffers(1, &b.indexBuffer);
        }
    }
    if (!glyphTextures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(glyphTextures.size()), glyphTextures.data());
    }
    glDeleteProgram(program);
}

bool GlQuadBatch::Initialise(std::string& error)
{
    program = LinkProgram(BatchVertexSource, BatchFragmentSource, error);
    if (program == 0) {
        return false;
    }
    // Looked up once here, since the locations stay fixed for a linked program.
    viewProjection = glGetUniformLocation(program, "uViewProjection");
    mainTex = glGetUniformLocation(program, "uMainTex");
    alphaClip = glGetUniformLocation(program, "uAlphaClip");
    return true;
}

int GlQuadBatch::TakeCanvasDrawCalls() { return std::exchange(canvasDrawCalls, 0); }

int GlQuadBatch::TakeSpriteDrawCalls() { return std::exchange(spriteDrawCalls, 0); }

GlQuadBatch::Buffers& GlQuadBatch::Slot(std::vector<Buffers>& pool, size_t slot)
{
    // Grows the pool up to the slot asked for: slot 2 on an empty pool creates three sets. The
    // returned reference lasts only until the pool grows again, so use it before asking for a
    // higher slot.
    while (pool.size() <= slot) {
        Buffers b;
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vertexBuffer);
        glGenBuffers(1, &b.indexBuffer);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
        // The index buffer binding is stored in the bound vertex array, so this has to come after
        // glBindVertexArray. Upload relies on it and never binds the index buffer itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
        glEnableVertexAttribArray(2);
        // Normalised bytes: 255 reaches the shader as 1.0, and a colour takes four bytes a vertex
        // instead of sixteen.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, rgba)));
        glBindVertexArray(0);
        pool.push_back(b);
    }
    return pool[slot];
}

void GlQuadBatch::Upload(Buffers& b, const std::vector<QuadVertex>& vertices, const std::vector<uint32_t>& indices)
{
    // Brings the index buffer along with it, and stays bound on return: DrawCanvas draws straight
    // from it, UploadSprites unbinds it.
    glBindVertexArray(b.vao);
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
}

void GlQuadBatch::SyncGlyphPages(GlyphAtlas& atlas)
{
    auto& pages = atlas.Pages();
    // The atlas can shrink, so surplus textures go from the back. Both vectors are popped together
    // because they share the page index.
    while (glyphTextures.size() > pages.size()) {
        glDeleteTextures(1, &glyphTextures.back());
        glyphTextures.pop_back();
        glyphGenerations.pop_back();
    }
    constexpr int size = GlyphAtlas::PageSize;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        GlyphPage& page = pages[i];
        if (i == glyphTextures.size()) {
            GLuint id = 0;
            glGenTextures(1, &id);
            glyphTextures.push_back(id);
            // Storage is allocated only when the page's generation differs from this 0, so a new
            // page must carry a nonzero generation.
            glyphGenerations.push_back(0);
        }
        glBindTexture(GL_TEXTURE_2D, glyphTextures[i]);
        int begin = page.dirtyBegin;
        int end = page.dirtyEnd;
        // A new generation means the old contents no longer count. glTexImage2D with no data
        // leaves the texels undefined, so the whole page is sent, whatever its dirty range says.
        if (glyphGenerations[i] != page.generation) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glyphGenerations[i] = page.generation;
            begin = 0;
            end = size;
        }
        // The range is half open, so begin equal to end means nothing changed.
        if (begin >= end) {
            continue;
        }
        // White with coverage as alpha: the vertex colour tints it, one shader for all.
        const size_t rows = static_cast<size_t>(end - begin);
        scratch.resize(rows * size * 4);
        // Coverage holds one byte a pixel. With dirty rows 10 to 14, four rows are read starting
        // at byte 10 * size, and expand to 4 * size * 4 bytes in scratch.
        const uint8_t* src = &page.coverage[static_cast<size_t>(begin) * size];
        for (size_t p = 0; p < rows * size; ++p) {
            scratch[p * 4 + 0] = 255;
            scratch[p * 4 + 1] = 255;
            scratch[p * 4 + 2] = 255;
            scratch[p * 4 + 3] = src[p];
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, size, static_cast<GLsizei>(rows), GL_RGBA, GL_UNSIGNED_BYTE,
                        scratch.data());
        // Marks the page as uploaded, so the next call skips it until the atlas widens the range
        // again.
        page.dirtyBegin = page.dirtyEnd = 0;
    }
}

void GlQuadBatch::Apply(const UiCommand& c, unsigned texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glScissor(c.scissor.x, c.scissor.y, c.scissor.width, c.scissor.height);
    // A command with colour writes off leaves the picture alone but can still change the stencil.
    const GLboolean write = c.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
    // Alpha is never negative, so a clip of -1 discards nothing, while the mask value drops texels
    // with alpha of 0.01 or less.
    glUniform1f(alphaClip, c.alphaClip ? MaskAlphaClip : -1.0f);
    if (c.stencil == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // Draws only where the stencil equals the reference. Increment with reference 0 turns those
    // pixels to 1, commands with reference 1 then draw inside that shape, and Decrement with
    // reference 1 puts them back to 0.
    glStencilFunc(GL_EQUAL, c.stencilRef, 0xFF);
    const GLenum pass = c.stencil == StencilMode::Increment ? GL_INCR : c.stencil == StencilMode::Decrement ? GL_DECR : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, pass);
}

void GlQuadBatch::DrawCanvas(const UiCanvasBatch& batch, size_t slot, int width, int height, IGlTextures& textures)
{
    if (batch.indices.empty()) {
        return;
    }
    Buffers& b = Slot(canvasBuffers, slot);
    Upload(b, batch.vertices, batch.indices);
    glUseProgram(program);
    // Canvas vertices are in pixels: in a target 800 wide, x = 400 lands in the middle.
    const Trovask::Engine::Matrix4x4 pixels =
        Trovask::Engine::Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, pixels.m);
    glUniform1i(mainTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so the target's alpha adds up as coverage. Alpha 0.5
    // over a transparent target gives 0.5; using GL_SRC_ALPHA for alpha too would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (batch.usesStencil) {
        // glClear obeys both the scissor and the stencil mask, so both are opened first. Clearing
        // per canvas keeps one canvas's masks from affecting the next.
        glDisable(GL_SCISSOR_TEST);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);
    for (const UiCommand& c : batch.commands) {
        if (c.indexCount == 0) {
            continue;
        }
        // An index outside the synced pages falls through to Resolve. Resolve may upload and so
        // bind another texture, which is why it runs before Apply does its own binding.
        const unsigned texture = c.texture.glyphPage >= 0 && static_cast<size_t>(c.texture.glyphPage) < glyphTextures.size()
                                     ? glyphTextures[static_cast<size_t>(c.texture.glyphPage)]
                                     : textures.Resolve(c.texture.texture);
        Apply(c, texture);
        // The last argument is a byte offset into the index buffer: firstIndex 6 gives 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        ++canvasDrawCalls;
    }
    glBindVertexArray(0);
    // Puts back what later drawing counts on. Views don't turn the depth test on themselves, and
    // clears obey the colour and depth masks.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlQuadBatch::UploadSprites(const std::vector<QuadVertex>& vertices, const std::vector<uint32_t>& indices)
{
    // Sprites share slot 0, so a view's runs must be drawn before the next view uploads over them.
    if (!indices.empty()) {
        Upload(Slot(spriteBuffers, 0), vertices, indices);
        glBindVertexArray(0);
    }
}

void GlQuadBatch::BeginSprites(const Trovask::Engine::Matrix4x4& vp)
{
    glUseProgram(program);
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, vp.m);
    glUniform1i(mainTex, 0);
    // Sprites share the program with canvases, so a clip value left by a mask must be undone.
    glUniform1f(alphaClip, -1.0f);
    // Stays bound for the DrawSprites calls that follow; the caller unbinds it when done.
    glBindVertexArray(Slot(spriteBuffers, 0).vao);
}

void GlQuadBatch::DrawSprites(unsigned texture, uint32_t firstIndex, uint32_t indexCount)
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)));
    ++spriteDrawCalls;
}

} // namespace Trovask::App
