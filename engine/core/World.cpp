/*
 * Owns the scenes and drives component hooks from one flat list of enabled components. Components
 * enter and leave that list through Register and Unregister, and wait in a second list until
 * RunPendingStarts gives them their Start ahead of the next fixed or per-frame update. Deferred
 * destruction has two stages: objects and components are marked by handle and scenes are moved
 * aside, then RunDestroyStep runs the hooks and frees them. Hooks may call back into the world, so
 * the walks go by index, and vacated slots stay null until Compact closes the gaps.
 */
#include "engine/core/World.h"

#include "engine/core/Guard.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Trovask::Engine {

World& World::Get()
{
    static World world;
    return world;
}

Scene& World::CreateScene(std::string name, bool loaded)
{
    scenes.push_back(std::make_unique<Scene>(std::move(name)));
    Scene& scene = *scenes.back();
    if (loaded) {
        scene.MarkLoaded();
    }
    return scene;
}

bool World::UnloadScene(Scene& scene)
{
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes.end() || scene.unloading) {
        return false;
    }
    // Set before the hooks run, so that a hook unloading the same scene again gets false and the
    // scene is still listed at the second lookup.
    scene.unloading = true;
    for (size_t i = 0; i < scene.roots.size(); ++i) {
        scene.roots[i]->PropagateActivation(false);
    }
    // The vector may have changed under the hooks; find the scene again.
    it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    // Only ownership moves; the scene stays at the same address, so the reference still serves the
    // handle check below, and the objects live on until RunDestroyStep.
    unloadedScenes.push_back(std::move(*it));
    scenes.erase(it);
    if (activeScene == scene.Handle()) {
        activeScene = {};
    }
    return true;
}

Scene* World::FindScene(std::string_view name) const
{
    for (const auto& s : scenes) {
        if (s->Name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

Scene* World::ActiveScene() const
{
    if (auto* scene = static_cast<Scene*>(HandleTable::Resolve(activeScene))) {
        return scene;
    }
    for (const auto& s : scenes) {
        if (s->IsLoaded()) {
            return s.get();
        }
    }
    return nullptr;
}

bool World::SetActiveScene(Scene* scene)
{
    if (scene == nullptr || !scene->IsLoaded() || scene->unloading) {
        return false;
    }
    activeScene = scene->Handle();
    return true;
}

SceneObject* World::Find(std::string_view name) const
{
    for (const auto& scene : scenes) {
        SceneObject* hit = scene->Visit([&](SceneObject& o) { return o.ActiveInHierarchy() && o.Name() == name; });
        if (hit != nullptr) {
            return hit;
        }
    }
    return nullptr;
}

namespace {

int Depth(const SceneObject* o)
{
    int d = 0;
    for (; o->Parent() != nullptr; o = o->Parent()) {
        ++d;
    }
    return d;
}

size_t SceneIndex(const SceneObject& o)
{
    const auto& scenes = World::Get().Scenes();
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].get() == &o.OwnerScene()) {
            return i;
        }
    }
    // A scene no longer in the list, such as an unloaded one awaiting destruction, sorts after the
    // listed ones.
    return scenes.size();
}

} // namespace

bool World::IsBeforeInHierarchy(const SceneObject& a, const SceneObject& b)
{
    const size_t sa = SceneIndex(a);
    const size_t sb = SceneIndex(b);
    if (sa != sb) {
        return sa < sb;
    }
    int da = Depth(&a);
    int db = Depth(&b);
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    // Raise the deeper one to the other's level, then climb both until they share a parent and
    // compare siblings there. For Root/A/B against Root/C, B climbs to A, and A is compared with
    // C. Two roots share the null parent, so the climb ends there as well.
    for (; da > db; --da) {
        x = x->Parent();
    }
    for (; db > da; --db) {
        y = y->Parent();
    }
    if (x == y) {
        return Depth(&a) < Depth(&b); // an ancestor comes before its descendants
    }
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

void World::Destroy(SceneObject& object)
{
    if (object.destroying) {
        return;
    }
    object.MarkDestroying();
    // A handle rather than a pointer: if something else destroys the object before the destroy
    // step, the handle resolves to null and is skipped.
    destroyObjects.push_back(object.Handle());
}

void World::Destroy(Component& component)
{
    if (component.destroying) {
        return;
    }
    component.destroying = true;
    destroyComponents.push_back(component.Handle());
}

void World::DestroyImmediate(SceneObject& object) { DestroyObjectNow(object); }
void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void World::DestroyObjectNow(SceneObject& object)
{
    object.MarkDestroying();
    object.PropagateActivation(false);
    object.RunDestroyHooks();
    // The hooks may have reparented or destroyed things: look the object up afresh.
    SceneObject* live = static_cast<SceneObject*>(HandleTable::Resolve(object.Handle()));
    if (live == nullptr) {
        return;
    }
    auto& list = live->parent != nullptr ? live->parent->children : live->scene->roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == live) {
            // Taken out of the list before it dies, so that destructors reaching the parent or
            // scene do not find a half-erased list.
            std::unique_ptr<SceneObject> doomed = std::move(*it);
            list.erase(it);
            return; // doomed dies here, children and components with it
        }
    }
}

void World::DestroyComponentNow(Component& component)
{
    component.destroying = true;
    component.RunDisable();
    if (component.created && !component.destroyedHookRan) {
        // Set ahead of the call, so that destroying the component again from inside OnDestroyed
        // does not run the hook twice.
        component.destroyedHookRan = true;
        Guarded(component, "OnDestroyed", [&component] { component.OnDestroyed(); });
    }
    auto* live = static_cast<Component*>(HandleTable::Resolve(component.Handle()));
    if (live == nullptr) {
        return;
    }
    auto& list = live->owner->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == live) {
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

void World::Register(Component& component)
{
    component.registered = true;
    // The slot number lets Unregister clear the entry without a search.
    component.listIndex = enabled.size();
    enabled.push_back(&component);
    ++enabledCount;
}

void World::Unregister(Component& component)
{
    if (!component.registered) {
        return;
    }
    component.registered = false;
    if (component.listIndex < enabled.size() && enabled[component.listIndex] == &component) {
        // Null the slot instead of erasing it: a walk may be in progress, and erasing would shift
        // the later entries away from their listIndex.
        enabled[component.listIndex] = nullptr;
    }
    --enabledCount;
    // A component disabled before its Start must not be started; clearing the flag as well lets it
    // queue again when next enabled.
    for (Component*& pending : pendingStart) {
        if (pending == &component) {
            pending = nullptr;
            component.startQueued = false;
        }
    }
}

void World::QueueStart(Component& component)
{
    if (!component.startQueued) {
        component.startQueued = true;
        pendingStart.push_back(&component);
    }
}

void World::RunPendingStarts()
{
    // Starts may enable more components; those start in this same pass.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        if (c == nullptr) {
            continue;
        }
        c->startQueued = false;
        pendingStart[i] = nullptr;
        if (c->registered && !c->started) {
            // Set before Start runs, so that a component queued again from within its own Start is
            // not started twice.
            c->started = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    }
    pendingStart.clear();
}

// Calls one hook over enabled[0, count). Every entry there is started (pending starts ran just
// before, and a component enabled during a start is started in the same pass); entries enabled
// later sit past count. One try block for the whole walk keeps the per-component cost at a plain
// virtual call; a throwing component is logged and the walk resumes after it.
template <typename Hook>
void World::CallAll(size_t count, const char* hookName, Hook hook)
{
    // Kept outside the try so that the position survives a throw: if entry 3 throws, the handler
    // moves i to 4 and the walk goes on from there.
    size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                if (Component* c = enabled[i]) {
                    hook(*c);
                }
            }
        } catch (const std::exception& e) {
            if (Component* c = enabled[i]) {
                Log::Exception(std::string(hookName) + " of " + (c->TypeName().empty() ? "component" : c->TypeName()) +
                               " on '" + c->Object().Name() + "': " + e.what());
            }
            ++i;
        }
    }
}

void World::RunFixedStep()
{
    RunPendingStarts();
    CallAll(enabled.size(), "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdateStep()
{
    RunPendingStarts();
    // Remembered for RunLateStep: with 5 entries here, a component enabled during Update lands at
    // index 5, and the late walk ends at index 4.
    startedCount = enabled.size();
    CallAll(startedCount, "Update", [](Component& c) { c.Update(); });
}

void World::RunLateStep()
{
    // Components enabled since the per-frame step have not started: their first late call is
    // in the next frame, after their first Update.
    CallAll(std::min(startedCount, enabled.size()), "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void World::RunDestroyStep()
{
    // Destroy hooks may mark more objects; keep going until nothing is left.
    while (!destroyObjects.empty() || !destroyComponents.empty() || !unloadedScenes.empty()) {
        std::vector<HandleId> objects;
        // Swapped out first, so that hooks marking more objects append to the member while this
        // loop walks a list of its own; the outer loop picks up the additions.
        objects.swap(destroyObjects);
        for (HandleId id : objects) {
            if (auto* o = static_cast<SceneObject*>(HandleTable::Resolve(id))) {
                DestroyObjectNow(*o);
            }
        }
        std::vector<HandleId> components;
        components.swap(destroyComponents);
        for (HandleId id : components) {
            if (auto* c = static_cast<Component*>(HandleTable::Resolve(id))) {
                DestroyComponentNow(*c);
            }
        }
        DestroyScenesMarked();
    }
    Compact();
}

void World::DestroyScenesMarked()
{
    std::vector<std::unique_ptr<Scene>> doomed;
    doomed.swap(unloadedScenes);
    for (auto& scene : doomed) {
        // The destroy hooks run before the reset below frees the scene. Deactivation already
        // happened in UnloadScene.
        for (size_t i = 0; i < scene->roots.size(); ++i) {
            scene->roots[i]->MarkDestroying();
            scene->roots[i]->RunDestroyHooks();
        }
        scene.reset();
    }
}

void World::Compact()
{
    if (enabled.size() == enabledCount) {
        return;
    }
    // Close the gaps in place, keeping enable order: [A, null, C] becomes [A, C], and C's
    // listIndex drops from 2 to 1.
    size_t write = 0;
    for (size_t read = 0; read < enabled.size(); ++read) {
        if (Component* c = enabled[read]) {
            c->listIndex = write;
            enabled[write++] = c;
        }
    }
    enabled.resize(write);
    startedCount = std::min(startedCount, write);
}

void World::Clear()
{
    // Hooks may create new scenes while others are unloaded, so loop until the list is empty.
    while (!scenes.empty()) {
        UnloadScene(*scenes.back());
    }
    RunDestroyStep();
    destroyObjects.clear();
    destroyComponents.clear();
    pendingStart.clear();
    enabled.clear();
    enabledCount = 0;
    startedCount = 0;
    activeScene = {};
}

} // namespace Trovask::Engine
