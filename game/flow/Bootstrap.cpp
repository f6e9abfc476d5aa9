#include "game/flow/Bootstrap.h"
#include "game/flow/PackProgressBar.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/flow/BuildInfo.h"
#include "game/flow/LoadRequest.h"
#include "game/flow/SceneLoader.h"

#include <memory>

namespace Trovask::Vorn {

void Bootstrap::Start()
{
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
    TypeRegistry::RegisterComponent<SceneLoader>("Trovask.Vorn.SceneLoader")
        .Field("DefaultTransition", &SceneLoader::DefaultTransition)
        .Field("loadingCamera", &SceneLoader::loadingCamera);
    TypeRegistry::RegisterAsset<LoadRequestAsset>("Trovask.Vorn.LoadRequestAsset")
        .Field("targetScene", &LoadRequestAsset::targetScene);
    TypeRegistry::RegisterAsset<SaveFileLoadRequestAsset>("Trovask.Vorn.SaveFileLoadRequestAsset")
        .Field("defaultScene", &SaveFileLoadRequestAsset::defaultScene);
    Build::BuildInfo::RegisterType();
    PackProgressBar::RegisterType();
    // The loading camera is authored in "Loading"; the engine's camera is registered here unless
    // another module did already.
    if (TypeRegistry::Find(typeid(Engine::Camera)) == nullptr) {
        TypeRegistry::RegisterComponent<Engine::Camera>("Trovask.Engine.Camera")
            .Field("orthographic", &Engine::Camera::orthographic)
            .Field("fieldOfView", &Engine::Camera::fieldOfView)
            .Field("orthographicSize", &Engine::Camera::orthographicSize)
            .Field("depth", &Engine::Camera::depth)
            .Field("clearColor", &Engine::Camera::clearColor);
    }
}

} // namespace Trovask::Vorn
