/*
 * Checks the searches through a scene's object tree and the helper that switches a scene's
 * colliders off and on again. Each test builds a few objects by hand and compares what comes back,
 * including the order and the errors. The searches are lazy, so bad arguments show up only when an
 * element is asked for. The collider helper keeps state between Disable and Reenable, and the last
 * test changes the scene between those calls.
 */
#include "engine/physics2d/Physics2D.h"
#include "game/core/SceneQuery.h"
#include "tests/support/TestWorld.h"

#include <stdexcept>

namespace Trovask::Vorn {
namespace {

using namespace Engine;
using SceneQueryTest = Testing::TestWorld;

// Turns a result into names, so order and content are compared at once and a failure is readable.
std::vector<std::string> Names(const std::vector<SceneObject*>& objects)
{
    std::vector<std::string> names;
    for (SceneObject* o : objects) {
        names.push_back(o->Name());
    }
    return names;
}

TEST_F(SceneQueryTest, FindAllIsPreOrderAndFindReachesInactiveRoots)
{
    SceneObject& hidden = CreateObject("Hidden");
    hidden.SetActive(false);
    SceneObject& root = CreateObject("Root");
    SceneObject& a = CreateObject("A", &root);
    CreateObject("A1", &a);
    CreateObject("B", &root);

    // A parent comes before its children, and a branch is finished before the next begins: A1
    // stands before B. Hidden is missing because the search starts at Root.
    EXPECT_EQ(Names(SceneQuery::FindAll(&root, SceneQuery::AnySceneObject).ToVector()),
              (std::vector<std::string>{"Root", "A", "A1", "B"}));
    EXPECT_EQ(Names(SceneQuery::FindAll(&TestScene(), SceneQuery::AnySceneObject).ToVector()),
              (std::vector<std::string>{"Hidden", "Root", "A", "A1", "B"}));
    EXPECT_EQ(SceneQuery::Find(&TestScene(), [](SceneObject& o) { return o.Name() == "Hidden"; }), &hidden);
    SceneObject* found = nullptr;
    EXPECT_FALSE(SceneQuery::TryFind(&TestScene(), [](SceneObject& o) { return o.Name() == "C"; }, found));
}

TEST_F(SceneQueryTest, ArgumentsAreCheckedWhenTheFirstElementIsAsked)
{
    // The call itself must not throw; begin() does. The cast chooses the overload, as a bare
    // nullptr would fit both a scene and an object.
    auto lazy = SceneQuery::FindAll(static_cast<SceneObject*>(nullptr), SceneQuery::AnySceneObject);
    EXPECT_THROW(lazy.begin(), std::invalid_argument);
    EXPECT_THROW(SceneQuery::Find(&TestScene(), SceneQuery::Match()), std::invalid_argument);
    EXPECT_THROW(SceneQuery::Find(static_cast<const Scene*>(nullptr), SceneQuery::AnySceneObject), std::invalid_argument);
}

TEST_F(SceneQueryTest, ColliderStateRestoresWhatItFoundAndWarnsOnASecondDisable)
{
    auto& on = CreateObject("On").AddComponent<BoxCollider2D>();
    auto& off = CreateObject("Off").AddComponent<BoxCollider2D>();
    // Disabled before the helper runs, so Reenable has to leave it off instead of switching
    // everything on.
    off.SetEnabled(false);
    SceneObject& doomed = CreateObject("Doomed");
    doomed.AddComponent<CircleCollider2D>();

    SceneColliderState state;
    state.Disable(TestScene());
    EXPECT_FALSE(on.Enabled());
    // Switched on by hand while the helper still counts as disabled, so the second Disable meets a
    // changed scene and has to warn.
    on.SetEnabled(true);
    state.Disable(TestScene());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Colliders are already disabled. Re-enable first."));
    // One of the colliders found by Disable is gone by now, and Reenable has to cope with that.
    World::Get().DestroyImmediate(doomed);
    state.Reenable();
    EXPECT_TRUE(on.Enabled());
    EXPECT_FALSE(off.Enabled());
    EXPECT_FALSE(state.IsDisabled());
}

} // namespace
} // namespace Trovask::Vorn
