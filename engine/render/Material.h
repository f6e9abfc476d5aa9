#pragma once
// Materials: one of our shaders and named float, colour, vector and texture properties; and the
// global shader values every material sees.
//
// Shaders (what a backend must draw):
//   "Unlit"   _Color x _MainTex, opaque unless _Color's alpha is below 1.
//   "Lit"     the same, lit by one directional light (_LightDirection, _LightColor) and an
//             ambient term (_AmbientColor), plus _EmissionColor. The three light values are
//             global shader values; a backend falls back to a light from above-front.
//   "Sprite"  _Color x _MainTex x the renderer's colour, alpha blended, both sides drawn.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

class Texture;

enum class ShaderKind : uint8_t { Unlit, Lit, Sprite };

class Shader {
public:
    static constexpr const char* LightDirection = "_LightDirection";
    static constexpr const char* LightColor = "_LightColor";
    static constexpr const char* AmbientColor = "_AmbientColor";

    // The shader of that name, or nullopt.
    static std::optional<ShaderKind> Find(std::string_view name);
    static const char* Name(ShaderKind kind);

    // Global values, seen by every material that has no property of the same name. Colours are
    // stored as vectors (r, g, b, a). They clear with the engine's statics.
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value);
    static bool HasGlobal(std::string_view name);
    static float GetGlobalFloat(std::string_view name, float fallback = 0.0f);
    static Vector4 GetGlobalVector(std::string_view name, Vector4 fallback = {});
    static Color GetGlobalColor(std::string_view name, Color fallback = Color::White());
};

enum class MaterialPropertyType : uint8_t { Float, Color, Vector, Texture };

class Material {
public:
    static constexpr const char* ColorProperty = "_Color";
    static constexpr const char* MainTextureProperty = "_MainTex";
    static constexpr const char* EmissionColorProperty = "_EmissionColor";
    // Lit: 0 matte .. 1 polished (metal, glass): highlights of the point lights and a reflected rim.
    static constexpr const char* SpecularProperty = "_Specular";

    // Throws std::invalid_argument for a shader name that is not ours.
    explicit Material(std::string_view shaderName = "Lit");
    // A copy is a new material (its own id) with the same shader and properties.
    Material(const Material& other);
    Material& operator=(const Material& other);

    uint64_t Id() const { return id; }
    // Grows with every change, for backends that cache per material.
    uint64_t Version() const { return version; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    ShaderKind Kind() const { return kind; }
    const char* ShaderName() const { return Shader::Name(kind); }
    // Throws std::invalid_argument for a shader name that is not ours.
    void SetShader(std::string_view shaderName);

    // Setting a name with another type replaces the property.
    void SetFloat(std::string_view property, float value);
    void SetColor(std::string_view property, Color value);
    void SetVector(std::string_view property, Vector4 value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    // A texture property that samples a RenderTexture (by id) instead of a Texture; setting one
    // clears the other. A released or unknown id draws as no texture. Negative ids throw
    // std::invalid_argument.
    void SetRenderTexture(std::string_view property, int renderTextureId);

    bool HasProperty(std::string_view property) const;
    // The material's own value, else the global of that name, else the fallback.
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    Vector4 GetVector(std::string_view property, Vector4 fallback = {}) const;
    // The material's own texture or nullptr.
    const std::shared_ptr<Texture>& GetTexture(std::string_view property) const;
    // The render texture id the property names, or 0.
    int GetRenderTexture(std::string_view property) const;

    Color MainColor() const { return GetColor(ColorProperty); }
    void SetMainColor(Color value) { SetColor(ColorProperty, value); }
    const std::shared_ptr<Texture>& MainTexture() const { return GetTexture(MainTextureProperty); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MainTextureProperty, std::move(texture)); }
    int MainRenderTexture() const { return GetRenderTexture(MainTextureProperty); }

    // The same shader and the same own properties (names, values, textures): draws the same.
    bool SameLook(const Material& other) const;

    // Drawn after the opaque things, blended: sprites always, others when _Color's alpha < 1.
    bool IsTransparent() const;

private:
    struct Property {
        std::string name;
        MaterialPropertyType type = MaterialPropertyType::Float;
        Vector4 value;
        std::shared_ptr<Texture> texture;
        int renderTexture = 0;
    };

    Property* FindProperty(std::string_view property);
    const Property* FindProperty(std::string_view property) const;
    Property& Slot(std::string_view property, MaterialPropertyType type);

    uint64_t id = 0;
    uint64_t version = 1;
    std::string name;
    ShaderKind kind = ShaderKind::Lit;
    std::vector<Property> properties;
};

} // namespace Trovask::Engine
