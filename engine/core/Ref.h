#pragma once
// Weak references to scene objects and components: they answer "gone" (nullptr) once their
// object is destroyed, so nothing keeps a raw pointer across frames.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <type_traits>

namespace Trovask::Engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : id(object != nullptr ? object->Handle() : HandleId{}) {} // NOLINT: implicit on purpose
    Ref(T& object) : id(object.Handle()) {}                                   // NOLINT

    T* Get() const
    {
        void* raw = HandleTable::Resolve(id);
        if (raw == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(static_cast<Component*>(raw));
        } else {
            static_assert(std::is_base_of_v<SceneObject, T>, "Ref holds scene objects and components");
            return static_cast<T*>(static_cast<SceneObject*>(raw));
        }
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    bool IsNull() const { return id.index == 0; }
    void Reset() { id = {}; }
    HandleId Id() const { return id; }
    bool operator==(const Ref& other) const { return id == other.id; }

private:
    HandleId id{};
};

} // namespace Trovask::Engine
