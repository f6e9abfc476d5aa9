#pragma once
// What the state listeners ask of the rooms: leaving a close-up, loading another room through a
// door, and covering the screen with the black fade. The room code implements these on its
// close-up switcher, door triggers and fade; listeners reference those components and find the
// interface on them.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Trovask::Vorn {

class ICloseUpTransition {
public:
    virtual ~ICloseUpTransition() = default;
    // Leaves the current view towards target (a view of the room).
    virtual void Backward(Engine::SceneObject* target) = 0;
};

class IRoomTransition {
public:
    virtual ~IRoomTransition() = default;
    // Loads the room behind the door, as a tap on it would.
    virtual void TriggerLoad() = 0;
};

class IScreenFade {
public:
    virtual ~IScreenFade() = default;
    // Fades to opaque; covered runs once the screen is black.
    virtual void AnimateIn(std::function<void()> covered) = 0;
    // Fades back to clear; cleared runs once the screen is clear.
    virtual void AnimateOut(std::function<void()> cleared) = 0;
};

// The hook on a referenced component: the component itself, else the first component of its
// object that implements it; none for an empty reference.
template <typename THook>
THook* FindHook(Engine::Component* component)
{
    if (component == nullptr) {
        return nullptr;
    }
    if (auto* hook = dynamic_cast<THook*>(component)) {
        return hook;
    }
    for (const auto& other : component->Object().Components()) {
        if (auto* hook = dynamic_cast<THook*>(other.get()); hook != nullptr && !other->IsDestroying()) {
            return hook;
        }
    }
    return nullptr;
}

} // namespace Trovask::Vorn
