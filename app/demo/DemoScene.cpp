/*
 * Builds a small scene of three spinning meshes, a floor, a glow sprite and a closed line, and
 * recolours a mesh when it is tapped. BuildDemoScene creates the objects, gives each turning mesh
 * a Spinner and hands pointers to their renderers to one TapPainter. After that the components
 * work from their own Update: the painter turns a new touch or click into a ray from the main
 * camera and paints the nearest mesh it hits. Hits go into a file-wide counter, which TapCount
 * reads and a new build sets back to zero.
 */
#include "app/demo/DemoScene.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Trovask::Vorn::Demo {
namespace {

using namespace Trovask::Engine;

int taps = 0;

// Turns its object about an axis.
class Spinner : public Component {
public:
    Vector3 axis = Vector3::Up();
    float degreesPerSecond = 20;

protected:
    void Update() override
    {
        Transform& t = Object().GetTransform();
        // Scaling by the frame's time keeps the speed independent of the frame rate: at 20 degrees
        // per second a full turn takes 18 s.
        t.localRotation = Quaternion::AngleAxis(degreesPerSecond * Time::DeltaTime(), axis) * t.localRotation;
    }
};

// Picks the nearest target under each new touch (or click) and gives it the next colour.
class TapPainter : public Component {
public:
    // Not owned, and used without a null check: the renderers must live as long as this component
    // does.
    std::vector<MeshRenderer*> targets;

protected:
    void Update() override
    {
        for (int i = 0; i < Input::TouchCount(); ++i) {
            const Touch touch = Input::GetTouch(i);
            // Only the start of a touch counts, so a finger held or dragged across a mesh paints
            // it once.
            if (touch.phase == TouchPhase::Began) {
                Pick(touch.position);
            }
        }
        // A mouse with no touch behind it (touches press the simulated mouse too).
        if (Input::TouchCount() == 0 && Input::GetMouseButtonDown(0)) {
            Pick(Input::MousePosition());
        }
    }

private:
    void Pick(Vector2 screen)
    {
        Camera* camera = Camera::Main();
        // Without a main camera there is no ray to cast; the tap is dropped and not counted.
        if (camera == nullptr) {
            return;
        }
        const Ray ray = camera->ScreenPointToRay(screen);
        MeshRenderer* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (MeshRenderer* target : targets) {
            float distance = 0;
            // Every target is tried because the list is not in depth order. The strict comparison
            // means that at equal distances the earlier target wins.
            if (target->Raycast(ray, distance) && distance < bestDistance) {
                best = target;
                bestDistance = distance;
            }
        }
        if (best == nullptr) {
            return;
        }
        ++taps;
        // One hue runs on across all targets and wraps at 1, so successive taps give clearly
        // different colours: 0.1, then 0.47, 0.84 and 0.21 (1.21 wrapped).
        hue = std::fmod(hue + 0.37f, 1.0f);
        best->material().SetMainColor(Color::HSVToRGB(hue, 0.7f, 0.95f));
        Log::Info("[Demo] tapped " + best->Object().Name() + " (" + std::to_string(taps) + ")");
    }

    float hue = 0.1f;
};

std::shared_ptr<Material> LitMaterial(Color color)
{
    auto material = std::make_shared<Material>("Lit");
    material->SetMainColor(color);
    return material;
}

// A soft disc: white in the middle, fading to clear at the rim.
std::shared_ptr<Texture> DiscTexture()
{
    constexpr int size = 64;
    auto texture = std::make_shared<Texture>(size, size, Color::Clear());
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps the disc symmetric: x = 0 gives -0.984 and x = 63
            // gives +0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to 5/6 of the radius, then a straight fade to zero at the rim: d = 0.9
            // gives 0.6. In the corners d is above 1, and the clamp turns the negative value into
            // 0.
            const float alpha = std::fmax(0.0f, std::fmin(1.0f, (1.0f - d) * 6.0f));
            texture->SetPixel(x, y, Color(1, 1, 1, alpha));
        }
    }
    texture->Apply();
    return texture;
}

MeshRenderer& AddMesh(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh, Vector3 position, Color color)
{
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().localPosition = position;
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    // Each mesh gets a material of its own, so painting one leaves the others as they are.
    renderer.SetSharedMaterial(LitMaterial(color));
    return renderer;
}

} // namespace

void BuildDemoScene()
{
    taps = 0;
    Scene& scene = World::Get().CreateScene("Demo");

    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::MainCameraTag);
    const Vector3 eye(0, 2.4f, -7.5f);
    cameraObject.GetTransform().localPosition = eye;
    // The direction is target minus eye, (0, -2.2, 7.5), so the camera looks slightly down at a
    // point just above the origin.
    cameraObject.GetTransform().localRotation = Quaternion::LookRotation(Vector3(0, 0.2f, 0) - eye);
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 50;
    camera.clearColor = Color(0.12f, 0.14f, 0.2f);

    Shader::SetGlobalVector(Shader::LightDirection, Vector4(Vector3(0.45f, -1.0f, 0.6f).Normalized(), 0));
    Shader::SetGlobalColor(Shader::LightColor, Color(1.0f, 0.96f, 0.88f));
    Shader::SetGlobalColor(Shader::AmbientColor, Color(0.22f, 0.24f, 0.3f));

    AddMesh(scene, "Floor", Mesh::Box({9, 0.2f, 6}), {0, -1.1f, 1}, Color(0.45f, 0.42f, 0.4f));

    // The floor is not put in this list, so a tap that meets only the floor neither paints nor
    // counts.
    std::vector<MeshRenderer*> targets;
    struct Shape {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 position;
        Color color;
        Vector3 axis;
        float speed;
    };
    const Shape shapes[] = {
        {"Box", Mesh::Box({1.3f, 1.3f, 1.3f}), {-2.6f, 0, 0}, Color(0.85f, 0.35f, 0.25f), Vector3(0.3f, 1, 0.2f), 25},
        {"Cylinder", Mesh::Cylinder(0.6f, 1.6f, 32), {0, 0, 0}, Color(0.3f, 0.65f, 0.4f), Vector3(1, 0.2f, 0), 18},
        {"Torus", Mesh::Torus(0.75f, 0.28f, 40, 20), {2.6f, 0, 0}, Color(0.3f, 0.45f, 0.85f), Vector3(1, 1, 0), 30},
    };
    for (const Shape& s : shapes) {
        MeshRenderer& renderer = AddMesh(scene, s.name, s.mesh, s.position, s.color);
        auto& spinner = renderer.Object().AddComponent<Spinner>();
        // Normalised here so that the table above can give axes of any length except zero.
        spinner.axis = s.axis.Normalized();
        spinner.degreesPerSecond = s.speed;
        targets.push_back(&renderer);
    }

    SceneObject& glow = scene.CreateObject("Glow");
    glow.GetTransform().localPosition = {0, 2.0f, 0.5f};
    auto& sprite = glow.AddComponent<SpriteRenderer>();
    sprite.sprite = DiscTexture();
    sprite.color = Color(1.0f, 0.85f, 0.4f, 0.9f);
    sprite.size = {1.1f, 1.1f};

    SceneObject& trace = scene.CreateObject("Trace");
    auto& line = trace.AddComponent<LineRenderer>();
    line.width = 0.06f;
    line.color = Color(0.95f, 0.95f, 1.0f, 0.8f);
    line.loop = true;
    std::vector<Vector3> ring;
    for (int i = 0; i < 48; ++i) {
        // The points lie 7.5 degrees apart on an ellipse 8 wide and 4.8 deep, which fits inside
        // the 9 by 6 floor and shares its centre. The start point is not repeated at the end,
        // because loop closes the line.
        const float a = 6.2831853f * static_cast<float>(i) / 48.0f;
        // The height of -0.98 sits just above the floor's top at -1.0 (centre -1.1 plus half of
        // 0.2), so the two surfaces do not fight for the same depth.
        ring.push_back({std::cos(a) * 4.0f, -0.98f, 1 + std::sin(a) * 2.4f});
    }
    line.SetPositions(std::move(ring));
    line.facing = Vector3::Up();

    // Must come after the loop that fills targets, since the painter receives the list as it
    // stands here.
    scene.CreateObject("Tap Painter").AddComponent<TapPainter>().targets = targets;
}

int TapCount() { return taps; }

} // namespace Trovask::Vorn::Demo
