// The tool in hand: the slot follows enabling, disabling and destroying (told every time), the
// tool owns the first finger on the workbench; the lighter's flame, its distance to an item and
// the one flame the lighters share.
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/tools/LighterTool.h"
#include "game/tools/ToolBehaviour.h"
#include "game/ui/PointerInputHandler.h"
#include "tests/support/TestWorld.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

struct CountingTool : ToolBehaviour {
    int downs = 0;
    int ups = 0;
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
};

class ToolTest : public Engine::Testing::TestWorld {
protected:
    ToolTest()
    {
        SceneObject& inputObject = CreateObject("WorkbenchInput");
        inputObject.SetTag(ToolBehaviour::WorkbenchInputTag);
        input = &inputObject.AddComponent<PointerInputHandler>();
        SceneObject& cameraObject = CreateObject("ItemCamera");
        cameraObject.GetTransform().localPosition = {0, 0, -6.5f};
        camera = &cameraObject.AddComponent<Engine::Camera>();
        camera->nearClip = 0.05f;
        itemCamera = camera;
        ToolBehaviour::ItemCameraSource = [] { return itemCamera; };
        changed = ToolBehaviour::ActiveToolChanged.Add([this] { ++changes; });
    }
    ~ToolTest() override
    {
        ToolBehaviour::ActiveToolChanged.Remove(changed);
        ToolBehaviour::ItemCameraSource = nullptr;
        itemCamera = nullptr;
    }

    template <typename T>
    T& AddTool(const std::string& name, bool enabled)
    {
        SceneObject& object = CreateObject(name);
        object.SetActive(false);
        T& tool = object.AddComponent<T>();
        tool.SetEnabled(enabled);
        object.SetActive(true);
        return tool;
    }

    // The screen point of the spot where the item lies.
    Vector2 ItemOnScreen() const { return Engine::ToVector2(camera->WorldToScreenPoint(LighterTool::ItemSpawnPosition)); }

    static inline Engine::Camera* itemCamera = nullptr;
    PointerInputHandler* input = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Subscription changed{};
    int changes = 0;
};

// What leaves the slot, and whether the tool in hand is told: every row starts with the tool on
// and a finger down on the workbench.
TEST_F(ToolTest, TheSlotIsGivenUpWhenTheToolInHandIsSwitchedOffDisabledOrDestroyed)
{
    enum class Then { Disable, DeactivateObject, DestroyComponent, DestroyObject, DestroyAnotherTool };
    struct Case {
        const char* name;
        Then then;
        bool stillActive;
        int changesAfter;
    };
    const Case cases[] = {
        {"component disabled mid-drag", Then::Disable, false, 1},
        {"object deactivated mid-drag", Then::DeactivateObject, false, 1},
        {"component destroyed mid-drag", Then::DestroyComponent, false, 1},
        {"object destroyed mid-drag", Then::DestroyObject, false, 1},
        {"another, idle tool destroyed", Then::DestroyAnotherTool, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingTool& tool = AddTool<CountingTool>("Tool", true);
        CountingTool& idle = AddTool<CountingTool>("Idle", false);
        ASSERT_EQ(ToolBehaviour::ActiveTool(), &tool);
        Engine::InputFeed::TouchDown(0, {600, 300});
        Step();
        EXPECT_EQ(tool.downs, 1);
        EXPECT_EQ(tool.pointerID, 0);
        changes = 0;
        switch (c.then) {
        case Then::Disable: tool.SetEnabled(false); break;
        case Then::DeactivateObject: tool.Object().SetActive(false); break;
        case Then::DestroyComponent: Engine::World::Get().Destroy(tool); break;
        case Then::DestroyObject: tool.Object().Destroy(); break;
        case Then::DestroyAnotherTool: idle.Object().Destroy(); break;
        }
        Step();
        EXPECT_EQ(ToolBehaviour::ActiveTool() != nullptr, c.stillActive);
        EXPECT_EQ(changes, c.changesAfter);
        Engine::InputFeed::TouchUp(0, {600, 300});
        Step(2);
        ToolBehaviour::SetActiveTool(nullptr);
        for (const char* name : {"Tool", "Idle"}) {
            if (SceneObject* left = TestScene().Find(name)) {
                left->Destroy();
            }
        }
        Step();
    }
}

TEST_F(ToolTest, OnlyAToolThatIsOnCanHoldTheSlot)
{
    // A held device that names a tool switched off would leave every item input idle for good.
    CountingTool& off = AddTool<CountingTool>("Off", false);
    ToolBehaviour::SetActiveTool(&off);
    EXPECT_EQ(ToolBehaviour::ActiveTool(), nullptr);
    EXPECT_EQ(changes, 0);
    CountingTool& on = AddTool<CountingTool>("On", true);
    EXPECT_EQ(ToolBehaviour::ActiveTool(), &on);
    on.Object().SetActive(false);
    ToolBehaviour::SetActiveTool(&on);
    EXPECT_EQ(ToolBehaviour::ActiveTool(), nullptr);
    EXPECT_EQ(changes, 2);
}

TEST_F(ToolTest, AToolFollowsTheFirstFingerUntilItLiftsThenTakesTheNext)
{
    CountingTool& tool = AddTool<CountingTool>("Tool", true);
    Engine::InputFeed::TouchDown(3, {500, 300});
    Step();
    Engine::InputFeed::TouchDown(4, {700, 300});
    Step();
    EXPECT_EQ(tool.pointerID, 3);
    EXPECT_EQ(tool.downs, 1);
    Engine::InputFeed::TouchUp(3, {500, 300});
    Step(2);
    EXPECT_EQ(tool.ups, 1);
    EXPECT_EQ(tool.downs, 2);
    EXPECT_EQ(tool.pointerID, 4);

    // Without an item camera a tool does nothing at all.
    itemCamera = nullptr;
    camera->Object().SetActive(false);
    Engine::InputFeed::TouchUp(4, {700, 300});
    Step(2);
    EXPECT_EQ(tool.ups, 1);
}

TEST_F(ToolTest, TheLighterIsOutOfReachWithoutAFingerAndMeasuresAtTheItemsDepth)
{
    LighterTool& lighter = AddTool<LighterTool>("Lighter", true);
    Step();
    EXPECT_FLOAT_EQ(lighter.DistanceLighterItem(LighterTool::ItemSpawnPosition), -1.0f);
    int activations = 0;
    auto sub = LighterTool::Activated.Add([&activations] { ++activations; });

    Engine::InputFeed::TouchDown(0, ItemOnScreen());
    Step();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(lighter.VisualsOn());
    EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat(LighterTool::LighterEnabledName), 1.0f);
    EXPECT_NEAR(lighter.DistanceLighterItem(LighterTool::ItemSpawnPosition), 0.0f, 1e-3f);
    // A finger one unit to the right of the item at its depth is one unit away.
    const Vector2 right = Engine::ToVector2(camera->WorldToScreenPoint(LighterTool::ItemSpawnPosition + Vector3(1, 0, 0)));
    Engine::InputFeed::TouchMove(0, right);
    Step();
    EXPECT_NEAR(lighter.DistanceLighterItem(LighterTool::ItemSpawnPosition), 1.0f, 1e-2f);
    const Engine::Vector4 lit = Engine::Shader::GetGlobalVector(LighterTool::LighterPositionName);
    EXPECT_NEAR(lit.x, 1.0f, 1e-2f);
    EXPECT_NEAR(lit.y, LighterTool::lighterEffectOffset.y, 1e-2f);

    // Switched off with the finger down: the flame goes out, and the finger no longer counts.
    lighter.SetEnabled(false);
    EXPECT_FALSE(lighter.VisualsOn());
    EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat(LighterTool::LighterEnabledName), 0.0f);
    EXPECT_FLOAT_EQ(lighter.DistanceLighterItem(LighterTool::ItemSpawnPosition), -1.0f);
    LighterTool::Activated.Remove(sub);
}

TEST_F(ToolTest, LightersShareOneFlameAndDestroyingOneNeverStrandsAnother)
{
    SceneObject& flameTemplate = CreateObject("FlameTemplate");
    CreateObject("Glow", &flameTemplate);
    flameTemplate.SetActive(false);
    auto make = [&](const std::string& name) -> LighterTool& {
        SceneObject& object = CreateObject(name);
        object.SetActive(false);
        LighterTool& lighter = object.AddComponent<LighterTool>();
        lighter.settings.flameTemplate = &flameTemplate;
        lighter.SetEnabled(false);
        object.SetActive(true);
        return lighter;
    };
    LighterTool& first = make("First");
    SceneObject* flame = LighterTool::Flame();
    ASSERT_NE(flame, nullptr);
    EXPECT_FALSE(flame->ActiveSelf());
    LighterTool& second = make("Second");
    EXPECT_EQ(LighterTool::Flame(), flame);

    // The one that did not make it goes: the flame stays.
    second.Object().Destroy();
    Step();
    EXPECT_EQ(LighterTool::Flame(), flame);

    // The maker goes: its flame with it; the next lighter lights a flame of its own.
    LighterTool& third = make("Third");
    first.Object().Destroy();
    Step();
    EXPECT_EQ(LighterTool::Flame(), nullptr);
    third.SetEnabled(true);
    Engine::InputFeed::TouchDown(0, ItemOnScreen());
    Step();
    ASSERT_NE(LighterTool::Flame(), nullptr);
    EXPECT_TRUE(LighterTool::Flame()->ActiveSelf());
    // It stands just beyond the item camera's near plane, under the finger.
    const Vector3 at = LighterTool::Flame()->GetTransform().Position();
    EXPECT_NEAR(at.z, camera->Object().GetTransform().Position().z + camera->nearClip + LighterTool::FlameDepthBeyondNearClip, 1e-3f);
    Engine::InputFeed::TouchUp(0, ItemOnScreen());
    Step(2);
    EXPECT_FALSE(LighterTool::Flame()->ActiveSelf());
}

} // namespace
} // namespace Trovask::Vorn::Testing
