#pragma once
// Scenes from JSON (the format is described in docs/scene-format.md), loaded additively by key.
//
// A scene is built into a World::CreateScene(name, /*loaded=*/false) scene: every object and
// component is made, every field set, then references by path are resolved (so they may point
// forward), and only then MarkLoaded activates it, creating the components. Any error leaves no
// scene behind: the load fails with the file, JSON path and problem. Scenes are not shared assets:
// each load builds a new scene, and releasing its handle does not unload it (UnloadSceneAsync does).
#include "engine/assets/Assets.h"

#include <string>
#include <string_view>

namespace Trovask::Engine {

class Scene;

class SceneHandle : public LoadHandle {
public:
    SceneHandle() = default;
    // The scene once loaded; nullptr before, on failure and once the scene is unloaded.
    Scene* Result() const;

private:
    friend class SceneLoading;
    explicit SceneHandle(LoadHandle handle) : LoadHandle(std::move(handle)) {}
};

// Bounds on hostile or runaway scene files.
inline constexpr size_t SceneMaxBytes = size_t{16} << 20;
inline constexpr int SceneMaxJsonDepth = 128;
inline constexpr int SceneMaxObjectDepth = 40;
inline constexpr size_t SceneMaxObjects = 100000;
inline constexpr size_t SceneMaxComponents = 400000;

class SceneLoading {
public:
    // Loads the catalogue's scene asset `key` beside the loaded scenes. The scene is built when
    // the load completes (routines phase); its Key() is the asset key.
    static SceneHandle LoadSceneAsync(std::string_view key);
    // Unloads the scene at once (World::UnloadScene); the handle completes at least one frame
    // later, when the scene's objects have been destroyed. Fails if the scene is not loaded.
    static LoadHandle UnloadSceneAsync(Scene& scene);

    // The synchronous core: builds and marks loaded a scene from JSON text. On failure returns
    // nullptr with error set ("<sourceName>: <JSON path>: <problem>") and nothing left loaded;
    // logging is the caller's choice.
    static Scene* BuildSceneFromJson(std::string_view text, std::string_view sourceName, std::string& error);
};

} // namespace Trovask::Engine
