#pragma once
// The world: every loaded scene, the active scene, the per-frame list of enabled components and
// the objects marked for destruction. The frame loop (engine/loop) drives its steps.
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

class World {
public:
    static World& Get();

    // A new, empty scene. Loaded at once unless a loader asks to fill it first.
    Scene& CreateScene(std::string name, bool loaded = true);
    // Deactivates the scene's objects at once and removes the scene from the loaded list; the
    // objects are destroyed at the end of the frame. Returns false if the scene is not loaded.
    bool UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
    Scene* FindScene(std::string_view name) const;
    Scene* ActiveScene() const;
    bool SetActiveScene(Scene* scene);

    // Deferred destruction: the end-of-frame step destroys what is marked.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Immediate destruction, for the places where an object must be gone at once.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // An active object by name in any loaded scene (first match, scenes in load order).
    SceneObject* Find(std::string_view name) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (const auto& scene : scenes) {
            scene->FindComponents(found, includeInactive);
            if (!found.empty()) {
                return found.front();
            }
        }
        return nullptr;
    }
    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (const auto& scene : scenes) {
            scene->FindComponents(out, includeInactive);
        }
    }

    // True when a comes before b in depth-first hierarchy order, scenes in load order (an
    // ancestor before its descendants): the order of drawing and, reversed, of pointer hits.
    static bool IsBeforeInHierarchy(const SceneObject& a, const SceneObject& b);

    // Frame steps, in the order the loop calls them.
    void RunFixedStep();
    void RunUpdateStep();
    void RunLateStep();
    void RunDestroyStep();

    size_t EnabledComponentCount() const { return enabledCount; }

    // Destroys everything at once (statics reset and test teardown).
    void Clear();

private:
    friend class Component;
    friend class SceneObject;
    friend class Scene;

    World() = default;
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void Compact();
    template <typename Hook>
    void CallAll(size_t count, const char* hookName, Hook hook);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyScenesMarked();

    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::unique_ptr<Scene>> unloadedScenes; // objects die at the end of the frame
    HandleId activeScene{};
    std::vector<Component*> enabled; // in enable order; null entries are removed at frame end
    size_t enabledCount = 0;
    size_t startedCount = 0; // enabled[0, startedCount) had their start before this frame's Update
    std::vector<Component*> pendingStart;
    std::vector<HandleId> destroyObjects;
    std::vector<HandleId> destroyComponents;
    int iterating = 0;
};

} // namespace Trovask::Engine
