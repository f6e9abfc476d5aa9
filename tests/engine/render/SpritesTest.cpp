// The sprite cache over a content folder written per test: catalogued PNGs, and keys that
// cannot be shown.
#include "engine/assets/Assets.h"
#include "engine/files/Files.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Trovask::Engine {
namespace {

// A 2x2 PNG of one opaque colour.
std::string SolidPng(uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t pixels[2 * 2 * 4] = {r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b, 255};
    std::string bytes;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
        &bytes, 2, 2, 4, pixels, 2 * 4);
    return bytes;
}

class SpritesTest : public Testing::TestWorld {
protected:
    SpritesTest()
    {
        root = Files::Combine(DataFolder(), "content");
        Write("catalog.json", R"({"assets":[
          {"key":"Icon_Red","file":"icons/Red.png","type":"bytes","labels":["Sprite"]},
          {"key":"Icon_Corrupt","file":"icons/Corrupt.png","type":"bytes"},
          {"key":"Icon_Cut","file":"icons/Cut.png","type":"bytes"},
          {"key":"Icon_Gone","file":"icons/Gone.png","type":"bytes"},
          {"key":"Icon_Text","file":"icons/Red.png","type":"text"}
        ]})");
        Write("icons/Red.png", SolidPng(255, 0, 0));
        Write("icons/Corrupt.png", "\x89PNG but nothing more");
        const std::string png = SolidPng(0, 255, 0);
        Write("icons/Cut.png", png.substr(0, png.size() / 2));
        Assets::SetContentRoot(root);
    }
    ~SpritesTest() override { Assets::SetContentRoot(""); }

    void Write(const std::string& relative, const std::string& bytes)
    {
        std::filesystem::create_directories(Files::Combine(root, "icons"));
        ASSERT_TRUE(Files::WriteAtomic(Files::Combine(root, relative), bytes).ok);
    }

    int Warnings(const std::string& key) const
    {
        int count = 0;
        for (const LogEntry& entry : log.Entries()) {
            count += entry.level == LogLevel::Warning && entry.message.find("'" + key + "'") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::string root;
};

TEST_F(SpritesTest, ACataloguedPngIsReadOnceAndKeptUntilTheEngineResets)
{
    const Texture* red = Sprites::Find("Icon_Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Width(), 2);
    EXPECT_EQ(red->GetPixel(1, 1), Color(1, 0, 0, 1));
    // A changed file is not read again: the first texture stays, shared by both lookups.
    Write("icons/Red.png", SolidPng(0, 0, 255));
    EXPECT_EQ(Sprites::Find("Icon_Red"), red);
    EXPECT_EQ(Sprites::FindShared("Icon_Red").get(), red);
    EXPECT_EQ(red->GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    const uint64_t before = red->Id();
    Loop::ResetEngine();
    const Texture* again = Sprites::Find("Icon_Red");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Id(), before);
    EXPECT_EQ(again->GetPixel(0, 0), Color(0, 0, 1, 1));
}

TEST_F(SpritesTest, AKeyThatCannotBeShownResolvesToNothingWithOneWarning)
{
    struct Case {
        const char* key;
        int loaderErrors; // the asset module's own report of a failed load
    };
    const Case cases[] = {
        {"Icon_Missing", 0}, // not catalogued
        {"Icon_Corrupt", 0}, // a PNG signature and then nonsense
        {"Icon_Cut", 0},     // a sound PNG cut in half
        {"Icon_Gone", 1},    // catalogued, no file
        {"Icon_Text", 1},    // catalogued as text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        EXPECT_EQ(Sprites::Find(c.key), nullptr);
        // Asked again, as a renderer does every frame: still nothing, and no second report.
        EXPECT_EQ(Sprites::Find(c.key), nullptr);
        EXPECT_EQ(Sprites::FindShared(c.key), nullptr);
        EXPECT_EQ(Warnings(c.key), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), c.loaderErrors);
    }
    log.Clear();
    EXPECT_EQ(Sprites::Find(""), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    // A good key still resolves after the failures.
    EXPECT_NE(Sprites::Find("Icon_Red"), nullptr);
}

// A room's material names a catalogued picture: it is drawn repeating with mipmaps, and with a
// tiling the box's uvs are its positions in world units (here a 4-unit face, 2 units a repeat).
// A picture that cannot be found leaves the plain colour, with the cache's one warning.
TEST_F(SpritesTest, AMaterialsTextureRepeatsWithMipmapsAndTilesInWorldUnits)
{
    RegisterRenderTypes();
    std::string error;
    Scene* scene = SceneLoading::BuildSceneFromJson(R"({"name":"Materials","objects":[
      {"name":"Room","scale":[3,3,3],"children":[
        {"name":"Panel","scale":[2,1,1],"components":[
          {"type":"Trovask.Engine.MeshRenderer"},
          {"type":"Trovask.Engine.ProceduralMesh","fields":{"shape":"Box","size":[2,1,0.5]}},
          {"type":"Trovask.Engine.RendererMaterial","fields":{"color":"#808080","texture":"Icon_Red","tiling":2}}]},
        {"name":"Plain","components":[
          {"type":"Trovask.Engine.MeshRenderer"},
          {"type":"Trovask.Engine.ProceduralMesh","fields":{"shape":"Box"}},
          {"type":"Trovask.Engine.RendererMaterial","fields":{"texture":"Icon_Missing","tiling":2}}]}]}]})",
                                                    "Materials.json", error);
    ASSERT_NE(scene, nullptr) << error;
    const auto* panel = scene->Find("Room/Panel")->GetComponent<MeshRenderer>();
    const auto& texture = panel->sharedMaterial()->MainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture.get(), Sprites::Find("Icon_Red"));
    EXPECT_EQ(texture->wrap, TextureWrap::Repeat);
    EXPECT_TRUE(texture->mipmaps);
    // The front face (normal -Z) spans x -1..1 locally, 4 units under the object's scale (the
    // room's own scale does not count): uvs -1..1. The side faces take z and y.
    const Mesh& mesh = *panel->mesh;
    float lowest = 1e9f, highest = -1e9f;
    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
        const Vector3 n = mesh.Normals()[v];
        const Vector2 uv = mesh.Uvs()[v];
        if (n.z < -0.9f) {
            lowest = std::min(lowest, uv.x), highest = std::max(highest, uv.x);
            EXPECT_NEAR(uv.y, mesh.Vertices()[v].y / 2.0f, 1e-5f);
        } else if (std::fabs(n.x) > 0.9f) {
            EXPECT_NEAR(uv.x, mesh.Vertices()[v].z / 2.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(lowest, -1.0f, 1e-5f);
    EXPECT_NEAR(highest, 1.0f, 1e-5f);

    const auto* plain = scene->Find("Room/Plain")->GetComponent<MeshRenderer>();
    EXPECT_EQ(plain->sharedMaterial()->MainTexture(), nullptr);
    EXPECT_EQ(Warnings("Icon_Missing"), 1);
}

} // namespace
} // namespace Trovask::Engine
