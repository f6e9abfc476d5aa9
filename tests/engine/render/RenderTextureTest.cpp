/*
 * Checks how cameras that draw into render textures are ordered, cleared and skipped, and how the
 * textures get ids, sizes and versions. A test sets up cameras and boxes, then calls Build, which
 * rebuilds the shared RenderState and hands back its views; a view's firstItem and itemCount pick
 * out its part of the Items list. Cameras and materials name a render texture by integer id, with
 * 0 for the screen or for no texture, so they can still hold an id after its texture is released.
 */
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Trovask::Engine {
namespace {

using Testing::TestWorld;

// Cameras at z = -10 looking along +Z at a box at the origin.
class RenderTextureTest : public TestWorld {
protected:
    // The target is stored without a check, so a test can pass an id that belongs to no texture.
    // Leaving it at 0 makes a screen camera.
    Camera& MakeCamera(const std::string& name, float depth, int target = 0)
    {
        SceneObject& object = CreateObject(name);
        object.GetTransform().localPosition = {0, 0, -10};
        Camera& camera = object.AddComponent<Camera>();
        camera.depth = depth;
        camera.targetTexture = target;
        return camera;
    }

    MeshRenderer& MakeMesh(const std::string& name)
    {
        auto& renderer = CreateObject(name).AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Box();
        return renderer;
    }

    // Camera and material changes reach the views and items only through another build, so tests
    // call this again after each change they want to see.
    static const std::vector<CameraView>& Build()
    {
        RenderState::Get().Build();
        return RenderState::Get().Views();
    }
};

// Depth orders cameras within the texture group and within the screen group, but not across them:
// Monitor at depth 5 still comes before Screen at depth 0, so its picture is ready when the screen
// is drawn.
TEST_F(RenderTextureTest, RenderTextureCamerasDrawFirstAndEachTargetClearsOnce)
{
    const int monitor = RenderTexture::Create(256, 128).Id();
    const int mirror = RenderTexture::Create(64, 64, false).Id();
    MakeCamera("Screen", 0);
    MakeCamera("Screen overlay", 1);
    MakeCamera("Monitor", 5, monitor);
    MakeCamera("Mirror", -2, mirror);
    MakeCamera("Monitor overlay", 7, monitor);
    MakeMesh("Box");

    struct Expected {
        const char* camera;
        int target;
        bool clearsColor;
    };
    // By depth this is -2, 5, 7 for the texture cameras and then 0, 1 for the screen. Only the
    // first camera on a target clears colour, since an overlay that cleared would wipe what the
    // camera below it drew.
    const Expected expected[] = {
        {"Mirror", mirror, true},   {"Monitor", monitor, true}, {"Monitor overlay", monitor, false},
        {"Screen", 0, true},        {"Screen overlay", 0, false},
    };
    const auto& views = Build();
    // Must be an ASSERT: the loop indexes expected with i, so extra views would read past the
    // array.
    ASSERT_EQ(views.size(), std::size(expected));
    for (size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(expected[i].camera);
        EXPECT_EQ(views[i].camera->Object().Name(), expected[i].camera);
        EXPECT_EQ(views[i].targetTexture, expected[i].target);
        EXPECT_EQ(views[i].clearsColor, expected[i].clearsColor);
        EXPECT_EQ(views[i].itemCount, 1u) << "every camera sees the box";
    }
    // A render-texture camera measures its pixels in the texture, not on the screen.
    EXPECT_EQ(views[1].pixelRect, Rect(0, 0, 256, 128));
    // The aspect follows the texture as well: 256 / 128 = 2.
    EXPECT_FLOAT_EQ(views[1].camera->Aspect(), 2.0f);
    EXPECT_EQ(views[3].pixelRect, Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
}

TEST_F(RenderTextureTest, CameraOfAReleasedTextureIsSkippedWithOneWarning)
{
    const int id = RenderTexture::Create(32, 32).Id();
    MakeCamera("Screen", 0);
    Camera& monitor = MakeCamera("Monitor", 0, id);
    // Stray names an id that no texture was given, which must be treated like a released one.
    MakeCamera("Stray", 0, 999);
    MakeMesh("Box").material().SetRenderTexture(Material::MainTextureProperty, id);
    // Three cameras give two views, because Stray is skipped from the first build on.
    ASSERT_EQ(Build().size(), 2u);
    // The last item belongs to Screen, as texture cameras come first. Monitor's own item would not
    // do here, because a camera cannot sample the texture it draws into.
    EXPECT_EQ(RenderState::Get().Items().back().renderTexture, id);

    ASSERT_TRUE(RenderTexture::Release(id));
    // Releasing an id twice is no error; the second call just returns false.
    EXPECT_FALSE(RenderTexture::Release(id));
    EXPECT_EQ(RenderTexture::Find(id), nullptr);
    // Several builds show that the skipped cameras stay skipped and that the warnings do not
    // repeat with each frame.
    for (int frame = 0; frame < 3; ++frame) {
        const auto& views = Build();
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].camera->Object().Name(), "Screen");
        EXPECT_TRUE(views[0].clearsColor);
        EXPECT_EQ(RenderState::Get().Items()[0].renderTexture, 0) << "a material naming a released texture draws untextured";
    }
    int warnings = 0;
    for (const LogEntry& e : log.Entries()) {
        warnings += e.level == LogLevel::Warning && e.message.find("render texture") != std::string::npos ? 1 : 0;
    }
    // Stray is skipped in all four builds so far and Monitor in three, yet each is reported once.
    EXPECT_EQ(warnings, 2) << "one for the released texture, one for the id never made";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Monitor\" draws into render texture " + std::to_string(id)));

    // A texture made later never takes the old id, so the stale camera stays skipped.
    const int next = RenderTexture::Create(32, 32).Id();
    EXPECT_NE(next, id);
    EXPECT_EQ(Build().size(), 1u);
    // The skip is not permanent: giving the same camera a live id brings its view back at the next
    // build.
    monitor.targetTexture = next;
    EXPECT_EQ(Build().size(), 2u);
}

TEST_F(RenderTextureTest, IdsAreUniqueAcrossReleaseAndReset)
{
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        seen.push_back(RenderTexture::Create(8, 8).Id());
    }
    RenderTexture::Release(seen[1]);
    seen.push_back(RenderTexture::Create(8, 8).Id());
    // Three made, one released, one made again: 3 - 1 + 1 = 3.
    EXPECT_EQ(RenderTexture::All().size(), 3u);
    // The reset empties the registry but must not restart the numbering, or an id held from before
    // could name a new texture.
    Statics::ResetAll();
    EXPECT_TRUE(RenderTexture::All().empty());
    EXPECT_EQ(RenderTexture::Find(seen[0]), nullptr);
    seen.push_back(RenderTexture::Create(8, 8).Id());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GT(seen[i], 0);
        // Compares each id with those before it, so every pair among the five is checked once.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(seen[i], seen[j]);
        }
    }
    EXPECT_EQ(RenderTexture::Find(seen.back())->Id(), seen.back());
}

TEST_F(RenderTextureTest, SizesAreCheckedAndResizingMovesTheVersion)
{
    // Zero, a negative number and one past the maximum; both sides are tried at zero and past the
    // maximum.
    const int bad[][2] = {{0, 8}, {8, 0}, {-1, 8}, {RenderTexture::MaxDimension + 1, 8}, {8, RenderTexture::MaxDimension + 1}};
    for (const auto& size : bad) {
        EXPECT_THROW(RenderTexture::Create(size[0], size[1]), std::invalid_argument) << size[0] << "x" << size[1];
    }
    EXPECT_TRUE(RenderTexture::All().empty()) << "a refused size registers nothing";

    // Both ends of the allowed range, MaxDimension and 1, are accepted. The third argument turns
    // the depth buffer off.
    RenderTexture& t = RenderTexture::Create(RenderTexture::MaxDimension, 1, false);
    EXPECT_FALSE(t.HasDepth());
    const uint64_t v = t.Version();
    t.Resize(RenderTexture::MaxDimension, 1);
    EXPECT_EQ(t.Version(), v) << "the same size is no change";
    t.Resize(100, 50);
    EXPECT_EQ(t.Version(), v + 1);
    EXPECT_EQ(t.Width(), 100);
    EXPECT_EQ(t.Height(), 50);
    // A refused resize throws before it changes the size, so the width is still 100.
    EXPECT_THROW(t.Resize(0, 50), std::invalid_argument);
    EXPECT_EQ(t.Width(), 100);
}

TEST_F(RenderTextureTest, MaterialsSampleRenderTexturesButNotTheirOwnTarget)
{
    const int id = RenderTexture::Create(64, 64).Id();
    MakeCamera("Screen", 0);
    MakeCamera("Monitor", 0, id);
    MeshRenderer& box = MakeMesh("Box");
    Material& material = box.material();
    // An ordinary texture goes in first, so that the null check below proves it was replaced.
    material.SetMainTexture(std::make_shared<Texture>(2, 2));
    material.SetRenderTexture(Material::MainTextureProperty, id);
    EXPECT_EQ(material.MainTexture(), nullptr) << "the render texture replaces the texture";
    EXPECT_EQ(material.MainRenderTexture(), id);
    EXPECT_THROW(material.SetRenderTexture(Material::MainTextureProperty, -1), std::invalid_argument);

    const auto& views = Build();
    ASSERT_EQ(views.size(), 2u);
    const auto& items = RenderState::Get().Items();
    // Both views hold the same box with the same material, but the texture is resolved per view:
    // views[0] is Monitor, which gets 0, and views[1] is Screen, which gets the id.
    EXPECT_EQ(items[views[0].firstItem].renderTexture, 0) << "the monitor's camera cannot sample its own target";
    EXPECT_EQ(items[views[1].firstItem].renderTexture, id);
    EXPECT_EQ(items[views[1].firstItem].texture, nullptr);

    // A texture set later, or another type under the name, replaces the render texture.
    material.SetMainTexture(std::make_shared<Texture>(2, 2));
    EXPECT_EQ(material.MainRenderTexture(), 0);
    material.SetRenderTexture(Material::MainTextureProperty, id);
    // A property name holds one value of one type, so a float under the main texture's name drops
    // the render texture.
    material.SetFloat(Material::MainTextureProperty, 1.0f);
    EXPECT_EQ(material.MainRenderTexture(), 0);
}

} // namespace
} // namespace Trovask::Engine
