/*
 * Finds the workbench's pointer handler by searching the loaded scenes for its tag, and caches it
 * for later calls.
 */
#include "game/items/ItemInputBase.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Trovask::Vorn {

namespace {

// Depth first, testing an object before its children. Inactive objects don't match.
Engine::SceneObject* FindTagged(Engine::SceneObject& object, const std::string& tag)
{
    if (object.ActiveInHierarchy() && object.Tag() == tag) {
        return &object;
    }
    for (const auto& child : object.Children()) {
        if (Engine::SceneObject* found = FindTagged(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

PointerInputHandler* ItemInputBase::input()
{
    if (PointerInputHandler* handler = cachedInput.Get()) {
        return handler;
    }
    const std::string tag = WorkbenchInputTag;
    for (const auto& scene : Engine::World::Get().Scenes()) {
        for (const auto& root : scene->Roots()) {
            if (Engine::SceneObject* found = FindTagged(*root, tag)) {
                // A tagged object without a handler doesn't end the search; it goes on with the
                // next root.
                if (auto* handler = found->GetComponent<PointerInputHandler>()) {
                    cachedInput = handler;
                    return handler;
                }
            }
        }
    }
    return nullptr;
}

} // namespace Trovask::Vorn
