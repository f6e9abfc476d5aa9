/*
 * Exercises scene and template loading from JSON, from the request through building and reference
 * resolution to component creation, unloading and error reports. The fixture writes good and
 * deliberately broken files and catalogues them all, so that failures appear at load or
 * instantiate time. Loads requested by key finish in a later Step or a blocking wait, whereas
 * BuildSceneFromJson is called directly with text and answers at once. Door's records show what
 * was created, in which order, and whether references were already in place.
 */
#include "tests/engine/assets/ContentFixture.h"

namespace Trovask::Engine::Testing {
namespace {

// References are written as object paths from the root, such as "Hall/Panel", and a "#" suffix
// picks a component on that object. The door on Hall points at a child that comes later in the
// text, so it cannot be resolved while reading straight through. Hidden is inactive and has a Door
// of its own and a child with another, which lets the test tell building apart from creating.
const char* HallScene = R"({"name":"Room_Hall","objects":[
  {"name":"Hall","tag":"Room","position":[0,1,0],"rotation":[0,90,0],"scale":[2,2,2],
   "components":[{"type":"Test.Door","fields":{"target":"Hall/Panel","panel":"Hall/Panel#Test.Panel","solveDelay":1.5}}],
   "children":[
     {"name":"Panel","components":[{"type":"Test.Panel","enabled":false,"fields":{"code":"4711"}}]},
     {"name":"Hidden","active":false,"components":[{"type":"Test.Door","fields":{"target":"Hall"}}],
      "children":[{"name":"Deep","components":[{"type":"Test.Door"}]}]}]}]})";

class SceneLoadingTest : public ContentFixture {
protected:
    // The base constructor has already created the root folder, so files can be written here.
    // Catalog comes last and names all five files, the broken ones included.
    SceneLoadingTest()
    {
        Write("scenes/Room_Hall.json", HallScene);
        Write("scenes/Room_Cellar.json", R"({"name":"Room_Cellar","objects":[{"name":"Cellar"}]})");
        Write("scenes/Broken.json", R"({"name":"Broken","objects":[{"name":"A","components":[{"type":"Test.Nope"}]}]})");
        Write("models/Lamp.json", R"({"name":"Lamp","components":[{"type":"Test.Door","fields":{"target":"Lamp/Bulb"}}],
                                       "children":[{"name":"Bulb"}]})");
        Write("models/BadLamp.json", R"({"name":"Lamp","children":[{"name":"Bulb","components":[
                                          {"type":"Test.Door","fields":{"target":"Lamp/Nothing"}}]}]})");
        Catalog("[" + Entry("Room_Hall", "scenes/Room_Hall.json", "scene", R"(["Scene"])") + "," +
                Entry("Room_Cellar", "scenes/Room_Cellar.json", "scene") + "," +
                Entry("Broken", "scenes/Broken.json", "scene") + "," + Entry("Lamp", "models/Lamp.json", "template") +
                "," + Entry("BadLamp", "models/BadLamp.json", "template") + "]");
    }
};

TEST_F(SceneLoadingTest, BuildsEverythingBeforeAnyComponentIsCreated)
{
    SceneHandle handle = SceneLoading::LoadSceneAsync("Room_Hall");
    EXPECT_FALSE(HasScene("Room_Hall")); // built when the load completes
    // One Step is enough for the load to complete. The scene could not be found before it, so a
    // half-built scene is not visible in between.
    Step();
    ASSERT_TRUE(handle.Succeeded()) << handle.Error();
    Scene* scene = handle.Result();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Key(), "Room_Hall");
    EXPECT_TRUE(scene->IsLoaded());

    SceneObject* hall = scene->Find("Hall");
    SceneObject* panelObject = scene->Find("Hall/Panel");
    ASSERT_TRUE(hall != nullptr && panelObject != nullptr);
    EXPECT_EQ(hall->Tag(), "Room");
    EXPECT_EQ(hall->GetTransform().localPosition.y, 1);
    EXPECT_EQ(hall->GetTransform().localScale.x, 2);
    // Compares by angle, since a rotation built from Euler angles need not match to the last bit.
    EXPECT_LT(Quaternion::Angle(hall->GetTransform().localRotation, Quaternion::Euler(0, 90, 0)), 0.01f);

    auto* door = hall->GetComponent<Door>();
    auto* panel = panelObject->GetComponent<Panel>();
    ASSERT_TRUE(door != nullptr && panel != nullptr);
    EXPECT_EQ(door->TypeName(), "Test.Door");
    EXPECT_EQ(door->solveDelay, 1.5f);
    // A forward reference, already resolved when the door was created.
    EXPECT_TRUE(door->sawTarget);
    // The reference must lead to the very component that GetComponent finds, not to a copy or to
    // its object.
    EXPECT_EQ(door->panel.Get(), panel);
    EXPECT_EQ(panel->code, "4711");
    EXPECT_FALSE(panel->Enabled());

    // Authored inactive: built with its components, created only on first activation.
    SceneObject* hidden = scene->Find("Hall/Hidden");
    auto* hiddenDoor = hidden->GetComponent<Door>();
    ASSERT_NE(hiddenDoor, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_FALSE(hiddenDoor->IsCreated());
    // Only Hall's door has been created. Deep is not marked inactive itself, but it sits under
    // Hidden and so waits with it.
    EXPECT_EQ(Door::created, std::vector<std::string>{"Hall"});
    hidden->SetActive(true);
    hidden->SetActive(false);
    hidden->SetActive(true);
    // Switching on, off and on again adds each name once, the parent before the child. Creation
    // therefore belongs to the first activation, and later ones do not repeat it.
    EXPECT_EQ(Door::created, (std::vector<std::string>{"Hall", "Hidden", "Deep"}));
    EXPECT_EQ(hiddenDoor->createdCount, 1);
    EXPECT_TRUE(hiddenDoor->sawTarget);
}

// Feeds faulty scene texts straight to the builder and looks for the JSON path and the problem in
// the error. The file name is only a label for the messages, as the fixture writes no Bad.json.
// Matching is by substring, so an expected text may leave out the file name or the end of the
// message.
TEST_F(SceneLoadingTest, BadScenesNameFileJsonPathAndProblem)
{
    struct Case {
        const char* json;
        const char* expected;
    };
    // Indices in the paths count from zero at each level: in the case with "Hall/Missing", the
    // faulty door is on C, the first child of the second object, hence
    // objects[1].children[0].components[0]. The "A#Test.Door" case names an object and a component
    // that both exist, but the field is a Ref to a Panel, so the type does not fit.
    const Case cases[] = {
        {R"({"name":"Bad","objects":[{"name":"A","components":[{"type":"Test.Nope"}]}]})",
         "Bad.json: objects[0].components[0].type: unknown component type 'Test.Nope'"},
        {R"({"name":"Bad","objects":[{"name":"A"},{"name":"B","components":[{"type":"Test.Door","fields":{"nope":1}}]}]})",
         "Bad.json: objects[1].components[0].fields.nope: unknown field 'nope' of Test.Door"},
        {R"({"name":"Bad","objects":[{"name":"A","components":[{"type":"Test.Door","fields":{"solveDelay":"soon"}}]}]})",
         "objects[0].components[0].fields.solveDelay: expected a number, got string"},
        {R"({"name":"Bad","objects":[{"name":"Hall"},{"name":"B","children":[{"name":"C","components":[
            {"type":"Test.Door","fields":{"target":"Hall/Missing"}}]}]}]})",
         "Bad.json: objects[1].children[0].components[0].fields.target: no object at path 'Hall/Missing'"},
        {R"({"name":"Bad","objects":[{"name":"A","components":[{"type":"Test.Door","fields":{"panel":"A#Test.Door"}}]}]})",
         "objects[0].components[0].fields.panel: object 'A' has no fitting component 'Test.Door'"},
        {R"({"name":"Bad","objects":[{"name":"A","position":[0,1]}]})", "objects[0].position: expected [x, y, z]"},
        {R"({"name":"Bad","objects":[{"name":"A","active":"yes"}]})", "objects[0].active: expected true or false"},
        {R"({"name":"Bad","objects":[{"name":"A","colour":"red"}]})", "objects[0].colour: unknown member 'colour'"},
        {R"({"name":"Bad","objects":[{"tag":"Untagged"}]})", "objects[0]: missing member 'name'"},
        {R"({"name":"Bad","objects":[{"name":"A/B"}]})", "objects[0].name: an object name must be non-empty"},
        {R"({"name":"Bad","objects":[{"name":"A","components":{}}]})", "objects[0].components: expected an array"},
        {R"({"name":"Bad","objects":[{"name":"A","components":[{"type":"Test.Door","enabled":1}]}]})",
         "objects[0].components[0].enabled: expected true or false"},
        {R"({"name":"Bad","objects":[7]})", "objects[0]: expected an object"},
        {R"({"objects":[]})", "Bad.json: missing member 'name'"},
        {R"({"name":"Bad","extra":1})", "Bad.json: extra: unknown member 'extra' of a scene"},
        {R"([])", "Bad.json: expected a scene object"},
        {R"({"name":"Bad","objects":[)", "Bad.json: malformed JSON"},
        {"", "Bad.json: malformed JSON"},
    };
    const size_t scenesBefore = World::Get().Scenes().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(SceneLoading::BuildSceneFromJson(c.json, "scenes/Bad.json", error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Checked after every case, because a scene left behind by one failure would otherwise be
        // noticed only at the end, without telling which text caused it.
        EXPECT_EQ(World::Get().Scenes().size(), scenesBefore);
    }
    // Gives creation work that might have been put off to the next frame a chance to run before
    // the log is checked.
    Step();
    EXPECT_TRUE(Door::created.empty()); // nothing half-built was ever activated
}

// Checks three separate limits: object nesting, raw JSON nesting and text size. Each input is
// shaped to reach its own limit, and the differing messages prove which one stopped it.
TEST_F(SceneLoadingTest, LimitsOnNestingAndSize)
{
    // Objects nested past the object depth limit, but well within the JSON depth limit.
    std::string deep = R"({"name":"Deep","objects":[)";
    // Wraps the leaf in SceneMaxObjectDepth + 1 objects, so the limit is already passed before the
    // leaf itself. Each object costs two JSON levels, its braces and its children array, which is
    // why the two depths have to be limited separately.
    for (int i = 0; i < SceneMaxObjectDepth + 1; ++i) {
        deep += R"({"name":"N","children":[)";
    }
    deep += R"({"name":"Leaf"})";
    for (int i = 0; i < SceneMaxObjectDepth + 1; ++i) {
        deep += "]}";
    }
    deep += "]}";
    // One byte over the limit and nothing but spaces. Parsed as JSON it would be malformed, so the
    // size message shows that the length is checked first.
    std::string hugeJson(SceneMaxBytes + 1, ' ');
    struct Case {
        std::string json;
        const char* expected;
    };
    const Case cases[] = {
        {deep, "objects nested deeper than"},
        {std::string(500, '[') + std::string(500, ']'), "nesting deeper than"},
        {hugeJson, "exceeds the limit"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SceneLoading::BuildSceneFromJson(c.json, "limits.json", error), nullptr);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    EXPECT_FALSE(HasScene("Deep"));
}

// Requests a broken scene, a good one and a template in the same frame. The two failures must stay
// with their own handles and not hold up the good load.
TEST_F(SceneLoadingTest, FailedLoadLogsAndLeavesNoSceneWhileTheGameRuns)
{
    SceneHandle broken = SceneLoading::LoadSceneAsync("Broken");
    SceneHandle good = SceneLoading::LoadSceneAsync("Room_Cellar");
    // Lamp exists in the catalogue, but as a template, so the error has to speak of the wrong kind
    // of asset and not of a missing key.
    SceneHandle notAScene = SceneLoading::LoadSceneAsync("Lamp");
    Step();
    EXPECT_TRUE(broken.Failed());
    EXPECT_EQ(broken.Result(), nullptr);
    EXPECT_NE(broken.Error().find("scenes/Broken.json: objects[0].components[0].type: unknown component type"),
              std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/Broken.json: objects[0].components[0].type"));
    EXPECT_FALSE(HasScene("Broken"));
    EXPECT_NE(notAScene.Error().find("models/Lamp.json: asset 'Lamp' is a template asset, not a scene"), std::string::npos);
    ASSERT_TRUE(good.Succeeded());
    EXPECT_NE(good.Result()->Find("Cellar"), nullptr);
    // A few more frames show that the world keeps running after the failed loads.
    Step(3);
}

// Pins the order in which completion callbacks run when several loads finish in one frame, and
// what happens to a load requested from inside such a callback.
TEST_F(SceneLoadingTest, LoadsCompletingTogetherAndLoadsStartedByCompletions)
{
    std::vector<std::string> order;
    // Declared outside the callback because it is assigned there and read afterwards. The
    // callbacks capture by reference, so these locals must live until the last Step.
    SceneHandle chained;
    SceneHandle hall = SceneLoading::LoadSceneAsync("Room_Hall");
    SceneHandle cellar = SceneLoading::LoadSceneAsync("Room_Cellar");
    hall.OnCompleted([&](const LoadHandle& done) {
        order.push_back("hall:" + std::to_string(done.Succeeded()));
        // Another load requested while loads complete in this frame: it completes next frame.
        chained = SceneLoading::LoadSceneAsync("Room_Cellar");
        chained.OnCompleted([&](const LoadHandle&) { order.push_back("chained"); });
    });
    cellar.OnCompleted([&](const LoadHandle&) { order.push_back("cellar"); });
    Step();
    // Callbacks ran in request order, and "hall:1" is the boolean success turned into text. The
    // chained load is missing although it was requested before the cellar callback ran.
    EXPECT_EQ(order, (std::vector<std::string>{"hall:1", "cellar"}));
    EXPECT_TRUE(hall.Result() != nullptr && cellar.Result() != nullptr);
    EXPECT_FALSE(chained.IsDone());
    Step();
    EXPECT_EQ(order.back(), "chained");
    // Two instances of one scene stand side by side.
    EXPECT_NE(chained.Result(), cellar.Result());
    EXPECT_NE(chained.Result(), nullptr);
}

// Unloading goes in stages: the scene leaves the world and the handle at once, the next Step
// destroys its objects, and the Step after that reports completion.
TEST_F(SceneLoadingTest, UnloadCompletesOnceTheObjectsAreDestroyed)
{
    SceneHandle hall = SceneLoading::LoadSceneAsync("Room_Hall");
    // Finishes the load without a Step, so the steps counted below belong to the unload alone.
    ASSERT_TRUE(hall.WaitForCompletion());
    Door* door = hall.Result()->Find("Hall")->GetComponent<Door>();
    // The raw pointer may be read only until the Step that destroys the door. From then on this
    // reference is the way to ask whether it is gone.
    Ref<Door> doorRef(door);
    LoadHandle unload = SceneLoading::UnloadSceneAsync(*hall.Result());
    EXPECT_FALSE(HasScene("Room_Hall"));
    EXPECT_EQ(hall.Result(), nullptr);
    EXPECT_EQ(door->destroyedCount, 0);
    Step();
    EXPECT_FALSE(doorRef.IsAlive());
    EXPECT_FALSE(unload.IsDone());
    Step();
    EXPECT_TRUE(unload.Succeeded()) << unload.Error();

    Scene& other = World::Get().CreateScene("Loose");
    ASSERT_TRUE(SceneLoading::UnloadSceneAsync(other).IsValid());
    // Asked for again before any Step. The scene already counts as unloaded, so the second handle
    // fails while the first was accepted as a valid request.
    LoadHandle again = SceneLoading::UnloadSceneAsync(other);
    Step(2);
    EXPECT_TRUE(again.Failed());
    EXPECT_NE(again.Error().find("is not loaded"), std::string::npos);
}

// Instantiates one template twice under the same parent, then one whose reference cannot be
// resolved. References must stay within their own instance, and a failed instance must leave
// nothing under the parent.
TEST_F(SceneLoadingTest, TemplatesInstantiateUnderAParent)
{
    auto lamp = Assets::LoadAsync<SceneTemplate>("Lamp");
    auto badLamp = Assets::LoadAsync<SceneTemplate>("BadLamp");
    Step();
    ASSERT_TRUE(lamp.Succeeded()) << lamp.Error();
    SceneObject& shelf = CreateObject("Shelf");
    SceneObject* first = Assets::Instantiate(lamp, TestScene(), &shelf);
    SceneObject* second = Assets::Instantiate(lamp, TestScene(), &shelf);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(first->Parent(), &shelf);
    Door* door = second->GetComponent<Door>();
    EXPECT_TRUE(door->IsCreated());
    // Resolved within its own instance, before the component was created.
    EXPECT_TRUE(door->sawTarget);
    // The template says "Lamp/Bulb", a path that starts at the template's own root and not at
    // Shelf. Both instances have that path, so comparing with the second one's child rules out a
    // mix-up with the first.
    EXPECT_EQ(door->target.Get(), second->FindChild("Bulb"));

    EXPECT_EQ(Assets::Instantiate(badLamp, TestScene(), &shelf), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "models/BadLamp.json: children[0].components[0].fields.target: no object at path 'Lamp/Nothing'"));
    // Still the two good lamps, and below still two created doors: the failed one neither stayed
    // attached nor had its component created.
    EXPECT_EQ(shelf.ChildCount(), 2u);
    EXPECT_EQ(Door::created.size(), 2u);
    lamp.Release();
    // After the handle is released it no longer gives access to the template, so instantiating
    // returns null.
    EXPECT_EQ(Assets::Instantiate(lamp, TestScene(), &shelf), nullptr);
}

} // namespace
} // namespace Trovask::Engine::Testing
