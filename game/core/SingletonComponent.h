#pragma once
// The single-instance convention of the game's global components (the scene loader, the input
// controller, the main interface, the music system, the camera effects, analytics).
//
// One slot per type T. The first T created fills an empty slot; a second T is left alone (neither
// destroyed nor registered). Destroying the registered one empties the slot, and the next read of
// instance() searches the loaded scenes for an active T and registers whatever it finds.
//
// The slot is a weak reference, so it can never point at a destroyed component, and an engine
// reset (which destroys every scene) leaves it empty without a reset of its own.
// Derived classes that override OnCreated or OnDestroyed call these versions too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Trovask::Vorn {

template <typename T>
class SingletonComponent : public Engine::Component {
public:
    static T* instance()
    {
        if (!slot.IsAlive()) {
            slot = Engine::World::Get().FindComponent<T>(false);
        }
        return slot.Get();
    }
    static bool IsInstantiated() { return instance() != nullptr; }
    static void SetInstance(T* value) { slot = value; }

protected:
    void OnCreated() override
    {
        if (!slot.IsAlive()) {
            slot = static_cast<T*>(this);
        }
    }
    void OnDestroyed() override
    {
        if (slot.Get() == this) {
            slot.Reset();
        }
    }

private:
    static inline Engine::Ref<T> slot;
};

} // namespace Trovask::Vorn
