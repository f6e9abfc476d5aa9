// The ice cube: how far it melts for how long the flame is held how near, that it finishes by
// itself past three quarters, and that it becomes the note for good (in place in the bag, through
// a save file and back, shown open the next time).
#include "engine/render/Camera.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Renderer.h"
#include "game/exploration/BoxVolume.h"
#include "game/items/IceCube.h"
#include "game/items/ItemRotation.h"
#include "game/items/Workbench.h"
#include "game/tools/ToolTypes.h"
#include "tests/game/items/ItemFixture.h"

namespace Trovask::Vorn::Testing {
namespace {

using Engine::SceneObject;

class IceCubeTest : public ItemFixture {
protected:
    IceCubeTest()
    {
        RegisterToolTypes();
        AddData("Item_IceCube");
        AddData("Item_IceNote");
        FreshSave();
    }

    // A bag with a lift button and the cube.
    void FreshSave()
    {
        save = std::make_shared<SaveFile>();
        save->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(save);
        save->ActiveItems().AddItem("Item_Button");
        save->ActiveItems().AddItem("Item_IceCube");
    }

    // The model: root with its setup and box, the turning part holding the cube, the ice and
    // the two notes.
    UI::IceCube& BuildCube()
    {
        root = &CreateObject("IceCube");
        root->SetActive(false);
        root->AddComponent<BoxVolume>().size = {1.0f, 1.0f};
        SceneObject& turn = CreateObject("Turn", root);
        SceneObject& model = CreateObject("Model", &turn);
        turn.AddComponent<ItemRotation>().targetTransform = &model;
        ice = &CreateObject("Ice", &model);
        ice->AddComponent<Engine::MeshRenderer>();
        ice->AddComponent<Engine::RendererMaterial>().color = IceColor;
        folded = &CreateObject("Folded", &model);
        opened = &CreateObject("Opened", &model);
        SceneObject& cameraObject = CreateObject("Camera", root);
        cameraObject.GetTransform().localPosition = {0, 0, -3};
        cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<CameraItemFitter>().useSafeArea = false;
        root->AddComponent<ItemSetup>();
        UI::IceCube& cube = model.AddComponent<UI::IceCube>();
        cube.defaultItemID = "Item_IceCube";
        cube.changedItemID = "Item_IceNote";
        cube.iceParts = {ice};
        cube.noteFolded = folded;
        cube.noteOpened = opened;
        root->SetActive(true);
        return cube;
    }

    // Frames of 1/64 s with the flame at `distance` (lighter in hand) for `seconds`.
    static void Hold(UI::IceCube& cube, double seconds, bool inHand, float distance)
    {
        const int frames = static_cast<int>(seconds * 64.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            cube.Step(1.0f / 64.0f, inHand, distance);
        }
    }

    static constexpr Engine::Color IceColor{0.8f, 0.9f, 1.0f, 0.6f};
    SceneObject* root = nullptr;
    SceneObject* ice = nullptr;
    SceneObject* folded = nullptr;
    SceneObject* opened = nullptr;
};

TEST_F(IceCubeTest, MeltsOnlyWithTheFlameInReachAndFinishesByItselfPastThreeQuarters)
{
    struct Phase {
        double seconds;
        bool inHand;
        float distance;
    };
    struct Case {
        const char* name;
        std::vector<Phase> phases;
        float progress;
        float strength;
        bool finishesByItself;
    };
    const std::vector<Case> cases = {
        {"flame on the cube for 3 s", {{3.0, true, 0.0f}}, 0.375f, 1.0f, false},
        {"flame on the cube for 4.4 s", {{4.4, true, 0.2f}}, 0.725f, 1.0f, false},
        {"flame on the cube for 4.6 s", {{4.6, true, 0.2f}}, 0.775f, 1.0f, true},
        {"just inside the radius", {{3.0, true, 0.99f}}, 0.375f, 1.0f, false},
        {"at the radius: out of reach", {{3.0, true, 1.0f}}, 0.0f, 0.0f, false},
        {"no finger (-1) is never in reach", {{3.0, true, -1.0f}}, 0.0f, 0.0f, false},
        {"the flame near but the lighter not in hand", {{3.0, false, 0.0f}}, 0.0f, 0.0f, false},
        // 1 s of flame: strength 1/3, progress 1/24; taken away, the strength falls in 1/6 s.
        {"taken away early: the melt stops", {{1.0, true, 0.0f}, {2.0, true, 2.0f}}, 1.0f / 24 + 1.0f / 3 / 6 / 4 / 2, 0.0f,
         false},
        {"taken away past 0.75: it finishes", {{4.6, true, 0.0f}, {2.0, true, -1.0f}}, 1.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshSave();
        UI::IceCube& cube = BuildCube();
        for (const Phase& phase : c.phases) {
            Hold(cube, phase.seconds, phase.inHand, phase.distance);
        }
        EXPECT_NEAR(cube.MeltProgress(), c.progress, 0.01f);
        EXPECT_NEAR(cube.MeltingStrength(), c.strength, 0.02f);
        EXPECT_EQ(cube.IsChanged, c.progress >= 1.0f);
        EXPECT_EQ(cube.AutoCompletes() || cube.IsChanged, c.finishesByItself);
        root->Destroy();
        Step();
    }
}

TEST_F(IceCubeTest, MeltedItBecomesTheNoteInPlaceAndStaysSoThroughTheSaveFile)
{
    UI::IceCube& cube = BuildCube();
    Step();
    const Engine::Material& material = ice->GetComponent<Engine::Renderer>()->material();
    // The ice keeps its authored colour (its material is set up after the cube's component).
    EXPECT_EQ(material.MainColor(), IceColor);
    EXPECT_TRUE(folded->ActiveSelf());
    EXPECT_FALSE(opened->ActiveSelf());
    const Engine::Vector3 fullSize = ice->GetTransform().localScale;
    Hold(cube, 3.0, true, 0.0f);
    // The model shows how far it has gone: the ice shrinks.
    EXPECT_LT(ice->GetTransform().localScale.x, fullSize.x);
    EXPECT_GT(ice->GetTransform().localScale.x, fullSize.x * UI::IceCube::MeltedScale);
    EXPECT_LT(material.MainColor().a, IceColor.a);
    EXPECT_FLOAT_EQ(material.MainColor().r, IceColor.r);
    Hold(cube, 3.0, true, 0.0f);
    ASSERT_TRUE(cube.IsChanged);
    EXPECT_FALSE(ice->ActiveSelf());
    EXPECT_FALSE(folded->ActiveSelf());
    EXPECT_TRUE(opened->ActiveSelf());
    EXPECT_EQ(save->ActiveItems().Items(), (std::vector<std::string>{"Item_Button", "Item_IceNote"}));
    EXPECT_TRUE(save->IsArchivedItem("Item_IceCube"));
    EXPECT_EQ(root->GetComponent<ItemSetup>()->ItemID, "Item_IceNote");

    // Written and read back: the note, not the cube, and the next model of it is open at once.
    std::vector<uint8_t> bytes;
    save->Serialize(bytes);
    auto reread = std::make_shared<SaveFile>();
    reread->SetSavePath(SaveFile::DisallowSavePath);
    reread->Deserialize(bytes.data(), bytes.size());
    EXPECT_EQ(reread->ActiveItems().Items(), (std::vector<std::string>{"Item_Button", "Item_IceNote"}));
    EXPECT_TRUE(reread->IsArchivedItem("Item_IceCube"));
    SaveFile::SetCurrent(reread);
    root->Destroy();
    Step();
    UI::IceCube& again = BuildCube();
    EXPECT_TRUE(again.IsChanged);
    EXPECT_FLOAT_EQ(again.MeltProgress(), 1.0f);
    EXPECT_FALSE(ice->ActiveSelf());
    EXPECT_TRUE(opened->ActiveSelf());
    Hold(again, 1.0, true, 0.0f);
    EXPECT_EQ(reread->ActiveItems().Items(), (std::vector<std::string>{"Item_Button", "Item_IceNote"}));
}

} // namespace
} // namespace Trovask::Vorn::Testing
