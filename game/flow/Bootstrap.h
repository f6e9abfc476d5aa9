#pragma once
// The start-up component of the "Boot" scene: asks the scene loader for the starting scene. The
// loader is not loaded yet, so that first request loads "Loading", and its change unloads "Boot".
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace Trovask::Vorn {

class Bootstrap : public Engine::Component {
public:
    // The catalogue key of the first scene.
    Engine::AssetKey startingScene;

protected:
    void Start() override;
};

// Registers the start-up and build-information types with their authored fields. Idempotent; start-up, tools and tests call it before loading content.
void RegisterFlowTypes();

} // namespace Trovask::Vorn
