/*
 * Owns the root objects of a scene and switches them on together. Objects built before MarkLoaded
 * stay inactive; MarkLoaded then activates the roots that are themselves active, and the
 * activation carries down their trees. Find starts from the same roots and hands the rest of a
 * path to FindChild.
 */
#include "engine/core/Scene.h"

namespace Trovask::Engine {

Scene::Scene(std::string sceneName) : name(std::move(sceneName)) { handle = HandleTable::Acquire(this); }

Scene::~Scene()
{
    roots.clear();
    HandleTable::Release(handle);
}

void Scene::MarkLoaded()
{
    if (loaded || unloading) {
        return;
    }
    // Set before the walk, since CreateObject and ParentChainActive read it if a hook adds or
    // moves objects meanwhile.
    loaded = true;
    for (size_t i = 0; i < roots.size(); ++i) {
        SceneObject& root = *roots[i];
        if (root.activeSelf && !root.destroying) {
            root.PropagateActivation(true);
        }
    }
}

SceneObject& Scene::CreateObject(std::string objectName, SceneObject* parent)
{
    if (parent != nullptr && &parent->OwnerScene() != this) {
        return parent->OwnerScene().CreateObject(std::move(objectName), parent);
    }
    auto object = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject& ref = *object;
    ref.parent = parent;
    ref.transform.parent = parent != nullptr ? &parent->transform : nullptr;
    ref.activeInHierarchy = parent != nullptr ? parent->activeInHierarchy : (loaded && !unloading);
    (parent != nullptr ? parent->children : roots).push_back(std::move(object));
    return ref;
}

SceneObject* Scene::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() == first) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            // Roots may share a name: when the rest of the path fails under one, the next is
            // tried.
            if (SceneObject* hit = root->FindChild(path.substr(slash + 1))) {
                return hit;
            }
        }
    }
    return nullptr;
}

} // namespace Trovask::Engine
