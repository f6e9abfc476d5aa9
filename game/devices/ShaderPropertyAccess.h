#pragma once
// Named float properties on a renderer's own material instance, for devices that animate their
// look through shader values (a ring's symbol strip, the briefcase's opening). The material
// instance is taken on first use, so a change never shows on other renderers sharing the
// material. Without a renderer, Get answers 0 and Set does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

#include <string>

namespace Trovask::Vorn {

class ShaderPropertyFloatAccess {
public:
    ShaderPropertyFloatAccess() = default;
    ShaderPropertyFloatAccess(Engine::Ref<Engine::Renderer> targetRenderer, std::string shaderPropertyName)
        : targetRenderer(targetRenderer), shaderPropertyName(std::move(shaderPropertyName))
    {
    }

    float Get();
    void Set(float value);

    Engine::Ref<Engine::Renderer> targetRenderer;
    std::string shaderPropertyName;

private:
    // Asked of the renderer each time: a material assigned later replaces the instance.
    Engine::Material* ReferenceMaterial();
};

class ShaderPropertyFloatAccessComponent : public Engine::Component {
public:
    Engine::Ref<Engine::Renderer> targetRenderer;
    std::string shaderPropertyName;

    float Get() { return Access().Get(); }
    void Set(float value) { Access().Set(value); }

private:
    // Built from the authored fields on first use.
    ShaderPropertyFloatAccess& Access();

    ShaderPropertyFloatAccess access;
    bool accessBuilt = false;
};

} // namespace Trovask::Vorn
