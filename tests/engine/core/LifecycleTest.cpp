/*
 * Pins down when component hooks run and when objects stop existing. A Probe component appends
 * each hook it receives to one shared list, and the tests compare that list with the exact
 * sequence expected after changing objects and stepping frames. Hooks caused by activation show up
 * at once, while Start and the per-frame hooks need a Step. Because the list is shared, tests
 * clear it to drop the set-up calls before the part they examine. The later tests also cover weak
 * references, throwing hooks, scene unloading and reparenting.
 */
#include "tests/support/TestWorld.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Trovask::Engine;
using Trovask::Engine::Testing::TestWorld;

namespace {

// Lives at file scope so that probes can still record while they are being destroyed; the fixture
// empties it before each test.
std::vector<std::string> calls;

// Records every hook it receives as "<name>.<hook>".
class Probe : public Component {
public:
    std::string name = "probe";
    // Lets a test act in the middle of the update pass. It runs after ".update" has been recorded,
    // so whatever it triggers appears later in the list.
    std::function<void(Probe&)> onUpdate;

protected:
    void OnCreated() override { calls.push_back(name + ".created"); }
    void OnEnabled() override { calls.push_back(name + ".enabled"); }
    void Start() override { calls.push_back(name + ".start"); }
    void FixedUpdate() override { calls.push_back(name + ".fixed"); }
    void Update() override
    {
        calls.push_back(name + ".update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { calls.push_back(name + ".late"); }
    void OnDisabled() override { calls.push_back(name + ".disabled"); }
    void OnDestroyed() override { calls.push_back(name + ".destroyed"); }
};

class Lifecycle : public TestWorld {
protected:
    Lifecycle()
    {
        calls.clear();
        // One fixed step per frame keeps the recorded sequences short.
        Time::SetFixedDeltaTime(FrameDelta);
    }
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(Lifecycle, HooksRunInTheDocumentedOrderAcrossFrames)
{
    SceneObject& o = CreateObject("A");
    o.AddComponent<Probe>().name = "a";
    // Created and enabled at once (the object is active); the name is set after, so they are "probe".
    EXPECT_EQ(calls, (Calls{"probe.created", "probe.enabled"}));
    calls.clear();

    Step();
    EXPECT_EQ(calls, (Calls{"a.start", "a.fixed", "a.update", "a.late"}));
    calls.clear();

    o.Destroy();
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    Step();
    // A marked object still gets one whole frame of hooks; only then is it disabled and, after
    // that, destroyed.
    EXPECT_EQ(calls, (Calls{"a.fixed", "a.update", "a.late", "a.disabled", "a.destroyed"}));
}

TEST_F(Lifecycle, AuthoredInactiveObjectsCreateTheirComponentsOnFirstActivation)
{
    SceneObject& parent = CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = CreateObject("Child", &parent);
    // The child is active itself but its parent is not, so adding the component runs no hook.
    Probe& probe = child.AddComponent<Probe>();
    probe.name = "child";
    Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(probe.IsCreated());
    EXPECT_EQ(child.GetComponent<Probe>(), &probe) << "inactive components can still be found and called";

    parent.SetActive(true);
    // Both hooks run inside SetActive, with no Step needed, and reach down to the children of the
    // object that was activated.
    EXPECT_EQ(calls, (Calls{"child.created", "child.enabled"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // OnCreated runs once in a component's life; only the enabled and disabled hooks repeat.
    EXPECT_EQ(calls, (Calls{"child.created", "child.enabled", "child.disabled", "child.enabled"}));
}

TEST_F(Lifecycle, SceneUnderConstructionActivatesWhenMarkedLoaded)
{
    // With `false` the scene stays under construction and its objects count as inactive. Fields
    // can thus be filled in before OnCreated: the recorded name is "o", not the default "probe".
    Scene& scene = World::Get().CreateScene("Built", false);
    SceneObject& o = scene.CreateObject("O");
    o.AddComponent<Probe>().name = "o";
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_TRUE(calls.empty());
    scene.MarkLoaded();
    EXPECT_EQ(calls, (Calls{"o.created", "o.enabled"}));
}

TEST_F(Lifecycle, ComponentEnabledDuringUpdateStartsNextFrame)
{
    SceneObject& a = CreateObject("A");
    Probe& first = a.AddComponent<Probe>();
    first.name = "a";
    SceneObject& b = CreateObject("B");
    b.SetActive(false);
    b.AddComponent<Probe>().name = "b";
    // Activates B while A is being updated, then removes itself so that the second frame runs
    // undisturbed.
    first.onUpdate = [&b](Probe& self) {
        b.SetActive(true);
        self.onUpdate = nullptr;
    };
    Step();
    // Drops the first frame, including B's created and enabled hooks, to leave only what the next
    // frame does.
    calls.clear();
    Step();
    // Pending Starts run before the fixed step. Each phase then visits every component before the
    // next phase begins, so the result is a.fixed, b.fixed, a.update and not all of A first.
    EXPECT_EQ(calls, (Calls{"b.start", "a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceReEnabled)
{
    Probe& p = CreateObject("A").AddComponent<Probe>();
    p.name = "a";
    // Disabled before any frame has run, so Start is still owed; the two frames below must not
    // deliver it.
    p.SetEnabled(false);
    calls.clear();
    Step(2);
    EXPECT_TRUE(calls.empty());
    p.SetEnabled(true);
    Step();
    EXPECT_EQ(calls, (Calls{"a.enabled", "a.start", "a.fixed", "a.update", "a.late"}));
}

TEST_F(Lifecycle, WeakReferencesAnswerGoneAfterDestruction)
{
    SceneObject& o = CreateObject("A");
    Probe& p = o.AddComponent<Probe>();
    Ref<SceneObject> objectRef(o);
    Ref<Probe> componentRef(p);
    SceneObject& other = CreateObject("B");
    Ref<SceneObject> immediateRef(other);

    o.Destroy();
    EXPECT_TRUE(objectRef.IsAlive()) << "alive until the end of the frame";
    // Lookup and weak references differ here: GetComponent skips a marked component at once, while
    // a Ref stays valid until the object is really gone.
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr) << "a component marked for destruction is not found";
    Step();
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_EQ(componentRef.Get(), nullptr);

    // Takes effect inside the call, with no frame end needed.
    World::Get().DestroyImmediate(other);
    EXPECT_FALSE(immediateRef);

    // A new object reusing the slot is not mistaken for the old one.
    SceneObject& reused = CreateObject("C");
    // Holding the slot alone would not be enough for a Ref: the old one must stay dead even when C
    // takes over the place of A.
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_EQ(Ref<SceneObject>(reused).Get(), &reused);
}

TEST_F(Lifecycle, DestroyingAComponentDuringUpdateIsSafe)
{
    SceneObject& o = CreateObject("A");
    Probe& killer = o.AddComponent<Probe>();
    killer.name = "killer";
    Probe& victim = o.AddComponent<Probe>();
    victim.name = "victim";
    // The victim comes after the killer in the same update pass, so it vanishes while the engine
    // is still walking the components.
    killer.onUpdate = [&victim](Probe&) { World::Get().DestroyImmediate(victim); };
    calls.clear();
    Step();
    // The victim's last hooks run inside the killer's update. It gets neither its own update nor a
    // late update, and the killer carries on.
    EXPECT_EQ(calls, (Calls{"killer.start", "victim.start", "killer.fixed", "victim.fixed", "killer.update",
                            "victim.disabled", "victim.destroyed", "killer.late"}));
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Added before P, so the exception comes while P's update is still to be run.
    CreateObject("T").AddComponent<Thrower>();
    Probe& p = CreateObject("P").AddComponent<Probe>();
    p.name = "p";
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
    // Reaching "p.late" shows that the frame went on past the update phase that threw.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "p.late"), calls.end());
}

TEST_F(Lifecycle, UnloadingASceneDisablesAtOnceAndDestroysAtFrameEnd)
{
    Scene& scene = World::Get().CreateScene("Room");
    scene.CreateObject("O").AddComponent<Probe>().name = "o";
    calls.clear();
    EXPECT_TRUE(World::Get().UnloadScene(scene));
    EXPECT_EQ(calls, (Calls{"o.disabled"}));
    EXPECT_EQ(World::Get().FindScene("Room"), nullptr);
    // `scene` can still be used here because its destruction waits for the Step below.
    EXPECT_FALSE(World::Get().UnloadScene(scene)) << "a second unload is refused";
    Step();
    // No fixed or update calls appear in between: the unloaded scene's components were disabled
    // already.
    EXPECT_EQ(calls, (Calls{"o.disabled", "o.destroyed"}));
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseAndRefusesCycles)
{
    SceneObject& parent = CreateObject("Parent");
    // Offset, rotation and scale are all set, so keeping the child's world position means
    // converting through each of them.
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localRotation = Quaternion::Euler(0, 90, 0);
    parent.GetTransform().localScale = {2, 2, 2};
    SceneObject& child = CreateObject("Child");
    child.GetTransform().localPosition = {1, 2, 3};

    child.SetParent(&parent);
    EXPECT_TRUE(ApproxEqual(child.GetTransform().Position(), Vector3(1, 2, 3), 1e-4f));
    EXPECT_EQ(parent.FindChild("Child"), &child);
    EXPECT_EQ(TestScene().Find("Parent/Child"), &child);
    EXPECT_EQ(child.Path(), "Parent/Child");
    // Parent would end up below its own child, so the call throws.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);

    // The child follows its parent from now on.
    parent.GetTransform().localPosition = {20, 0, 0};
    // Only the parent's position changed, by +10 in x, so the child moves from (1, 2, 3) to (11,
    // 2, 3).
    EXPECT_TRUE(ApproxEqual(child.GetTransform().Position(), Vector3(11, 2, 3), 1e-4f));
}
