/*
 * Hands the start of the program over to the scene loader with the authored scene key, and
 * registers the start-up, build-number and pack progress bar types.
 */
#include "game/flow/Bootstrap.h"
#include "game/flow/PackProgressBar.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "game/flow/BuildInfo.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/SceneLoader.h"

#include <memory>

namespace Trovask::Vorn {

void Bootstrap::Start()
{
    // Logged before the filter below rises to Warning, since an information line after it would no
    // longer reach the console.
    Engine::Log::Info(std::string("Bootstrap is alive. Development build: ") +
                      (Engine::Device::IsDevelopmentBuild() ? "True" : "False"));
    // From here on only warnings and worse reach the console; information lines are still made.
    Engine::Log::SetFilter(Engine::LogLevel::Warning);
    SceneLoader::LoadScene(std::make_shared<SingleSceneLoadRequest>(startingScene.value));
}

void RegisterFlowTypes()
{
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Bootstrap>("Trovask.Vorn.Bootstrap").Field("startingScene", &Bootstrap::startingScene);
    Build::BuildInfo::RegisterType();
    PackProgressBar::RegisterType();
}

} // namespace Trovask::Vorn
