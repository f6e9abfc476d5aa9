#pragma once
// Behaviour attached to a scene object.
//
// Lifecycle: created (once, when its object is first active in the hierarchy; objects authored
// inactive are built with all their components, which are created when first activated) ->
// enabled (each time it becomes enabled and active) -> started (once, at the first per-frame
// step after it was enabled) -> per-frame / late / fixed-step calls while enabled -> disabled ->
// destroyed (once, if it was created).
#include "engine/core/Handle.h"

#include <string>

namespace Trovask::Engine {

class SceneObject;
class World;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *owner; }
    HandleId Handle() const { return handle; }

    bool Enabled() const { return enabledSelf; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return registered; }
    bool IsCreated() const { return created; }
    bool IsStarted() const { return started; }
    // Marked for destruction at the end of the frame, or already destroyed.
    bool IsDestroying() const { return destroying; }

    // The registered type name (set by the type registry when created from data; else empty).
    const std::string& TypeName() const { return typeName; }

protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class World;
    friend class TypeRegistry;

    void Attach(SceneObject& object);
    void RunCreated();
    void RunEnable();
    void RunDisable();

    SceneObject* owner = nullptr;
    HandleId handle{};
    std::string typeName;
    bool enabledSelf = true;
    bool created = false;
    bool registered = false;     // in the world's per-frame list
    bool startQueued = false;
    bool started = false;
    bool destroying = false;
    bool destroyedHookRan = false;
    size_t listIndex = 0;
};

} // namespace Trovask::Engine
