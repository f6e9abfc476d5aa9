/*
 * Drives a form of tick boxes and two save-driven scene switches through a small built scene. A
 * toggle changes the list of ticked keys in the save record at once, while the comparison with the
 * target set happens on a later Step, which then marks the record solved and shows the stamp.
 * Tests that start from stored data therefore fill the save before building or switching on the
 * objects, and tests that tap must Step before they ask whether the form is solved.
 */
#include "game/devices/VaseForm.h"
#include "game/items/ItemCollector.h"
#include "tests/game/devices/DeviceWorld.h"

#include <vector>

using namespace Trovask::Engine;
using namespace Trovask::Vorn;
using Trovask::Vorn::Testing::DeviceWorld;

namespace {

// Order matters to the "everything" case: the keys are ticked in this order and the record is
// compared with the same vector.
const std::vector<std::string> Properties = {
    "VaseProperty_BlueGlaze", "VaseProperty_GoldRim",  "VaseProperty_TwoHandles", "VaseProperty_Lid",
    "VaseProperty_PaintedKestrel", "VaseProperty_Cracked", "VaseProperty_SignedBase", "VaseProperty_SquareFoot"};
const std::vector<std::string> Targets = {"VaseProperty_BlueGlaze", "VaseProperty_TwoHandles",
                                          "VaseProperty_PaintedKestrel", "VaseProperty_SignedBase"};

// The form with its eight boxes (each with a tick below it) and the stamp.
class VaseFormTest : public DeviceWorld {
protected:
    // The root stays inactive while components and fields are put in, and is switched on last, so
    // the form and its boxes start with their keys, ticks and stamp in place. Whatever the save
    // record should hold at that moment must be written before this call.
    void Build()
    {
        root = &CreateObject("VaseForm");
        root->SetActive(false);
        form = &root->AddComponent<VaseFormInteractionElement>();
        form->targetProperties = Targets;
        stamp = &CreateObject("Stamp", root);
        form->stamp = *stamp;
        for (const std::string& key : Properties) {
            SceneObject& box = CreateObject("Box_" + key, root);
            VaseFormCheckbox& checkbox = box.AddComponent<VaseFormCheckbox>();
            checkbox.displayedProperty = key;
            checkbox.checkmarkVisuals = CreateObject("Tick", &box);
            boxes.push_back(&checkbox);
        }
        root->SetActive(true);
        Step();
    }
    // The returned reference belongs to the scene built last. An unknown key throws, so a misspelt
    // one fails the test instead of tapping nothing.
    VaseFormCheckbox& Box(const std::string& key)
    {
        for (VaseFormCheckbox* box : boxes) {
            if (box->displayedProperty == key) {
                return *box;
            }
        }
        throw std::logic_error("no box " + key);
    }
    // Looked up afresh on each call, so it follows saveFile when a test replaces it.
    VaseFormSaveData& Record() { return *saveFile->GetInteractionElementSaveData<VaseFormSaveData>(); }

    SceneObject* root = nullptr;
    SceneObject* stamp = nullptr;
    VaseFormInteractionElement* form = nullptr;
    std::vector<VaseFormCheckbox*> boxes;
};

// Each case is checked twice, on the bare comparison and then through taps on a new form. "One
// swapped" has four keys like the target set, so comparing counts would not be enough.
TEST_F(VaseFormTest, TheFormIsReleasedExactlyForTheTargetSet)
{
    struct Case {
        const char* name;
        std::vector<std::string> ticked;
        bool released;
    };
    const std::vector<Case> cases = {
        {"the target set", Targets, true},
        {"one extra", {"VaseProperty_BlueGlaze", "VaseProperty_TwoHandles", "VaseProperty_PaintedKestrel",
                       "VaseProperty_SignedBase", "VaseProperty_Cracked"}, false},
        {"one missing", {"VaseProperty_BlueGlaze", "VaseProperty_TwoHandles", "VaseProperty_PaintedKestrel"}, false},
        {"one swapped", {"VaseProperty_BlueGlaze", "VaseProperty_TwoHandles", "VaseProperty_PaintedKestrel",
                         "VaseProperty_Cracked"}, false},
        {"nothing", {}, false},
        {"everything", Properties, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VaseProperty::IsSolution(c.ticked, Targets), c.released);

        // And on the form, by taps.
        saveFile = std::make_shared<SaveFile>();
        // A new save per case keeps the ticks of the previous case from being restored into the
        // next form.
        saveFile->SetSavePath(SaveFile::DisallowSavePath);
        SaveFile::SetCurrent(saveFile);
        // Skipped in the first case, where nothing is built yet. The Step lets the destruction
        // run, and the box pointers are dropped because they point into the old scene.
        if (root != nullptr) {
            root->Destroy();
            Step();
            boxes.clear();
        }
        Build();
        for (const std::string& key : c.ticked) {
            Box(key).Toggle();
        }
        Step();
        EXPECT_EQ(Record().Solved(), c.released);
        EXPECT_EQ(stamp->ActiveSelf(), c.released);
        // Vector equality also checks the order: keys are stored in the order they were ticked.
        EXPECT_EQ(Record().CheckedProperties, c.ticked);
    }
    // An empty target list is never met.
    EXPECT_FALSE(VaseProperty::IsSolution({}, {}));
}

TEST_F(VaseFormTest, UntickingTheExtraReleasesTheFormWhichThenFreezesItsTicks)
{
    Build();
    for (const std::string& key : Targets) {
        Box(key).Toggle();
    }
    // No Step may come between the fourth target and this tap. The four targets alone are the
    // solution, so a Step there would release the form and freeze it before the extra tick
    // arrives.
    Box("VaseProperty_Lid").Toggle();
    Step();
    EXPECT_FALSE(Record().Solved());
    EXPECT_TRUE(Box("VaseProperty_Lid").checkmarkVisuals->ActiveSelf());

    // The tick mark and the stored list follow the tap immediately; the release waits for the Step
    // below.
    Box("VaseProperty_Lid").Toggle();
    EXPECT_FALSE(Box("VaseProperty_Lid").checkmarkVisuals->ActiveSelf());
    EXPECT_EQ(Record().CheckedProperties, Targets);
    Step();
    EXPECT_TRUE(Record().Solved());
    EXPECT_TRUE(stamp->ActiveSelf());
    EXPECT_TRUE(log.Contains("[Vase Form] Solved!"));

    // Released: taps change nothing.
    Box("VaseProperty_Lid").Toggle();
    // This box is ticked and the lid's is not, so the two taps try both directions on the frozen
    // form.
    Box("VaseProperty_BlueGlaze").Toggle();
    EXPECT_EQ(Record().CheckedProperties, Targets);
    EXPECT_TRUE(Box("VaseProperty_BlueGlaze").checkmarkVisuals->ActiveSelf());
}

TEST_F(VaseFormTest, AFormLoadedShowsItsStoredTicksAndAReleasedOneItsStamp)
{
    std::string error;
    ASSERT_TRUE(Record().FromJson(R"({"solved":true,"CheckedProperties":["VaseProperty_Lid","VaseProperty_Lid","VaseProperty_GoldRim"]})", error));
    // A key stored twice is kept once.
    EXPECT_EQ(Record().CheckedProperties, (std::vector<std::string>{"VaseProperty_Lid", "VaseProperty_GoldRim"}));
    // Built after the record is filled, because the form takes over the stored state as it starts.
    // The stored keys are not the target set, so the stamp can only come from the stored solved
    // flag.
    Build();
    EXPECT_TRUE(stamp->ActiveSelf());
    EXPECT_TRUE(Box("VaseProperty_Lid").State());
    EXPECT_TRUE(Box("VaseProperty_GoldRim").checkmarkVisuals->ActiveSelf());
    EXPECT_FALSE(Box("VaseProperty_BlueGlaze").checkmarkVisuals->ActiveSelf());
    Box("VaseProperty_BlueGlaze").Toggle();
    EXPECT_FALSE(Box("VaseProperty_BlueGlaze").State());
}

TEST_F(VaseFormTest, TakingTheVaseUncoversTheStandAndTheCabinetShowsTheVaseOnlyOnceReleased)
{
    SceneObject& holder = CreateObject("Stand");
    holder.SetActive(false);
    ItemTakenSwitch& uncover = holder.AddComponent<ItemTakenSwitch>();
    uncover.itemID = "Item_Vase";
    SceneObject& board = CreateObject("ZodiacStandTrigger", &holder);
    SceneObject& cloth = CreateObject("VaseInTheWay", &holder);
    uncover.shownWhenTaken = {Ref<SceneObject>(board)};
    uncover.hiddenWhenTaken = {Ref<SceneObject>(cloth)};
    SceneObject& cabinet = CreateObject("Cabinet");
    cabinet.SetActive(false);
    VaseDisplay& display = cabinet.AddComponent<VaseDisplay>();
    display.visuals = CreateObject("Open", &cabinet);
    holder.SetActive(true);
    cabinet.SetActive(true);
    EXPECT_FALSE(board.ActiveSelf());
    EXPECT_TRUE(cloth.ActiveSelf());
    EXPECT_FALSE(display.visuals->ActiveSelf());

    saveFile->ActiveItems().AddItem("Item_Vase");
    // The item is in the save before the event goes out, so a listener that looks it up will find
    // it.
    ItemCollector::ItemCollected.Raise("Item_Vase");
    EXPECT_TRUE(board.ActiveSelf());
    EXPECT_FALSE(cloth.ActiveSelf());
    // Used up later, the stand stays open.
    saveFile->ArchiveItems({"Item_Vase"});
    // Switching the holder off and on makes the result depend on the save, where the item is now
    // archived, and not just on the earlier event.
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_TRUE(board.ActiveSelf());

    saveFile->GetInteractionElementSaveData<VaseFormSaveData>()->SetSolved(true);
    // The record changed while the cabinet was on; the display is checked after the cabinet has
    // come on again.
    cabinet.SetActive(false);
    cabinet.SetActive(true);
    EXPECT_TRUE(display.visuals->ActiveSelf());
}

} // namespace
