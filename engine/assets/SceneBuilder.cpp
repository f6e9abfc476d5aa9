// Builds scene objects from their JSON description (docs/scene-format.md).
#include "engine/assets/AssetsInternal.h"
#include "engine/assets/SceneLoading.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <exception>

namespace Trovask::Engine::AssetsDetail {
namespace {

// Limits and error state for one build, passed by reference through the whole recursion. The
// object and component counts therefore add up over the entire file and are not reset per object.
struct BuildState {
    FieldContext context;
    size_t objects = 0;
    size_t components = 0;
    // Levels between the object being built and its root: 0 for a root, 1 for its children.
    int depth = 0;
};

// Adds one component to the object. A false return means the context holds the error; a component
// already adopted by then stays on the object and goes when the caller removes that object.
bool BuildComponent(const Json& json, SceneObject& object, BuildState& s)
{
    FieldContext& c = s.context;
    if (!json.is_object()) {
        return c.Fail("expected a component object");
    }
    std::string type;
    if (!CheckMembers(json, {"type", "enabled", "fields"}, c, "a component") || !ReadRequired(json, "type", type, c)) {
        return false;
    }
    std::unique_ptr<Component> component = TypeRegistry::Create(type);
    if (component == nullptr) {
        PathScope scope(c, "type");
        return c.Fail("unknown component type '" + type + "'");
    }
    // Counted before the comparison, so exactly SceneMaxComponents components pass and the next
    // one fails.
    if (++s.components > SceneMaxComponents) {
        return c.Fail("more than " + std::to_string(SceneMaxComponents) + " components");
    }
    bool enabled = true;
    if (!ReadMember(json, "enabled", enabled, c)) {
        return false;
    }
    component->SetEnabled(enabled);
    Component& adopted = object.AdoptComponent(std::move(component));
    auto fields = json.find("fields");
    if (fields == json.end()) {
        return true;
    }
    PathScope scope(c, "fields");
    return SetComponentFieldsFromJson(adopted, *fields, c);
}

// Object paths are split at '/', so a name holding one could not be reached by a reference.
bool CheckName(const std::string& name, FieldContext& c)
{
    if (name.empty() || name.find_first_of("/#") != std::string::npos) {
        PathScope scope(c, "name");
        return c.Fail("an object name must be non-empty and hold no '/' or '#'");
    }
    return true;
}

// Builds one object and its subtree. The object is left inactive (activeSelf false) so nothing
// is created before every reference is resolved; `active` receives its authored flag for the
// caller to apply. Returns the object once it exists, even if building it failed later (check
// the context's error), so the caller can remove it.
SceneObject* BuildObject(const Json& json, Scene& scene, SceneObject* parent, BuildState& s, bool& active)
{
    FieldContext& c = s.context;
    if (!json.is_object()) {
        c.Fail("expected an object");
        return nullptr;
    }
    if (++s.objects > SceneMaxObjects) {
        c.Fail("more than " + std::to_string(SceneMaxObjects) + " objects");
        return nullptr;
    }
    std::string name;
    if (!CheckMembers(json, {"name", "tag", "active", "position", "rotation", "scale", "components", "children"}, c,
                      "an object") ||
        !ReadRequired(json, "name", name, c) || !CheckName(name, c)) {
        return nullptr;
    }
    // Failures above return nullptr because nothing has been made yet. From here on the object is
    // in the scene, so a failure returns its address and leaves the removal to the caller.
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    object.SetActive(false);
    std::string tag = object.Tag();
    Transform& t = object.GetTransform();
    active = true;
    if (!ReadMember(json, "tag", tag, c) || !ReadMember(json, "active", active, c) ||
        !ReadMember(json, "position", t.localPosition, c) || !ReadMember(json, "rotation", t.localRotation, c) ||
        !ReadMember(json, "scale", t.localScale, c)) {
        return &object;
    }
    object.SetTag(std::move(tag));

    if (auto list = json.find("components"); list != json.end()) {
        PathScope scope(c, "components");
        size_t count = 0;
        if (!DataDetail::ArraySize(ToDataValue(*list), count, c)) {
            return &object;
        }
        for (size_t i = 0; i < count; ++i) {
            PathScope item(c, i);
            if (!BuildComponent((*list)[i], object, s)) {
                return &object;
            }
        }
    }
    if (auto list = json.find("children"); list != json.end()) {
        PathScope scope(c, "children");
        size_t count = 0;
        if (!DataDetail::ArraySize(ToDataValue(*list), count, c)) {
            return &object;
        }
        // A root is at depth 0, so with a limit of 40 an object at depth 38 may have children (39
        // < 40) and one at depth 39 may not: 40 levels in all. This also bounds the recursion
        // below. An empty children array passes even at the deepest level.
        if (count > 0 && s.depth + 1 >= SceneMaxObjectDepth) {
            c.Fail("objects nested deeper than " + std::to_string(SceneMaxObjectDepth) + " levels");
            return &object;
        }
        for (size_t i = 0; i < count; ++i) {
            PathScope item(c, i);
            bool childActive = true;
            // Raised only around the call, so siblings see the same depth.
            ++s.depth;
            SceneObject* child = BuildObject((*list)[i], scene, &object, s, childActive);
            --s.depth;
            // The error is tested and not the pointer, since a failed child may still be returned.
            // With no error the child is non-null.
            if (!c.error.empty()) {
                return &object;
            }
            // The parent is still inactive here, so the child's own flag can be set before
            // references are resolved.
            child->SetActive(childActive);
        }
    }
    return &object;
}

} // namespace

// Checks the scene's own members first, while there is nothing to undo, then creates the scene,
// builds the roots one by one until an error appears, resolves the references and marks the scene
// loaded. Past the creation, errors and standard exceptions end up in the context and go through
// the single unload below.
Scene* BuildScene(const Json& document, const std::string& source, const std::string& key, std::string& error)
{
    BuildState s;
    FieldContext& c = s.context;
    c.source = source;
    std::string name;
    if (!document.is_object()) {
        c.Fail("expected a scene object {\"name\":...,\"objects\":[...]}");
    } else if (CheckMembers(document, {"name", "objects"}, c, "a scene") && ReadRequired(document, "name", name, c) &&
               name.empty()) {
        PathScope scope(c, "name");
        c.Fail("a scene name cannot be empty");
    }
    if (!c.error.empty()) {
        error = c.error;
        return nullptr;
    }
    World& world = World::Get();
    Scene& scene = world.CreateScene(name, false);
    scene.SetKey(key);
    try {
        auto list = document.find("objects");
        PathScope scope(c, "objects");
        size_t count = 0;
        if (list != document.end() && DataDetail::ArraySize(ToDataValue(*list), count, c)) {
            for (size_t i = 0; i < count && c.error.empty(); ++i) {
                PathScope item(c, i);
                bool active = true;
                if (SceneObject* root = BuildObject((*list)[i], scene, nullptr, s, active); c.error.empty()) {
                    root->SetActive(active);
                }
            }
        }
        if (c.error.empty()) {
            c.ResolveReferences([&scene](std::string_view path) { return scene.Find(path); });
        }
    } catch (const std::exception& e) {
        c.Fail(std::string("cannot build the scene: ") + e.what());
    }
    if (!c.error.empty()) {
        // Never activated, so no component was created: unloading just drops the objects.
        world.UnloadScene(scene);
        error = c.error;
        return nullptr;
    }
    scene.MarkLoaded();
    return &scene;
}

// Builds one object tree into an existing scene. The counts and the depth start afresh at the
// template's root, whatever the depth of parent.
SceneObject* BuildTemplate(const Json& object, const std::string& source, Scene& scene, SceneObject* parent,
                           std::string& error)
{
    BuildState s;
    FieldContext& c = s.context;
    c.source = source;
    SceneObject* root = nullptr;
    bool active = true;
    try {
        root = BuildObject(object, scene, parent, s, active);
        if (c.error.empty()) {
            // Paths in a template start at its root: "Model/Handle".
            c.ResolveReferences([root](std::string_view path) -> SceneObject* {
                // For "Model/Handle" the part before the slash must be the root's name, and
                // FindChild gets "Handle". For plain "Model" slash is npos, substr takes the whole
                // path and the root itself is the result.
                const size_t slash = path.find('/');
                if (path.substr(0, slash) != root->Name()) {
                    return nullptr;
                }
                return slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
            });
        }
    } catch (const std::exception& e) {
        c.Fail(std::string("cannot build the template: ") + e.what());
    }
    if (!c.error.empty()) {
        if (root != nullptr) {
            World::Get().DestroyImmediate(*root);
        }
        error = c.error;
        return nullptr;
    }
    // Set last, so activation finds the references already resolved.
    root->SetActive(active);
    return root;
}

} // namespace Trovask::Engine::AssetsDetail
