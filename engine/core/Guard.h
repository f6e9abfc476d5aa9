#pragma once
// Internal to the core: runs a component hook so that a throwing component is logged at the
// exception level and the world goes on, as with any other faulty component.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

#include <exception>
#include <string>

namespace Trovask::Engine {

template <typename Fn>
void Guarded(Component& c, const char* hook, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hook) + " of " + (c.TypeName().empty() ? "component" : c.TypeName()) + " on '" +
                       c.Object().Name() + "': " + e.what());
    }
}

} // namespace Trovask::Engine
