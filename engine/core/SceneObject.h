/*
 * Declares the node that scenes are built from: it owns its children and components and points
 * back, without owning, to its parent and scene. Component lookups walk this tree by dynamic type
 * and pass over components marked for destruction. Activity is held as two flags, one set by the
 * caller and one derived from the ancestors, and the private methods that keep them in step are
 * open to Scene, World and Component.
 */
#pragma once
// A named object of a scene: tag, active flag, parent and children, a transform and components.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Trovask::Engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    // No copies, and so no implicit moves: children, components, the transform and the handle
    // table all refer to this object by address.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    HandleId Handle() const { return handle; }
    Scene& OwnerScene() const { return *scene; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    SceneObject* Parent() const { return parent; }
    // Keeps the world pose by default, like moving an object in an editor's hierarchy.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    size_t ChildCount() const { return children.size(); }
    // Throws std::out_of_range for a bad index instead of returning null.
    SceneObject& Child(size_t index) const { return *children.at(index); }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    size_t SiblingIndex() const;
    // A direct child by name, or a path of names separated by '/'; inactive children included.
    SceneObject* FindChild(std::string_view path) const;
    // "Root/Child/Grandchild" from the scene root.
    std::string Path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // On an active object OnCreated and OnEnabled run inside this call, so fields the caller
        // sets on the returned reference come too late for them. Set such fields through
        // constructor arguments, or add the component while the object is inactive.
        AdoptComponent(std::move(component));
        return ref;
    }
    // Takes a component made elsewhere (the type registry's factories).
    Component& AdoptComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : components) {
            // The cast also matches classes derived from T, so asking for a base type returns the
            // first component of that family in the order they were added.
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroying()) {
                return typed;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponents(std::vector<T*>& out) const
    {
        // Appends without clearing, which lets GetComponentsInChildren gather a whole subtree into
        // one vector.
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroying()) {
                out.push_back(typed);
            }
        }
    }

    // Depth first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        // An inactive object hides its whole subtree, since nothing below it can be active in the
        // hierarchy.
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        GetComponents(out);
        for (const auto& child : children) {
            child->GetComponentsInChildren(out, includeInactive);
        }
    }

    template <typename T>
    T* GetComponentInParent() const
    {
        // Starts with this object and doesn't look at activity, so a component on an inactive
        // ancestor is found too.
        for (const SceneObject* o = this; o != nullptr; o = o->parent) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Marks this object (and its children) for destruction at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return destroying; }

private:
    friend class Scene;
    friend class World;
    friend class Component;

    void PropagateActivation(bool active);
    void RunDestroyHooks();
    void MarkDestroying();
    bool ParentChainActive() const;

    std::string name;
    std::string tag = "Untagged";
    Scene* scene = nullptr;
    // Null for a root, which is then owned by the scene's root list.
    SceneObject* parent = nullptr;
    // Each child is held through its own pointer, so references to it survive growth and
    // reordering of the list.
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    // Bound to this object for life; it is declared after the name, links and lists, so those are
    // already initialised when it is built.
    Transform transform{*this};
    HandleId handle{};
    // The object's own switch. With this true under an inactive parent, activeInHierarchy is still
    // false, and hooks follow the latter.
    bool activeSelf = true;
    // Starts false so that the first activation counts as a change and runs the hooks.
    bool activeInHierarchy = false;
    // Once set, activation skips this object and lookups skip its flagged components, though the
    // memory is still there.
    bool destroying = false;
};

} // namespace Trovask::Engine
