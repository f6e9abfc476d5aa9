#pragma once
// Per-source input blocking. While anything animates that must not be interrupted (a scene
// change, a panel opening, a close-up transition), its source holds a block; input is on exactly
// while no block is held. A source holds at most one block and one revoke releases it.
//
// Sources are held weakly when they are scene objects or components: a destroyed source's block
// is dropped, with a warning, at the next change of the set. Other objects are held by identity.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/core/SingletonComponent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Trovask::Engine {
class Canvas;
}

namespace Trovask::Vorn {

class BlockingRequest {
public:
    BlockingRequest() = default;
    explicit BlockingRequest(const Engine::Component& source);
    explicit BlockingRequest(const Engine::SceneObject& source);
    // Any other object, named by its type; held by address.
    BlockingRequest(const void* source, const std::type_info& type);

    // The source while it exists; nullptr once a scene object or component source is gone.
    const void* Source() const;
    bool HasSource() const { return Source() != nullptr; }
    // Names no source at all (the request of an absent argument).
    bool IsEmpty() const { return identity == 0; }
    const std::string& DebugName() const { return debugName; }
    // Equal when both name the same source.
    bool operator==(const BlockingRequest& other) const;
    const std::string& ToString() const { return debugName; }

private:
    Engine::Ref<Engine::Component> component;
    Engine::Ref<Engine::SceneObject> object;
    const void* plain = nullptr;
    // What identifies the source after it is gone: its handle or its address.
    uint64_t identity = 0;
    std::string debugName;
};

// Swallows every pointer event while disabled: a transparent full-screen image on a canvas above
// everything. The input controller switches it; it builds its shield when created.
class PointerEventGate : public Engine::Component {
public:
    static constexpr int ShieldSortingOrder = 32767;
    Engine::Canvas* Shield() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SetShield(bool active);
    Engine::Ref<Engine::SceneObject> shield;
};

class PlayerInputController : public SingletonComponent<PlayerInputController> {
public:
    // The pointer-event dispatcher switched with the set; one is added on this object when none is
    // authored.
    Engine::Ref<Engine::Component> eventSystem;
    // Further pointer-hit receivers switched together with it (UI raycasters, colliders); may be none.
    std::vector<Engine::Ref<Engine::Component>> raycasters;

    // False without a controller (nothing is blocked, nothing logged), and for a duplicate.
    // An absent source throws std::invalid_argument("source") once a controller exists.
    template <typename T>
    static bool RequestInputBlock(const T* source)
    {
        return Request(MakeRequest(source));
    }
    static bool RequestInputBlock(std::nullptr_t) { return Request(BlockingRequest()); }
    template <typename T>
    static void RevokeInputBlock(const T* source)
    {
        Revoke(MakeRequest(source));
    }
    static void RevokeInputBlock(std::nullptr_t) { Revoke(BlockingRequest()); }

    template <typename T>
    static BlockingRequest MakeRequest(const T* source)
    {
        if (source == nullptr) {
            return {};
        }
        if constexpr (std::is_base_of_v<Engine::Component, T>) {
            return BlockingRequest(static_cast<const Engine::Component&>(*source));
        } else if constexpr (std::is_base_of_v<Engine::SceneObject, T>) {
            return BlockingRequest(static_cast<const Engine::SceneObject&>(*source));
        } else {
            return BlockingRequest(static_cast<const void*>(source), typeid(T));
        }
    }

    // True without a controller, and while no block is held.
    static bool InputEnabled();
    // Empty without a controller.
    static const std::vector<BlockingRequest>& BlockingRequests();

    // Debug controls: drop every block, then switch input on / off regardless.
    void EnableInput_Button();
    void DisableInput_Button();

    bool IsInputSwitchedOn() const { return switchedOn; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static bool Request(const BlockingRequest& request);
    static void Revoke(const BlockingRequest& request);
    void OnBlockRequestsChanged();
    void SwitchInput(bool enabled);

    std::vector<BlockingRequest> blockingRequests;
    bool switchedOn = true;
};

} // namespace Trovask::Vorn
