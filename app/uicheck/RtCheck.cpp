// Render textures through the GL backend in a real window, pixels checked on the screen:
//   - a camera draws a red quad and a yellow corner quad into a texture; a quad on the screen
//     samples it: red at its centre, yellow at the corner's place (so not upside down), the
//     texture camera's clear colour elsewhere;
//   - a camera canvas whose camera draws into a second texture (a green panel, a magenta strip
//     clipped by a rect mask) shows on another screen quad, and never on the screen itself;
//   - after resizing the first texture and releasing the second, the next frame still holds: the
//     first is made again at its new size, the second's quad draws untextured (white).
//   vorn_rtcheck [--screenshot FILE]
// Exit code 0 when every check holds, 1 when one fails, 2 for bad arguments.
#include "app/gl/GlRenderer.h"
#include "app/uicheck/GlWindow.h"
#include "app/uicheck/TestScenes.h"
#include "engine/core/World.h"
#include "engine/loop/Loop.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace Trovask::Engine;
using namespace Trovask::App::TestScenes;

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int TextureLayer = 8;
const Color ScreenClear(0.05f, 0.05f, 0.05f);
const Color TextureClear(0.1f, 0.1f, 0.4f);
const Color CanvasClear(0.2f, 0.2f, 0.2f);
const Color Red(0.9f, 0.2f, 0.1f);
const Color Yellow(1.0f, 0.9f, 0.0f);
const Color Green(0.1f, 0.8f, 0.2f);
const Color Magenta(1.0f, 0.0f, 1.0f);

// The screen quads: 3 units wide, uv (0, 0) at the bottom-left, facing the main camera.
constexpr float MonitorSize = 3.0f;
const Vector3 QuadMonitor(-2, 0, 0);
const Vector3 CanvasMonitor(2, 0, 0);

struct Targets {
    int quadTexture = 0;
    int canvasTexture = 0;
};

Camera& MakeTextureCamera(Scene& scene, const char* name, Vector3 at, int target, Color clear)
{
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().localPosition = at;
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 1.0f;
    camera.clearColor = clear;
    camera.targetTexture = target;
    camera.cullingMask = 1 << TextureLayer;
    return camera;
}

MeshRenderer& MakeQuad(Scene& scene, Vector3 at, float size, Color color)
{
    return MakeMesh(scene, nullptr, Mesh::Quad({size, size}), at, color, "Unlit");
}

Targets BuildScene()
{
    Targets made;
    Scene& scene = World::Get().CreateScene("Render Texture Check");
    MakeCamera(scene, ScreenClear).cullingMask = ~(1 << TextureLayer);

    // The quad texture's camera sees x 99..101, y -1..1.
    made.quadTexture = RenderTexture::Create(128, 128).Id();
    MakeTextureCamera(scene, "Quad Camera", {100, 0, -10}, made.quadTexture, TextureClear);
    MakeQuad(scene, {100, 0, 0}, 1.0f, Red).layer = TextureLayer;
    MakeQuad(scene, {99.4f, 0.7f, 0}, 0.4f, Yellow).layer = TextureLayer;

    // The canvas texture's camera draws no mesh: only its canvas, in the texture's pixels.
    made.canvasTexture = RenderTexture::Create(128, 128).Id();
    Camera& canvasCamera = MakeTextureCamera(scene, "Canvas Camera", {200, 0, -10}, made.canvasTexture, CanvasClear);
    canvasCamera.cullingMask = 0;
    Canvas& canvas = MakeCanvas(scene, nullptr);
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = canvasCamera;
    MakeImage(canvas.Object(), "Panel", {32, 32, 64, 64}, Green);
    RectTransform& strip = MakeRect(canvas.Object(), "Strip", {0, 104, 64, 16});
    strip.Object().AddComponent<RectMask2D>();
    MakeImage(strip.Object(), "Spill", {0, 0, 128, 16}, Magenta);

    const struct {
        Vector3 at;
        int texture;
    } monitors[] = {{QuadMonitor, made.quadTexture}, {CanvasMonitor, made.canvasTexture}};
    for (const auto& m : monitors) {
        MeshRenderer& quad = MakeQuad(scene, m.at, MonitorSize, Color::White());
        quad.material().SetRenderTexture(Material::MainTextureProperty, m.texture);
    }
    return made;
}

int failures = 0;

void Expect(bool ok, const std::string& what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    failures += ok ? 0 : 1;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows from the bottom, like screen coordinates

    // Largest channel difference from a colour at a pixel, and the pixel for the report.
    int Distance(Vector2 at, Color c, std::string& detail) const
    {
        const int x = std::clamp(static_cast<int>(at.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(at.y), 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        const float want[3] = {c.r, c.g, c.b};
        int worst = 0;
        for (int i = 0; i < 3; ++i) {
            worst = std::max(worst, std::abs(int{p[i]} - static_cast<int>(std::lround(want[i] * 255))));
        }
        char text[64];
        std::snprintf(text, sizeof(text), " (%d, %d) is %d %d %d", x, y, p[0], p[1], p[2]);
        detail = text;
        return worst;
    }
};

// The screen pixel showing a monitor's texture at uv.
Vector2 OnMonitor(Vector3 monitor, float u, float v)
{
    const Vector3 world = monitor + Vector3((u - 0.5f) * MonitorSize, (v - 0.5f) * MonitorSize, 0);
    return ToVector2(Camera::Main()->WorldToScreenPoint(world));
}

struct ColourCheck {
    const char* what;
    Vector2 at;
    Color colour;
};

void Check(const Picture& p, const ColourCheck* checks, size_t count, const char* stage)
{
    for (size_t i = 0; i < count; ++i) {
        std::string detail;
        const int d = p.Distance(checks[i].at, checks[i].colour, detail);
        Expect(d <= 12, std::string(stage) + ": " + checks[i].what + detail);
    }
}

Picture Frame(Trovask::App::GlRenderer& renderer, Trovask::App::GlWindow& window)
{
    Loop::Frame(1.0f / 60.0f);
    Picture picture;
    picture.width = window.Width();
    picture.height = window.Height();
    picture.rgba = renderer.ReadPixels(picture.width, picture.height);
    window.Swap();
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    std::string screenshot = "rtcheck.png";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: vorn_rtcheck [--screenshot FILE]\n");
            return 2;
        }
    }
    Trovask::App::GlWindow window;
    std::string error;
    if (!window.Open("Vorn render texture check", Width, Height, error)) {
        std::fprintf(stderr, "vorn_rtcheck: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    {
        Trovask::App::GlRenderer renderer;
        if (!renderer.Initialise(error)) {
            std::fprintf(stderr, "vorn_rtcheck: %s\n", error.c_str());
            return 1;
        }
        std::printf("vorn_rtcheck: %s, %dx%d\n", renderer.Describe().c_str(), window.Width(), window.Height());
        Font::SetDefaultPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        const Targets scene = BuildScene();
        RenderState::Attach(&renderer);

        // The very first frame: the screen samples what the texture cameras drew before it.
        const Picture first = Frame(renderer, window);
        if (first.width != Width || first.height != Height) {
            Expect(false, "the drawable is " + std::to_string(first.width) + "x" + std::to_string(first.height));
        } else {
            const ColourCheck checks[] = {
                {"the quad's colour at the monitor's centre", OnMonitor(QuadMonitor, 0.5f, 0.5f), Red},
                {"the corner quad, upper left", OnMonitor(QuadMonitor, 0.2f, 0.85f), Yellow},
                {"below it, the texture's clear colour", OnMonitor(QuadMonitor, 0.2f, 0.15f), TextureClear},
                {"right of the quad, the texture's clear colour", OnMonitor(QuadMonitor, 0.9f, 0.5f), TextureClear},
                {"the canvas panel at the monitor's centre", OnMonitor(CanvasMonitor, 0.5f, 0.5f), Green},
                {"the masked strip inside its mask", OnMonitor(CanvasMonitor, 0.25f, 0.875f), Magenta},
                {"the masked strip clipped outside", OnMonitor(CanvasMonitor, 0.75f, 0.875f), CanvasClear},
                {"the canvas is not drawn on the screen", {64, 64}, ScreenClear},
            };
            Check(first, checks, std::size(checks), "first frame");
        }

        RenderTexture::Find(scene.quadTexture)->Resize(64, 32);
        RenderTexture::Release(scene.canvasTexture);
        Frame(renderer, window);
        const Picture after = Frame(renderer, window);
        if (!Trovask::App::WritePng(screenshot, after.width, after.height, after.rgba.data())) {
            std::fprintf(stderr, "vorn_rtcheck: cannot write %s\n", screenshot.c_str());
            status = 1;
        }
        if (after.width == Width && after.height == Height) {
            // 64x32: the camera now sees x 98..102, so the red quad covers the middle quarter.
            const ColourCheck checks[] = {
                {"the quad at the centre of the resized texture", OnMonitor(QuadMonitor, 0.5f, 0.5f), Red},
                {"the wider view's clear colour left of it", OnMonitor(QuadMonitor, 0.3f, 0.5f), TextureClear},
                {"a released texture samples white", OnMonitor(CanvasMonitor, 0.5f, 0.5f), Color::White()},
                {"its canvas is still not on the screen", {64, 64}, ScreenClear},
            };
            Check(after, checks, std::size(checks), "resized and released");
        }
        RenderState::Detach();
        Loop::ResetEngine();
    }
    std::printf("vorn_rtcheck: %s (%s)\n", failures == 0 && status == 0 ? "passed" : "FAILED", screenshot.c_str());
    return failures == 0 && status == 0 ? 0 : 1;
}
