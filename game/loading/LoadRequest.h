#pragma once
// Load requests: what one change of scene brings in, which scene becomes active, which transition
// covers it, and how its own scenes are removed again. The scene loader runs one at a time and
// keeps the last one, so that the next change can unload what it loaded.
//
// Scene loads and unloads go through the asynchronous scene loading of the engine. A scene that
// fails to load is logged and leaves the active scene as it was; the request's routine ends
// normally, so the loader carries on with whatever is loaded.
#include "engine/assets/SceneLoading.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "game/loading/Transition.h"
#include "game/core/SceneReference.h"

#include <string>
#include <string_view>

namespace Trovask::Vorn {

class ILoadRequest {
public:
    virtual ~ILoadRequest() = default;

    // Loads the request's scenes over several frames.
    virtual Engine::Routine Load() = 0;
    // Unloads the scenes this request loaded (never the shared "UI" scene).
    virtual Engine::Routine Unload() = 0;
    // The transition to use, or none (the loader's default then).
    virtual Vorn::Transition* Transition() const = 0;
    virtual std::string ActiveSceneName() const = 0;
    virtual bool IsRoom() const = 0;
    // True when the named scene is part of what the request keeps loaded.
    virtual bool ContainsScene(std::string_view sceneName) const = 0;
    // For the loader's log.
    virtual std::string ToString() const = 0;
};

// One plain scene: the main menu, the starting scene.
class SingleSceneLoadRequest : public ILoadRequest {
public:
    explicit SingleSceneLoadRequest(std::string targetScene) : targetScene(std::move(targetScene)) {}

    Engine::Routine Load() override;
    Engine::Routine Unload() override;
    Vorn::Transition* Transition() const override { return nullptr; }
    std::string ActiveSceneName() const override { return targetScene; }
    bool IsRoom() const override { return false; }
    bool ContainsScene(std::string_view sceneName) const override { return sceneName == targetScene; }
    std::string ToString() const override { return "Trovask.Vorn.SingleSceneLoadRequest"; }

    const std::string& TargetScene() const { return targetScene; }
    const Engine::SceneHandle& Handle() const { return handle; }

private:
    std::string targetScene;
    Engine::SceneHandle handle;
};

// A room and, with it, the shared "UI" scene.
class RoomLoadRequest : public ILoadRequest {
public:
    static constexpr const char* UISceneName = "UI";

    explicit RoomLoadRequest(std::string targetRoomScene) : targetScene(std::move(targetRoomScene)) {}

    Engine::Routine Load() override;
    Engine::Routine Unload() override;
    // Unloads "UI" through the handle of the room request that loaded it.
    Engine::Routine UnloadUI();
    Vorn::Transition* Transition() const override { return transition.Get(); }
    void SetTransition(Vorn::Transition* value) { transition = value; }
    std::string ActiveSceneName() const override { return targetScene.Name(); }
    bool IsRoom() const override { return true; }
    bool ContainsScene(std::string_view sceneName) const override
    {
        return sceneName == targetScene.Name() || sceneName == UISceneName;
    }
    std::string ToString() const override { return "Active: " + targetScene.Name() + "\nUI: UI"; }

    const SceneReference& TargetScene() const { return targetScene; }
    const Engine::SceneHandle& RoomHandle() const { return roomHandle; }
    // Shared by every room request: set by whichever loaded "UI".
    static Engine::SceneHandle& UIHandle();

private:
    SceneReference targetScene;
    Engine::Ref<Vorn::Transition> transition;
    Engine::SceneHandle roomHandle;
};

// Authored assets that start a request from the user interface.
class LoadRequestAssetBase {
public:
    virtual ~LoadRequestAssetBase() = default;
    // False when the scene loader refused the request (another change is running).
    virtual bool Load() const = 0;
};

// A single-scene request for its authored scene key.
class LoadRequestAsset : public LoadRequestAssetBase {
public:
    Engine::AssetKey targetScene;
    bool Load() const override;
};

// A room request for the room stored in the current save file, or defaultScene without one. A
// stored name the catalogue does not list as a room ("Scene" and "Room" labels) is not resumed:
// the default scene is loaded instead, with a warning.
class SaveFileLoadRequestAsset : public LoadRequestAssetBase {
public:
    SceneReference defaultScene;
    bool Load() const override;
    // The room Load asks for.
    std::string RoomToLoad() const;
};

namespace LoadRequestDetail {
// Loads a scene key additively and makes it the active scene; a failure is logged and changes
// nothing. The handle is kept in `handle`.
Engine::Routine LoadSceneAndActivate(std::string key, Engine::SceneHandle& handle, bool activate);
// Unloads the scene behind the handle (if still loaded) and releases it.
Engine::Routine UnloadScene(Engine::SceneHandle& handle);
} // namespace LoadRequestDetail

} // namespace Trovask::Vorn
