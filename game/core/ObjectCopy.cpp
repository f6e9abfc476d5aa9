/*
 * Copies a scene object with its components and children, passing component fields through JSON.
 * This takes two passes: CopyTree builds the whole tree while the field context collects
 * references, and CopyObject resolves them afterwards, because a reference may name an object that
 * the first pass hasn't created yet. CopyState carries the two roots and the context through the
 * recursion.
 */
#include "game/core/ObjectCopy.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/DataJson.h"
#include "engine/log/Log.h"

#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace Trovask::Vorn {

using namespace Engine;

namespace {

struct CopyState {
    const SceneObject& sourceRoot;
    std::string sourcePath;
    SceneObject* copyRoot = nullptr;
    FieldContext context;
};

void CopyComponents(const SceneObject& source, SceneObject& copy, CopyState& s)
{
    for (const auto& owned : source.Components()) {
        Component& component = *owned;
        if (component.IsDestroying()) {
            continue;
        }
        // typeid on the reference gives the component's runtime type; types not registered as
        // components are left out of the copy.
        const TypeInfo* info = TypeRegistry::Find(typeid(component));
        if (info == nullptr || info->kind != TypeKind::Component) {
            continue;
        }
        std::unique_ptr<Component> made = TypeRegistry::Create(info->name);
        if (made == nullptr) {
            continue;
        }
        made->SetEnabled(component.Enabled());
        Component& adopted = copy.AdoptComponent(std::move(made));
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        WriteFieldsToJson(*info, info->fromComponent(component), fields);
        s.context.path = source.Path() + "#" + info->name;
        // The exception abandons the whole copy; CopyObject destroys the partial tree before
        // passing it on.
        if (!SetFieldsFromJson(*info, info->fromComponent(adopted), fields, s.context)) {
            throw std::runtime_error("CopyObject: " + s.context.error);
        }
    }
}

void CopyTree(const SceneObject& source, SceneObject& copy, CopyState& s)
{
    copy.SetTag(source.Tag());
    const Transform& from = source.GetTransform();
    Transform& to = copy.GetTransform();
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    CopyComponents(source, copy, s);
    for (const auto& child : source.Children()) {
        if (child->IsDestroying()) {
            continue;
        }
        SceneObject& made = copy.OwnerScene().CreateObject(child->Name(), &copy);
        made.SetActive(child->ActiveSelf());
        CopyTree(*child, made, s);
    }
}

// A path into the original's subtree names the same place in the copy; any other path is looked
// up in the scene as authored.
SceneObject* Find(const CopyState& s, std::string_view path)
{
    const std::string_view root = s.sourcePath;
    if (path == root) {
        return s.copyRoot;
    }
    // The test for '/' keeps siblings with a common prefix apart: with root "A/B", "A/B/C" becomes
    // child "C" of the copy, while "A/BC" is looked up in the scene.
    if (path.size() > root.size() && path.substr(0, root.size()) == root && path[root.size()] == '/') {
        return s.copyRoot->FindChild(path.substr(root.size() + 1));
    }
    return s.sourceRoot.OwnerScene().Find(path);
}

} // namespace

SceneObject& CopyObject(const SceneObject& source, SceneObject* parent, std::string name)
{
    Scene& scene = parent != nullptr ? parent->OwnerScene() : source.OwnerScene();
    SceneObject& copy = scene.CreateObject(name.empty() ? source.Name() : std::move(name), parent);
    // The copy is inactive while its fields are incomplete and is also returned that way, so the
    // caller has to activate it. Children do take over their own active flag.
    copy.SetActive(false);
    CopyState s{source, source.Path(), &copy, {}};
    s.context.source = "copy of " + s.sourcePath;
    try {
        CopyTree(source, copy, s);
    } catch (...) {
        World::Get().DestroyImmediate(copy);
        throw;
    }
    // Runs once the tree is complete. A reference that can't be resolved only logs a warning, and
    // the copy is still returned.
    for (PendingReference& reference : s.context.references) {
        std::string problem;
        SceneObject* target = Find(s, reference.objectPath);
        if (target == nullptr || !reference.assign(*target, reference.componentType, problem)) {
            Log::Warning("[ObjectCopy] " + s.context.source + ": " + reference.jsonPath + " left empty: " +
                         (target == nullptr ? "no object at path '" + reference.objectPath + "'" : problem));
        }
    }
    return copy;
}

} // namespace Trovask::Vorn
