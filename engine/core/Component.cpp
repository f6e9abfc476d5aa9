/*
 * Turns enable and activation changes into lifecycle hooks, each run at the right time and under
 * Guarded. SceneObject attaches a component, then calls the Run methods as activity changes;
 * SetEnabled calls them for a change of the component's own flag.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"

namespace Trovask::Engine {


Component::~Component()
{
    if (registered) {
        World::Get().Unregister(*this);
    }
    HandleTable::Release(handle);
}

void Component::Attach(SceneObject& object)
{
    owner = &object;
    handle = HandleTable::Acquire(this);
}

void Component::SetEnabled(bool enabled)
{
    if (enabledSelf == enabled) {
        return;
    }
    // Stored even while the object is inactive; activation reads the flag later.
    enabledSelf = enabled;
    if (owner == nullptr || !owner->ActiveInHierarchy() || destroying) {
        return;
    }
    if (enabled) {
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunCreated()
{
    if (created) {
        return;
    }
    // Set before the hook, so a hook that throws or re-enters does not run twice.
    created = true;
    Guarded(*this, "OnCreated", [this] { OnCreated(); });
}

void Component::RunEnable()
{
    if (registered || destroying) {
        return;
    }
    World& world = World::Get();
    world.Register(*this);
    if (!started) {
        world.QueueStart(*this);
    }
    Guarded(*this, "OnEnabled", [this] { OnEnabled(); });
}

void Component::RunDisable()
{
    if (!registered) {
        return;
    }
    World::Get().Unregister(*this);
    Guarded(*this, "OnDisabled", [this] { OnDisabled(); });
}

} // namespace Trovask::Engine
