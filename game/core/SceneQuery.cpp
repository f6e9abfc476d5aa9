/*
 * Depth-first searches through a scene or one object's subtree, plus a switch that turns a scene's
 * 2-D colliders off and back on. The direct searches recurse and stop at the first match, while a
 * Sequence keeps its own stack so that it can pause at a match and resume there. Scene-wide walks
 * read their roots from one static buffer that CopyRoots refills, and a Sequence goes back to it
 * for each further root.
 */
#include "game/core/SceneQuery.h"

#include "engine/log/Log.h"
#include "engine/physics2d/Physics2D.h"

#include <stdexcept>

namespace Trovask::Vorn {

using namespace Engine;

std::vector<SceneObject*>& SceneQuery::RootBuffer()
{
    static std::vector<SceneObject*> rootBuffer;
    return rootBuffer;
}

void SceneQuery::CheckScene(const Scene* scene)
{
    if (scene == nullptr || !scene->IsLoaded()) {
        throw std::invalid_argument("Invalid scene. (Parameter 'scene')");
    }
}

void SceneQuery::CheckRoot(const SceneObject* root)
{
    if (root == nullptr) {
        throw std::invalid_argument("Invalid root. (Parameter 'root')");
    }
}

void SceneQuery::CheckMatch(const Match& match)
{
    if (!match) {
        throw std::invalid_argument(
            "The match predicate is invalid; pass SceneQuery::AnySceneObject to find all objects of the scene. (Parameter 'match')");
    }
}

// The scene is checked before the buffer is cleared, so a rejected scene leaves the previous list
// in place.
size_t SceneQuery::CopyRoots(const Scene* scene)
{
    CheckScene(scene);
    auto& buffer = RootBuffer();
    buffer.clear();
    for (const auto& root : scene->Roots()) {
        buffer.push_back(root.get());
    }
    return buffer.size();
}

SceneObject* SceneQuery::Find(SceneObject* root, const Match& match)
{
    CheckRoot(root);
    CheckMatch(match);
    if (match(*root)) {
        return root;
    }
    for (const auto& child : root->Children()) {
        if (SceneObject* found = Find(child.get(), match)) {
            return found;
        }
    }
    return nullptr;
}

SceneObject* SceneQuery::Find(const Scene* scene, const Match& match)
{
    CheckMatch(match);
    const size_t count = CopyRoots(scene);
    for (size_t i = 0; i < count; ++i) {
        if (SceneObject* found = Find(RootBuffer()[i], match)) {
            return found;
        }
    }
    return nullptr;
}

bool SceneQuery::TryFind(const Scene* scene, const Match& match, SceneObject*& result)
{
    result = Find(scene, match);
    return result != nullptr;
}

SceneQuery::Sequence SceneQuery::FindAll(const Scene* scene, Match match)
{
    Sequence s;
    s.scene = scene;
    s.sceneWide = true;
    s.match = std::move(match);
    return s;
}

SceneQuery::Sequence SceneQuery::FindAll(SceneObject* root, Match match)
{
    Sequence s;
    s.root = root;
    s.match = std::move(match);
    return s;
}

bool SceneQuery::Sequence::PushRoot()
{
    auto& buffer = RootBuffer();
    // The buffer may have been refilled with fewer roots since rootCount was taken, so the index
    // is checked against both.
    if (rootIndex >= rootCount || rootIndex >= buffer.size()) {
        return false;
    }
    stack.emplace_back(buffer[rootIndex++], 0);
    return true;
}

SceneObject* SceneQuery::Sequence::Next()
{
    if (!checked) {
        checked = true;
        CheckMatch(match);
        if (sceneWide) {
            rootCount = CopyRoots(scene);
            PushRoot();
        } else {
            CheckRoot(root);
            stack.emplace_back(root, 0);
        }
        // The first visit of each frame is the object itself.
        stack.back().second = static_cast<size_t>(-1);
    }
    // The second value of a frame is -1 until its object is tested, then the index of its next
    // child. For A with children B and C the stack runs (A,-1), (A,1)(B,-1), (A,2)(C,-1), which
    // visits A, B, C.
    while (!stack.empty()) {
        auto& [object, next] = stack.back();
        if (next == static_cast<size_t>(-1)) {
            // Set before the test, so that after a returned match the next call goes on with the
            // children instead of testing the object again.
            next = 0;
            if (match(*object)) {
                return object;
            }
            continue;
        }
        if (next < object->ChildCount()) {
            // The index advances before the push, because growing the stack can invalidate both
            // object and next.
            SceneObject* child = &object->Child(next++);
            stack.emplace_back(child, static_cast<size_t>(-1));
            continue;
        }
        stack.pop_back();
        if (stack.empty() && sceneWide && PushRoot()) {
            stack.back().second = static_cast<size_t>(-1);
        }
    }
    return nullptr;
}

// Uses up the walk from where it stands; a second call returns an empty vector.
std::vector<SceneObject*> SceneQuery::Sequence::ToVector()
{
    std::vector<SceneObject*> all;
    for (SceneObject* o : *this) {
        all.push_back(o);
    }
    return all;
}

// ---------------------------------------------------------------------------------------------

void SceneColliderState::Disable(const Scene& scene)
{
    // A second pass would record every collider as disabled and lose the flags to restore.
    if (previousEnabledStates.has_value()) {
        Log::Warning("Colliders are already disabled. Re-enable first.");
        return;
    }
    auto& states = previousEnabledStates.emplace();
    states.reserve(32);
    for (Collider2D* collider : SceneQuery::FindAll<Collider2D>(&scene)) {
        states.emplace_back(Ref<Collider2D>(collider), collider->Enabled());
        collider->SetEnabled(false);
    }
}

void SceneColliderState::Reenable()
{
    if (!previousEnabledStates.has_value()) {
        return;
    }
    for (const auto& [collider, enabled] : *previousEnabledStates) {
        // Colliders destroyed since Disable are skipped, and those that were off before stay off.
        if (Collider2D* c = collider.Get()) {
            c->SetEnabled(enabled);
        }
    }
    previousEnabledStates.reset();
}

} // namespace Trovask::Vorn
