// Renders a scene of meshes, sprites and a UI canvas (images of each kind, a rect mask, a stencil
// mask, a faded group, labels in German, French, Italian and Spanish) through the GL backend in a
// real window, writes the picture and checks pixels at known places:
//   vorn_uicheck [--screenshot FILE] [--frames N] [--font PATH]
// An image whose sprite names a catalogued PNG (written beside the screenshot) shows that picture
// through the backend's own sprite cache.
// Exit code 0 when every check holds, 1 when one fails, 2 for bad arguments.
#include "app/gl/GlRenderer.h"
#include "app/uicheck/GlWindow.h"
#include "app/uicheck/TestScenes.h"
#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace Trovask::Engine;
using namespace Trovask::App::TestScenes;

// The rects in BuildScene and the points in CheckColours are pixels of a screen of exactly this
// size, so main compares nothing when the drawable differs. Changing the size means moving both.
constexpr int Width = 800;
constexpr int Height = 600;
const Color Clear(0.10f, 0.12f, 0.18f);
// Picture::Ink measures against this colour. 0.95 becomes 242 of 255, so with its limit of 80 a
// pixel counts as ink once a channel falls to 161 or lower.
const Color Paper(0.95f, 0.95f, 0.95f);
const Color Ink(0.1f, 0.1f, 0.1f);
// The colour of the catalogued picture.
const Color Amber(0.85f, 0.55f, 0.2f);

// A content folder of one asset, Icon_Check: an 8x8 amber PNG. False when it cannot be written.
bool WriteContent(const std::filesystem::path& folder)
{
    // The error_code overload reports a failure without throwing; the function's result comes from
    // writing the PNG.
    std::error_code error;
    std::filesystem::create_directories(folder / "icons", error);
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 8 * 8; ++i) {
        // Amber in bytes: 0.85 * 255 = 216.75 rounds to 217, 0.55 gives 140 and 0.2 gives 51.
        // Change both together, since CheckColours compares the drawn picture with Amber.
        pixels.insert(pixels.end(), {217, 140, 51, 255});
    }
    // The temporary stream closes at the end of this statement, so the catalogue is out of its
    // buffer before SetContentRoot gets the folder.
    std::ofstream(folder / "catalog.json")
        << R"({"assets":[{"key":"Icon_Check","file":"icons/Check.png","type":"bytes","labels":["Sprite"]}]})";
    Trovask::Engine::Assets::SetContentRoot(folder.string());
    return Trovask::App::WritePng((folder / "icons" / "Check.png").string(), 8, 8, pixels.data());
}

// The pixels read back from the last frame. Row 0 is the bottom one, so UI positions index it
// without flipping y.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // rows from the bottom, like screen coordinates

    // Four bytes a pixel, with no bounds check: callers keep x and y inside the picture. At width
    // 800, (100, 520) starts at byte (520 * 800 + 100) * 4 = 1664400. The cast makes the product
    // size_t before it can overflow an int.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Largest channel difference from a colour.
    int Distance(int x, int y, Color c) const
    {
        const uint8_t* p = At(x, y);
        const float want[3] = {c.r, c.g, c.b};
        int worst = 0;
        for (int i = 0; i < 3; ++i) {
            // Colours are scaled to bytes first, so 0.8 is compared as 204. Alpha is left out.
            worst = std::max(worst, std::abs(int{p[i]} - static_cast<int>(std::lround(want[i] * 255))));
        }
        return worst;
    }
    // Pixels in [x0, x1) x [y0, y1) further than 80 from the paper: ink.
    int Ink(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        // The rect is clamped to the picture, so a part outside adds nothing. Whatever is not
        // paper counts, the clear colour included, so a rect meant to be blank has to lie within
        // the Paper image.
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                count += Distance(x, y, Paper) > 80 ? 1 : 0;
            }
        }
        return count;
    }
};

// Filled by BuildScene and read by the two check functions, so that they look where things were
// really placed.
struct Layout {
    // World points, projected once the camera has run a frame.
    Vector3 unlitBox;
    Vector3 sprite;
    // Labels' rects in pixels, and the pairs of a base letter and its accented form.
    Rect labels[4];
    Rect pairs[4][2];
};

// Same order as Layout::labels; CheckText prints the sentence with its result.
const char* const Sentences[4] = {
    "Größe: Äpfel, Öl und Übermaß",
    "Élève, garçon, crème brûlée, où",
    "Perché già così? È là, più su",
    "¿Dónde está el niño? ¡Señor!",
};
// The base letter comes first: CheckText takes the body rows from it. A new pair needs a base
// whose shape stays unchanged under the mark; i and í would fit badly, because the accent replaces
// the dot.
const char* const Pairs[4][2] = {{"n", "ñ"}, {"e", "é"}, {"c", "ç"}, {"A", "Ä"}};

Layout BuildScene()
{
    Layout layout;
    Scene& scene = World::Get().CreateScene("UI Check");
    MakeCamera(scene, Clear);
    Shader::SetGlobalVector(Shader::LightDirection, Vector4(Vector3(0.3f, -1.0f, 0.6f).Normalized(), 0));
    // The 3-D things sit in the gaps between the UI's rows: y 400..480 and right of the group.
    layout.unlitBox = Vector3(-4.0f, 2.7f, 0);
    // Unlit, so the pixel at the centre can be compared with the plain colour. The two lit meshes
    // are drawn but have no colour check, as shading changes what they show.
    MakeMesh(scene, nullptr, Mesh::Box({0.8f, 0.8f, 0.8f}), layout.unlitBox, Color(0, 0.8f, 0), "Unlit");
    MakeMesh(scene, nullptr, Mesh::Sphere(0.5f), {5.4f, 1.0f, 0}, Color(0.9f, 0.6f, 0.3f), "Lit");
    MakeMesh(scene, nullptr, Mesh::Torus(0.45f, 0.15f), {7.0f, 1.0f, 0}, Color(0.4f, 0.6f, 0.9f), "Lit");
    // Ten sprites of one texture: one batch.
    auto white = SolidTexture(4, Color::White());
    layout.sprite = Vector3(0, 2.7f, 0);
    // Centres run from x = 0 to 5.4 in steps of 0.6, leaving gaps of 0.2 between sprites 0.4 wide.
    // CheckColours samples the first, and main expects one draw call for all ten, which needs the
    // shared texture.
    for (int i = 0; i < 10; ++i) {
        MakeSprite(scene, nullptr, white, layout.sprite + Vector3(0.6f * static_cast<float>(i), 0, 0), 0.4f, Color(1, 0.5f, 0));
    }

    AddSprite("framed", FramedTexture(16, 4, Color(0, 1, 0), Color(0, 0, 1)));
    AddSprite("disc", DiscTexture(64));
    SceneObject& ui = MakeCanvas(scene, nullptr).Object();
    MakeImage(ui, "Badge", {40, 480, 120, 80}, Color(1, 0, 0));
    Image& frame = MakeImage(ui, "Frame", {200, 480, 200, 80}, Color::White(), "framed");
    frame.type = ImageType::Sliced;
    // Equal to the border given to FramedTexture, so the slices cut where green turns to blue.
    // Drawn unsliced, the 16 px texture stretched to 200 would have a border 4 / 16 * 200 = 50 px
    // wide, and the check 10 px in would find green.
    frame.border = {4, 4, 4, 4};
    // No resolver of the check's own knows this key: the catalogue's PNG shows.
    MakeImage(ui, "Catalogued", {680, 480, 80, 80}, Color::White(), "Icon_Check");
    MakeImage(ui, "Gauge Back", {440, 480, 200, 40}, Color::Black());
    Image& gauge = MakeImage(ui, "Gauge", {440, 480, 200, 40}, Color(1, 1, 0));
    gauge.type = ImageType::Filled;
    // Half of 200 units from x = 440 puts the edge at 540; the checks sample 490 and 590, well to
    // either side. No fill direction is set, so they count on the default filling from the left.
    gauge.fillAmount = 0.5f;

    RectTransform& clip = MakeRect(ui, "Clip", {40, 300, 200, 100});
    clip.Object().AddComponent<RectMask2D>();
    MakeImage(clip.Object(), "Spill", {0, 0, 400, 100}, Color(1, 0, 1));
    // A clip with 50 units of bottom padding: the lower half of its child is hidden.
    RectTransform& padded = MakeRect(ui, "Padded Clip", {640, 300, 100, 100});
    // The second component is the bottom inset: of y 300..400 on screen, 350..400 stays visible.
    // The checks sample 375 and 325.
    padded.Object().AddComponent<RectMask2D>().padding = Vector4(0, 50, 0, 0);
    MakeImage(padded.Object(), "Padded Spill", {0, 0, 100, 100}, Color(1, 0, 1));
    Image& porthole = MakeImage(ui, "Porthole", {300, 300, 100, 100}, Color::White(), "disc");
    // The disc shapes the stencil without showing its own white. Its child is a full square, so
    // the sampled corner (304, 304), about 65 px from the centre of a disc of radius 50, tells a
    // working mask from none.
    porthole.Object().AddComponent<Mask>().showMaskGraphic = false;
    MakeImage(porthole.Object(), "View", {0, 0, 100, 100}, Color(0, 1, 1));
    MakeImage(ui, "Fade Back", {500, 300, 100, 100}, Color::Black());
    RectTransform& fade = MakeRect(ui, "Fade", {500, 300, 100, 100});
    // Set on the parent, not the image, so the check covers the group's alpha reaching its child:
    // white at half alpha over black gives about 128.
    fade.Object().AddComponent<CanvasGroup>().alpha = 0.5f;
    MakeImage(fade.Object(), "Fade Image", {0, 0, 100, 100}, Color::White());

    // The texts below are its children and take positions from its corner at (20, 20). That is
    // where the + 20 in the recorded rects comes from; move the paper and they must follow.
    Image& paper = MakeImage(ui, "Paper", {20, 20, 760, 250}, Paper);
    for (int i = 0; i < 4; ++i) {
        const Rect at(20, 190 - 45 * static_cast<float>(i), 460, 30);
        // Without wrapping, a sentence stays on one line, which the blank strip tested below each
        // label depends on.
        MakeText(paper.Object(), "Sentence", at, Sentences[i], 22, Ink).wrap = false;
        layout.labels[i] = Rect(at.x + 20, at.y + 20, at.width, at.height);
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 2; ++j) {
            // Two pairs a row, letters 48 px apart; i / 2 is meant as whole-number division. For i
            // = 3, j = 1 this is x = 540 + 100 + 48 = 688 and y = 150 - 90 = 60, recorded as (708,
            // 80) on screen. Both letters get equal rects at whole pixels, so they can be compared
            // pixel by pixel.
            const Rect at(540 + 100 * static_cast<float>(i % 2) + 48 * static_cast<float>(j), 150 - 90 * static_cast<float>(i / 2), 48, 56);
            MakeText(paper.Object(), "Letter", at, Pairs[i][j], 40, Ink);
            layout.pairs[i][j] = Rect(at.x + 20, at.y + 20, at.width, at.height);
        }
    }
    return layout;
}

struct ColourCheck {
    const char* what;
    Vector2 at;
    Color colour;
    bool same; // false: the pixel must NOT be this colour
};

int failures = 0;

// A failure is counted and the run goes on, so one run reports every broken check; main turns the
// count into the exit code.
void Expect(bool ok, const std::string& what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    failures += ok ? 0 : 1;
}

void CheckColours(const Picture& p, const Layout& layout)
{
    const Camera* camera = Camera::Main();
    // Without a main camera the point falls back to pixel (0, 0), which shows the clear colour, so
    // the check fails instead of dereferencing null.
    const Vector2 box = camera != nullptr ? ToVector2(camera->WorldToScreenPoint(layout.unlitBox)) : Vector2();
    const Vector2 sprite = camera != nullptr ? ToVector2(camera->WorldToScreenPoint(layout.sprite)) : Vector2();
    const ColourCheck checks[] = {
        {"unlit mesh at its projected centre", box, Color(0, 0.8f, 0), true},
        {"sprite at its projected centre", sprite, Color(1, 0.5f, 0), true},
        {"image colour at its centre", {100, 520}, Color(1, 0, 0), true},
        {"sliced image: centre", {300, 520}, Color(0, 0, 1), true},
        {"sliced image: 2 px in is the border", {202, 520}, Color(0, 1, 0), true},
        {"sliced image: 10 px in the border is over", {210, 520}, Color(0, 0, 1), true},
        {"image showing a catalogued PNG", {720, 520}, Amber, true},
        {"filled image: the filled half", {490, 500}, Color(1, 1, 0), true},
        {"filled image: the empty half", {590, 500}, Color::Black(), true},
        {"rect mask: the child inside", {140, 350}, Color(1, 0, 1), true},
        {"rect mask: the child outside is clipped", {340, 350}, Color(1, 0, 1), false},
        {"padded rect mask: the child above the padding", {690, 375}, Color(1, 0, 1), true},
        {"padded rect mask: the child in the bottom padding is clipped", {690, 325}, Color(1, 0, 1), false},
        {"stencil mask: the child inside the disc", {350, 350}, Color(0, 1, 1), true},
        {"stencil mask: the child's corner outside the disc", {304, 304}, Color(0, 1, 1), false},
        {"canvas group at half alpha over black", {550, 350}, Color(0.5f, 0.5f, 0.5f), true},
    };
    for (const ColourCheck& c : checks) {
        const int x = static_cast<int>(c.at.x), y = static_cast<int>(c.at.y);
        const int d = p.Distance(x, y, c.colour);
        const uint8_t* px = p.At(x, y);
        char detail[96];
        std::snprintf(detail, sizeof(detail), " (%d, %d) is %d %d %d", x, y, px[0], px[1], px[2]);
        // The limits leave a gap on purpose: up to 12 allows for rounding and blending, while a
        // colour that must be absent has to be more than 60 away. A distance of 30 fails either
        // kind.
        Expect(c.same ? d <= 12 : d > 60, std::string(c.what) + detail);
    }
}

void CheckText(const Picture& p, const Layout& layout)
{
    for (int i = 0; i < 4; ++i) {
        const Rect r = layout.labels[i];
        const auto x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
        const auto x1 = static_cast<int>(r.XMax()), y1 = static_cast<int>(r.YMax());
        const int inside = p.Ink(x0, y0, x1, y1);
        // The 15 px gap below each label and the paper right of the labels stay blank.
        const int below = p.Ink(x0, y0 - 14, x1, y0);
        // The strip ends at x = 530, short of the first letter pair at 560, whose ink would
        // otherwise count as overflow.
        const int right = p.Ink(x1, y0, x1 + 30, y1);
        // More than 300 inked pixels rules out a blank label; the two strips catch text that runs
        // out of its rect.
        Expect(inside > 300 && below == 0 && right == 0,
               std::string("label \"") + Sentences[i] + "\": ink " + std::to_string(inside) + " inside, " +
                   std::to_string(below + right) + " outside");
    }
    // An accented letter is its base letter plus a mark: the same ink on the rows the base letter
    // covers, and more ink above or below them. A missing glyph's box fails the first part.
    for (const auto& pair : layout.pairs) {
        // The loop variable has to stay a reference: its distance from the start of the array
        // gives the index into Pairs.
        const int i = static_cast<int>(&pair - layout.pairs);
        const auto w = static_cast<int>(pair[0].width), h = static_cast<int>(pair[0].height);
        std::vector<char> base(static_cast<size_t>(w * h)), marked(static_cast<size_t>(w * h));
        std::vector<char> bodyRow(static_cast<size_t>(h), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t k = static_cast<size_t>(y * w + x);
                // A rect of one pixel makes Ink return 0 or 1, so these are flags that the bitwise
                // operators below can combine.
                base[k] = p.Ink(static_cast<int>(pair[0].x) + x, static_cast<int>(pair[0].y) + y,
                                static_cast<int>(pair[0].x) + x + 1, static_cast<int>(pair[0].y) + y + 1);
                marked[k] = p.Ink(static_cast<int>(pair[1].x) + x, static_cast<int>(pair[1].y) + y,
                                  static_cast<int>(pair[1].x) + x + 1, static_cast<int>(pair[1].y) + y + 1);
                // A row belongs to the body as soon as one pixel of the base letter is inked in
                // it.
                bodyRow[static_cast<size_t>(y)] |= base[k];
            }
        }
        int both = 0, either = 0, mark = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t k = static_cast<size_t>(y * w + x);
                // Body rows measure how well the shapes agree; in the other rows the base is
                // blank, so ink there belongs to the mark, be it the tilde of ñ or the cedilla of
                // ç.
                if (bodyRow[static_cast<size_t>(y)] != 0) {
                    both += base[k] & marked[k];
                    either += base[k] | marked[k];
                } else {
                    mark += marked[k];
                }
            }
        }
        // Shared ink over combined ink: 180 of 200 pixels gives 0.90 and passes, 150 of 200 gives
        // 0.75 and fails. Two blank letters give 0 without a division by zero.
        const float overlap = either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 0.0f;
        char detail[128];
        std::snprintf(detail, sizeof(detail), "letter %s against %s: body overlap %.2f, mark ink %d", Pairs[i][1], Pairs[i][0],
                      overlap, mark);
        // The mark limit catches a font that draws the plain letter in place of the accented one:
        // the overlap would be perfect but no ink would lie outside the body.
        Expect(either > 20 && overlap >= 0.8f && mark >= 6, detail);
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string screenshot = "uicheck.png";
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int frames = 3;
    for (int i = 1; i < argc; ++i) {
        // A known flag in last place has no value, matches no branch and ends in the usage
        // message.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            // atoi gives 0 for text that is no number, which the clamp raises to 1. At least one
            // frame is needed, or the picture would stay empty.
            frames = std::clamp(std::atoi(argv[++i]), 1, 10000);
        } else if (std::strcmp(argv[i], "--font") == 0 && hasValue) {
            font = argv[++i];
        } else {
            std::fprintf(stderr, "usage: vorn_uicheck [--screenshot FILE] [--frames N] [--font PATH]\n");
            return 2;
        }
    }
    Trovask::App::GlWindow window;
    std::string error;
    if (!window.Open("Vorn UI check", Width, Height, error)) {
        std::fprintf(stderr, "vorn_uicheck: %s\n", error.c_str());
        return 1;
    }
    int status = 0;
    {
        // Lives in this inner block, so it is destroyed while the window is still open.
        Trovask::App::GlRenderer renderer;
        if (!renderer.Initialise(error)) {
            std::fprintf(stderr, "vorn_uicheck: %s\n", error.c_str());
            return 1;
        }
        std::printf("vorn_uicheck: %s, %dx%d\n", renderer.Describe().c_str(), window.Width(), window.Height());
        Font::SetDefaultPath(font);
        renderer.SetSpriteResolver(FindSprite);
        // Made absolute first, because a bare name such as uicheck.png has no parent path.
        const auto content = std::filesystem::absolute(screenshot).parent_path() / "uicheck-content";
        if (!WriteContent(content)) {
            std::fprintf(stderr, "vorn_uicheck: cannot write %s\n", content.string().c_str());
            return 1;
        }
        const Layout layout = BuildScene();
        RenderState::Attach(&renderer);
        Picture picture;
        for (int frame = 0; frame < frames; ++frame) {
            Loop::Frame(1.0f / 60.0f);
            // Read before Swap, since the back buffer's content is undefined once it has been
            // presented.
            if (frame + 1 == frames) {
                picture.width = window.Width();
                picture.height = window.Height();
                picture.rgba = renderer.ReadPixels(picture.width, picture.height);
            }
            window.Swap();
        }
        // Saved before the checks run, so a failing run still leaves its picture to look at.
        if (!Trovask::App::WritePng(screenshot, picture.width, picture.height, picture.rgba.data())) {
            std::fprintf(stderr, "vorn_uicheck: cannot write %s\n", screenshot.c_str());
            status = 1;
        }
        const auto stats = renderer.LastFrame();
        std::printf("draw calls: %d (sprite runs %d, UI %d), glyph pages %d\n", stats.drawCalls, stats.spriteDrawCalls,
                    stats.uiDrawCalls, stats.glyphPages);
        // The checks index pixels with no bounds test of their own, so a drawable of another size
        // is reported as one failure and not sampled.
        if (picture.width == Width && picture.height == Height) {
            CheckColours(picture, layout);
            CheckText(picture, layout);
            Expect(stats.spriteDrawCalls == 1, "ten sprites of one texture draw in one batch");
        } else {
            Expect(false, "the drawable is " + std::to_string(picture.width) + "x" + std::to_string(picture.height));
        }
        // Detached before the block ends, so RenderState does not keep a pointer to a destroyed
        // renderer.
        RenderState::Detach();
        Loop::ResetEngine();
        ClearSprites();
        Assets::SetContentRoot("");
    }
    std::printf("vorn_uicheck: %s (%s)\n", failures == 0 && status == 0 ? "passed" : "FAILED", screenshot.c_str());
    return failures == 0 && status == 0 ? 0 : 1;
}
