/*
 * Checks how a decal's texture size is chosen and how targets share one texture. The size test
 * calls DecalSizeFor directly, without a scene. The sharing test gives a DecalManager a generator
 * that counts its calls; each target, once activated, shows the manager's texture for its content
 * key. The manager counts users per key, so it and its generator are set up before the first
 * target is activated.
 */
#include "engine/render/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/notebook/Decals.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace Trovask::Vorn {
namespace {

TEST(DecalSizeTest, SidesAreFixedToPowersOfTwoAndNonPositiveSidesRefused)
{
    // A side that is not a power of two costs one warning: 300.4 goes down to 256 and 100 goes up
    // to 128, hence two in that row.
    struct Case {
        Engine::Vector2 rect;
        int width;
        int height;
        size_t warnings;
    } cases[] = {
        {{256, 128}, 256, 128, 0},
        {{300, 128}, 256, 128, 1},
        {{300.4f, 100}, 256, 128, 2},
        {{0, 128}, 0, 0, 0},
        {{-4, 64}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        std::string error;
        const DecalSize size = DecalSizeFor(c.rect, warnings, error);
        EXPECT_EQ(size.width, c.width) << c.rect.x;
        EXPECT_EQ(size.height, c.height) << c.rect.x;
        EXPECT_EQ(warnings.size(), c.warnings) << c.rect.x;
        // An error is set exactly when the size comes back as zero. A zero or negative side is
        // refused without a warning, not rounded up.
        EXPECT_EQ(error.empty(), c.width != 0) << c.rect.x;
    }
    std::vector<std::string> warnings;
    std::string error;
    DecalSizeFor({300, 128}, warnings, error);
    EXPECT_EQ(warnings[0], "The width of the rect transform needs to be power of two. It is 300, fixing it to be 256.");
}

// Makes plain textures in place of drawing content.
class CountingGenerator : public DecalGenerator {
public:
    int made = 0;
    int GenerateDecal(const Engine::AssetKey&) override
    {
        ++made;
        return Engine::RenderTexture::Create(64, 64, false).Id();
    }
    void RecreateDecal(const Engine::AssetKey&, int) override {}
};

class DecalTest : public Engine::Testing::TestWorld {};

TEST_F(DecalTest, TargetsShareOneTextureReleasedOnlyWithItsLastUser)
{
    Engine::SceneObject& managerObject = CreateObject("Decals");
    auto& generator = managerObject.AddComponent<CountingGenerator>();
    auto& manager = managerObject.AddComponent<DecalManager>();
    manager.decalGenerator = Engine::Ref<DecalGenerator>(&generator);

    auto makeTarget = [&](const char* name) -> DecalTarget& {
        Engine::SceneObject& object = CreateObject(name);
        // Inactive until the mesh and the content are set, because activation is what makes the
        // target take its texture.
        object.SetActive(false);
        object.AddComponent<Engine::MeshRenderer>().mesh = Engine::Mesh::Quad();
        auto& target = object.AddComponent<DecalTarget>();
        target.decalContent = Engine::AssetKey{"Decal_Sign"};
        object.SetActive(true);
        return target;
    };
    DecalTarget& a = makeTarget("A");
    DecalTarget& b = makeTarget("B");
    const int texture = a.Object().GetComponent<Engine::MeshRenderer>()->material().MainRenderTexture();
    ASSERT_NE(texture, 0);
    EXPECT_EQ(b.Object().GetComponent<Engine::MeshRenderer>()->material().MainRenderTexture(), texture);
    EXPECT_EQ(generator.made, 1);
    EXPECT_EQ(manager.Users(Engine::AssetKey{"Decal_Sign"}), 2);

    // Deactivating gives up a's use of the texture and takes it off a's material, while b's use
    // keeps it alive.
    a.Object().SetActive(false);
    EXPECT_NE(Engine::RenderTexture::Find(texture), nullptr);  // b still shows it
    EXPECT_EQ(a.Object().GetComponent<Engine::MeshRenderer>()->material().MainRenderTexture(), 0);
    // Clearing the content is the other way to give up a use. b was the last user, so this frees
    // the texture.
    b.SetContent(Engine::AssetKey{});
    EXPECT_EQ(Engine::RenderTexture::Find(texture), nullptr);
    EXPECT_EQ(manager.Users(Engine::AssetKey{"Decal_Sign"}), 0);

    // A second manager is refused and the first keeps serving.
    CreateObject("Second").AddComponent<DecalManager>();
    EXPECT_EQ(DecalManager::Instance(), &manager);
}

} // namespace
} // namespace Trovask::Vorn
