#pragma once
// A scene: a named set of root objects, loaded additively beside other scenes.
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Trovask::Engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // The asset key the scene was loaded from, if any.
    const std::string& Key() const { return key; }
    void SetKey(std::string value) { key = std::move(value); }
    HandleId Handle() const { return handle; }

    // A scene under construction is not loaded: its objects stay inactive in the hierarchy until
    // MarkLoaded, so a loader can set every authored field before any component is created.
    bool IsLoaded() const { return loaded; }
    void MarkLoaded();

    SceneObject& CreateObject(std::string objectName, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }

    // A root by name, or a '/' path from a root; inactive objects included.
    SceneObject* Find(std::string_view path) const;
    // Depth first over every object of the scene, inactive included; stops when fn returns true.
    template <typename Fn>
    SceneObject* Visit(Fn&& fn) const
    {
        for (const auto& root : roots) {
            if (SceneObject* hit = VisitObject(*root, fn)) {
                return hit;
            }
        }
        return nullptr;
    }

    template <typename T>
    void FindComponents(std::vector<T*>& out, bool includeInactive) const
    {
        for (const auto& root : roots) {
            root->GetComponentsInChildren(out, includeInactive);
        }
    }

private:
    friend class SceneObject;
    friend class World;

    template <typename Fn>
    static SceneObject* VisitObject(SceneObject& object, Fn& fn)
    {
        if (fn(object)) {
            return &object;
        }
        for (const auto& child : object.Children()) {
            if (SceneObject* hit = VisitObject(*child, fn)) {
                return hit;
            }
        }
        return nullptr;
    }

    std::string name;
    std::string key;
    std::vector<std::unique_ptr<SceneObject>> roots;
    HandleId handle{};
    bool loaded = false;
    bool unloading = false;
};

} // namespace Trovask::Engine
