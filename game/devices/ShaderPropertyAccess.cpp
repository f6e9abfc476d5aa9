/*
 * Reads and writes one named float on a renderer's material, fetching the material again on every
 * call so that no pointer to it is kept in between.
 */
#include "game/devices/ShaderPropertyAccess.h"

namespace Trovask::Vorn {

Engine::Material* ShaderPropertyFloatAccess::ReferenceMaterial()
{
    Engine::Renderer* renderer = targetRenderer.Get();
    if (renderer == nullptr) {
        return nullptr;
    }
    return &renderer->material();
}

float ShaderPropertyFloatAccess::Get()
{
    Engine::Material* material = ReferenceMaterial();
    return material == nullptr ? 0.0f : material->GetFloat(shaderPropertyName);
}

void ShaderPropertyFloatAccess::Set(float value)
{
    if (Engine::Material* material = ReferenceMaterial()) {
        material->SetFloat(shaderPropertyName, value);
    }
}

ShaderPropertyFloatAccess& ShaderPropertyFloatAccessComponent::Access()
{
    // The copy is taken once: changing the component's targetRenderer or shaderPropertyName
    // afterwards does not reach the built access.
    if (!accessBuilt) {
        access = ShaderPropertyFloatAccess(targetRenderer, shaderPropertyName);
        accessBuilt = true;
    }
    return access;
}

} // namespace Trovask::Vorn
