/*
 * Keeps named shader values at two levels, per material and global, and resolves reads from the
 * first to the second. Property writes on a material go through Slot, which finds or adds the
 * entry, sets its type and raises the version; the typed setter then fills in the value or
 * texture. Float, colour and vector reads fall back to the global table, while texture reads stay
 * with the material. Shader names become kinds through one table, and a name outside it throws.
 */
#include "engine/render/Material.h"

#include "engine/core/Statics.h"
#include "engine/render/Texture.h"

#include <atomic>
#include <stdexcept>

namespace Trovask::Engine {
namespace {

// Indexed by ShaderKind, so the order has to match the enum: Find casts a position to a kind and
// Name does the reverse. "Sprite" at position 2 is ShaderKind::Sprite.
constexpr const char* ShaderNames[] = {"Unlit", "Lit", "Sprite"};

// Atomic, so materials made on several threads still get different ids.
std::atomic<uint64_t> nextMaterialId{1};

struct GlobalValue {
    std::string name;
    Vector4 value;
};

struct Globals {
    Globals()
    {
        values.reserve(16);
        // The callback captures this, which holds because the one instance is the static in G()
        // and never moves.
        Statics::RegisterReset([this] { values.clear(); });
    }

    // The pointer lasts only until the list grows or is cleared, so callers use it at once.
    GlobalValue* Find(std::string_view name)
    {
        for (GlobalValue& v : values) {
            if (v.name == name) {
                return &v;
            }
        }
        return nullptr;
    }

    // Overwrites in place when the name is known, which keeps each name in the list once.
    void Set(std::string_view name, Vector4 value)
    {
        if (GlobalValue* v = Find(name)) {
            v->value = value;
            return;
        }
        values.push_back({std::string(name), value});
    }

    std::vector<GlobalValue> values;
};

Globals& G()
{
    // Built at the first call, which is also when the reset is registered.
    static Globals globals;
    return globals;
}

Vector4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

ShaderKind RequireShader(std::string_view name)
{
    if (auto kind = Shader::Find(name)) {
        return *kind;
    }
    throw std::invalid_argument("Material: no shader named \"" + std::string(name) + "\"");
}

} // namespace

std::optional<ShaderKind> Shader::Find(std::string_view name)
{
    for (size_t i = 0; i < std::size(ShaderNames); ++i) {
        if (name == ShaderNames[i]) {
            return static_cast<ShaderKind>(i);
        }
    }
    return std::nullopt;
}

const char* Shader::Name(ShaderKind kind) { return ShaderNames[static_cast<size_t>(kind)]; }

void Shader::SetGlobalFloat(std::string_view name, float value) { G().Set(name, {value, 0, 0, 0}); }
void Shader::SetGlobalVector(std::string_view name, Vector4 value) { G().Set(name, value); }
void Shader::SetGlobalColor(std::string_view name, Color value) { G().Set(name, FromColor(value)); }
bool Shader::HasGlobal(std::string_view name) { return G().Find(name) != nullptr; }

float Shader::GetGlobalFloat(std::string_view name, float fallback)
{
    // Globals carry no type: a colour stored under this name reads as its red part, x.
    const GlobalValue* v = G().Find(name);
    return v != nullptr ? v->value.x : fallback;
}

Vector4 Shader::GetGlobalVector(std::string_view name, Vector4 fallback)
{
    const GlobalValue* v = G().Find(name);
    return v != nullptr ? v->value : fallback;
}

Color Shader::GetGlobalColor(std::string_view name, Color fallback)
{
    const GlobalValue* v = G().Find(name);
    return v != nullptr ? ToColor(v->value) : fallback;
}

Material::Material(std::string_view shaderName) : id(nextMaterialId++), kind(RequireShader(shaderName)) {}

Material::Material(const Material& other)
    : id(nextMaterialId++), name(other.name), kind(other.kind), properties(other.properties)
{
}

// The id stays and the version rises, so a cache kept per material sees the new content. Assigning
// a material to itself leaves the version alone.
Material& Material::operator=(const Material& other)
{
    if (this != &other) {
        name = other.name;
        kind = other.kind;
        properties = other.properties;
        ++version;
    }
    return *this;
}

void Material::SetShader(std::string_view shaderName)
{
    // Throws before anything is assigned, so a failed call leaves both kind and version as they
    // were.
    kind = RequireShader(shaderName);
    ++version;
}

Material::Property* Material::FindProperty(std::string_view property)
{
    for (Property& p : properties) {
        if (p.name == property) {
            return &p;
        }
    }
    return nullptr;
}

const Material::Property* Material::FindProperty(std::string_view property) const
{
    // The cast only shares the search, which writes nothing, and the result is const again for the
    // caller.
    return const_cast<Material*>(this)->FindProperty(property);
}

// Raises the version even if the same value is set again. The returned reference points into the
// vector, so it must be used before another property is added.
Material::Property& Material::Slot(std::string_view property, MaterialPropertyType type)
{
    if (property.empty()) {
        throw std::invalid_argument("Material: a property needs a name");
    }
    ++version;
    Property* p = FindProperty(property);
    if (p == nullptr) {
        properties.push_back({std::string(property), type, {}, nullptr, 0});
        p = &properties.back();
    }
    p->type = type;
    // Dropping both texture sources here is what makes setting one clear the other.
    p->texture.reset();
    p->renderTexture = 0;
    return *p;
}

void Material::SetFloat(std::string_view property, float value)
{
    Slot(property, MaterialPropertyType::Float).value = {value, 0, 0, 0};
}

void Material::SetColor(std::string_view property, Color value)
{
    Slot(property, MaterialPropertyType::Color).value = FromColor(value);
}

void Material::SetVector(std::string_view property, Vector4 value)
{
    Slot(property, MaterialPropertyType::Vector).value = value;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture)
{
    Slot(property, MaterialPropertyType::Texture).texture = std::move(texture);
}

void Material::SetRenderTexture(std::string_view property, int renderTextureId)
{
    // Zero passes and reads back just like having no render texture.
    if (renderTextureId < 0) {
        throw std::invalid_argument("Material: render texture ids are not negative");
    }
    Slot(property, MaterialPropertyType::Texture).renderTexture = renderTextureId;
}

bool Material::HasProperty(std::string_view property) const { return FindProperty(property) != nullptr; }

float Material::GetFloat(std::string_view property, float fallback) const
{
    const Property* p = FindProperty(property);
    // Any type but a texture will do: a colour (0.5, 1, 1, 1) read as a float gives 0.5. A texture
    // property of this name does not hide the global.
    return p != nullptr && p->type != MaterialPropertyType::Texture ? p->value.x : Shader::GetGlobalFloat(property, fallback);
}

Color Material::GetColor(std::string_view property, Color fallback) const
{
    const Property* p = FindProperty(property);
    return p != nullptr && p->type != MaterialPropertyType::Texture ? ToColor(p->value)
                                                                    : Shader::GetGlobalColor(property, fallback);
}

Vector4 Material::GetVector(std::string_view property, Vector4 fallback) const
{
    const Property* p = FindProperty(property);
    return p != nullptr && p->type != MaterialPropertyType::Texture ? p->value : Shader::GetGlobalVector(property, fallback);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view property) const
{
    // The result is a reference, so a miss needs an empty pointer that outlives the call.
    static const std::shared_ptr<Texture> none;
    const Property* p = FindProperty(property);
    return p != nullptr && p->type == MaterialPropertyType::Texture ? p->texture : none;
}

int Material::GetRenderTexture(std::string_view property) const
{
    const Property* p = FindProperty(property);
    return p != nullptr && p->type == MaterialPropertyType::Texture ? p->renderTexture : 0;
}

bool Material::SameLook(const Material& other) const
{
    if (kind != other.kind || properties.size() != other.properties.size()) {
        return false;
    }
    // Order does not matter, as properties are matched by name. Slot keeps names unique, so equal
    // counts plus a match for each of mine leave no extra one in the other. Textures compare by
    // pointer, not by content.
    for (const Property& mine : properties) {
        const Property* theirs = other.FindProperty(mine.name);
        if (theirs == nullptr || theirs->type != mine.type || theirs->value != mine.value ||
            theirs->texture != mine.texture || theirs->renderTexture != mine.renderTexture) {
            return false;
        }
    }
    return true;
}

// MainColor falls back to a global _Color, so that global can make a material without its own
// colour transparent while its version stays the same.
bool Material::IsTransparent() const { return kind == ShaderKind::Sprite || MainColor().a < 1.0f; }

} // namespace Trovask::Engine
