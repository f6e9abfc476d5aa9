/*
 * Builds scene objects in code: the Make functions create an object, add its component and return
 * a reference, so the caller can set what the parameters leave out. MakeImage and MakeText get
 * their rect from MakeRect. World sprites hold their texture directly, while a UI image holds a
 * string key that FindSprite looks up in the map filled by AddSprite, so a key has to be
 * registered before a frame draws an image using it. BuildTestRoom combines these parts but makes
 * no camera, which is left to its caller.
 */
#include "app/uicheck/TestScenes.h"

#include "engine/render/Material.h"

#include <cmath>
#include <unordered_map>

namespace Trovask::App::TestScenes {
namespace {

using namespace Trovask::Engine;

// Built on the first call and kept across scenes, so the map goes on owning its textures until
// ClearSprites. There is no lock: use it from one thread.
std::unordered_map<std::string, std::shared_ptr<Texture>>& Sprites()
{
    static std::unordered_map<std::string, std::shared_ptr<Texture>> sprites;
    return sprites;
}

// Lines a notebook of the hotel could hold, in the game's four languages.
const char* const Paragraphs[] = {
    "Die Größe des Schlüssels passt nicht: Äpfel, Öl und Übermaß im Flur.",
    "L'élève a trouvé la clé sous la crème brûlée, où était le garçon ?",
    "Perché la porta è chiusa? Già così tardi, più in là c'è la città.",
    "¿Dónde está el niño? ¡Señor, mañana abriremos la caja fuerte!",
};

} // namespace

// A second texture under the same key replaces the first; pointers FindSprite gave out for the old
// one dangle if the map was its last owner.
void AddSprite(const std::string& key, std::shared_ptr<Texture> texture) { Sprites()[key] = std::move(texture); }

// Returns a borrowed pointer, good only while the map holds the entry. An image without a key and
// a key nobody registered both give null; find is used because operator[] would add an empty entry
// for each miss.
const Texture* FindSprite(const Image& image)
{
    if (image.sprite.empty()) {
        return nullptr;
    }
    auto found = Sprites().find(image.sprite);
    return found != Sprites().end() ? found->second.get() : nullptr;
}

void ClearSprites() { Sprites().clear(); }

std::shared_ptr<Texture> SolidTexture(int size, Color color) { return std::make_shared<Texture>(size, size, color); }

// Pixel centres are mapped to -1..1 and alpha falls from 1 to 0 over the outer eighth of the
// radius. At size 64 that is a 4 pixel rim: distance 0.875 gives (1 - 0.875) * 8 = 1, distance
// 0.95 gives 0.4, and the corners clamp to 0.
std::shared_ptr<Texture> DiscTexture(int size)
{
    auto texture = std::make_shared<Texture>(size, size, Color::Clear());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float alpha = std::fmax(0.0f, std::fmin(1.0f, (1.0f - std::sqrt(dx * dx + dy * dy)) * 8.0f));
            texture->SetPixel(x, y, Color(1, 1, 1, alpha));
        }
    }
    texture->Apply();
    return texture;
}

// The texture starts out filled with `inside`, so the loop only writes the rim. Size 32 with
// border 8 leaves a 16 x 16 centre. Point filtering keeps the two colours from blending when the
// frame is stretched.
std::shared_ptr<Texture> FramedTexture(int size, int border, Color edge, Color inside)
{
    auto texture = std::make_shared<Texture>(size, size, inside);
    texture->filter = TextureFilter::Point;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (x < border || y < border || x >= size - border || y >= size - border) {
                texture->SetPixel(x, y, edge);
            }
        }
    }
    texture->Apply();
    return texture;
}

Camera& MakeCamera(Scene& scene, Color clear)
{
    SceneObject& object = scene.CreateObject("Main Camera");
    object.SetTag(Camera::MainCameraTag);
    object.GetTransform().localPosition = {0, 0, -10};
    Camera& camera = object.AddComponent<Camera>();
    // Seen from z = -10, the plane z = 0 is 2 * 10 * tan(30°) = 11.55 units high, so on a 600
    // pixel high screen one unit there is about 52 pixels.
    camera.fieldOfView = 60;
    camera.clearColor = clear;
    return camera;
}

Canvas& MakeCanvas(Scene& scene, SceneObject* parent)
{
    SceneObject& object = scene.CreateObject("Canvas", parent);
    object.AddComponent<RectTransform>();
    return object.AddComponent<Canvas>();
}

RectTransform& MakeRect(SceneObject& parent, const std::string& name, Rect at)
{
    SceneObject& object = parent.OwnerScene().CreateObject(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // With both anchors on one point the parent's size drops out, so sizeDelta is the rect's whole
    // size and anchoredPosition its lower-left corner.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = at.Position();
    rect.sizeDelta = at.Size();
    return rect;
}

Image& MakeImage(SceneObject& parent, const std::string& name, Rect at, Color color, const std::string& sprite)
{
    Image& image = MakeRect(parent, name, at).Object().AddComponent<Image>();
    image.color = color;
    image.sprite = sprite;
    return image;
}

Text& MakeText(SceneObject& parent, const std::string& name, Rect at, const std::string& value, float size, Color color)
{
    Text& text = MakeRect(parent, name, at).Object().AddComponent<Text>();
    text.text = value;
    text.fontSize = size;
    text.color = color;
    return text;
}

MeshRenderer& MakeMesh(Scene& scene, SceneObject* parent, std::shared_ptr<Mesh> mesh, Vector3 position, Color color,
                       const char* shader)
{
    SceneObject& object = scene.CreateObject("Mesh", parent);
    object.GetTransform().localPosition = position;
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    // A new material for each call, so the colour set here leaves other objects alone even when
    // they share the mesh.
    auto material = std::make_shared<Material>(shader);
    material->SetMainColor(color);
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

SpriteRenderer& MakeSprite(Scene& scene, SceneObject* parent, std::shared_ptr<Texture> texture, Vector3 position, float size,
                           Color color)
{
    SceneObject& object = scene.CreateObject("Sprite", parent);
    object.GetTransform().localPosition = position;
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = std::move(texture);
    sprite.size = {size, size};
    sprite.color = color;
    return sprite;
}

// The counts are kept by hand: `sliced` and `label` count for themselves, but a direct MakeImage
// call needs its own increment or the totals drift. As written they come to 200 meshes, 100
// sprites, 34 images and 28 texts.
RoomContents BuildTestRoom(Scene& scene, SceneObject& root, int width, int height)
{
    RoomContents made;
    AddSprite("frame", FramedTexture(32, 8, Color(0.35f, 0.25f, 0.15f), Color(0.93f, 0.88f, 0.78f)));
    AddSprite("disc", DiscTexture(64));

    // 200 meshes in a 20 x 10 grid receding from the camera, four shapes, eight colours.
    const std::shared_ptr<Mesh> shapes[] = {Mesh::Box({0.7f, 0.7f, 0.7f}), Mesh::Cylinder(0.35f, 0.8f, 24),
                                            Mesh::Sphere(0.4f, 24, 16), Mesh::Torus(0.35f, 0.12f, 32, 16)};
    // i = 47 lands in column 7, row 2: a torus at (-2.5, -2.6, 5) in hue 7/8. As 20 divides by 4,
    // a column keeps one shape, while the hue shifts by half a turn from row to row.
    for (int i = 0; i < 200; ++i) {
        const int col = i % 20;
        const int row = i / 20;
        const Vector3 at(-9.5f + static_cast<float>(col), -3.0f + static_cast<float>(row % 5) * 0.2f, 2.0f + static_cast<float>(row) * 1.5f);
        MakeMesh(scene, &root, shapes[i % 4], at, Color::HSVToRGB(static_cast<float>(i % 8) / 8.0f, 0.6f, 0.9f), "Lit");
        ++made.meshes;
    }
    // 100 glowing sprites above them, one texture.
    auto disc = DiscTexture(64);
    for (int i = 0; i < 100; ++i) {
        const Vector3 at(-8.0f + static_cast<float>(i % 10) * 1.7f, 0.5f + static_cast<float>(i / 10) * 0.45f, 4.0f + static_cast<float>(i % 7));
        MakeSprite(scene, &root, disc, at, 0.6f, Color(1.0f, 0.8f, 0.4f, 0.8f));
        ++made.sprites;
    }

    Canvas& canvas = MakeCanvas(scene, &root);
    SceneObject& ui = canvas.Object();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Color ink(0.15f, 0.12f, 0.1f);
    const auto sliced = [&](SceneObject& parent, const std::string& name, Rect at) -> Image& {
        Image& image = MakeImage(parent, name, at, Color::White(), "frame");
        image.type = ImageType::Sliced;
        // Has to match the 8 pixel rim of the "frame" texture, or the slices would cut through the
        // wrong colour.
        image.border = {8, 8, 8, 8};
        ++made.images;
        return image;
    };
    const auto label = [&](SceneObject& parent, const std::string& name, Rect at, const std::string& value, float size) -> Text& {
        ++made.texts;
        return MakeText(parent, name, at, value, size, ink);
    };

    Image& bar = sliced(ui, "Top Bar", {0, h - 64, w, 64});
    label(bar.Object(), "Title", {24, 12, 600, 40}, "Hôtel Vorn – Zimmer 12, Stanza 12, Habitación 12", 26).wrap = false;
    for (int i = 0; i < 3; ++i) {
        MakeImage(bar.Object(), "Star", {w - 360 + static_cast<float>(i) * 44, 12, 40, 40}, Color(1, 0.85f, 0.2f), "disc");
        ++made.images;
    }
    Image& hint = sliced(bar.Object(), "Hint Button", {w - 200, 8, 180, 48});
    label(hint.Object(), "Label", {0, 0, 180, 48}, "Hinweis · Indice", 20).alignment = TextAnchor::MiddleCenter;

    // The inventory: six slots with an icon and a count each.
    for (int i = 0; i < 6; ++i) {
        // Slots are 92 high on a step of 100. The sixth starts at h - 680, so it needs a screen at
        // least that high.
        Image& slot = sliced(ui, "Slot", {16, h - 180 - static_cast<float>(i) * 100, 92, 92});
        MakeImage(slot.Object(), "Icon", {16, 16, 60, 60}, Color::HSVToRGB(static_cast<float>(i) / 6.0f, 0.7f, 0.9f), "disc")
            .preserveAspect = true;
        ++made.images;
        label(slot.Object(), "Count", {56, 4, 32, 20}, "×" + std::to_string(i + 1), 16).alignment = TextAnchor::LowerRight;
    }

    // The notebook page: a faded panel of wrapped paragraphs.
    Image& page = sliced(ui, "Notebook", {w - 400, 90, 380, h - 180});
    page.Object().AddComponent<CanvasGroup>().alpha = 0.95f;
    for (int i = 0; i < 8; ++i) {
        label(page.Object(), "Paragraph", {20, h - 260 - static_cast<float>(i) * 60, 340, 58}, Paragraphs[i % 4], 17);
    }

    // A clipped list of clues and a round porthole masked by a disc.
    Image& list = sliced(ui, "Clue List", {130, 16, 620, 120});
    list.Object().AddComponent<RectMask2D>();
    // Clues step by 100 in a list 620 wide: the first six fit, the seventh runs from 610 to 702
    // and shows 10 pixels, and the last five are clipped away entirely, though still counted.
    for (int i = 0; i < 12; ++i) {
        Image& row = MakeImage(list.Object(), "Clue", {10 + static_cast<float>(i) * 100, 10, 92, 100}, Color(0.8f, 0.9f, 1.0f));
        ++made.images;
        label(row.Object(), "Clue Text", {4, 4, 84, 92}, Paragraphs[i % 4], 12);
    }
    Image& porthole = MakeImage(ui, "Porthole", {780, 20, 110, 110}, Color::White(), "disc");
    porthole.Object().AddComponent<Mask>().showMaskGraphic = false;
    MakeImage(porthole.Object(), "View", {0, 0, 110, 110}, Color(0.2f, 0.5f, 0.7f));
    made.images += 2;

    Image& timer = MakeImage(ui, "Timer", {w - 470, h - 150, 60, 60}, Color(0.9f, 0.3f, 0.2f), "disc");
    timer.type = ImageType::Filled;
    timer.fillMethod = FillMethod::Radial360;
    timer.fillAmount = 0.7f;
    ++made.images;
    return made;
}

} // namespace Trovask::App::TestScenes
