// The marker and the eraser: the colour chooser and its saved colour, strokes laid through the
// tool at the texture coordinates under the finger, the eraser taking them off again, and a drawing
// put away and shown again through the item's saved state.
#include "engine/input/Input.h"
#include "engine/paint/Brush.h"
#include "engine/paint/Paintable.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/items/ToolSlots.h"
#include "game/notebook/MarkerToolItem.h"
#include "game/persistence/SaveFile.h"
#include "game/tools/MarkerTool.h"
#include "tests/support/TestWorld.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

class MarkerToolTest : public Engine::Testing::TestWorld {
protected:
    MarkerToolTest()
    {
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
        SceneObject& inputObject = CreateObject("WorkbenchInput");
        inputObject.SetTag(ToolBehaviour::WorkbenchInputTag);
        inputObject.AddComponent<PointerInputHandler>();
        SceneObject& cameraObject = CreateObject("ItemCamera");
        cameraObject.GetTransform().localPosition = {0, 0, -3};
        camera = &cameraObject.AddComponent<Engine::Camera>();
        itemCamera = camera;
        ToolBehaviour::ItemCameraSource = [] { return itemCamera; };

        // The chooser: three colours and the eraser in one group.
        SceneObject& chooser = CreateObject("MarkerColors");
        chooser.AddComponent<Engine::RectTransform>();
        group = &chooser.AddComponent<Engine::ToggleGroup>();
        group->allowSwitchOff = true;
        SceneObject& tools = CreateObject("Tools");
        tools.SetActive(false);
        SceneObject& eraserObject = CreateObject("Eraser", &tools);
        eraser = &eraserObject.AddComponent<EraserTool>();
        eraser->SetEnabled(false);
        SceneObject& markerObject = CreateObject("Marker", &tools);
        marker = &markerObject.AddComponent<MarkerTool>();
        marker->SetEnabled(false);
        for (int i = 0; i < 4; ++i) {
            Engine::Toggle& toggle = CreateObject("Toggle" + std::to_string(i), &chooser).AddComponent<Engine::Toggle>();
            toggle.SetGroup(group);
            toggles.push_back(&toggle);
            if (i < 3) {
                marker->colorToggles.emplace_back(&toggle);
            }
        }
        marker->eraserToggle = toggles[3];
        marker->eraser = eraser;
        eraser->partOf = Engine::Ref<ToolBehaviour>(marker);
        marker->markerColorsPanel = chooser.GetComponent<Engine::RectTransform>();
        tools.SetActive(true);
    }
    ~MarkerToolTest() override
    {
        ToolBehaviour::ItemCameraSource = nullptr;
        itemCamera = nullptr;
    }

    // A drawable item: a 2 x 2 quad facing the camera at the origin, one 64 x 64 paint surface.
    SceneObject& MakeItem(const std::string& name)
    {
        SceneObject& root = CreateObject(name);
        SceneObject& surface = CreateObject("Surface", &root);
        surface.AddComponent<Engine::MeshRenderer>().mesh = Engine::Mesh::Quad(Vector2(2, 2));
        Engine::Paintable& paintable = surface.AddComponent<Engine::Paintable>();
        paintable.width = 64;
        paintable.height = 64;
        return root;
    }

    Vector2 OnScreen(Vector3 world) const
    {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // A finger drawn across the item from `from` to `to` (world points on the quad) over frames.
    void Stroke(Vector3 from, Vector3 to, int frames = 6)
    {
        Engine::InputFeed::TouchDown(0, OnScreen(from));
        Step();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            Engine::InputFeed::TouchMove(0, OnScreen(from + (to - from) * t));
            Step();
        }
        Engine::InputFeed::TouchUp(0, OnScreen(to));
        Step(2);
    }

    static Engine::ChannelCounts Counts(SceneObject& item)
    {
        return Engine::CountChannels(item.GetComponentInChildren<Engine::Paintable>(true)->Texture());
    }

    static inline Engine::Camera* itemCamera = nullptr;
    std::shared_ptr<SaveFile> save;
    Engine::Camera* camera = nullptr;
    Engine::ToggleGroup* group = nullptr;
    std::vector<Engine::Toggle*> toggles;
    MarkerTool* marker = nullptr;
    EraserTool* eraser = nullptr;
};

TEST_F(MarkerToolTest, TheChooserComesBackToTheSavedColourKeepsOneOnAndSwitchesToTheEraser)
{
    struct Case {
        int saved;        // as stored (clamped by the save file)
        int chosen;       // the toggle tapped next
        int stored;       // MarkerToolColorIndex afterwards
        Engine::Color brush;
    } cases[] = {
        {0, 2, 2, MarkerTool::Colors[2]},
        {2, 1, 1, MarkerTool::Colors[1]},
        {7, 0, 0, MarkerTool::Colors[0]},   // 7 is stored as 2; 0 chosen
        {-3, 0, 0, MarkerTool::Colors[0]},  // -3 is stored as 0; tapping the chosen one keeps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        save->SetMarkerToolColorIndex(c.saved);
        const int clamped = save->MarkerToolColorIndex();
        marker->SetEnabled(true);
        ASSERT_EQ(ToolBehaviour::ActiveTool(), marker);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(toggles[static_cast<size_t>(i)]->IsOn(), i == clamped) << i;
        }
        EXPECT_FALSE(group->allowSwitchOff);
        Engine::PointerEventData click;
        toggles[static_cast<size_t>(c.chosen)]->OnPointerClick(click);
        EXPECT_EQ(save->MarkerToolColorIndex(), c.stored);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(toggles[static_cast<size_t>(i)]->IsOn(), i == c.chosen) << i;
        }
        EXPECT_EQ(marker->CurrentBrush().color, c.brush);

        // The eraser: it takes the slot for the marker, a colour gives the slot back.
        toggles[3]->OnPointerClick(click);
        EXPECT_EQ(ToolBehaviour::ActiveTool(), eraser);
        EXPECT_EQ(eraser->HeldFor(), marker);
        EXPECT_EQ(save->MarkerToolColorIndex(), c.stored);
        toggles[static_cast<size_t>(c.chosen)]->OnPointerClick(click);
        EXPECT_EQ(ToolBehaviour::ActiveTool(), marker);
        EXPECT_FALSE(eraser->Enabled());

        // Put down: every toggle off, the eraser too.
        toggles[3]->OnPointerClick(click);
        marker->SetEnabled(false);
        EXPECT_EQ(ToolBehaviour::ActiveTool(), nullptr);
        EXPECT_FALSE(eraser->Enabled());
        for (const Engine::Toggle* toggle : toggles) {
            EXPECT_FALSE(toggle->IsOn());
        }
    }
}

TEST_F(MarkerToolTest, ToolSlotsKeepTheMarkersSlotLitWhileItsEraserIsInHand)
{
    SceneObject& slotsObject = CreateObject("ToolSlots");
    ToolSlots& slots = slotsObject.AddComponent<ToolSlots>();
    slots.toolIDs = {"Item_Marker"};
    slots.tools = {Engine::Ref<ToolBehaviour>(marker)};
    slots.Toggle("Item_Marker");
    ASSERT_EQ(ToolBehaviour::ActiveTool(), marker);
    Engine::PointerEventData click;
    toggles[3]->OnPointerClick(click);
    ASSERT_EQ(ToolBehaviour::ActiveTool(), eraser);
    // A tap on the marker's slot while the eraser is in hand puts both down.
    slots.Toggle("Item_Marker");
    EXPECT_EQ(ToolBehaviour::ActiveTool(), nullptr);
    EXPECT_FALSE(marker->Enabled());
    EXPECT_FALSE(eraser->Enabled());
}

// Each row: the colour, then where a stroke goes in texture coordinates (the quad spans -1..1, so
// world x = 2u - 1), and what the counter sees.
TEST_F(MarkerToolTest, TheMarkerPaintsUnderTheFingerInItsColourAndTheEraserTakesItOff)
{
    SceneObject& item = MakeItem("Item_Page");
    Step();
    struct Case {
        int color;
        Vector2 uvFrom, uvTo;
    } cases[] = {
        {0, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {1, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {2, {0.2f, 0.2f}, {0.8f, 0.8f}},
    };
    auto world = [](Vector2 uv) { return Vector3{uv.x * 2 - 1, uv.y * 2 - 1, 0}; };
    Engine::PaintTexture& texture = item.GetComponentInChildren<Engine::Paintable>(true)->Texture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        texture.Clear();
        save->SetMarkerToolColorIndex(c.color);
        marker->SetEnabled(true);
        Stroke(world(c.uvFrom), world(c.uvTo));
        const Engine::ChannelCounts counts = Counts(item);
        const size_t channel[3] = {counts.red, counts.green, counts.blue};
        // A 32-pixel stroke of a 2.5-pixel brush: well past the tutorial's 64 pixels.
        EXPECT_GT(channel[c.color], 64u);
        EXPECT_EQ(channel[c.color], counts.painted);
        // At the stroke's middle, in the texture: the marker's colour; far from it: clear.
        const Vector2 mid = Engine::UvToPixel(texture, (c.uvFrom + c.uvTo) * 0.5f);
        const uint8_t* pixel = texture.Pixels() + (static_cast<int>(mid.y) * texture.Width() + static_cast<int>(mid.x)) * 4;
        EXPECT_EQ(pixel[3], 255);
        EXPECT_GT(pixel[c.color], 120);
        EXPECT_EQ(texture.Pixels()[3], 0);  // the top-left corner

        // The eraser along the same line leaves nothing painted.
        Engine::PointerEventData click;
        int activations = 0;
        auto counted = EraserTool::Activated.Add([&] { ++activations; });
        toggles[3]->OnPointerClick(click);
        Stroke(world(c.uvFrom), world(c.uvTo));
        Stroke(world(c.uvFrom), world(c.uvTo));
        EraserTool::Activated.Remove(counted);
        EXPECT_EQ(activations, 2);  // every touch-down, not only the first
        EXPECT_EQ(Counts(item).painted, 0u);
        marker->SetEnabled(false);
    }
}

TEST_F(MarkerToolTest, ADrawingMadeWithTheToolIsStoredWhenPutAwayAndShownAgain)
{
    SceneObject& item = MakeItem("Item_Page");
    MarkerToolItem& drawable = item.AddComponent<MarkerToolItem>();
    drawable.Initialize("Item_Page");
    Step();
    save->SetMarkerToolColorIndex(2);
    marker->SetEnabled(true);
    Stroke({-0.5f, 0, 0}, {0.5f, 0.3f, 0});
    marker->SetEnabled(false);
    const Engine::ChannelCounts drawn = Counts(item);
    ASSERT_GT(drawn.blue, 64u);
    item.SetActive(false);  // put away: stored

    // Through the bytes of the save file, into a new model of the same item.
    std::vector<uint8_t> bytes;
    save->Serialize(bytes);
    auto loaded = std::make_shared<SaveFile>();
    loaded->SetSavePath(SaveFile::DisallowSavePath);
    loaded->Deserialize(bytes.data(), bytes.size());
    SaveFile::SetCurrent(loaded);
    SceneObject& again = MakeItem("Item_Page_Again");
    MarkerToolItem& restored = again.AddComponent<MarkerToolItem>();
    restored.Initialize("Item_Page");
    const Engine::ChannelCounts back = Counts(again);
    EXPECT_EQ(back.blue, drawn.blue);
    EXPECT_EQ(back.painted, drawn.painted);
    const Engine::PaintTexture& a = item.GetComponentInChildren<Engine::Paintable>(true)->Texture();
    const Engine::PaintTexture& b = again.GetComponentInChildren<Engine::Paintable>(true)->Texture();
    EXPECT_TRUE(std::equal(a.Pixels(), a.Pixels() + 64 * 64 * 4, b.Pixels()));
}

} // namespace
} // namespace Trovask::Vorn::Testing
