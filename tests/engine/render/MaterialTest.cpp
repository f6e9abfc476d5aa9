/*
 * Checks which values a renderer ends up drawing with. A renderer draws with a shared material
 * until its material() is asked for, which gives it an instance of its own, and assigning a shared
 * material ends that again. A property is looked up in the material first, then in the shader
 * globals, then in the fallback passed by the caller. The globals are static state that lasts
 * until the engine is reset.
 */
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace Trovask::Engine {
namespace {

using Testing::TestWorld;

class MaterialTest : public TestWorld {
protected:
    MeshRenderer& Ring(const std::string& name, std::shared_ptr<Material> material)
    {
        auto& renderer = CreateObject(name).AddComponent<MeshRenderer>();
        renderer.mesh = Mesh::Torus();
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(MaterialTest, AnInstanceChangedThroughOneRendererNeverShowsOnAnother)
{
    auto brass = std::make_shared<Material>("Lit");
    brass->SetMainColor(Color::Yellow());
    brass->SetFloat("_Glow", 0.25f);
    MeshRenderer& first = Ring("First", brass);
    MeshRenderer& second = Ring("Second", brass);

    // The first call to material() makes the instance and puts it in the shared one's place, so
    // sharedMaterial() returns the instance from here on. Code that only wants to read should not
    // call it.
    Material& own = first.material();
    own.SetMainColor(Color::Red());
    own.SetFloat("_Glow", 1.0f);

    EXPECT_TRUE(first.HasMaterialInstance());
    EXPECT_EQ(first.sharedMaterial().get(), &own);
    EXPECT_EQ(&first.DrawnMaterial(), &own);
    EXPECT_NE(own.Id(), brass->Id());
    EXPECT_EQ(&first.material(), &own) << "the instance is made once";
    // The shared material, and so the other ring, kept their values.
    EXPECT_EQ(second.sharedMaterial(), brass);
    EXPECT_FALSE(second.HasMaterialInstance());
    EXPECT_EQ(second.DrawnMaterial().MainColor(), Color::Yellow());
    EXPECT_FLOAT_EQ(second.DrawnMaterial().GetFloat("_Glow"), 0.25f);

    // Changing the shared material shows on the ring without an instance only.
    brass->SetMainColor(Color::Green());
    EXPECT_EQ(second.DrawnMaterial().MainColor(), Color::Green());
    EXPECT_EQ(first.DrawnMaterial().MainColor(), Color::Red());

    // Assigning a shared material drops the instance.
    first.SetSharedMaterial(brass);
    // own is a plain reference and keeps nothing alive, so it is not read once the instance has
    // been dropped.
    EXPECT_FALSE(first.HasMaterialInstance());
    EXPECT_EQ(first.DrawnMaterial().MainColor(), Color::Green());
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsADefaultInstanceOfItsKind)
{
    auto& mesh = CreateObject("Mesh").AddComponent<MeshRenderer>();
    auto& sprite = CreateObject("Sprite").AddComponent<SpriteRenderer>();
    EXPECT_EQ(mesh.DrawnMaterial().Kind(), ShaderKind::Lit);
    EXPECT_EQ(sprite.DrawnMaterial().Kind(), ShaderKind::Sprite);
    // Neither sprite was given a material. The blue must stay in this one's instance, or the
    // default drawn by the next sprite would no longer be white.
    sprite.material().SetMainColor(Color::Blue());
    auto& other = CreateObject("Other").AddComponent<SpriteRenderer>();
    EXPECT_EQ(other.DrawnMaterial().MainColor(), Color::White());
}

TEST_F(MaterialTest, OwnValuesWinOverGlobalsWhichWinOverFallbacksAndClearOnReset)
{
    Material m("Unlit");
    Shader::SetGlobalVector("_LighterPosition", {1, 2, 3, 0});
    Shader::SetGlobalColor("_Tint", Color::Cyan());
    Shader::SetGlobalFloat("_Pulse", 0.5f);

    EXPECT_EQ(m.GetVector("_LighterPosition"), Vector4(1, 2, 3, 0));
    EXPECT_EQ(m.GetColor("_Tint"), Color::Cyan());
    EXPECT_FLOAT_EQ(m.GetFloat("_Pulse"), 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);

    m.SetFloat("_Pulse", 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Pulse"), 2.0f);
    Shader::SetGlobalFloat("_Pulse", 3.0f);
    // The material's own 2 hides the global, even though the global was set later.
    EXPECT_FLOAT_EQ(m.GetFloat("_Pulse"), 2.0f);

    // A property set again with another type is replaced, not doubled.
    auto texture = std::make_shared<Texture>(2, 2);
    // This removes the float 2 stored under the same name, so GetFloat falls through to the
    // global, which is 3 by now.
    m.SetTexture("_Pulse", texture);
    EXPECT_EQ(m.GetTexture("_Pulse"), texture);
    EXPECT_FLOAT_EQ(m.GetFloat("_Pulse"), 3.0f) << "a texture has no float value: the global shows";

    Loop::ResetEngine();
    EXPECT_FALSE(Shader::HasGlobal("_LighterPosition"));
    // m never had a _Tint of its own, so with the globals gone the fallback argument is returned.
    EXPECT_EQ(m.GetColor("_Tint", Color::Black()), Color::Black());
}

TEST_F(MaterialTest, ShadersAreOursByNameAndDecideTransparency)
{
    EXPECT_THROW(Material("Standard"), std::invalid_argument);
    Material m("Lit");
    // A rejected name must leave the material as it was: the checks below still find Lit.
    EXPECT_THROW(m.SetShader(""), std::invalid_argument);
    EXPECT_EQ(m.Kind(), ShaderKind::Lit);
    EXPECT_STREQ(m.ShaderName(), "Lit");
    EXPECT_FALSE(m.IsTransparent());
    m.SetMainColor(Color(1, 1, 1, 0.5f));
    // For Lit, the alpha of the main colour decides: 0.5 makes it transparent, and white with
    // alpha 1 makes it opaque again.
    EXPECT_TRUE(m.IsTransparent());
    m.SetMainColor(Color::White());
    const uint64_t version = m.Version();
    m.SetShader("Sprite");
    EXPECT_GT(m.Version(), version);
    // The colour is opaque white here, so the transparency comes from the Sprite shader alone.
    EXPECT_TRUE(m.IsTransparent());
    EXPECT_THROW(m.SetFloat("", 1), std::invalid_argument);
}

} // namespace
} // namespace Trovask::Engine
