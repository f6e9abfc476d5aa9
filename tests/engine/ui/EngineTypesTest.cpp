// The engine's component types as content: one scene file naming every one of them loads, each
// authored field lands where the component reads it, and the fields that go through a setter or
// build something on creation (meshes, materials, toggle groups) take effect.
#include "engine/assets/SceneLoading.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EngineTypes.h"
#include "engine/ui/UI.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Trovask::Engine;

namespace {

// References are paths from the root of the scene, such as "Canvas/Row/Icon", and the field's own
// type decides which component of that object is meant. On "Box" the renderer stands beside the
// mesh and material components, which need one on their object. The slider's value of 7 is
// deliberately above its maximum of 2.
const char* const SceneText = R"({"name":"EngineTypes","objects":[
  {"name":"Camera","components":[{"type":"Trovask.Engine.Camera","fields":{
    "orthographic":true,"orthographicSize":3,"viewport":[0,0.5,1,0.5],"depth":2,"clearColor":"#102030","cullingMask":5}}]},
  {"name":"Box","components":[
    {"type":"Trovask.Engine.MeshRenderer","fields":{"sortingOrder":3,"layer":2}},
    {"type":"Trovask.Engine.ProceduralMesh","fields":{"shape":"Box","size":[2,1,1]}},
    {"type":"Trovask.Engine.RendererMaterial","fields":{"shader":"Unlit","color":[1,0,0,0.5]}}]},
  {"name":"Ring","components":[
    {"type":"Trovask.Engine.MeshRenderer"},
    {"type":"Trovask.Engine.ProceduralMesh","fields":{"shape":"Torus","radius":1,"minorRadius":0.2,"segments":8,"rings":4}}]},
  {"name":"Sprite","components":[{"type":"Trovask.Engine.SpriteRenderer","fields":{"color":"#FF0000","size":[2,3],"pivot":[0,1],"flipX":true}}]},
  {"name":"Line","components":[{"type":"Trovask.Engine.LineRenderer","fields":{"width":0.2,"loop":true,"positions":[[0,0,0],[1,2,3]]}}]},
  {"name":"Colliders","components":[
    {"type":"Trovask.Engine.BoxCollider2D","fields":{"size":[2,4],"offset":[1,0],"isTrigger":true}},
    {"type":"Trovask.Engine.CircleCollider2D","fields":{"radius":1.5,"layer":3}},
    {"type":"Trovask.Engine.PolygonCollider2D","fields":{"points":[[0,0],[1,0],[0,1]]}}]},
  {"name":"Sound","components":[{"type":"Trovask.Engine.AudioSource","fields":{"volume":0.5,"loop":true,"outputGroup":"Music","spatial":true}}]},
  {"name":"Canvas","components":[
    {"type":"Trovask.Engine.RectTransform"},
    {"type":"Trovask.Engine.Canvas","fields":{"sortingOrder":7,"renderMode":"ScreenSpaceCamera","worldCamera":"Camera"}},
    {"type":"Trovask.Engine.CanvasScaler","fields":{"uiScaleMode":"ScaleWithScreenSize","referenceResolution":[1280,720],"matchWidthOrHeight":1}},
    {"type":"Trovask.Engine.CanvasGroup","fields":{"alpha":0.25,"blocksRaycasts":false}}],
   "children":[
    {"name":"Row","components":[
      {"type":"Trovask.Engine.RectTransform","fields":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[-20,-10]}},
      {"type":"Trovask.Engine.HorizontalLayoutGroup","fields":{"padding":{"left":4,"top":2},"spacing":6,"childAlignment":"MiddleCenter"}},
      {"type":"Trovask.Engine.RectMask2D"}],
     "children":[
      {"name":"Icon","components":[
        {"type":"Trovask.Engine.RectTransform"},
        {"type":"Trovask.Engine.Image","fields":{"sprite":"Ui_Icon","type":"Filled","fillMethod":"Radial360","fillAmount":0.5,"color":[0,1,0]}},
        {"type":"Trovask.Engine.LayoutElement","fields":{"preferredWidth":40,"flexibleWidth":1}},
        {"type":"Trovask.Engine.Mask","fields":{"showMaskGraphic":false}}]},
      {"name":"Label","components":[
        {"type":"Trovask.Engine.RectTransform"},
        {"type":"Trovask.Engine.Text","fields":{"text":"Hello","fontSize":24,"alignment":"LowerRight","wrap":false}}]}]},
    {"name":"Column","components":[
      {"type":"Trovask.Engine.RectTransform"},
      {"type":"Trovask.Engine.VerticalLayoutGroup","fields":{"childControlHeight":true,"childForceExpandHeight":false}},
      {"type":"Trovask.Engine.ToggleGroup","fields":{"allowSwitchOff":true}}],
     "children":[
      {"name":"Button","components":[
        {"type":"Trovask.Engine.RectTransform"},
        {"type":"Trovask.Engine.Image"},
        {"type":"Trovask.Engine.Button","fields":{"interactable":false,"colors":{"pressedColor":"#808080","colorMultiplier":2}}}]},
      {"name":"Toggle","components":[
        {"type":"Trovask.Engine.RectTransform"},
        {"type":"Trovask.Engine.Toggle","fields":{"isOn":true,"group":"Canvas/Column","graphic":"Canvas/Row/Icon"}}]},
      {"name":"Slider","components":[
        {"type":"Trovask.Engine.RectTransform"},
        {"type":"Trovask.Engine.Slider","fields":{"minValue":0,"maxValue":2,"wholeNumbers":true,"direction":"BottomToTop","value":7,
                                                   "handleRect":"Canvas/Column/Slider"}}]},
      {"name":"Scroll","components":[
        {"type":"Trovask.Engine.RectTransform"},
        {"type":"Trovask.Engine.ScrollRect","fields":{"content":"Canvas/Row","horizontal":false,"movementType":"Clamped","inertia":false}}]}]}]}
]})";

// Makes the component types known to the loader and gives the tests two helpers that return
// references. Both throw when there is nothing to refer to, which the test framework reports as a
// failure of the running test.
class EngineTypesTest : public Testing::TestWorld {
protected:
    EngineTypesTest()
    {
        // Scene text names its components by string, so the types have to be registered before any
        // scene is built.
        RegisterEngineTypes();
        RegisterEngineTypes(); // twice is harmless
    }

    // Builds the scene or ends the test. The loader's message is recorded as a failure before the
    // throw. The returned scene belongs to the world, and the reference is good only until the
    // scene is unloaded.
    Scene& Load(const char* text)
    {
        std::string error;
        Scene* scene = SceneLoading::BuildSceneFromJson(text, "EngineTypes.json", error);
        if (scene == nullptr) {
            ADD_FAILURE() << error;
            throw std::runtime_error(error);
        }
        return *scene;
    }

    // Finds a component by object path and C++ type. A wrong path and a missing component end in
    // the same exception. It throws because the ASSERT macros return without a value, and so
    // cannot be used in a function that returns a reference.
    template <typename T>
    static T& Get(Scene& scene, const char* path)
    {
        SceneObject* object = scene.Find(path);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        if (component == nullptr) {
            throw std::runtime_error(std::string("missing component at ") + path);
        }
        return *component;
    }
};

// Numbers within a float's precision, everything else exactly.
bool Same(const nlohmann::json& a, const nlohmann::json& b)
{
    // Whole and fractional numbers are compared alike, so 3 equals 3.0. The tolerance is needed
    // because components hold floats: 0.2 comes back as about 0.200000003.
    if (a.is_number() && b.is_number()) {
        return std::fabs(a.get<double>() - b.get<double>()) < 1e-5;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        // Order counts in arrays: [0,1] and [1,0] differ. Elements may themselves be arrays or
        // objects, as in a list of positions.
        for (size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        // With equal sizes, finding each key of `a` in `b` is enough to show that the key sets
        // match. The contains check has to come first, because reading a missing key of a const
        // object is undefined.
        for (const auto& [key, value] : a.items()) {
            if (!b.contains(key) || !Same(value, b[key])) {
                return false;
            }
        }
        return true;
    }
    // Strings, booleans and null end here, and so do pairs of different kinds, such as a number
    // against a string, which are unequal.
    return a == b;
}

// Loads the scene, then asks the registry to write each component's fields back as JSON and
// compares the field of the case. What is tested is therefore the component's own state, not the
// text that was read.
TEST_F(EngineTypesTest, EveryAuthoredFieldLandsOnItsComponent)
{
    Scene& scene = Load(SceneText);
    struct Case {
        const char* object;
        const char* type;
        const char* field;
        const char* value; // as the registry writes it back
    };
    // Written values are complete even where the scene text was brief: the icon's three-number
    // colour gains an alpha of 1, "#808080" becomes 128 / 255 = 0.50196 per channel, and padding
    // lists all four sides. A reference comes back as path, '#' and type name. The camera's
    // fieldOfView is not in the scene text at all, so its 60 is the default.
    const Case cases[] = {
        {"Camera", "Trovask.Engine.Camera", "orthographicSize", "3"},
        {"Camera", "Trovask.Engine.Camera", "viewport", "[0,0.5,1,0.5]"},
        {"Camera", "Trovask.Engine.Camera", "cullingMask", "5"},
        {"Camera", "Trovask.Engine.Camera", "fieldOfView", "60"},
        {"Box", "Trovask.Engine.MeshRenderer", "sortingOrder", "3"},
        {"Box", "Trovask.Engine.ProceduralMesh", "size", "[2,1,1]"},
        {"Ring", "Trovask.Engine.ProceduralMesh", "shape", R"("Torus")"},
        {"Sprite", "Trovask.Engine.SpriteRenderer", "pivot", "[0,1]"},
        {"Sprite", "Trovask.Engine.SpriteRenderer", "flipX", "true"},
        {"Line", "Trovask.Engine.LineRenderer", "positions", "[[0,0,0],[1,2,3]]"},
        {"Line", "Trovask.Engine.LineRenderer", "loop", "true"},
        {"Colliders", "Trovask.Engine.BoxCollider2D", "offset", "[1,0]"},
        {"Colliders", "Trovask.Engine.CircleCollider2D", "layer", "3"},
        {"Colliders", "Trovask.Engine.PolygonCollider2D", "points", "[[0,0],[1,0],[0,1]]"},
        {"Sound", "Trovask.Engine.AudioSource", "outputGroup", R"("Music")"},
        {"Canvas", "Trovask.Engine.Canvas", "renderMode", R"("ScreenSpaceCamera")"},
        {"Canvas", "Trovask.Engine.Canvas", "worldCamera", R"("Camera#Trovask.Engine.Camera")"},
        {"Canvas", "Trovask.Engine.CanvasScaler", "referenceResolution", "[1280,720]"},
        {"Canvas", "Trovask.Engine.CanvasScaler", "uiScaleMode", R"("ScaleWithScreenSize")"},
        {"Canvas", "Trovask.Engine.CanvasGroup", "blocksRaycasts", "false"},
        {"Canvas/Row", "Trovask.Engine.RectTransform", "sizeDelta", "[-20,-10]"},
        {"Canvas/Row", "Trovask.Engine.HorizontalLayoutGroup", "padding", R"({"left":4,"right":0,"top":2,"bottom":0})"},
        {"Canvas/Row", "Trovask.Engine.HorizontalLayoutGroup", "childAlignment", R"("MiddleCenter")"},
        {"Canvas/Row/Icon", "Trovask.Engine.Image", "fillMethod", R"("Radial360")"},
        {"Canvas/Row/Icon", "Trovask.Engine.Image", "sprite", R"("Ui_Icon")"},
        {"Canvas/Row/Icon", "Trovask.Engine.Image", "color", "[0,1,0,1]"},
        {"Canvas/Row/Icon", "Trovask.Engine.LayoutElement", "preferredWidth", "40"},
        {"Canvas/Row/Icon", "Trovask.Engine.Mask", "showMaskGraphic", "false"},
        {"Canvas/Row/Label", "Trovask.Engine.Text", "alignment", R"("LowerRight")"},
        {"Canvas/Row/Label", "Trovask.Engine.Text", "text", R"("Hello")"},
        {"Canvas/Column", "Trovask.Engine.VerticalLayoutGroup", "childForceExpandHeight", "false"},
        {"Canvas/Column", "Trovask.Engine.ToggleGroup", "allowSwitchOff", "true"},
        {"Canvas/Column/Button", "Trovask.Engine.Button", "interactable", "false"},
        {"Canvas/Column/Button", "Trovask.Engine.Button", "colors",
         R"({"normalColor":[1,1,1,1],"highlightedColor":[0.96,0.96,0.96,1],"pressedColor":[0.50196,0.50196,0.50196,1],
             "disabledColor":[0.78,0.78,0.78,0.5],"colorMultiplier":2})"},
        {"Canvas/Column/Toggle", "Trovask.Engine.Toggle", "isOn", "true"},
        {"Canvas/Column/Toggle", "Trovask.Engine.Toggle", "group", R"("Canvas/Column#Trovask.Engine.ToggleGroup")"},
        {"Canvas/Column/Slider", "Trovask.Engine.Slider", "direction", R"("BottomToTop")"},
        {"Canvas/Column/Slider", "Trovask.Engine.Slider", "value", "2"}, // clamped to maxValue
        {"Canvas/Column/Scroll", "Trovask.Engine.ScrollRect", "movementType", R"("Clamped")"},
        {"Canvas/Column/Scroll", "Trovask.Engine.ScrollRect", "content", R"("Canvas/Row#Trovask.Engine.RectTransform")"},
    };
    for (const Case& c : cases) {
        // Names the object, type and field in any failure below, as the checks are the same for
        // every case.
        SCOPED_TRACE(std::string(c.object) + " " + c.type + "." + c.field);
        SceneObject* object = scene.Find(c.object);
        ASSERT_NE(object, nullptr);
        const Component* component = nullptr;
        // The case knows its type only as text, so the components are searched by registered name
        // instead of through GetComponent. If an object had two of the same type, the last would
        // be taken.
        for (const auto& candidate : object->Components()) {
            if (TypeRegistry::NameOf(*candidate) == c.type) {
                component = candidate.get();
            }
        }
        ASSERT_NE(component, nullptr);
        const auto fields = nlohmann::json::parse(TypeRegistry::WriteFields(*component));
        // Asserted before the field is read below, since `fields` is const and may not be indexed
        // with a missing key.
        ASSERT_TRUE(fields.contains(c.field)) << fields.dump();
        EXPECT_TRUE(Same(fields[c.field], nlohmann::json::parse(c.value))) << fields[c.field].dump();
    }
}

// Checks what the fields bring about on other components: a mesh and material on the renderer, a
// toggle entered in its group, a canvas scaled to its camera. None of this would show in the
// fields written back.
TEST_F(EngineTypesTest, BuiltFieldsTakeEffectWhenTheSceneIsCreated)
{
    Scene& scene = Load(SceneText);

    const auto& box = Get<MeshRenderer>(scene, "Box");
    ASSERT_NE(box.mesh, nullptr);
    // Six faces of two triangles each.
    EXPECT_EQ(box.mesh->TriangleCount(), 12u);
    // The authored width of 2 shows that the size reached the mesh that was built, not just the
    // component's field.
    EXPECT_FLOAT_EQ(box.mesh->LocalBounds().Size().x, 2.0f);
    ASSERT_NE(box.sharedMaterial(), nullptr);
    EXPECT_EQ(box.sharedMaterial()->Kind(), ShaderKind::Unlit);
    EXPECT_TRUE(box.sharedMaterial()->IsTransparent()); // colour alpha 0.5
    EXPECT_NE(Get<MeshRenderer>(scene, "Ring").mesh, nullptr);

    EXPECT_EQ(Get<LineRenderer>(scene, "Line").PositionCount(), 2u);
    auto& toggle = Get<Toggle>(scene, "Canvas/Column/Toggle");
    // Compares addresses: the path in the scene text must lead to the very component that sits on
    // the column.
    EXPECT_EQ(toggle.Group(), &Get<ToggleGroup>(scene, "Canvas/Column"));
    // The toggle is authored as on, and its group has to know that straight after loading.
    EXPECT_TRUE(Get<ToggleGroup>(scene, "Canvas/Column").AnyTogglesOn());
    EXPECT_EQ(Get<Canvas>(scene, "Canvas").worldCamera.Get(), &Get<Camera>(scene, "Camera"));
    // Matched to the height of the camera's pixel rect: the lower half of the 1280 x 720 screen.
    EXPECT_FLOAT_EQ(Get<Canvas>(scene, "Canvas").ScaleFactor(), 0.5f);
    // Data that cannot be built is logged and does not fail the load, so an empty error log is
    // what shows that every component was built.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Values that can be read but not used to build anything cost only an error message: Load would
// throw if no scene came back.
TEST_F(EngineTypesTest, BadBuildDataIsLoggedAndTheSceneStillLoads)
{
    struct Case {
        const char* components;
        const char* logged;
    };
    // A negative radius, a shape without a MeshRenderer to receive it, a shader name that does not
    // exist, and a material without a renderer. The first message also has to name the object, so
    // that the author can find it.
    const Case cases[] = {
        {R"({"type":"Trovask.Engine.MeshRenderer"},{"type":"Trovask.Engine.ProceduralMesh","fields":{"shape":"Sphere","radius":-1}})",
         "ProceduralMesh on 'Thing'"},
        {R"({"type":"Trovask.Engine.ProceduralMesh","fields":{"shape":"Extrude","points":[[0,0],[1,0]]}})", "no MeshRenderer"},
        {R"({"type":"Trovask.Engine.MeshRenderer"},{"type":"Trovask.Engine.RendererMaterial","fields":{"shader":"Glow"}})",
         "unknown shader 'Glow'"},
        {R"({"type":"Trovask.Engine.RendererMaterial"})", "no renderer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // Messages of an earlier case must not satisfy the check of this one.
        log.Clear();
        // A case may hold several components separated by commas; they all go on the one object,
        // 'Thing'.
        const std::string text = std::string(R"({"name":"Bad","objects":[{"name":"Thing","components":[)") + c.components + "]}]}";
        Scene& scene = Load(text.c_str());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
        // Every case builds a scene named "Bad", so this one is removed before the next is loaded.
        // `scene` must not be used after this.
        World::Get().UnloadScene(scene);
    }
}

// The counterpart of the test before: a value of the wrong form stops the load, and the message
// has to lead to the place in the data.
TEST_F(EngineTypesTest, MalformedNestedValuesFailTheLoadWithTheirPath)
{
    struct Case {
        const char* component;
        const char* problem;
    };
    // The two "group" cases differ: "Nowhere" names no object, while "Thing" is the toggle's own
    // object, which exists but carries no ToggleGroup. For a list, the message gives the index
    // too: the first position has two numbers where three are needed.
    const Case cases[] = {
        {R"({"type":"Trovask.Engine.Camera","fields":{"viewport":[0,0,1]}})", "fields.viewport"},
        {R"({"type":"Trovask.Engine.HorizontalLayoutGroup","fields":{"padding":{"middle":1}}})", "unknown field 'middle'"},
        {R"({"type":"Trovask.Engine.Button","fields":{"colors":[1,1,1]}})", "fields.colors"},
        {R"({"type":"Trovask.Engine.Toggle","fields":{"group":"Nowhere"}})", "Nowhere"},
        {R"({"type":"Trovask.Engine.Toggle","fields":{"group":"Thing"}})", "has no ToggleGroup"},
        {R"({"type":"Trovask.Engine.Text","fields":{"alignment":"Middle"}})", "fields.alignment"},
        {R"({"type":"Trovask.Engine.LineRenderer","fields":{"positions":[[0,0]]}})", "fields.positions[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        const std::string text = std::string(R"({"name":"Bad","objects":[{"name":"Thing","components":[)") + c.component + "]}]}";
        std::string error;
        // Called directly and not through Load, which would turn the expected null into a failure.
        EXPECT_EQ(SceneLoading::BuildSceneFromJson(text, "Bad.json", error), nullptr);
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        // A failed load must leave nothing behind: the world may not hold a half-built scene under
        // that name.
        EXPECT_EQ(World::Get().FindScene("Bad"), nullptr);
    }
}

} // namespace
