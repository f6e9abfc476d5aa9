/*
 * Checks how component fields are described, read from JSON and written back. Test types are
 * registered by name, a component is created from its registered name, and SetFields fills it
 * while a FieldContext collects the error text and the references still to be resolved. References
 * need a second step, ResolveReferences, which looks up each object path through a callback. The
 * registry outlives single tests and even an engine reset, so the tests depend on registration
 * being repeatable.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <functional>

namespace Trovask::Engine {
namespace {

// The gap between 0 and 5 matters: 3 lies between the two values but belongs to neither, and must
// be refused.
enum class Mood { Calm, Tense = 5 };

// Has one member for each kind of field the tests cover. The non-zero defaults of `count`, `speed`
// and `label` show whether a field missing from the JSON was left alone.
struct Sample : Component {
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    double precise = 0;
    std::string label = "x";
    Vector2 v2;
    Vector3 v3;
    Vector4 v4;
    Quaternion rot;
    Color tint = Color::White();
    Mood mood = Mood::Calm;
    AssetKey model;
    std::vector<int> numbers;
    std::vector<std::string> names;
    std::vector<Vector3> points;
    std::vector<Mood> moods;
    std::vector<bool> bits;
    Ref<SceneObject> target;
    Ref<Sample> peer;
    std::vector<Ref<SceneObject>> others;
};

// Registered, but used as the wrong type for `peer`. Unregistered must stay out of
// RegisterTestTypes, because a test expects it to have no name.
struct Other : Component {};
struct Unregistered : Component {};

// The strings are the JSON keys. Order counts too: a test below expects "target" and "peer" side
// by side in the written text. When adding a field, also update the count of 20 checked further
// down.
void RegisterTestTypes()
{
    TypeRegistry::RegisterEnum<Mood>("Test.Mood", {{"Calm", Mood::Calm}, {"Tense", Mood::Tense}});
    TypeRegistry::RegisterComponent<Sample>("Test.Sample")
        .Field("flag", &Sample::flag)
        .Field("count", &Sample::count)
        .Field("speed", &Sample::speed)
        .Field("precise", &Sample::precise)
        .Field("label", &Sample::label)
        .Field("v2", &Sample::v2)
        .Field("v3", &Sample::v3)
        .Field("v4", &Sample::v4)
        .Field("rot", &Sample::rot)
        .Field("tint", &Sample::tint)
        .Field("mood", &Sample::mood)
        .Field("model", &Sample::model)
        .Field("numbers", &Sample::numbers)
        .Field("names", &Sample::names)
        .Field("points", &Sample::points)
        .Field("moods", &Sample::moods)
        .Field("bits", &Sample::bits)
        .Field("target", &Sample::target)
        .Field("peer", &Sample::peer)
        .Field("others", &Sample::others);
    TypeRegistry::RegisterComponent<Other>("Test.Other");
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

class TypeRegistryTest : public Testing::TestWorld {
protected:
    // Runs for each test in the same process, so it relies on a repeated registration replacing
    // the old one.
    TypeRegistryTest() { RegisterTestTypes(); }

    Sample& Make(const std::string& name = "Thing")
    {
        // The cast holds because "Test.Sample" is registered for Sample. The scene object takes
        // over the component, so callers get a reference and must not delete it.
        auto& sample = static_cast<Sample&>(CreateObject(name).AdoptComponent(TypeRegistry::Create("Test.Sample")));
        return sample;
    }
    bool Set(Sample& sample, const std::string& json, FieldContext& context)
    {
        // The source is the prefix of each error, as in "test.json: count: ...".
        context.source = "test.json";
        return TypeRegistry::SetFields(sample, json, context);
    }
};

TEST_F(TypeRegistryTest, FieldKindsReadAndRoundTrip)
{
    struct Case {
        const char* json;
        std::function<bool(const Sample&)> check;
    };
    // Several cases show a conversion: 4.0 is accepted for an int because it is whole, a
    // quaternion with w = 2 is normalised to w = 1, "#FF8000" gives green 128/255, and a colour
    // without alpha gets 1. Enums can be read by name or by number.
    const Case cases[] = {
        {R"({})", [](const Sample& s) { return s.count == 3 && s.speed == 1.5f && s.label == "x"; }},
        {R"({"flag":true})", [](const Sample& s) { return s.flag; }},
        {R"({"count":-7})", [](const Sample& s) { return s.count == -7 && s.speed == 1.5f; }},
        {R"({"count":4.0})", [](const Sample& s) { return s.count == 4; }},
        {R"({"speed":2})", [](const Sample& s) { return s.speed == 2.0f; }},
        {R"({"speed":0.1})", [](const Sample& s) { return s.speed == 0.1f; }},
        {R"({"precise":0.1})", [](const Sample& s) { return s.precise == 0.1; }},
        {R"({"label":"h\u00e9llo"})", [](const Sample& s) { return s.label == "h\xc3\xa9llo"; }},
        {R"({"v2":[1,2]})", [](const Sample& s) { return s.v2.x == 1 && s.v2.y == 2; }},
        {R"({"v3":[1,2,3.5]})", [](const Sample& s) { return s.v3.z == 3.5f; }},
        {R"({"v4":[1,2,3,4]})", [](const Sample& s) { return s.v4.w == 4; }},
        {R"({"rot":[0,90,0]})",
         [](const Sample& s) { return Quaternion::Angle(s.rot, Quaternion::Euler(0, 90, 0)) < 0.01f; }},
        {R"({"rot":{"x":0,"y":0,"z":0,"w":2}})", [](const Sample& s) { return Near(s.rot.w, 1) && s.rot.x == 0; }},
        {R"({"tint":"#FF8000"})",
         [](const Sample& s) { return Near(s.tint.r, 1) && Near(s.tint.g, 128 / 255.0f) && s.tint.a == 1; }},
        {R"({"tint":[0.5,0.25,0]})", [](const Sample& s) { return s.tint.g == 0.25f && s.tint.a == 1; }},
        {R"({"tint":[0.5,0.25,0,0.5]})", [](const Sample& s) { return s.tint.a == 0.5f; }},
        {R"({"mood":"Tense"})", [](const Sample& s) { return s.mood == Mood::Tense; }},
        {R"({"mood":5})", [](const Sample& s) { return s.mood == Mood::Tense; }},
        {R"({"model":"Items/Key"})", [](const Sample& s) { return s.model.value == "Items/Key"; }},
        {R"({"numbers":[1,2,3]})", [](const Sample& s) { return s.numbers == std::vector<int>{1, 2, 3}; }},
        {R"({"names":["a","b"]})", [](const Sample& s) { return s.names == std::vector<std::string>{"a", "b"}; }},
        {R"({"points":[[1,2,3],[4,5,6]]})", [](const Sample& s) { return s.points.size() == 2 && s.points[1].y == 5; }},
        {R"({"moods":["Tense",0]})",
         [](const Sample& s) { return s.moods == std::vector<Mood>{Mood::Tense, Mood::Calm}; }},
        {R"({"bits":[true,false,true]})", [](const Sample& s) { return s.bits == std::vector<bool>{true, false, true}; }},
        {R"({"target":null,"others":[]})", [](const Sample& s) { return s.target.IsNull() && s.others.empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new component for each case, so that the defaults are intact and no earlier case shows
        // through.
        Sample& first = Make();
        FieldContext context;
        // Stops on failure, since checking a half-filled component would only add noise.
        ASSERT_TRUE(Set(first, c.json, context)) << context.error;
        EXPECT_TRUE(c.check(first));
        // What is written reads back to the same values, and writes the same text again.
        const std::string written = TypeRegistry::WriteFields(first);
        Sample& second = Make();
        ASSERT_TRUE(Set(second, written, context)) << context.error << "\n" << written;
        // The same check on the copy shows that writing lost nothing the case cares about.
        EXPECT_TRUE(c.check(second)) << written;
        // Comparing the text covers all the fields, including those the case's own check does not
        // look at.
        EXPECT_EQ(TypeRegistry::WriteFields(second), written);
    }
}

TEST_F(TypeRegistryTest, BadFieldsNameFileAndPath)
{
    struct Case {
        const char* json;
        const char* expected;
    };
    // Paths use zero-based indices from the outside in: points[1][1] is the second number of the
    // second point. 3000000000 is above the int limit of 2147483647, and 1e300 is far above the
    // largest float, about 3.4e38. The last two cases fail before a field is reached, so their
    // messages hold only the file name.
    const Case cases[] = {
        {R"({"nope":1})", "test.json: nope: unknown field 'nope' of Test.Sample"},
        {R"({"count":"3"})", "test.json: count: expected a number, got string"},
        {R"({"count":1.5})", "count: 1.5 is not a whole number"},
        {R"({"count":3000000000})", "count: 3000000000 is out of the range of an int"},
        {R"({"speed":1e300})", "speed: 1e+300 is out of the range of a float"},
        {R"({"flag":1})", "flag: expected true or false, got number"},
        {R"({"label":null})", "label: expected a string, got null"},
        {R"({"v3":[1,2]})", "v3: expected [x, y, z], got array"},
        {R"({"points":[[1,2,3],[1,"a",3]]})", "points[1][1]: expected a number, got string"},
        {R"({"mood":"Angry"})", "mood: 'Angry' is not a value of Test.Mood"},
        {R"({"mood":3})", "mood: 3 is not a value of Test.Mood"},
        {R"({"moods":[0,true]})", "moods[1]: expected a name or number of Test.Mood, got boolean"},
        {R"({"tint":"#GG0000"})", "tint: '#GG0000' is not a colour"},
        {R"({"rot":{"x":0,"y":0,"z":0,"w":0}})", "rot: a rotation cannot be a zero quaternion"},
        {R"({"rot":{"x":0,"y":0,"z":0}})", "rot: expected Euler angles"},
        {R"({"target":5})", "target: expected an object path"},
        {R"({"peer":"#Test.Sample"})", "peer: '#Test.Sample' is not an object path with a component type"},
        {R"([1])", "test.json: expected an object of fields, got array"},
        {R"({"count":)", "test.json: malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        FieldContext context;
        EXPECT_FALSE(Set(Make(), c.json, context));
        // A substring match, which is why some cases leave out the "test.json: " prefix.
        EXPECT_NE(context.error.find(c.expected), std::string::npos) << context.error;
    }
}

TEST_F(TypeRegistryTest, ReferencesResolveByPathAndWriteBack)
{
    Sample& root = Make("Root");
    SceneObject& child = CreateObject("Child", &root.Object());
    // Grandchild gets an Other and no Sample, so a `peer` reference to it finds the object but no
    // component that fits.
    CreateObject("Grandchild", &child).AddComponent<Other>();
    FieldContext context;
    // A component reference is an object path, then "#" and the type name; a plain object
    // reference is the path alone. SetFields checks only this form and leaves the lookup to the
    // context.
    ASSERT_TRUE(Set(root, R"({"target":"Root/Child","peer":"Root#Test.Sample","others":["Root","Root/Child"]})", context));
    // Nothing is set until resolution: the objects may not exist yet while a scene is built.
    EXPECT_TRUE(root.target.IsNull());
    // The callback decides what a path means. Here it searches the test scene, and the references
    // are filled in during this call.
    ASSERT_TRUE(context.ResolveReferences([this](std::string_view path) { return TestScene().Find(path); }))
        << context.error;
    EXPECT_EQ(root.target.Get(), &child);
    // A component may refer to itself.
    EXPECT_EQ(root.peer.Get(), &root);
    ASSERT_EQ(root.others.size(), 2u);
    EXPECT_EQ(root.others[1].Get(), &child);
    // References are written back as paths in the same notation they were read from, with the
    // component type included for `peer`.
    EXPECT_NE(TypeRegistry::WriteFields(root).find(R"("target":"Root/Child","peer":"Root#Test.Sample")"), std::string::npos);

    struct Case {
        const char* json;
        const char* expected;
    };
    // These are well formed, so they pass SetFields and fail only when resolved. Without "#" the
    // field's own type decides what fits; with it, the named type must be on the object, and Root
    // has no Test.Other.
    const Case broken[] = {
        {R"({"target":"Root/Missing"})", "test.json: target: no object at path 'Root/Missing'"},
        {R"({"others":["Root","Nowhere"]})", "test.json: others[1]: no object at path 'Nowhere'"},
        {R"({"peer":"Root/Child/Grandchild"})", "peer: object 'Root/Child/Grandchild' has no fitting component"},
        {R"({"peer":"Root#Test.Other"})", "peer: object 'Root' has no fitting component 'Test.Other'"},
        {R"({"target":"Root#Test.Sample"})", "target: a reference to an object cannot name a component"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.json);
        // A fresh context for each case, so that neither pending references nor an error carry
        // over from the one before.
        FieldContext bad;
        ASSERT_TRUE(Set(root, c.json, bad));
        EXPECT_FALSE(bad.ResolveReferences([this](std::string_view path) { return TestScene().Find(path); }));
        EXPECT_NE(bad.error.find(c.expected), std::string::npos) << bad.error;
    }
}

TEST_F(TypeRegistryTest, NamesFactoriesAndRegistrationRules)
{
    // An unknown name gives null and does not throw, so callers have to check the result.
    EXPECT_EQ(TypeRegistry::Create("Test.Nope"), nullptr);
    std::unique_ptr<Component> made = TypeRegistry::Create("Test.Other");
    ASSERT_NE(made, nullptr);
    // TypeName is filled in for components made through the registry; NameOf below looks the name
    // up by C++ type instead.
    EXPECT_EQ(made->TypeName(), "Test.Other");
    // A component added in code has no TypeName but is still known by its type.
    SceneObject& object = CreateObject("Coded");
    EXPECT_EQ(TypeRegistry::NameOf(object.AddComponent<Sample>()), "Test.Sample");
    // An unregistered type has an empty name, which is not treated as an error.
    EXPECT_EQ(TypeRegistry::NameOf(object.AddComponent<Unregistered>()), "");

    // Registering again (start-up code run twice) rebuilds; clashes are programming errors.
    RegisterTestTypes();
    // Still 20 and not 40: registering again starts the field list afresh instead of adding to it.
    EXPECT_EQ(TypeRegistry::Find("Test.Sample")->fields.size(), 20u);
    // Names and types pair one to one. Here the name already belongs to Sample; on the next line
    // the type Other already has a different name.
    EXPECT_THROW(TypeRegistry::RegisterComponent<Unregistered>("Test.Sample"), std::logic_error);
    EXPECT_THROW(TypeRegistry::RegisterComponent<Other>("Test.OtherName"), std::logic_error);
    // The second "x" throws because field names must be unique within a type, even when both point
    // at the same member.
    EXPECT_THROW(TypeRegistry::RegisterComponent<Sample>("Test.Sample").Field("x", &Sample::count).Field("x", &Sample::count),
                 std::invalid_argument);
    // The call above began a new registration of Test.Sample with just "x", so the full field list
    // has to be put back.
    RegisterTestTypes();

    // Types are code: an engine reset keeps them.
    Loop::ResetEngine();
    EXPECT_NE(TypeRegistry::Find("Test.Sample"), nullptr);
    // The same entry must be reachable by C++ type as well as by name after the reset.
    EXPECT_EQ(TypeRegistry::Find(typeid(Sample))->name, "Test.Sample");
}

} // namespace
} // namespace Trovask::Engine
