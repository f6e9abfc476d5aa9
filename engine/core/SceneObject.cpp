/*
 * Keeps a tree of objects in step with its components' hooks. An object's own switch and its
 * parent's state combine into activeInHierarchy, and PropagateActivation carries each change of it
 * down the tree, running enable or disable on the way. Adding a component, switching an object and
 * moving it under another parent all lead to those same steps. Destruction is separate: one pass
 * marks the subtree, another runs the destroy hooks, and the destructor frees what is left.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace Trovask::Engine {

SceneObject::SceneObject(Scene& owner, std::string objectName) : name(std::move(objectName)), scene(&owner)
{
    handle = HandleTable::Acquire(this);
}

SceneObject::~SceneObject()
{
    // Children and components go first, while this object is still valid for their destructors.
    children.clear();
    components.clear();
    HandleTable::Release(handle);
}

bool SceneObject::ParentChainActive() const
{
    // The parent's flag already sums up the chain above it, so one level is enough; a root depends
    // on its scene instead.
    if (parent != nullptr) {
        return parent->activeInHierarchy;
    }
    return scene->loaded && !scene->unloading;
}

void SceneObject::SetActive(bool active)
{
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    PropagateActivation(active && ParentChainActive() && !destroying);
}

void SceneObject::PropagateActivation(bool active)
{
    // An unchanged state ends the walk here, so hooks don't run twice and the subtree below is
    // left alone.
    if (activeInHierarchy == active) {
        return;
    }
    activeInHierarchy = active;
    // Index loops: hooks may add components or children while we walk.
    if (active) {
        for (size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (c.destroying) {
                continue;
            }
            c.RunCreated();
            // A hook that calls SetActive(false) re-enters this method and completes the
            // deactivation before returning here. Going on would enable components of an object
            // that is now inactive.
            if (!activeInHierarchy) {
                return; // a hook deactivated the object
            }
            if (c.enabledSelf) {
                c.RunEnable();
            }
            if (!activeInHierarchy) {
                return;
            }
        }
        for (size_t i = 0; i < children.size(); ++i) {
            SceneObject& child = *children[i];
            if (child.activeSelf && !child.destroying) {
                child.PropagateActivation(true);
            }
            if (!activeInHierarchy) {
                return;
            }
        }
    } else {
        for (size_t i = 0; i < components.size(); ++i) {
            components[i]->RunDisable();
        }
        for (size_t i = 0; i < children.size(); ++i) {
            children[i]->PropagateActivation(false);
        }
    }
}

Component& SceneObject::AdoptComponent(std::unique_ptr<Component> component)
{
    if (!component) {
        throw std::invalid_argument("AdoptComponent: component is null");
    }
    Component& ref = *component;
    // Attached and stored before any hook runs, so a hook finds its owner set and the component in
    // the list. The reference survives growth of the list, which holds pointers.
    ref.Attach(*this);
    components.push_back(std::move(component));
    if (activeInHierarchy && !destroying) {
        ref.RunCreated();
        if (ref.enabledSelf && activeInHierarchy) {
            ref.RunEnable();
        }
    }
    return ref;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays)
{
    if (newParent == parent) {
        return;
    }
    // Walks up from the new parent; meeting this object there would close the tree into a loop. It
    // throws before anything has changed.
    for (const SceneObject* p = newParent; p != nullptr; p = p->parent) {
        if (p == this) {
            throw std::invalid_argument("SetParent: '" + name + "' cannot become a child of its own descendant");
        }
    }
    // Read while the old parent is still linked, because the world values depend on it.
    const Vector3 worldPosition = transform.Position();
    const Quaternion worldRotation = transform.Rotation();
    const Vector3 worldScale = transform.LossyScale();

    auto& from = parent != nullptr ? parent->children : scene->roots;
    // Holds ownership between the two lists; erasing the entry without it would delete this
    // object.
    std::unique_ptr<SceneObject> self;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    }
    parent = newParent;
    transform.parent = newParent != nullptr ? &newParent->transform : nullptr;
    // With no new parent the object becomes a root of the scene it is already in.
    Scene* newScene = newParent != nullptr ? newParent->scene : scene;
    if (newScene != scene) {
        auto moveTo = [newScene](SceneObject& o) {
            o.scene = newScene;
            // Returning false keeps the visit going, so the whole subtree gets the new scene.
            return false;
        };
        Scene::VisitObject(*this, moveTo);
    }
    auto& to = newParent != nullptr ? newParent->children : scene->roots;
    to.push_back(std::move(self));

    if (worldPositionStays) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
        const Vector3 parentScale = newParent != nullptr ? newParent->transform.LossyScale() : Vector3::One();
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5; a parent axis of
        // zero gives 0 instead of a division by zero.
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        transform.localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                safeDiv(worldScale.z, parentScale.z)};
    }
    // Comes last, since hooks may run here and must see the new parent, scene and transform.
    PropagateActivation(activeSelf && ParentChainActive() && !destroying);
}

size_t SceneObject::SiblingIndex() const
{
    const auto& list = parent != nullptr ? parent->children : scene->roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return i;
        }
    }
    return 0;
}

SceneObject* SceneObject::FindChild(std::string_view path) const
{
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        // The first child of a matching name is taken, with no return to a later sibling if the
        // rest of the path fails below it.
        for (const auto& child : current->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and counts as not found.
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

std::string SceneObject::Path() const
{
    return parent != nullptr ? parent->Path() + "/" + name : name;
}

void SceneObject::Destroy() { World::Get().Destroy(*this); }

void SceneObject::MarkDestroying()
{
    destroying = true;
    for (auto& c : components) {
        c->destroying = true;
    }
    for (auto& child : children) {
        child->MarkDestroying();
    }
}

void SceneObject::RunDestroyHooks()
{
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        c.destroying = true;
        // A component that was never created gets no destroy hook. The flag is set before the
        // call, so a repeated or nested pass can't run the hook again.
        if (c.created && !c.destroyedHookRan) {
            c.destroyedHookRan = true;
            Guarded(c, "OnDestroyed", [&c] { c.OnDestroyed(); });
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        children[i]->RunDestroyHooks();
    }
}

} // namespace Trovask::Engine
