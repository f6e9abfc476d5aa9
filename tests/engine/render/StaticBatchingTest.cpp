#include "engine/render/StaticBatching.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace Trovask::Engine {
namespace {

using Testing::TestWorld;

// What a frame draws, whatever the batching: every opaque triangle as its colour and world
// corners (rounded), sorted. Batched and unbatched drawing must give the same list.
using Triangle = std::array<long, 13>;

long Round(float v)
{
    return std::lround(v * 1000.0f);
}

std::vector<Triangle> Drawn()
{
    std::vector<Triangle> out;
    for (const DrawItem& item : RenderState::Get().Items()) {
        const auto& p = item.mesh->Vertices();
        const auto& idx = item.mesh->Indices();
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            Triangle tri{Round(item.color.r), Round(item.color.g), Round(item.color.b), Round(item.color.a)};
            for (int k = 0; k < 3; ++k) {
                const Vector3 w = item.model.MultiplyPoint3x4(p[idx[t + k]]);
                tri[4 + k * 3] = Round(w.x), tri[5 + k * 3] = Round(w.y), tri[6 + k * 3] = Round(w.z);
            }
            out.push_back(tri);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// What the enabled renderers the camera sees would draw one by one.
std::vector<Triangle> Expected()
{
    std::vector<Triangle> out;
    const auto mask = static_cast<unsigned>(Camera::AllCameras()[0]->cullingMask);
    for (const Renderer* r : Renderer::AllRenderers()) {
        if (((mask >> r->layer) & 1u) == 0) {
            continue;
        }
        const Mesh* mesh = r->DrawnMesh();
        const Matrix4x4 model = r->ModelMatrix();
        const Color c = r->DrawnMaterial().MainColor();
        const auto& idx = mesh->Indices();
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            Triangle tri{Round(c.r), Round(c.g), Round(c.b), Round(c.a)};
            for (int k = 0; k < 3; ++k) {
                const Vector3 w = model.MultiplyPoint3x4(mesh->Vertices()[idx[t + k]]);
                tri[4 + k * 3] = Round(w.x), tri[5 + k * 3] = Round(w.y), tri[6 + k * 3] = Round(w.z);
            }
            out.push_back(tri);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A camera at z = -10 looking along +Z at a static room: three red boxes and two blue ones, a
// green one on layer 2, and a door outside the static mark.
class StaticBatchingTest : public TestWorld {
public:
    StaticBatchingTest()
    {
        CreateObject("Camera").AddComponent<Camera>().Object().GetTransform().localPosition = {0, 0, -10};
        room = &CreateObject("Room");
        room->AddComponent<StaticGeometry>();
        for (int i = 0; i < 5; ++i) {
            boxes.push_back(&Box("Box " + std::to_string(i), {static_cast<float>(i) - 2, 0, 0},
                                 i < 3 ? Color(1, 0, 0) : Color(0, 0, 1)));
        }
        green = &Box("Green", {0, 2, 0}, Color(0, 1, 0));
        green->layer = 2;
        door = &Box("Door", {0, -2, 0}, Color(1, 1, 1), false);
        RenderState::SetStaticBatching(true);
    }
    ~StaticBatchingTest() override { RenderState::SetStaticBatching(true); }

    MeshRenderer& Box(const std::string& name, Vector3 at, Color color, bool inRoom = true)
    {
        SceneObject& object = CreateObject(name, inRoom ? room : nullptr);
        object.GetTransform().localPosition = at;
        // Scaled and turned, so normals and corners go through a real matrix.
        object.GetTransform().localScale = {1.0f, 0.5f, 2.0f};
        object.GetTransform().localRotation = Quaternion::Euler(10, 20, 30);
        auto& r = object.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Box({0.4f, 0.4f, 0.4f});
        r.material().SetMainColor(color);
        return r;
    }

    // Builds, checks the picture against the renderers one by one, and counts the items.
    size_t BuildAndCheck()
    {
        RenderState::Get().Build();
        EXPECT_EQ(Drawn(), Expected());
        return RenderState::Get().Items().size();
    }

    SceneObject* room = nullptr;
    std::vector<MeshRenderer*> boxes;
    MeshRenderer* green = nullptr;
    MeshRenderer* door = nullptr;
};

TEST_F(StaticBatchingTest, StaticMeshesMergePerLookAndLayerIntoWorldSpace)
{
    // Red, blue, green (another layer) and the door alone.
    EXPECT_EQ(BuildAndCheck(), 4u);
    EXPECT_EQ(RenderState::Get().StaticBatchCount(), 3u);
    const auto& items = RenderState::Get().Items();
    const auto red =
        std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.color == Color(1, 0, 0); });
    ASSERT_NE(red, items.end());
    EXPECT_EQ(red->model, Matrix4x4::Identity());
    EXPECT_EQ(red->mesh->TriangleCount(), 3 * boxes[0]->mesh->TriangleCount());
    // Normals went through each box's inverse transpose, as the backend does for one box.
    const Matrix4x4 normalMatrix = boxes[0]->ModelMatrix().Inverse().Transpose();
    const Vector3 expected = normalMatrix.MultiplyVector(boxes[0]->mesh->Normals()[0]);
    EXPECT_NEAR(Distance(red->mesh->Normals()[0], expected), 0.0f, 1e-5f);

    // A camera that does not see layer 2 leaves the green batch out.
    Camera::AllCameras()[0]->cullingMask = ~(1 << 2);
    EXPECT_EQ(BuildAndCheck(), 3u);
    // Off, everything draws alone: the same picture in seven items.
    RenderState::SetStaticBatching(false);
    Camera::AllCameras()[0]->cullingMask = -1;
    EXPECT_EQ(BuildAndCheck(), 7u);
    EXPECT_EQ(RenderState::Get().StaticBatchCount(), 0u);
}

struct Change {
    const char* what;
    std::function<void(StaticBatchingTest&)> apply;
    size_t items; // drawn after the change
};

const Change Changes[] = {
    {"a box moves: it leaves for good",
     [](StaticBatchingTest& t) { t.boxes[1]->Object().GetTransform().localPosition.y += 1; }, 5},
    {"the room moves: all leave", [](StaticBatchingTest& t) { t.room->GetTransform().localPosition.x += 1; }, 7},
    {"a colour changes", [](StaticBatchingTest& t) { t.boxes[4]->material().SetMainColor(Color(1, 1, 0)); }, 5},
    {"a material is replaced",
     [](StaticBatchingTest& t) { t.boxes[4]->SetSharedMaterial(std::make_shared<Material>("Unlit")); }, 5},
    {"a mesh is replaced", [](StaticBatchingTest& t) { t.boxes[0]->mesh = Mesh::Sphere(0.3f); }, 5},
    {"a layer changes", [](StaticBatchingTest& t) { t.boxes[0]->layer = 4; }, 5},
    {"a box turns transparent",
     [](StaticBatchingTest& t) { t.boxes[0]->material().SetMainColor(Color(1, 0, 0, 0.5f)); }, 5},
    {"a box hides: the rest merge again", [](StaticBatchingTest& t) { t.boxes[0]->Object().SetActive(false); }, 4},
    {"a renderer is switched off", [](StaticBatchingTest& t) { t.boxes[3]->SetEnabled(false); }, 4},
    {"a box is destroyed",
     [](StaticBatchingTest& t) {
         t.boxes[2]->Object().Destroy();
         t.boxes.erase(t.boxes.begin() + 2);
     },
     4},
    {"the whole room hides", [](StaticBatchingTest& t) { t.room->SetActive(false); }, 1},
};

class StaticBatchingChange : public StaticBatchingTest, public ::testing::WithParamInterface<size_t> {};

// Whatever a static mesh does, the picture stays that of the renderers drawn one by one.
TEST_P(StaticBatchingChange, BrokenPromisesDrawAloneAndThePictureStaysRight)
{
    const Change& change = Changes[GetParam()];
    SCOPED_TRACE(change.what);
    ASSERT_EQ(BuildAndCheck(), 4u);
    change.apply(*this);
    Step(); // a destruction lands at the end of the frame
    EXPECT_EQ(BuildAndCheck(), change.items);
    EXPECT_EQ(BuildAndCheck(), change.items) << "a second build after the change";
    // Everything shown again: still the right picture.
    room->SetActive(true);
    for (MeshRenderer* box : boxes) {
        box->Object().SetActive(true);
        box->SetEnabled(true);
    }
    Step();
    BuildAndCheck();
}

INSTANTIATE_TEST_SUITE_P(Changes, StaticBatchingChange, ::testing::Range<size_t>(0, std::size(Changes)));

TEST_F(StaticBatchingTest, AHiddenRoomKeepsItsBatchesForWhenItShowsAgain)
{
    BuildAndCheck();
    const auto redMesh = [] {
        for (const DrawItem& item : RenderState::Get().Items()) {
            if (item.color == Color(1, 0, 0)) {
                return item.mesh->Id();
            }
        }
        return uint64_t{0};
    };
    const uint64_t before = redMesh();
    room->SetActive(false);
    EXPECT_EQ(BuildAndCheck(), 1u);
    EXPECT_EQ(RenderState::Get().StaticBatchCount(), 3u);
    room->SetActive(true);
    EXPECT_EQ(BuildAndCheck(), 4u);
    EXPECT_EQ(redMesh(), before);
}

// Meshes becoming visible later (a close-up opening) merge among themselves, apart from the
// room's batches; anything outside a static mark never merges.
TEST_F(StaticBatchingTest, MeshesShownLaterMergeApartAndUnmarkedOnesNever)
{
    SceneObject& closeUp = CreateObject("CloseUp", room);
    closeUp.SetActive(false);
    for (int i = 0; i < 3; ++i) {
        SceneObject& part = CreateObject("Part", &closeUp);
        part.GetTransform().localPosition = {static_cast<float>(i), 1, 0};
        auto& r = part.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Box();
        r.material().SetMainColor(Color(1, 0, 0));
    }
    EXPECT_EQ(BuildAndCheck(), 4u);
    closeUp.SetActive(true);
    EXPECT_EQ(BuildAndCheck(), 5u);
    EXPECT_EQ(RenderState::Get().StaticBatchCount(), 4u);
    auto& loose = Box("Loose", {3, 3, 0}, Color(1, 0, 0), false);
    EXPECT_EQ(BuildAndCheck(), 6u);
    const auto& items = RenderState::Get().Items();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const DrawItem& i) { return i.renderer == &loose; }));
}

// Baked light rides in the vertex colours: each merged vertex keeps its own, and a member made
// without any (at run time) gets the plain middle light rather than shifting the others.
TEST_F(StaticBatchingTest, BakedColoursSurviveMergingVertexForVertex)
{
    using Lit = std::array<long, 6>; // world corner, colour
    std::vector<Lit> expected;
    for (int b = 0; b < 3; ++b) {
        auto mesh = std::make_shared<Mesh>(*Mesh::Box({0.4f, 0.4f, 0.4f}));
        std::vector<Color> colors;
        if (b < 2) {
            for (size_t v = 0; v < mesh->VertexCount(); ++v) {
                colors.emplace_back(0.25f * static_cast<float>(b + 1), static_cast<float>(v) / 32.0f, 0.5f, 1.0f);
            }
            mesh->SetColors(colors);
        }
        boxes[static_cast<size_t>(b)]->mesh = mesh;
        const Matrix4x4 model = boxes[static_cast<size_t>(b)]->ModelMatrix();
        for (size_t v = 0; v < mesh->VertexCount(); ++v) {
            const Vector3 w = model.MultiplyPoint3x4(mesh->Vertices()[v]);
            const Color c = b < 2 ? colors[v] : Color(0.7f, 0.68f, 0.64f, 1.0f);
            expected.push_back({Round(w.x), Round(w.y), Round(w.z), Round(c.r), Round(c.g), Round(c.b)});
        }
    }
    BuildAndCheck();
    const auto& items = RenderState::Get().Items();
    const auto red =
        std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.color == Color(1, 0, 0); });
    ASSERT_NE(red, items.end());
    const Mesh& merged = *red->mesh;
    ASSERT_EQ(merged.Colors().size(), merged.VertexCount());
    std::vector<Lit> drawn;
    for (size_t v = 0; v < merged.VertexCount(); ++v) {
        const Vector3 w = merged.Vertices()[v];
        const Color c = merged.Colors()[v];
        drawn.push_back({Round(w.x), Round(w.y), Round(w.z), Round(c.r), Round(c.g), Round(c.b)});
    }
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected);
    // The blue boxes have no baked light: their batch carries none.
    const auto blue =
        std::find_if(items.begin(), items.end(), [](const DrawItem& i) { return i.color == Color(0, 0, 1); });
    ASSERT_NE(blue, items.end());
    EXPECT_TRUE(blue->mesh->Colors().empty());
}

} // namespace
} // namespace Trovask::Engine
