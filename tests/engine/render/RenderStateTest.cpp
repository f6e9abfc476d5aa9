// The one file of this test folder that links the counting allocator.
#define VORN_COUNT_ALLOCATIONS
#include "tests/support/AllocationCounter.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Trovask::Engine {
namespace {

using Testing::TestWorld;

// A camera at z = -10 looking along +Z at the origin.
class RenderStateTest : public TestWorld {
protected:
    // The attachment is static and outlives a test. Detaching here also covers a test that returns
    // early from a failed ASSERT, so the next one starts unattached.
    ~RenderStateTest() override { RenderState::Detach(); }

    // Tests hold the returned reference while creating further objects, so they rely on components
    // keeping their address.
    Camera& MakeCamera(const std::string& name, float depth)
    {
        SceneObject& object = CreateObject(name);
        object.GetTransform().localPosition = {0, 0, -10};
        Camera& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        return camera;
    }

    MeshRenderer& MakeMesh(const std::string& name, Vector3 position)
    {
        SceneObject& object = CreateObject(name);
        object.GetTransform().localPosition = position;
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Box();
        return renderer;
    }

    // No picture is assigned, and the sprite is still expected in the draw list; a test that needs
    // a texture sets it itself.
    SpriteRenderer& MakeSprite(const std::string& name, Vector3 position, int sortingOrder)
    {
        SceneObject& object = CreateObject(name);
        object.GetTransform().localPosition = position;
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sortingOrder = sortingOrder;
        return sprite;
    }

    // All views share one item list, and each view owns the range of itemCount entries from
    // firstItem. Items point at live renderers, so call this after Build and before any of those
    // objects is destroyed.
    static std::vector<std::string> Names(const CameraView& view)
    {
        std::vector<std::string> names;
        const auto& items = RenderState::Get().Items();
        for (size_t i = view.firstItem; i < view.firstItem + view.itemCount; ++i) {
            names.push_back(items[i].renderer->Object().Name());
        }
        return names;
    }
};

TEST_F(RenderStateTest, ViewsFollowCameraDepthAndItemsFollowOpaqueThenSortingOrder)
{
    // Created first but with the higher depth, so the expected view order cannot come from
    // creation order.
    Camera& front = MakeCamera("Front", 5);
    // The masks are complements: bit 3 admits only layer 3 here, and the other camera takes all
    // the rest, so each object lands in exactly one view.
    front.cullingMask = 1 << 3;
    MakeCamera("Back", -1).cullingMask = ~(1 << 3);
    MakeSprite("Top", {0, 0, 0}, 10);
    MakeMesh("Near", {0, 0, -2});
    MakeSprite("Bottom", {0, 0, 0}, -4);
    MakeMesh("Far", {0, 0, 3});
    // Same sorting order: the farther one draws first, so the nearer blends over it.
    MakeSprite("Middle far", {0, 0, 2}, 0);
    MakeSprite("Middle near", {0, 0, 1}, 0);
    MakeMesh("Overlay", {0, 0, 0}).layer = 3;

    RenderState& state = RenderState::Get();
    state.Build();
    ASSERT_EQ(state.Views().size(), 2u);
    EXPECT_EQ(state.Views()[0].camera->Object().Name(), "Back");
    EXPECT_TRUE(state.Views()[0].clearsColor);
    // Opaque meshes lead, then sprites by order -4, 0, 0, 10. Distance settles only the tie at 0:
    // from the camera at z = -10 the far one is 12 units away and the near one 11.
    EXPECT_EQ(Names(state.Views()[0]),
              (std::vector<std::string>{"Near", "Far", "Bottom", "Middle far", "Middle near", "Top"}));
    EXPECT_EQ(state.Views()[1].camera, &front);
    EXPECT_FALSE(state.Views()[1].clearsColor) << "a later camera draws over the first one";
    EXPECT_EQ(Names(state.Views()[1]), (std::vector<std::string>{"Overlay"}));
}

TEST_F(RenderStateTest, OnlyVisibleEnabledRenderersInView)
{
    MakeCamera("Camera", 0);
    MakeMesh("Seen", {0, 0, 0});
    // Ten units behind the camera, which stands at z = -10.
    MakeMesh("Behind", {0, 0, -20});
    MakeMesh("Far left", {-200, 0, 0});
    MakeMesh("Beyond far clip", {0, 0, 2000});
    MakeMesh("Disabled", {0, 0, 0}).SetEnabled(false);
    MakeMesh("Inactive", {0, 0, 0}).Object().SetActive(false);
    MakeMesh("No mesh", {0, 0, 0}).mesh.reset();
    // Its centre is out of view but its (large) bounds reach in.
    MakeMesh("Edge", {-9, 0, 0}).Object().GetTransform().localScale = {10, 1, 1};
    auto& line = CreateObject("Line").AddComponent<LineRenderer>();
    // A single point makes no segment, so the line must stay out of the list until it gets a
    // second point below.
    line.SetPositions({{0, 0, 0}});

    RenderState::Get().Build();
    ASSERT_EQ(RenderState::Get().Views().size(), 1u);
    EXPECT_EQ(Names(RenderState::Get().Views()[0]), (std::vector<std::string>{"Seen", "Edge"}));

    line.SetPositions({{-1, 0, 0}, {1, 0, 0}});
    // Items are a snapshot of the last Build; the new points show up only after another one.
    RenderState::Get().Build();
    EXPECT_EQ(Names(RenderState::Get().Views()[0]), (std::vector<std::string>{"Seen", "Edge", "Line"}));
}

TEST_F(RenderStateTest, ItemsCarryMaterialColourTimesTheirOwnAndTheirTexture)
{
    MakeCamera("Camera", 0);
    SpriteRenderer& sprite = MakeSprite("Sprite", {0, 0, 0}, 0);
    sprite.color = Color(1, 0.5f, 1, 0.5f);
    sprite.material().SetMainColor(Color(0.5f, 1, 1, 1));
    sprite.sprite = std::make_shared<Texture>(4, 4);
    // Created after the sprite yet expected as item 0, because opaque items come before
    // transparent ones.
    MeshRenderer& mesh = MakeMesh("Mesh", {0, 0, 0});
    auto stone = std::make_shared<Texture>(2, 2);
    mesh.material().SetMainTexture(stone);
    mesh.material().SetMainColor(Color(1, 0, 0, 1));
    mesh.Object().GetTransform().localPosition = {1, 2, 3};

    RenderState::Get().Build();
    const auto& items = RenderState::Get().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].renderer, &mesh);
    // Items carry a plain texture pointer, so something else, here the material and this local,
    // has to keep the texture alive while the list is used.
    EXPECT_EQ(items[0].texture, stone.get());
    EXPECT_EQ(items[0].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(items[0].transparent);
    EXPECT_EQ(items[0].model.GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(items[1].shader, ShaderKind::Sprite);
    EXPECT_EQ(items[1].texture, sprite.sprite.get());
    // Multiplied channel by channel: (1, 0.5, 1, 0.5) times (0.5, 1, 1, 1) gives (0.5, 0.5, 1,
    // 0.5).
    EXPECT_EQ(items[1].color, Color(0.5f, 0.5f, 1, 0.5f));
    EXPECT_TRUE(items[1].transparent);
}

TEST_F(RenderStateTest, SteadyFramesBuildWithoutAllocating)
{
    MakeCamera("Camera", 0);
    MakeCamera("Overlay", 1);
    std::vector<MeshRenderer*> meshes;
    for (int i = 0; i < 50; ++i) {
        meshes.push_back(&MakeMesh("Mesh " + std::to_string(i), {static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10)}));
        // Orders 0 to 4 and seven heights repeat after 35 sprites, so the last 15 tie fully with
        // earlier ones and the sort has to handle equal keys without a temporary buffer.
        MakeSprite("Sprite " + std::to_string(i), {0, static_cast<float>(i % 7) - 3, 1}, i % 5);
    }
    auto& line = CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // With no backend the frames still build the list, as the build count below confirms, so only
    // the building is measured.
    RenderState::Attach(nullptr);
    // Warm-up frames let the lists grow to their working size before allocations are counted.
    Step(3);

    Testing::AllocationScope scope;
    const uint64_t builds = RenderState::Get().BuildCount();
    for (int frame = 0; frame < 30; ++frame) {
        for (MeshRenderer* m : meshes) {
            // A new angle each frame forces fresh matrices, so the test does not pass merely
            // because nothing changed.
            m->Object().GetTransform().localRotation = Quaternion::Euler(0, static_cast<float>(frame * 7), 0);
        }
        Step();
    }
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_EQ(RenderState::Get().BuildCount(), builds + 30);
    // Each of the two cameras lists all 50 meshes, 50 sprites and the line: 2 * 101 = 202.
    EXPECT_EQ(RenderState::Get().Items().size(), 2u * (50 + 50 + 1));
}

TEST_F(RenderStateTest, SteadyStaticRoomBuildsWithoutAllocating)
{
    MakeCamera("Camera", 0);
    SceneObject& room = CreateObject("Room");
    room.AddComponent<StaticGeometry>();
    for (int i = 0; i < 40; ++i) {
        MeshRenderer& m = MakeMesh("Mesh " + std::to_string(i), {static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8)});
        m.Object().SetParent(&room);
        // Two colours alternate over the 40 meshes, so the static room is expected to collapse
        // into two items, one for each colour.
        m.material().SetMainColor(i % 2 == 0 ? Color(1, 0, 0) : Color(0, 1, 0));
    }
    RenderState::Attach(nullptr);
    Step(3);
    // Confirms that the merging is done before counting starts; otherwise the zero below would say
    // nothing about merged geometry.
    ASSERT_EQ(RenderState::Get().Items().size(), 2u);

    Testing::AllocationScope scope;
    Step(30);
    EXPECT_EQ(scope.Count(), 0);
    EXPECT_EQ(RenderState::Get().Items().size(), 2u);
}

// Counts the frame before it may throw, so failed draws are included in draws. It keeps only the
// item count, since the state is rebuilt for the next frame.
class RecordingBackend : public IRenderBackend {
public:
    void Draw(const RenderState& state) override
    {
        ++draws;
        items = state.Items().size();
        if (fail) {
            throw std::runtime_error("lost the context");
        }
    }
    int draws = 0;
    size_t items = 0;
    bool fail = false;
};

TEST_F(RenderStateTest, AnAttachedBackendDrawsEachFrameAndItsFailuresAreLogged)
{
    MakeCamera("Camera", 0);
    MakeMesh("Mesh", {0, 0, 0});
    // Attached by address, so it has to be detached before this local goes out of scope.
    RecordingBackend backend;
    RenderState::Attach(&backend);
    Step(2);
    EXPECT_EQ(backend.draws, 2);
    EXPECT_EQ(backend.items, 1u);

    backend.fail = true;
    // The exception must not escape Step: it ends up in the log, and the draw still counts, taking
    // the total from 2 to 3.
    Step();
    EXPECT_EQ(backend.draws, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "lost the context"));

    RenderState::Detach();
    // The backend would still throw if it were called, so an unchanged count shows that it was
    // left out.
    Step();
    EXPECT_EQ(backend.draws, 3);
    EXPECT_FALSE(RenderState::IsAttached());
}

} // namespace
// The draw list reads cached poses: a grandparent's move between builds reaches the deep mesh's
// matrix and its culling box, for every camera of the build.
TEST_F(RenderStateTest, AncestorMovesReachTheNextBuild)
{
    MakeCamera("Main", 0);
    MakeCamera("Second", 1);
    SceneObject& room = CreateObject("Room");
    SceneObject& shelf = CreateObject("Shelf", &room);
    MeshRenderer& vase = MakeMesh("Vase", {1, 0, 0});
    vase.Object().SetParent(&shelf, false);
    RenderState& state = RenderState::Get();
    // This first build fills the cached poses. Without it the later moves would have no stale
    // value to expose.
    state.Build();
    ASSERT_EQ(state.Items().size(), 2u);
    EXPECT_EQ(state.Items()[0].model, Matrix4x4::Translate({1, 0, 0}));

    // Only the grandparent changes. The vase keeps its local (1, 0, 0) and must come out at (1, 2,
    // 0) in both cameras' items.
    room.GetTransform().localPosition.y = 2;
    state.Build();
    ASSERT_EQ(state.Items().size(), 2u);
    for (const DrawItem& item : state.Items()) {
        EXPECT_EQ(item.model, Matrix4x4::TRS({1, 2, 0}, Quaternion::Identity(), Vector3::One()));
    }

    room.GetTransform().localPosition.z = -50; // behind both cameras
    state.Build();
    // At z = -50 the vase is 40 units behind the cameras. A culling box left over from the
    // previous build would keep it listed.
    EXPECT_TRUE(state.Items().empty());
}

} // namespace Trovask::Engine
