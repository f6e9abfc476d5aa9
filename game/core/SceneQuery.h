#pragma once
// Searches inside one scene, inactive objects included, depth-first (pre-order), roots in the
// scene's order. Sequences from FindAll are produced lazily as the caller steps through them.
//
// Scene-wide queries copy the scene's roots into one shared buffer: finish stepping through a
// scene-wide sequence before starting another scene-wide query.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Trovask::Engine {
class Collider2D;
}

namespace Trovask::Vorn {

class SceneQuery {
public:
    using Match = std::function<bool(Engine::SceneObject&)>;

    // Accepts every object.
    static bool AnySceneObject(Engine::SceneObject&) { return true; }

    // An unloaded scene throws std::invalid_argument("Invalid scene."); absent roots and matches
    // throw std::invalid_argument too (naming "root" or "match").
    static Engine::SceneObject* Find(const Engine::Scene* scene, const Match& match);
    static Engine::SceneObject* Find(Engine::SceneObject* root, const Match& match);
    static bool TryFind(const Engine::Scene* scene, const Match& match, Engine::SceneObject*& result);

    // A lazy pre-order walk; the argument checks run when the first element is requested.
    class Sequence {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = Engine::SceneObject*;
            using difference_type = std::ptrdiff_t;
            using pointer = Engine::SceneObject**;
            using reference = Engine::SceneObject*;

            Iterator() = default;
            explicit Iterator(Sequence* owner) : owner(owner) { Advance(); }
            Engine::SceneObject* operator*() const { return current; }
            Iterator& operator++()
            {
                Advance();
                return *this;
            }
            bool operator==(const Iterator& other) const { return current == other.current; }

        private:
            void Advance() { current = owner != nullptr ? owner->Next() : nullptr; }
            Sequence* owner = nullptr;
            Engine::SceneObject* current = nullptr;
        };

        Iterator begin() { return Iterator(this); }
        Iterator end() { return {}; }
        std::vector<Engine::SceneObject*> ToVector();

    private:
        friend class SceneQuery;
        Engine::SceneObject* Next();
        bool PushRoot();

        const Engine::Scene* scene = nullptr;
        Engine::SceneObject* root = nullptr;
        bool sceneWide = false;
        Match match;
        bool checked = false;
        size_t rootIndex = 0;
        size_t rootCount = 0;
        // (object, next child index) frames of the walk.
        std::vector<std::pair<Engine::SceneObject*, size_t>> stack;
    };

    static Sequence FindAll(const Engine::Scene* scene, Match match);
    static Sequence FindAll(Engine::SceneObject* root, Match match);

    // The first T on root or its children, inactive included (the engine's order).
    template <typename T>
    static T* Find(Engine::SceneObject* root)
    {
        CheckRoot(root);
        return root->GetComponentInChildren<T>(true);
    }
    template <typename T>
    static T* Find(const Engine::Scene* scene)
    {
        const size_t count = CopyRoots(scene);
        for (size_t i = 0; i < count; ++i) {
            if (T* found = RootBuffer()[i]->template GetComponentInChildren<T>(true)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    static std::vector<T*> FindAll(Engine::SceneObject* root)
    {
        CheckRoot(root);
        std::vector<T*> found;
        root->GetComponentsInChildren(found, true);
        return found;
    }
    template <typename T>
    static std::vector<T*> FindAll(const Engine::Scene* scene)
    {
        std::vector<T*> found;
        const size_t count = CopyRoots(scene);
        for (size_t i = 0; i < count; ++i) {
            RootBuffer()[i]->GetComponentsInChildren(found, true);
        }
        return found;
    }

    static void CheckScene(const Engine::Scene* scene);
    static void CheckRoot(const Engine::SceneObject* root);
    static void CheckMatch(const Match& match);

private:
    // Copies the scene's roots into the shared buffer; returns their count.
    static size_t CopyRoots(const Engine::Scene* scene);
    static std::vector<Engine::SceneObject*>& RootBuffer();
};

// Remembers and restores the enabled state of a scene's 2-D colliders.
class SceneColliderState {
public:
    void Disable(const Engine::Scene& scene);
    void Reenable();
    bool IsDisabled() const { return previousEnabledStates.has_value(); }

private:
    std::optional<std::vector<std::pair<Engine::Ref<Engine::Collider2D>, bool>>> previousEnabledStates;
};

class SceneObjectExtensions {
public:
    // The first T on the object or its parents; else the first T on its children.
    template <typename T>
    static T* GetComponentInParentOrChild(const Engine::SceneObject& object, bool includeInactive)
    {
        for (const Engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
            if (includeInactive || o->ActiveInHierarchy()) {
                if (T* found = o->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return object.GetComponentInChildren<T>(includeInactive);
    }
};

} // namespace Trovask::Vorn
