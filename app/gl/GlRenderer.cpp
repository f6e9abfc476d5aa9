/*
 * Turns one frame's RenderState into OpenGL ES 3 calls, keeping GPU copies of meshes, textures and
 * render textures between frames. Initialise must succeed, with a GL context current, before Draw
 * is called. Draw builds the canvases, brings the glyph pages and framebuffers up to date, then
 * takes the views in order: sprites are gathered into runs, items are drawn in list order, lamp
 * halos come last, and the camera's canvases follow. Screen views may go through an offscreen
 * buffer that is copied to the screen before the remaining canvases. The caches are keyed by id
 * and version, and stamped with the frame number so idle copies can be freed.
 */
#include "app/gl/GlRenderer.h"

#include "app/gl/GlProgram.h"
#include "app/gl/GlQuadBatch.h"
#include "app/gl/GlyphAtlas.h"
#include "app/gl/UiGeometry.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstring>
#include <string>
#include <unordered_map>

namespace Trovask::App {
namespace {

using namespace Trovask::Engine;

// Uploaded copies not drawn for this many frames are freed.
constexpr uint64_t IdleFramesBeforeFree = 300;

// Shared by the unlit, lit and baked programs. The attribute locations 0 to 3 are fixed here and
// repeated as plain numbers in Upload, so the two must change together. Outputs that a fragment
// shader does not declare, such as vWorld in the unlit one, are allowed and simply dropped at link
// time.
const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vBaked;
out vec3 vWorld;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vBaked = aColor.rgb;
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The texture times the item's colour, with no lighting, tone curve or vignette, so colours reach
// the framebuffer as authored. DrawView uses it for whatever is not ShaderKind::Lit and did not go
// into a sprite run.
const char* UnlitSource = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
out vec4 fragColor;
void main() {
    fragColor = uColor * texture(uMainTex, vUv);
}
)";

// The rooms' look, closing every lit pass: a filmic tone curve and a gentle vignette.
#define VORN_GLSL_FINISH                                                                \
    "vec3 Finish(vec3 c, vec4 screen) {\n"                                             \
    "    c *= 1.15;\n"                                                                 \
    "    c = (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14);\n"             \
    "    vec2 q = (gl_FragCoord.xy - screen.zw) * screen.xy - 0.5;\n"                 \
    "    return c * (1.0 - 0.55 * dot(q, q));\n"                                        \
    "}\n"

// What is not baked (moving things, rooms without a bake): the global light and the view's
// nearest point lights per pixel; metal and glass (uSpecular) add their highlights and a rim of
// reflected light. Tone mapping and a gentle vignette close every lit pass, so there is no extra
// full-screen one.
const char* LitSource = R"(#version 300 es
precision mediump float;
)" VORN_GLSL_FINISH R"(in vec3 vNormal;
in vec2 vUv;
in vec3 vBaked;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
uniform float uSpecular;
uniform int uLightCount;
uniform vec4 uLightPos[4];
uniform vec3 uLightCol[4];
uniform vec3 uCamera;
uniform vec4 uScreen;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uMainTex, vUv);
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCamera - vWorld);
    vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = length(d);
        float f = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
        vec3 l = d / max(dist, 1e-4);
        vec3 c = uLightCol[i] * (f * f);
        light += c * max(dot(n, l), 0.0);
        if (uSpecular > 0.0) {
            float h = max(dot(n, normalize(l + v)), 0.0);
            shine += c * (pow(h, 32.0) * 1.6 * uSpecular);
        }
    }
    float rim = 1.0 - max(dot(n, v), 0.0);
    shine += light * (uSpecular * 0.35 * rim * rim * rim);
    fragColor = vec4(Finish(base.rgb * light + shine + uEmission, uScreen), base.a);
}
)";

// Baked brass and glass: the diffuse light is baked like the rest; the highlights of the nearest
// point lights and the reflected rim are worked out per vertex (the baked meshes are finely
// tessellated), so the pixels cost no more than the plain baked ones.
const char* ShineVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform float uSpecular;
uniform int uLightCount;
uniform vec4 uLightPos[4];
uniform vec3 uLightCol[4];
uniform vec3 uCamera;
out vec2 vUv;
out vec3 vBaked;
out vec3 vShine;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(uCamera - world.xyz);
    vec3 shine = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 d = uLightPos[i].xyz - world.xyz;
        float dist = length(d);
        float f = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
        vec3 l = d / max(dist, 1e-4);
        float h = max(dot(n, normalize(l + v)), 0.0);
        shine += uLightCol[i] * (f * f * pow(h, 32.0) * 1.6);
    }
    float rim = 1.0 - max(dot(n, v), 0.0);
    shine += aColor.rgb * (0.35 * rim * rim * rim);
    vUv = aUv;
    vBaked = aColor.rgb;
    vShine = shine * uSpecular;
    gl_Position = uViewProjection * world;
}
)";

// vShine arrives already scaled by uSpecular, so this shader has no specular uniform of its own.
// It is added after the texture is multiplied in, which keeps highlights the colour of the light
// rather than of the surface, and before Finish, so the tone curve compresses them too.
const char* ShineSource = R"(#version 300 es
precision mediump float;
)" VORN_GLSL_FINISH R"(in vec2 vUv;
in vec3 vBaked;
in vec3 vShine;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform vec4 uScreen;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uMainTex, vUv);
    fragColor = vec4(Finish(base.rgb * vBaked + vShine + uEmission, uScreen), base.a);
}
)";

// The plain baked case, most of a room's pixels: its own program, since software GL pays for
// every branch of a shader.
const char* BakedSource = R"(#version 300 es
precision mediump float;
)" VORN_GLSL_FINISH R"(in vec3 vNormal;
in vec2 vUv;
in vec3 vBaked;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform vec4 uScreen;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uMainTex, vUv);
    fragColor = vec4(Finish(base.rgb * vBaked + uEmission, uScreen), base.a);
}
)";

// The edge pass: the picture of the screen's views onto the screen, each pixel blended towards
// the neighbour above or the one to its right, whichever differs more in brightness, by as much as
// that change is strong. Three plain reads a pixel and no filtering, since software GL pays for
// every read (about 0.3 ms each at 1280x720 in the render bench): five reads (both neighbours of
// each side) smoothed an edge on both its sides for 0.3 ms more, an FXAA-like pass (nine filtered
// reads) cost more than twice as much, and skipping flat pixels (discarding them, or a branch)
// cost more than it saved, since software GL shades both sides of a branch.
const char* EdgeVertexSource = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The blend factor k is zero up to a brightness difference of 0.06, so faint texture detail stays
// untouched, then grows at twice the excess up to 0.35. A difference of 0.2 gives (0.2 - 0.06) * 2
// = 0.28, and from 0.235 on the cap holds. The texelFetch calls address whole pixels, so the
// source has to be the same size as the target.
const char* EdgeSource = R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    const vec3 L = vec3(0.299, 0.587, 0.114);
    vec4 m = texelFetch(uScene, p, 0);
    vec3 n = texelFetch(uScene, p + ivec2(0, 1), 0).rgb;
    vec3 e = texelFetch(uScene, p + ivec2(1, 0), 0).rgb;
    float lm = dot(m.rgb, L);
    float gv = abs(dot(n, L) - lm);
    float gh = abs(dot(e, L) - lm);
    vec3 across = gv > gh ? n : e;
    float k = clamp((max(gv, gh) - 0.06) * 2.0, 0.0, 0.35);
    fragColor = vec4(mix(m.rgb, across, k), m.a);
}
)";

// One linked program with its uniform locations, the same set of fields for the four material
// programs. A uniform that a program lacks, or that the compiler dropped as unused, keeps location
// -1, and GL silently ignores writes to -1. That is why DrawView can send the model and normal
// matrices without asking which program is bound.
struct Program {
    GLuint id = 0;
    GLint model = -1;
    GLint viewProjection = -1;
    GLint normalMatrix = -1;
    GLint color = -1;
    GLint mainTex = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint emission = -1;
    GLint specular = -1;
    GLint lightCount = -1;
    GLint lightPos = -1;
    GLint lightCol = -1;
    GLint camera = -1;
    GLint screen = -1;
};

// The uploaded copy of one engine mesh. It is current while `version` equals the mesh's own
// version.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    // The value of Impl::frame when the copy was last asked for; FreeIdle measures idleness from
    // it.
    uint64_t lastUsed = 0;
    // Whether the vertices carry baked light. DrawView picks the program by it, since the baked
    // programs read attribute 3 as the light.
    bool baked = false;
};

// Where the screen's views draw when the renderer antialiases them itself (see Antialiasing).
struct SceneTarget {
    // 0 both before the first creation and after a failed one; `failed` tells the two apart.
    GLuint framebuffer = 0;
    // Exactly one of the two colour attachments is in use: this renderbuffer when samples > 0,
    // because it is only ever resolved by a blit, or the texture below when samples is 0, because
    // the edge pass has to sample it.
    GLuint colourBuffer = 0;
    GLuint colourTexture = 0;
    GLuint depthStencil = 0;
    int width = 0;
    int height = 0;
    // The count after clamping to what the driver allows, not the count asked for. 0 selects the
    // edge pass.
    int samples = 0;
    // Set together with the size and sample count that were refused, so BeginScene tries again
    // only when one of them changes.
    bool failed = false;
};

// Works on a partly built target as well, since the glDelete calls ignore the name 0. Resetting
// the struct also clears `failed` and the size, so a caller that wants to remember a failure has
// to write those back afterwards.
void FreeScene(SceneTarget& t)
{
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteRenderbuffers(1, &t.colourBuffer);
    glDeleteTextures(1, &t.colourTexture);
    glDeleteRenderbuffers(1, &t.depthStencil);
    t = SceneTarget{};
}

// The uploaded copy of one engine texture, following the same version and lastUsed rules as
// GpuMesh.
struct GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
};

// A render texture's framebuffer: a colour texture and, with depth, a depth-stencil buffer.
// framebuffer 0 after a failed creation: its cameras draw nothing, materials sample white.
struct GpuTarget {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depthStencil = 0;
    // The size and depth choice the framebuffer was made with. SyncTargets compares them with the
    // render texture and rebuilds on a difference.
    int width = 0;
    int height = 0;
    bool depth = false;
    bool failed = false;
};

// Like FreeScene, it accepts names that are 0 and leaves the struct as new, with the size and the
// failed flag cleared.
void FreeTarget(GpuTarget& t)
{
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.colour);
    glDeleteRenderbuffers(1, &t.depthStencil);
    t = GpuTarget{};
}

// Fills `out` only after a successful link; on failure it stays untouched, with id 0, which
// glDeleteProgram accepts, so the destructor needs no special case for a half-finished Initialise.
// The locations are looked up once here because asking GL by name during drawing would be slow.
bool Link(const char* fragmentSource, Program& out, std::string& error, const char* vertexSource = VertexSource)
{
    const GLuint program = LinkProgram(vertexSource, fragmentSource, error);
    if (program == 0) {
        return false;
    }
    out.id = program;
    out.model = glGetUniformLocation(program, "uModel");
    out.viewProjection = glGetUniformLocation(program, "uViewProjection");
    out.normalMatrix = glGetUniformLocation(program, "uNormalMatrix");
    out.color = glGetUniformLocation(program, "uColor");
    out.mainTex = glGetUniformLocation(program, "uMainTex");
    out.lightDirection = glGetUniformLocation(program, "uLightDirection");
    out.lightColor = glGetUniformLocation(program, "uLightColor");
    out.ambient = glGetUniformLocation(program, "uAmbient");
    out.emission = glGetUniformLocation(program, "uEmission");
    out.specular = glGetUniformLocation(program, "uSpecular");
    out.lightCount = glGetUniformLocation(program, "uLightCount");
    out.lightPos = glGetUniformLocation(program, "uLightPos");
    out.lightCol = glGetUniformLocation(program, "uLightCol");
    out.camera = glGetUniformLocation(program, "uCamera");
    out.screen = glGetUniformLocation(program, "uScreen");
    return true;
}

// The inverse transpose of the model's upper 3x3, column-major, for normals under any scale.
void NormalMatrix(const Matrix4x4& model, float (&out)[9])
{
    // Normals need this rather than the model matrix itself to stay perpendicular to a stretched
    // surface. Under a scale of (2, 1, 1) the normal direction (1, 1, 0) becomes (0.5, 1, 0),
    // leaning away from the stretched axis. The length is not kept, which is why the lit shaders
    // normalise the result.
    const Matrix4x4 it = model.Inverse().Transpose();
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // Column-major as glUniformMatrix3fv expects without transposing: the element at row
            // 2, column 1 lands in out[5].
            out[col * 3 + row] = it(row, col);
        }
    }
}

// Consecutive sprites of one view sharing a texture, drawn as one batch.
struct SpriteRun {
    // An index into RenderState::Items(), not into the view, so that DrawView can compare it
    // directly with its loop counter.
    size_t firstItem = 0;
    size_t itemCount = 0;
    const Texture* texture = nullptr;
    // Where the run starts in spriteIndices, counted in indices rather than bytes or triangles.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // Untextured particles: a soft round dot rather than a flat square.
    bool soft = false;
};

// Sprites sampling a render texture draw one by one: runs are keyed by engine textures.
bool Batchable(const DrawItem& item)
{
    // Lit sprites are left out because the batch has no lighting inputs; they take the one-by-one
    // path in DrawView with the lit programs.
    return item.kind == RendererKind::Sprite && item.shader != ShaderKind::Lit && item.renderTexture == 0;
}

// Clamps before scaling, so colours brighter than 1 saturate instead of wrapping round in the
// byte. It rounds to the nearest value: 0.5 gives 127.5 and so 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

// The GL state behind the renderer. It implements IGlTextures so that the quad batch draws its
// canvases from the same texture cache as the meshes. Its destructor and nearly all of its methods
// call GL, so the context must be current whenever they run, destruction included.
struct GlRenderer::Impl : IGlTextures {
    Program unlit;
    Program lit;
    Program baked;
    Program shine;
    GLuint edgeProgram = 0;
    // A vertex array without attributes, for the edge pass, whose vertex shader works from
    // gl_VertexID alone.
    GLuint emptyVao = 0;
    Antialiasing antialiasing = Antialiasing::Window;
    int wantedSamples = 4;
    SceneTarget scene;
    // A single white texel that stands in for a missing texture. Multiplying by white leaves the
    // item's colour as it is, so the shaders need no untextured variant.
    GLuint whiteTexture = 0;
    GLuint softDotTexture = 0;
    GLuint glowDotTexture = 0;
    GlQuadBatch quads;
    GlyphAtlas atlas;
    UiGeometry ui;
    // The front-end's resolver, asked first; what it leaves unresolved comes from the catalogue.
    SpriteResolver custom;
    // Captures `this`, so an Impl must stay at one address; GlRenderer holds it by pointer.
    // `custom` is read at each call, so replacing it takes effect without rebuilding this
    // function.
    SpriteResolver resolver = [this](const Image& image) -> const Texture* {
        const Texture* texture = custom ? custom(image) : nullptr;
        return texture != nullptr ? texture : Sprites::Find(image.sprite);
    };
    // Measured once in Initialise and handed to the UI build on each frame.
    int stencilBits = 0;
    FrameStats stats;
    // Counts the draws issued directly by DrawView and EndScene. The quad batch keeps its own
    // counters, and Draw adds them up.
    int drawCalls = 0;
    std::vector<SpriteRun> runs;
    std::vector<QuadVertex> spriteVertices;
    std::vector<uint32_t> spriteIndices;
    // The lamps' halos of the current view, after its sprites in the sprite buffer.
    uint32_t glowFirstIndex = 0;
    // 0 means that the view has no halos and the closing glow draw is skipped.
    uint32_t glowIndexCount = 0;
    // One flag per canvas batch of the frame. It keeps the final pass over the screen canvases
    // from repeating those already drawn with their camera.
    std::vector<uint8_t> canvasDrawn;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    // Keyed by render texture id. Failed targets keep their entry, so ask through FindTarget
    // rather than reading the map when a usable framebuffer is needed.
    std::unordered_map<int, GpuTarget> targets;
    uint64_t frame = 0;
    // This and the two containers below are members only to reuse their memory from one upload or
    // view to the next; nothing is carried over in them.
    std::vector<float> scratchVertices;
    std::vector<uint8_t> scratchPixels;
    std::vector<const Light*> nearLights;

    // Runs before the members' own destructors, so the quad batch still exists here and releases
    // its objects afterwards. The three built-in textures are made together in Initialise, so
    // testing the first covers the other two.
    ~Impl() override
    {
        for (auto& [id, m] : meshes) {
            Free(m);
        }
        for (auto& [id, t] : textures) {
            glDeleteTextures(1, &t.id);
        }
        for (auto& [id, t] : targets) {
            FreeTarget(t);
        }
        FreeScene(scene);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteProgram(edgeProgram);
        if (whiteTexture != 0) {
            glDeleteTextures(1, &whiteTexture);
            glDeleteTextures(1, &softDotTexture);
            glDeleteTextures(1, &glowDotTexture);
        }
        glDeleteProgram(unlit.id);
        glDeleteProgram(lit.id);
        glDeleteProgram(baked.id);
        glDeleteProgram(shine.id);
    }

    // Frees the framebuffers of released render textures, and makes (again) those that are new or
    // changed size, cleared to transparent black, before anything of the frame is drawn.
    void SyncTargets()
    {
        // Stale entries go first and the second loop then makes whatever is missing, so a resized
        // render texture is erased here and created again below within the same call. A failed
        // target whose size is unchanged matches and stays, which prevents a retry on each frame.
        for (auto it = targets.begin(); it != targets.end();) {
            const RenderTexture* rt = RenderTexture::Find(it->first);
            if (rt == nullptr || rt->Width() != it->second.width || rt->Height() != it->second.height ||
                rt->HasDepth() != it->second.depth) {
                FreeTarget(it->second);
                it = targets.erase(it);
            } else {
                ++it;
            }
        }
        for (const RenderTexture* rt : RenderTexture::All()) {
            if (targets.find(rt->Id()) == targets.end()) {
                CreateTarget(*rt, targets[rt->Id()]);
            }
        }
        // CreateTarget leaves its own framebuffer bound. Draw starts out assuming that the screen
        // is bound, both for its black clear and for its `bound` variable, so this has to come
        // last.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void CreateTarget(const RenderTexture& rt, GpuTarget& t)
    {
        t.width = rt.Width();
        t.height = rt.Height();
        t.depth = rt.HasDepth();
        glGenTextures(1, &t.colour);
        glBindTexture(GL_TEXTURE_2D, t.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has a single level. GL's default minification filter expects mipmaps, and
        // without these settings the texture would count as incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
        if (t.depth) {
            // Depth for the meshes, stencil for UI masks of canvases drawn into the texture.
            glGenRenderbuffers(1, &t.depthStencil);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depthStencil);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depthStencil);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("[GL] render texture " + std::to_string(rt.Id()) + " (" + std::to_string(t.width) + "x" +
                       std::to_string(t.height) + "): framebuffer incomplete, not drawn");
            // FreeTarget wipes the struct, so the description is set aside first.
            const int w = t.width, h = t.height;
            const bool d = t.depth;
            FreeTarget(t);
            // Keep the size so the texture is not made (and reported) again every frame.
            t.width = w, t.height = h, t.depth = d, t.failed = true;
            return;
        }
        // A clear is limited by the scissor rectangle, and one left on could clear only part of
        // the new texture.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, t.width, t.height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | (t.depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    }

    // Null both for an unknown id and for a target whose creation failed, so callers have one case
    // to handle. The pointer holds until the entry is erased, which while drawing does not happen:
    // only SyncTargets and the destructor remove targets.
    const GpuTarget* FindTarget(int id) const
    {
        const auto found = targets.find(id);
        return found != targets.end() && !found->second.failed ? &found->second : nullptr;
    }

    // A render texture takes precedence over an ordinary one. The upload may bind a texture on the
    // active unit, so the caller must select the unit beforehand and bind the returned name
    // afterwards, as DrawView does.
    GLuint SampledTexture(const DrawItem& item)
    {
        if (item.renderTexture != 0) {
            const GpuTarget* t = FindTarget(item.renderTexture);
            return t != nullptr ? t->colour : whiteTexture;
        }
        return item.texture != nullptr ? Upload(*item.texture) : whiteTexture;
    }

    // Does not reset the names, so the entry has to be dropped right after, as FreeIdle and the
    // destructor do.
    static void Free(GpuMesh& m)
    {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }

    // Returns the cached copy, uploading only when the mesh is new or its version has moved on. A
    // change to a mesh that leaves its version alone therefore never reaches the GPU. The
    // reference survives later insertions into the map but not FreeIdle, which runs after the
    // frame's drawing.
    const GpuMesh& Upload(const Mesh& mesh)
    {
        GpuMesh& gpu = meshes[mesh.Id()];
        // Stamped before the early return, so a mesh that never changes still counts as used.
        gpu.lastUsed = frame;
        if (gpu.vao != 0 && gpu.version == mesh.Version()) {
            return gpu;
        }
        if (gpu.vao == 0) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vertexBuffer);
            glGenBuffers(1, &gpu.indexBuffer);
        }
        // Interleaved: position 3, normal 3, uv 2, and the baked light 3 when the mesh has it.
        const auto& p = mesh.Vertices();
        // The loop below reads a normal and a uv for each position, and a colour too when there
        // are colours, so these arrays must be at least as long as the vertices.
        const auto& n = mesh.Normals();
        const auto& uv = mesh.Uvs();
        const auto& colors = mesh.Colors();
        // The stride follows from this: 8 floats make 32 bytes a vertex, 11 make 44.
        const size_t floats = colors.empty() ? 8 : 11;
        scratchVertices.resize(p.size() * floats);
        for (size_t i = 0; i < p.size(); ++i) {
            float* v = &scratchVertices[i * floats];
            v[0] = p[i].x, v[1] = p[i].y, v[2] = p[i].z;
            v[3] = n[i].x, v[4] = n[i].y, v[5] = n[i].z;
            v[6] = uv[i].x, v[7] = uv[i].y;
            if (!colors.empty()) {
                v[8] = colors[i].r, v[9] = colors[i].g, v[10] = colors[i].b;
            }
        }
        // The vertex array has to be bound first, because it records the index buffer binding and
        // the attribute layout made below. glVertexAttribPointer in turn captures the array buffer
        // bound at the moment of the call, so that binding must precede it.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchVertices.size() * sizeof(float)),
                     scratchVertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                     mesh.Indices().data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(floats * sizeof(float));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        if (colors.empty()) {
            // A mesh can lose its colours between versions while keeping its vertex array, so the
            // attribute must be switched off explicitly. The shader then reads the constant white
            // that Initialise sets for attribute 3.
            glDisableVertexAttribArray(3);
        } else {
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
        }
        // Unbound so that a later index buffer binding elsewhere does not get recorded in this
        // mesh's vertex array.
        glBindVertexArray(0);
        gpu.baked = !colors.empty();
        gpu.indexCount = static_cast<GLsizei>(mesh.Indices().size());
        gpu.version = mesh.Version();
        return gpu;
    }

    // The texture counterpart of the mesh upload: same cache, same version check. It changes the
    // 2D binding of the active unit only when it really uploads, so callers must bind the returned
    // name themselves.
    GLuint Upload(const Texture& texture)
    {
        GpuTexture& gpu = textures[texture.Id()];
        gpu.lastUsed = frame;
        if (gpu.id != 0 && gpu.version == texture.Version()) {
            return gpu.id;
        }
        if (gpu.id == 0) {
            glGenTextures(1, &gpu.id);
        }
        // GL's first row is the bottom one (v = 0); ours is the top.
        const size_t row = static_cast<size_t>(texture.Width()) * 4;
        const auto& src = texture.Pixels();
        scratchPixels.resize(src.size());
        for (int y = 0; y < texture.Height(); ++y) {
            // Copies whole rows in reverse order: with a height of 4, row 0 goes to row 3 and row
            // 1 to row 2. The pixels must be four bytes each and tightly packed, Width * Height *
            // 4 bytes in all.
            std::memcpy(&scratchPixels[static_cast<size_t>(texture.Height() - 1 - y) * row], &src[static_cast<size_t>(y) * row], row);
        }
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     scratchPixels.data());
        // Filter and wrap are applied only during an upload, so changing them on the texture takes
        // effect once its version changes as well.
        const GLint filter = texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // Mipmaps between the two nearest levels only: trilinear costs software GL twice the reads.
        GLint minFilter = filter;
        if (texture.mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            minFilter = filter == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.version = texture.Version();
        return gpu.id;
    }

    // Lets the quad batch turn an engine texture into a GL name without knowing the cache; a
    // canvas texture is stamped as used this way too.
    unsigned Resolve(const Texture* texture) override
    {
        return texture != nullptr ? Upload(*texture) : whiteTexture;
    }

    // Sprites in world space, a run per texture, uploaded once for the view.
    void CollectSpriteRuns(const RenderState& state, const CameraView& view)
    {
        // The buffers hold one view at a time. DrawView collects, uploads and draws before the
        // next view overwrites them.
        runs.clear();
        spriteVertices.clear();
        spriteIndices.clear();
        for (size_t i = view.firstItem; i < view.firstItem + view.itemCount; ++i) {
            const DrawItem& item = state.Items()[i];
            if (!Batchable(item) || item.mesh == nullptr) {
                continue;
            }
            // The costlier type test runs only for untextured items. Soft runs are kept apart from
            // plain untextured ones because they use another texture and blend additively, and a
            // single draw cannot mix the two.
            const bool soft = item.texture == nullptr && dynamic_cast<const ParticleSystem*>(item.renderer) != nullptr;
            // A run must be unbroken in item order. Sprites 4 and 5 share a run, but if item 6 is
            // a mesh, sprite 7 starts a new one even with the same texture; joining them would
            // draw 7 before the mesh and change what covers what.
            if (runs.empty() || runs.back().firstItem + runs.back().itemCount != i || runs.back().texture != item.texture ||
                runs.back().soft != soft) {
                runs.push_back({i, 0, item.texture, static_cast<uint32_t>(spriteIndices.size()), 0, soft});
            }
            SpriteRun& run = runs.back();
            ++run.itemCount;
            const auto base = static_cast<uint32_t>(spriteVertices.size());
            const auto& p = item.mesh->Vertices();
            const auto& uv = item.mesh->Uvs();
            const uint8_t rgba[4] = {ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b), ToByte(item.color.a)};
            for (size_t v = 0; v < p.size(); ++v) {
                // One draw for many sprites leaves no room for a model matrix per item, so the
                // transform is applied here on the CPU.
                const Vector3 w = item.model.MultiplyPoint3x4(p[v]);
                QuadVertex q;
                q.x = w.x, q.y = w.y, q.z = w.z;
                // A mesh with fewer uvs than vertices gets (0, 0) for the rest rather than reading
                // past the end.
                q.u = v < uv.size() ? uv[v].x : 0, q.v = v < uv.size() ? uv[v].y : 0;
                std::copy(rgba, rgba + 4, q.rgba);
                spriteVertices.push_back(q);
            }
            for (uint32_t index : item.mesh->Indices()) {
                // Mesh indices count from the sprite's own first vertex. With 8 vertices already
                // in the buffer, index 2 becomes 10.
                spriteIndices.push_back(base + index);
            }
            run.indexCount += static_cast<uint32_t>(item.mesh->Indices().size());
        }
        // Must come before the upload, since the halos share the sprites' buffers.
        AddGlows(view);
        quads.UploadSprites(spriteVertices, spriteIndices);
    }

    // A soft halo facing the camera around each glowing lamp the camera's layers show (lamps live
    // on the default layer), drawn additively over the view.
    void AddGlows(const CameraView& view)
    {
        // Both values are set before the early return, so a view without halos does not inherit
        // the previous view's range.
        glowFirstIndex = static_cast<uint32_t>(spriteIndices.size());
        glowIndexCount = 0;
        if (view.camera == nullptr || (view.camera->cullingMask & 1) == 0) {
            return;
        }
        // The inverse view matrix takes camera axes to the world. Building the corners from the
        // camera's right and up is what keeps the quad facing it, and normalising keeps a scale in
        // that matrix from resizing the halo.
        const Matrix4x4 toWorld = view.view.Inverse();
        const Vector3 right = toWorld.MultiplyVector(Vector3(1, 0, 0)).Normalized();
        const Vector3 up = toWorld.MultiplyVector(Vector3(0, 1, 0)).Normalized();
        for (const Light* light : Light::All()) {
            if (light->glow <= 0.0f) {
                continue;
            }
            const Matrix4x4& m = light->Object().GetTransform().WorldMatrix();
            const Vector3 p = m.MultiplyPoint3x4(Vector3{});
            // Half the quad's side, scaled with the lamp's object. Only the x axis is measured, so
            // an uneven scale counts by its x part. A glow of 0.5 under a scale of 2 gives a quad
            // 2 units wide.
            const float size = light->glow * m.MultiplyVector(Vector3(1, 0, 0)).Length();
            // Brightness travels in alpha, which the additive blend multiplies the colour by. An
            // intensity of 1 gives 0.45, stored as 115, and from about 2.2 upwards it stays at
            // full strength.
            const float k = std::min(1.0f, 0.45f * light->intensity);
            const uint8_t rgba[4] = {ToByte(light->color.r), ToByte(light->color.g), ToByte(light->color.b), ToByte(k)};
            const auto base = static_cast<uint32_t>(spriteVertices.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& c : corners) {
                const Vector3 w = p + right * (c[0] * size) + up * (c[1] * size);
                QuadVertex q;
                q.x = w.x, q.y = w.y, q.z = w.z;
                q.u = (c[0] + 1) * 0.5f, q.v = (c[1] + 1) * 0.5f;
                std::copy(rgba, rgba + 4, q.rgba);
                spriteVertices.push_back(q);
            }
            // Two triangles over the corners listed above, sharing the diagonal from corner 0 to
            // corner 2. The winding does not matter, since culling is off when they are drawn.
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
                spriteIndices.push_back(base + i);
            }
            glowIndexCount += 6;
        }
    }

    // The framebuffer the screen's views draw into: 0 (the screen) unless the renderer smooths
    // their edges itself, else a buffer of the screen's size, made again when the size or the
    // mode changes and cleared for the frame. A buffer the driver refuses is logged once and the
    // views draw on the screen.
    GLuint BeginScene(int width, int height)
    {
        // Switching to Window mode releases the buffer at once instead of holding a screen's worth
        // of memory unused.
        if (antialiasing == Antialiasing::Window || width <= 0 || height <= 0) {
            if (scene.framebuffer != 0) {
                FreeScene(scene);
            }
            return 0;
        }
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The inner max keeps the upper bound of the clamp from falling below the lower one.
        // Asking for 8 where the driver allows 4 gives 4, and asking for 0 gives 1; modes other
        // than Samples get 0, which means a texture and the edge pass.
        const int samples = antialiasing == Antialiasing::Samples ? std::clamp(wantedSamples, 1, std::max(1, maxSamples)) : 0;
        // The last condition covers the first use, when there is no buffer yet. After a refusal
        // the remembered size and count match and `failed` is set, so this block is skipped until
        // one of them changes.
        if (scene.width != width || scene.height != height || scene.samples != samples ||
            (scene.framebuffer == 0 && !scene.failed)) {
            FreeScene(scene);
            scene.width = width, scene.height = height, scene.samples = samples;
            glGenFramebuffers(1, &scene.framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
            if (samples > 0) {
                glGenRenderbuffers(1, &scene.colourBuffer);
                glBindRenderbuffer(GL_RENDERBUFFER, scene.colourBuffer);
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene.colourBuffer);
            } else {
                glGenTextures(1, &scene.colourTexture);
                glBindTexture(GL_TEXTURE_2D, scene.colourTexture);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene.colourTexture, 0);
            }
            glGenRenderbuffers(1, &scene.depthStencil);
            glBindRenderbuffer(GL_RENDERBUFFER, scene.depthStencil);
            // Colour and depth attachments must have the same number of samples, or the
            // framebuffer is incomplete.
            if (samples > 0) {
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
            } else {
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            }
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scene.depthStencil);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Warning("[GL] no antialiasing buffer of " + std::to_string(width) + "x" + std::to_string(height) +
                             ": edges are drawn plain");
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                FreeScene(scene);
                // Written back after FreeScene cleared them; without this the same refused buffer
                // would be tried and logged again on each frame.
                scene.width = width, scene.height = height, scene.samples = samples, scene.failed = true;
                return 0;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        if (scene.failed) {
            return 0;
        }
        // Reached with a new buffer or a kept one, and left bound for the caller. Clears obey the
        // scissor rectangle and the depth mask, so both are put in a known state first. Parts of
        // the screen that no view covers stay opaque black.
        glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return scene.framebuffer;
    }

    // The views' picture onto the screen: resolved from its samples, or through the edge pass.
    void EndScene()
    {
        // The blit obeys the scissor test as well, so one left on would cut the picture.
        glDisable(GL_SCISSOR_TEST);
        if (scene.samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Resolving a multisampled buffer cannot scale or shift: GL ES 3.0 demands identical
            // source and target rectangles, which is why the scene has exactly the screen's size.
            glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, scene.width, scene.height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            // Binds the screen for reading and drawing together, undoing the split above, so that
            // ReadPixels does not look into the multisampled buffer.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The last view may have covered only part of the screen or belonged to a smaller render
        // texture.
        glViewport(0, 0, scene.width, scene.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(edgeProgram);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.colourTexture);
        glBindVertexArray(emptyVao);
        // One triangle with corners (-1, -1), (3, -1) and (-1, 3), made from the vertex numbers 0
        // to 2. It covers the whole screen, and what sticks out is clipped.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        // DrawView sets blending and culling as it goes but never switches the depth test on,
        // relying on it being left enabled from Initialise; so it has to be restored here.
        glEnable(GL_DEPTH_TEST);
        ++drawCalls;
    }

    // The canvases of one camera (or, `remaining`, every screen canvas not drawn yet) over a
    // target of width x height pixels. Canvases of render-texture cameras never reach the screen.
    void DrawUi(const Camera* camera, bool remaining, int width, int height)
    {
        for (size_t i = 0; i < ui.BatchCount(); ++i) {
            const UiCanvasBatch& batch = ui.Batches()[i];
            // In the remaining pass `camera` is ignored. Besides canvases without a camera, that
            // pass also picks up those whose camera had no view this frame, as long as they do not
            // belong to a render texture.
            const bool mine = remaining ? batch.targetTexture == 0 : batch.camera == camera;
            if (canvasDrawn[i] == 0 && mine) {
                // The batch number doubles as the vertex buffer slot, so canvases of one frame do
                // not overwrite one another's buffers.
                quads.DrawCanvas(batch, i, width, height, *this);
                canvasDrawn[i] = 1;
            }
        }
    }

    // Looks only on every 60th frame, so a copy outlives the limit by a little: one last used in
    // frame 100 is 260 frames old at frame 360 and goes at frame 420. Something freed and then
    // drawn again is simply uploaded anew. Render textures are not handled here, as SyncTargets
    // follows their lifetime.
    void FreeIdle()
    {
        if (frame % 60 != 0) {
            return;
        }
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > IdleFramesBeforeFree) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > IdleFramesBeforeFree) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Draws one view into the framebuffer already bound, and expects the frame's targets to be
    // synchronised. Clearing comes first, then the lights are prepared, the sprites collected, and
    // the items drawn in the order given, which transparency depends on.
    void DrawView(const RenderState& state, const CameraView& view)
    {
        const Rect r = view.pixelRect;
        const auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
        const auto w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
        glViewport(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        // The viewport does not limit a clear, the scissor rectangle does. Without it, a
        // split-screen view would wipe its neighbours.
        glScissor(x, y, w, h);
        // With depth writes off, the clear below would leave the old depth in place.
        glDepthMask(GL_TRUE);
        if (view.clearsColor) {
            glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Keeps the picture underneath but forgets its depth, so this view draws over earlier
            // ones instead of being hidden by them.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        const Matrix4x4 viewProjection = view.projection * view.view;
        const Vector4 fallbackLight(Vector3(0.3f, -1.0f, 0.5f).Normalized(), 0.0f);
        // The direction in which the light travels; the lit shader negates it to get the direction
        // towards the light. Normalising here spares the shader that work per pixel.
        const Vector3 lightDirection = Shader::GetGlobalVector(Shader::LightDirection, fallbackLight).XYZ().Normalized();
        const Color lightColor = Shader::GetGlobalColor(Shader::LightColor, Color(1, 1, 1));
        const Color ambient = Shader::GetGlobalColor(Shader::AmbientColor, Color(0.25f, 0.25f, 0.3f));

        // The point lights nearest the camera light what is not baked, and every highlight.
        const Vector3 eye = view.view.Inverse().MultiplyPoint3x4(Vector3{});
        // A copy, so that sorting by distance to this view's camera leaves the engine's own list
        // in its order.
        nearLights.assign(Light::All().begin(), Light::All().end());
        std::sort(nearLights.begin(), nearLights.end(), [&](const Light* a, const Light* b) {
            return (a->Object().GetTransform().WorldMatrix().MultiplyPoint3x4(Vector3{}) - eye).SqrLength() <
                   (b->Object().GetTransform().WorldMatrix().MultiplyPoint3x4(Vector3{}) - eye).SqrLength();
        });
        // None while the debug menu's "Lights" is off: the baked light and the global light stay.
        const int lightCount =
            RenderState::Lighting() ? std::min<int>(static_cast<int>(nearLights.size()), Light::MaxLiveLights) : 0;
        // Room for four lights, four floats of position and range and three of colour each,
        // matching the array sizes in the shaders. Light::MaxLiveLights must not exceed four
        // unless these arrays and both shaders grow with it. Unused slots stay zero and the
        // shaders stop at uLightCount.
        float lightPos[16] = {}, lightCol[12] = {};
        for (int l = 0; l < lightCount; ++l) {
            const Light& light = *nearLights[static_cast<size_t>(l)];
            const Matrix4x4& m = light.Object().GetTransform().WorldMatrix();
            const Vector3 p = m.MultiplyPoint3x4(Vector3{});
            // Ranges are authored in the room's units; the room's scale carries over.
            const float scale = m.MultiplyVector(Vector3(1, 0, 0)).Length();
            lightPos[l * 4] = p.x, lightPos[l * 4 + 1] = p.y, lightPos[l * 4 + 2] = p.z;
            // The shaders divide by this range, so it is kept above zero. A range of 5 in a room
            // scaled by 2 reaches 10 units, and at distance 5 the falloff is 1 - 5/10 = 0.5,
            // squared to 0.25.
            lightPos[l * 4 + 3] = std::max(light.range * scale, 1e-3f);
            lightCol[l * 3] = light.color.r * light.intensity, lightCol[l * 3 + 1] = light.color.g * light.intensity;
            lightCol[l * 3 + 2] = light.color.b * light.intensity;
        }

        CollectSpriteRuns(state, view);
        size_t nextRun = 0;
        // The program whose view-wide uniforms are in place, so they are sent only on a change. It
        // starts empty in each view because the camera and the lights differ between views even
        // when the program does not.
        const Program* bound = nullptr;
        for (size_t i = view.firstItem; i < view.firstItem + view.itemCount; ++i) {
            // Runs were collected in item order, so comparing with the next one is enough to find
            // where each begins.
            if (nextRun < runs.size() && runs[nextRun].firstItem == i) {
                const SpriteRun& run = runs[nextRun++];
                glEnable(GL_BLEND);
                // Untextured particles (attention sparkles, dust in the light) glow: a soft dot
                // with a faint halo, added to what is behind rather than laid over it.
                glBlendFunc(GL_SRC_ALPHA, run.soft ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                // The depth test stays on, so solid things in front still hide sprites, but
                // sprites leave no depth that would cut out whatever is drawn behind them later.
                glDepthMask(GL_FALSE);
                glDisable(GL_CULL_FACE);
                quads.BeginSprites(viewProjection);
                quads.DrawSprites(run.soft ? glowDotTexture : Resolve(run.texture), run.firstIndex, run.indexCount);
                glBindVertexArray(0);
                // The batch has bound its own program, so the next item must bind its program
                // again and resend the uniforms.
                bound = nullptr;
                // Skips the rest of the run, with the loop's own increment taking the last step: a
                // run of 3 items starting at 4 sets i to 6, and the loop goes on at 7.
                i += run.itemCount - 1;
                continue;
            }
            const DrawItem& item = state.Items()[i];
            const GpuMesh& mesh = Upload(*item.mesh);
            // Only lit items have their material read, here and for the emission below, so a lit
            // item must come with one while an unlit item may have none.
            const float specular =
                item.shader == ShaderKind::Lit ? item.material->GetFloat(Material::SpecularProperty, 0.0f) : 0.0f;
            // The cheapest program that does the job: unlit; live lighting when the mesh has no
            // baked light; and for baked meshes the highlight variant only when there is a
            // highlight to show. Taken by reference so that its address can be compared with
            // `bound`.
            const Program& program =
                item.shader != ShaderKind::Lit ? unlit : (!mesh.baked ? lit : (specular > 0.0f ? shine : baked));
            if (bound != &program) {
                glUseProgram(program.id);
                glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
                glUniform1i(program.mainTex, 0);
                if (&program != &unlit) {
                    // One over the view's size, then its corner, from which Finish works out the
                    // position within the view. For a view 640 wide starting at x = 640, pixel 960
                    // gives 320/640 - 0.5 = 0, the centre, which is not darkened. At the corners
                    // both parts reach 0.5, so the factor is 1 - 0.55 * 0.5 = 0.725.
                    glUniform4f(program.screen, 1.0f / std::max(r.width, 1.0f), 1.0f / std::max(r.height, 1.0f), r.x, r.y);
                }
                if (&program == &lit) {
                    glUniform3f(program.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
                    glUniform3f(program.lightColor, lightColor.r, lightColor.g, lightColor.b);
                    glUniform3f(program.ambient, ambient.r, ambient.g, ambient.b);
                }
                if (&program == &lit || &program == &shine) {
                    glUniform1i(program.lightCount, lightCount);
                    glUniform4fv(program.lightPos, Light::MaxLiveLights, lightPos);
                    glUniform3fv(program.lightCol, Light::MaxLiveLights, lightCol);
                    glUniform3f(program.camera, eye.x, eye.y, eye.z);
                }
                bound = &program;
            }
            // Blending and depth writes are set for each item, since the item before may have been
            // of the other sort or a sprite run. Transparent items test depth without writing it,
            // so later items behind them are still drawn.
            if (item.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            // Only meshes hide their back faces. The other kinds are drawn from both sides, so a
            // flipped sprite does not vanish.
            if (item.kind == RendererKind::Mesh) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
            glUniformMatrix4fv(program.model, 1, GL_FALSE, item.model.m);
            float normal[9];
            NormalMatrix(item.model, normal);
            glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normal);
            glUniform4f(program.color, item.color.r, item.color.g, item.color.b, item.color.a);
            // Selected before the texture is looked up, because an upload inside that call binds
            // to whichever unit is active.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, SampledTexture(item));
            if (&program != &unlit) {
                const Color e = item.material->GetColor(Material::EmissionColorProperty, Color::Black());
                glUniform3f(program.emission, e.r, e.g, e.b);
            }
            if (&program == &lit || &program == &shine) {
                // Sent per item, not with the view-wide uniforms, because it comes from the
                // material and can change while the program stays the same.
                glUniform1f(program.specular, specular);
            }
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++drawCalls;
        }
        // After the items, so their depth hides halos behind walls, while the halos brighten what
        // is already there. Adding gives the same sum in whatever order halos overlap, so they
        // need no sorting.
        if (glowIndexCount > 0) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            quads.BeginSprites(viewProjection);
            quads.DrawSprites(softDotTexture, glowFirstIndex, glowIndexCount);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindVertexArray(0);
        // Clears elsewhere, such as those of new render textures or of a screen without cameras,
        // count on depth writes being on.
        glDepthMask(GL_TRUE);
    }
};

// Links no programs and makes no built-in textures; that waits for Initialise, which can report an
// error.
GlRenderer::GlRenderer() : impl(std::make_unique<Impl>()) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which exists only in
// this file.
GlRenderer::~GlRenderer() = default;

// Needs a current GL context. It stops at the first failure with the reason in `error`; whatever
// was made by then belongs to Impl and is released with it. Besides creating objects, it sets
// context state that the drawing code relies on and does not set again, such as the depth function
// and the winding.
bool GlRenderer::Initialise(std::string& error)
{
    // The conditions are evaluated in order and stop at the first failure, so a later link cannot
    // replace the message. The highlight program is the only one of the four with a vertex shader
    // of its own.
    if (!Link(UnlitSource, impl->unlit, error) || !Link(LitSource, impl->lit, error) ||
        !Link(BakedSource, impl->baked, error) || !Link(ShineSource, impl->shine, error, ShineVertexSource)) {
        return false;
    }
impl->edgeProgram = LinkProgram(EdgeVertexSource, EdgeSource, error);
    if (impl->edgeProgram == 0) {
        return false;
    }
    glUseProgram(impl->edgeProgram);
    // A uniform belongs to its program and keeps its value, so pointing the sampler at unit 0 once
    // is enough. The program has to be in use for the call, hence the lines around it.
    glUniform1i(glGetUniformLocation(impl->edgeProgram, "uScene"), 0);
    glUseProgram(0);
    glGenVertexArrays(1, &impl->emptyVao);
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl->whiteTexture);
    glBindTexture(GL_TEXTURE_2D, impl->whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A soft round dot for untextured particles: white, its alpha falling smoothly to the rim.
    constexpr int Dot = 32;
    std::vector<uint8_t> dot(Dot * Dot * 4, 255);
    for (int y = 0; y < Dot; ++y) {
        for (int x = 0; x < Dot; ++x) {
            // Measured from pixel centres, so the dot is symmetrical: column 0 gives -0.96875 and
            // column 31 gives 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / (Dot / 2.0f) - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / (Dot / 2.0f) - 1.0f;
            const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // A smoothstep raised by 1.6 and clamped by ToByte, which flattens the middle into a
            // fully opaque disc. Halfway out, t = 0.5 gives 0.5 * 1.6 = 0.8, stored as 204; at t =
            // 0.7 the product is already above 1 and becomes 255.
            dot[static_cast<size_t>((y * Dot + x) * 4 + 3)] = ToByte(t * t * (3.0f - 2.0f * t) * 1.6f);
        }
    }
    // The particles' glow: a bright core inside the inner half and a halo fading to the rim.
    std::vector<uint8_t> glow(Dot * Dot * 4, 255);
    for (int y = 0; y < Dot; ++y) {
        for (int x = 0; x < Dot; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / (Dot / 2.0f) - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / (Dot / 2.0f) - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float core = std::clamp(1.0f - r * 2.0f, 0.0f, 1.0f);
            const float halo = std::clamp(1.0f - r, 0.0f, 1.0f);
            // At a quarter of the radius the core adds 0.25 * 1.4 = 0.35 and the halo 0.5625 *
            // 0.45 = 0.253, together 154 of 255. At half the radius the core is gone and the halo
            // alone leaves 29.
            glow[static_cast<size_t>((y * Dot + x) * 4 + 3)] = ToByte(core * core * 1.4f + halo * halo * 0.45f);
        }
    }
    // Single-level textures again, so the filter must not ask for mipmaps. Clamping keeps the
    // filter from mixing in the opposite edge at the rim.
    const auto upload = [](GLuint& id, const std::vector<uint8_t>& pixels) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Dot, Dot, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    upload(impl->softDotTexture, dot);
    upload(impl->glowDotTexture, glow);
    // Meshes wind clockwise on screen seen from the front (see engine/render/Mesh.h).
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn again at exactly the same depth, such as a layer over
    // another, is not rejected.
    glDepthFunc(GL_LEQUAL);
    GLint stencil = 0;
    // Describes the framebuffer bound at this moment, so Initialise should run with the window's
    // own one bound.
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    impl->stencilBits = stencil;
    if (stencil == 0) {
        Log::Info("[GL] no stencil buffer: UI masks clip to their rects");
    }
    return impl->quads.Initialise(error);
}

// May be called at any time between frames; an empty resolver leaves lookups to the catalogue
// alone.
void GlRenderer::SetSpriteResolver(SpriteResolver resolver) { impl->custom = std::move(resolver); }

// Only records the wish. The next Draw that has a view on the screen clamps the count and rebuilds
// the buffer in BeginScene.
void GlRenderer::SetAntialiasing(Antialiasing mode, int samples)
{
    impl->antialiasing = mode;
    impl->wantedSamples = samples;
}

// A copy of the figures written at the end of Draw, so it describes the last completed frame and
// is zero or default before the first.
GlRenderer::FrameStats GlRenderer::LastFrame() const { return impl->stats; }

// Draws a whole frame and leaves the screen's framebuffer bound. The steps depend on one another:
// canvases are built before the glyph pages are uploaded, and targets exist before a view draws
// into one or samples it.
void GlRenderer::Draw(const RenderState& state)
{
    Impl& d = *impl;
    ++d.frame;
    d.drawCalls = 0;
    // The canvases first: camera canvases draw right after their camera's view.
    d.ui.Build(d.resolver, d.atlas, d.stencilBits);
    // After the build, which is given the atlas to lay out text with, so that glyphs it added are
    // on the GPU before the first canvas is drawn.
    d.quads.SyncGlyphPages(d.atlas);
    // Sized after the build, when the number of canvases is known.
    d.canvasDrawn.assign(d.ui.BatchCount(), 0);
    d.SyncTargets();
    const auto onScreen = [](const CameraView& v) { return v.targetTexture == 0; };
    if (std::none_of(state.Views().begin(), state.Views().end(), onScreen)) {
        // No camera on the screen: show black rather than whatever the buffer held.
        glDisable(GL_SCISSOR_TEST);
        // SyncTargets has left the screen bound, so this clear lands there and not in a render
        // texture.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Render-texture views come first (see RenderState.h): each binds its framebuffer, and the
    // screen's views that follow can sample what they drew.
    const bool anyOnScreen = std::any_of(state.Views().begin(), state.Views().end(), onScreen);
    // Where screen views draw: 0 until BeginScene answers, then the same buffer for the rest of
    // the frame.
    GLuint screen = 0;
    GLuint bound = 0;
    bool sceneBegun = false;
    for (const CameraView& view : state.Views()) {
        int width = Screen::Width();
        int height = Screen::Height();
        GLuint wanted = screen;
        if (view.targetTexture != 0) {
            const GpuTarget* target = d.FindTarget(view.targetTexture);
            if (target == nullptr) {
                // Skips the camera's canvases too. They target a render texture, so the remaining
                // pass does not pick them up for the screen either.
                continue;
            }
            width = target->width;
            height = target->height;
            wanted = target->framebuffer;
        } else if (!sceneBegun) {
            // Once per frame, at the first screen view. A second call would clear what earlier
            // screen views had drawn.
            sceneBegun = true;
            screen = wanted = d.BeginScene(width, height);
            if (screen != 0) {
                bound = screen; // BeginScene bound it
            }
        }
        // When BeginScene returns 0, `bound` may still name the last render texture; the
        // comparison catches that and switches to the screen.
        if (bound != wanted) {
            glBindFramebuffer(GL_FRAMEBUFFER, wanted);
            bound = wanted;
        }
        d.DrawView(state, view);
        // Drawn into the same target as the view, so with an offscreen scene these canvases are
        // smoothed along with it.
        d.DrawUi(view.camera, false, width, height);
    }
    if (anyOnScreen && screen != 0) {
        // Puts the picture on the screen before the remaining canvases, which are therefore drawn
        // at full sharpness and not touched by the edge pass.
        d.EndScene();
    } else if (bound != 0) {
        // The last view drawn went into a render texture; the canvases below and ReadPixels need
        // the screen.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    d.DrawUi(nullptr, true, Screen::Width(), Screen::Height());
    // Taking a count also starts it afresh, so each is taken once per frame and kept in a local
    // for the two places that need it.
    const int spriteCalls = d.quads.TakeSpriteDrawCalls();
    const int uiCalls = d.quads.TakeCanvasDrawCalls();
    d.stats.drawCalls = d.drawCalls + spriteCalls + uiCalls;
    d.stats.spriteDrawCalls = spriteCalls;
    d.stats.uiDrawCalls = uiCalls;
    d.stats.canvases = static_cast<int>(d.ui.BatchCount());
    d.stats.glyphPages = static_cast<int>(d.atlas.Pages().size());
    // Last, when nothing holds a reference into the caches any more.
    d.FreeIdle();
}

// Reads the framebuffer currently bound, which after Draw is the screen. GL returns the bottom row
// first, so a caller that wants the top row first has to flip the result. 1280x720 takes 3,686,400
// bytes.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::string GlRenderer::Describe() const
{
    // glGetString returns null on an error, for instance without a current context, and building a
    // string from null is undefined; hence the question marks.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version != nullptr ? version : "?") + " on " + (renderer != nullptr ? renderer : "?");
}

} // namespace Trovask::App
