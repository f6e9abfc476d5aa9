#pragma once
// Copies of scene objects kept as templates (an inactive list entry that is filled in once per
// row). The copy has the same children, transforms and components, each with the authored fields
// of its original; references into the original's subtree point to the matching objects of the
// copy, references outside it stay as they are. Components of unregistered types are left out.
#include "engine/core/SceneObject.h"

#include <string>

namespace Trovask::Vorn {

// Makes the copy as the last child of parent (a root of the source's scene when null), named
// `name` (the source's name when empty). The copy's root is left inactive, so no component of it
// is created before the caller activates it; its children keep their own active flags.
// std::runtime_error when a field cannot be copied (its message names the component).
Engine::SceneObject& CopyObject(const Engine::SceneObject& source, Engine::SceneObject* parent, std::string name = {});

} // namespace Trovask::Vorn
