/*
 * Makes the loading classes known to the type registry, pairing each authored field name with the
 * member it fills. The strings are what authored data refers to: a member can be renamed by
 * changing its pointer here, but changing a string cuts off data written under the old name.
 */
#include "game/loading/LoadingTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/loading/LoadRequest.h"
#include "game/loading/PrewarmTimeline.h"
#include "game/loading/SceneLoader.h"
#include "game/loading/Transition.h"

namespace Trovask::Vorn {

void RegisterLoadingTypes()
{
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<SceneLoader>("Trovask.Vorn.SceneLoader")
        .Field("DefaultTransition", &SceneLoader::DefaultTransition)
        .Field("loadingCamera", &SceneLoader::loadingCamera);
    // Only the assets are registered. The requests themselves are not, since the assets' Load
    // methods create them in code.
    TypeRegistry::RegisterAsset<LoadRequestAsset>("Trovask.Vorn.LoadRequestAsset")
        .Field("targetScene", &LoadRequestAsset::targetScene);
    TypeRegistry::RegisterAsset<SaveFileLoadRequestAsset>("Trovask.Vorn.SaveFileLoadRequestAsset")
        .Field("defaultScene", &SaveFileLoadRequestAsset::defaultScene);
    TypeRegistry::RegisterComponent<BlackFade>("Trovask.Vorn.BlackFade")
        .Field("image", &BlackFade::image)
        .Field("transitionDuration", &BlackFade::transitionDuration)
        .Field("fadeOutOnSceneLoad", &BlackFade::fadeOutOnSceneLoad)
        .Field("raycaster", &BlackFade::raycaster);
    RegisterPrewarmTimelineTypes();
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
